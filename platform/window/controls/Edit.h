#pragma once

// The edit class ("Edit"): single- and multi-line edits, read-only and password ones. Its
// text keeps to the limit (EM_LIMITTEXT), a screen reader names it by the label before it,
// and the user's typing replaces its text.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/window/ControlType.h"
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
