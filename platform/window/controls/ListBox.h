#pragma once

// The list box class ("ListBox"): a list of items, optionally sorted, with one selection that
// the user's choice moves (LBN_SELCHANGE with LBS_NOTIFY). A screen reader names it by the
// label before it. With the framework's check list object attached its items carry checks
// (CheckListBox.h).

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/window/ControlType.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowModel.h"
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

namespace pendrake::window {

// A list box's own state: its items, its selection, and whether its items carry checks (once
// the framework's check list object is attached) in two or three states.
struct PLATFORM_API ListBoxState : ClassState {
    std::vector<ListItem> items;
    int curSel = -1;
    bool checkList = false;
    bool threeStateChecks = false; // a user's toggle cycles 0, 1, 2
};

// The list box's state, read-only; a window of another class answers an empty list's.
PLATFORM_API const ListBoxState& ListBoxStateOf(const WindowData& window);

// The list box's change functions, each telling its change. Inserting and removing move the
// selection along with the items; clearing removes it. `index` must name an item (or,
// inserting, the end).
void InsertItem(HWND window, std::size_t index, const ListItem& item);
void RemoveItem(HWND window, std::size_t index);
void ClearItems(HWND window);
void ChangeItem(HWND window, std::size_t index, const ListItem& item);
void ChangeListSelection(HWND window, int selection);
void ChangeCheckList(HWND window, CheckListStyle style);

} // namespace pendrake::window
