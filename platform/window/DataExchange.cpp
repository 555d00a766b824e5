// Dialog data exchange with the framework's rules: integer reading, range checks, check
// boxes, radio groups and control attachment.

#include "platform/window/DataExchange.h"

#include "platform/window/MessageBox.h"
#include "platform/window/Wnd.h"

#include <cctype>
#include <climits>
#include <cstdlib>

// Moves values between a dialog's controls and variables, in the direction m_bSaveAndValidate
// sets: true reads the controls, false fills them. The DDX functions prepare a control before
// touching it, which records it in the exchange object; a later Fail uses that record to return
// the focus. Errors leave by exception, so an exchange stops at its first failure and later fields
// stay untouched. A DDV check prepares no control itself and so must directly follow the DDX call
// whose value it tests.
CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

HWND CDataExchange::PrepareCtrl(int id) {
    const HWND control = ::GetDlgItem(m_pDlgWnd != nullptr ? m_pDlgWnd->m_hWnd : nullptr, id);
    if (control == nullptr) {
        // The framework stops here too: the dialog asks for a control its template lacks.
        AfxThrowUserException();
    }
    m_idLastControl = control;
    // Cleared here so that a check box prepared after an edit does not inherit the edit's text
    // selection on failure.
    m_bEditLastControl = FALSE;
    return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    const HWND control = PrepareCtrl(id);
    // Set after PrepareCtrl, which clears it; the other order would lose the mark.
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail() {
    // When filling, no user entry is at fault, so the focus stays put and only the exception is
    // raised.
    if (m_bSaveAndValidate && m_idLastControl != nullptr) {
        ::SetFocus(m_idLastControl);
        if (m_bEditLastControl)
            ::SendMessage(m_idLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

// Writes value only on success, so a bad text leaves the caller's variable alone. " 42 " gives 42;
// "12a" and an empty text fail.
bool ParseDialogInteger(const char* text, int& value) {
    if (text == nullptr)
        return false;
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    const char first = *p;
    // strtol's own rules from here: further white space, a sign, decimal digits.
    const char* q = p;
    while (std::isspace(static_cast<unsigned char>(*q)) != 0)
        ++q;
    bool negative = false;
    if (*q == '+' || *q == '-') {
        negative = *q == '-';
        ++q;
    }
    const char* digits = q;
    long long magnitude = 0;
    while (*q >= '0' && *q <= '9') {
        // Growth stops once the magnitude passes 2147483648, which is enough to clamp correctly
        // and keeps long digit strings from overflowing: 99999999999 stops at 9999999999 and
        // becomes INT_MAX.
        if (magnitude <= static_cast<long long>(INT_MAX) + 1)
            magnitude = magnitude * 10 + (*q - '0');
        ++q;
    }
    long long result = 0;
    if (q == digits) {
        q = p; // no number: nothing was read
    } else {
        result = negative ? -magnitude : magnitude;
        if (result > INT_MAX)
            result = INT_MAX;
        if (result < INT_MIN)
            result = INT_MIN;
    }
    // A zero counts only if the text began with the digit 0, so "0" and "00" pass while "-0", "+0"
    // and a text without digits fail.
    if (result == 0 && first != '0')
        return false;
    while (*q == ' ' || *q == '\t')
        ++q;
    if (*q != '\0')
        return false;
    value = static_cast<int>(result);
    return true;
}

CString FormatMessageString2(const char* format, const char* first, const char* second) {
    CString out;
    // A single pass over the format: inserted text is not scanned again, so a "%2" inside first
    // stays literal.
    for (const char* p = format != nullptr ? format : ""; *p != '\0'; ++p) {
        if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
            out +=
                p[1] == '1' ? (first != nullptr ? first : "") : (second != nullptr ? second : "");
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    const HWND control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        const int length = ::GetWindowTextLength(control);
        // The length excludes the terminator, hence the + 1 below; ReleaseBuffer then sets the
        // string's length from what was really written.
        char* buffer = value.GetBufferSetLength(length);
        ::GetWindowText(control, buffer, length + 1);
        value.ReleaseBuffer();
    } else {
        ::SetWindowText(control, value);
    }
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    const HWND control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        CString text;
        const int length = ::GetWindowTextLength(control);
        ::GetWindowText(control, text.GetBufferSetLength(length), length + 1);
        text.ReleaseBuffer();
        int parsed = 0;
        if (!ParseDialogInteger(text, parsed)) {
            AfxMessageBox(AFX_MSG_PARSE_INT);
            pDX->Fail();
        }
        value = parsed;
    } else {
        CString text;
        text.Format("%d", value);
        ::SetWindowText(control, text);
    }
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    const HWND control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessage(control, BM_GETCHECK, 0, 0));
    } else {
        // value is a reference, so the caller's variable is reset too.
        if (value < 0 || value > 2)
            value = 0; // the framework shows an out-of-range value as unchecked
        ::SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
    }
}

void DDX_Radio(CDataExchange* pDX, int id, int& value) {
    HWND control = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int button = 0;
    // Starts at the group's first button and stops at the next control with WS_GROUP. Only radio
    // buttons advance the index, so a label between them does not shift it; with the second of
    // three checked, value becomes 1, with none, -1.
    do {
        if ((::SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessage(control, BM_GETCHECK, 0, 0) != 0)
                    value = button;
            } else {
                ::SendMessage(control, BM_SETCHECK, button == value ? BST_CHECKED : BST_UNCHECKED,
                              0);
            }
            ++button;
        }
        control = ::GetWindow(control, GW_HWNDNEXT);
    } while (control != nullptr &&
             (static_cast<DWORD>(::GetWindowLong(control, GWL_STYLE)) & WS_GROUP) == 0);
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    // Already attached by an earlier exchange; subclassing happens once, in either direction.
    if (control.m_hWnd != nullptr)
        return;
    const HWND window = pDX->PrepareCtrl(id);
    if (!control.SubclassWindow(window))
        AfxThrowUserException(); // another object already owns that control
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minValue, int maxValue) {
    if (!pDX->m_bSaveAndValidate || (value >= minValue && value <= maxValue))
        return;
    CString low;
    CString high;
    low.Format("%d", minValue);
    high.Format("%d", maxValue);
    AfxMessageBox(FormatMessageString2(AFX_MSG_PARSE_INT_RANGE, low, high), MB_ICONEXCLAMATION);
    pDX->Fail();
}
