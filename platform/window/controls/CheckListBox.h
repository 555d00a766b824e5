#pragma once

// CCheckListBox: a list box whose items carry a check box. A user's toggle changes the check
// (0, 1, and 2 in turn with a three-state check style) and tells the parent (CLBN_CHKCHANGE);
// SetCheck from code tells no one.

#include "platform/base/Export.h"
#include "platform/window/UserInput.h"
#include "platform/window/controls/ListBox.h"

class PLATFORM_API CCheckListBox : public CListBox {
    DECLARE_DYNAMIC(CCheckListBox)

public:
    // Check state of an item: 0, 1 or (three-state boxes) 2; -1 for an index out of range.
    int GetCheck(int index) const;
    void SetCheck(int index, int check);
    void Enable(int index, BOOL enabled = TRUE);
    BOOL IsEnabled(int index) const;
    void SetCheckStyle(UINT style);
    UINT GetCheckStyle() const { return m_nStyle; }

protected:
    void PreSubclassWindow() override;

private:
    UINT m_nStyle = BS_AUTOCHECKBOX;
};

namespace pendrake::window {
// The user's toggle of an item's check: a list box takes it once its check list object is
// attached (for the list box class).
input::InputResult ToggleCheckListItem(HWND list, int index);
// What that toggle does before the check changes: the focus to the list and, unless the list has
// no selection, the item selected.
input::InputResult TakeCheckListItem(HWND list, int index);
} // namespace pendrake::window
