#pragma once

// Dialog data exchange: fields to controls (filling) and back (saving and validating), with
// the framework's rules and messages. A failed check shows its message, puts the focus on the
// failing control (selecting an edit's whole text) and ends the exchange; UpdateData then
// answers FALSE.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

class CWnd;

class PLATFORM_API CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_idLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    // The control with that id, remembered as the one a failure refers to.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Ends the exchange as failed (throws CUserException).
    [[noreturn]] void Fail();
};

// The framework's message texts.
inline constexpr const char* AFX_MSG_PARSE_INT = "Please enter an integer.";
inline constexpr const char* AFX_MSG_PARSE_INT_RANGE = "Please enter an integer between %1 and %2.";

// Reads an integer as the framework does: spaces and tabs around it, an optional sign and
// decimal digits, nothing else; 0 only from a text that starts with the digit 0; values
// beyond the 32-bit range clamped to it. False when the text is no integer.
PLATFORM_API bool ParseDialogInteger(const char* text, int& value);
// Replaces %1 and %2 in a message.
PLATFORM_API CString FormatMessageString2(const char* format, const char* first,
                                          const char* second);

PLATFORM_API void DDX_Text(CDataExchange* pDX, int id, CString& value);
PLATFORM_API void DDX_Text(CDataExchange* pDX, int id, int& value);
PLATFORM_API void DDX_Check(CDataExchange* pDX, int id, int& value);
PLATFORM_API void DDX_Radio(CDataExchange* pDX, int id, int& value);
PLATFORM_API void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
PLATFORM_API void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue);
