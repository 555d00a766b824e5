#pragma once

// The edit class ("Edit"): single- and multi-line edits, read-only and password ones. Its
// text keeps to the limit (EM_LIMITTEXT), a screen reader names it by the label before it,
// and the user's typing replaces its text.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/window/ControlType.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowModel.h"
#include "platform/window/Wnd.h"

class PLATFORM_API CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)

public:
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void LimitText(int maxChars = 0);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
};

namespace ControlKind {
inline constexpr ControlType Edit{WC_EDIT, ES_LEFT | WS_BORDER | WS_TABSTOP};
} // namespace ControlKind

namespace pendrake::window {

// An edit's own state: its selection (the caret where it is empty) and its text limit.
struct PLATFORM_API EditState : ClassState {
    int selStart = 0;
    int selEnd = 0;
    int textLimit = 30000;
};

// The edit's state, read-only; a window of another class answers an edit's defaults.
PLATFORM_API const EditState& EditStateOf(const WindowData& window);

// The edit's change functions, each telling its change. A new text comes with the selection
// it leaves, in one change (Windows' rule).
void ChangeEditText(HWND window, const CString& text, TextRange selection);
void ChangeEditSelection(HWND window, TextRange selection);
void ChangeTextLimit(HWND window, int limit);

} // namespace pendrake::window
