#pragma once

// The list box class ("ListBox"): a list of items, optionally sorted, with one selection that
// the user's choice moves (LBN_SELCHANGE with LBS_NOTIFY). A screen reader names it by the
// label before it. With the framework's check list object attached its items carry checks
// (CheckListBox.h).

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/window/ControlType.h"
#include "platform/window/Wnd.h"

class PLATFORM_API CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)

public:
    int GetCount() const;
    int AddString(LPCTSTR text);
    int InsertString(int index, LPCTSTR text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    int GetCurSel() const;
    int SetCurSel(int index);
    int FindString(int startAfter, LPCTSTR text) const;
    int FindStringExact(int startAfter, LPCTSTR text) const;
};

namespace ControlKind {
inline constexpr ControlType ListBox{WC_LISTBOX, LBS_NOTIFY | WS_BORDER};
} // namespace ControlKind
