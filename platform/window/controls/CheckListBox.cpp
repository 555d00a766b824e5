// CCheckListBox: check states of list items, kept with the items in the model so that a view
// shows them and inserting or deleting items moves them along.

#include "platform/window/controls/CheckListBox.h"

#include "platform/window/WindowState.h"

using pendrake::window::FindWindowData;
using pendrake::window::WindowData;

namespace {

// Null when the window has no data or the index lies outside 0 to size - 1; the sign is tested
// before the cast, which would turn -1 into a huge value. The pointer leads into the model's own
// list, so use it before the items change.
const pendrake::window::ListItem* ItemOf(HWND list, int index) {
    const WindowData* data = FindWindowData(list);
    if (data == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= ListBoxStateOf(*data).items.size())
        return nullptr;
    return &ListBoxStateOf(*data).items[static_cast<std::size_t>(index)];
}

// Changes one item of the list through the model, so the view hears of it.
template <typename Fn> void ChangeItemOf(HWND list, int index, Fn&& change) {
    // The callback edits a copy, and ChangeItem then stores the whole item; a bad index changes
    // nothing.
    if (const auto* item = ItemOf(list, index)) {
        pendrake::window::ListItem changed = *item;
        change(changed);
        pendrake::window::ChangeItem(list, static_cast<std::size_t>(index), changed);
    }
}

bool IsThreeState(UINT style) {
    return style == BS_AUTO3STATE || style == BS_3STATE;
}

} // namespace

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

namespace pendrake::window {

// The tests run before the focus moves, so a refused item leaves focus and selection as they were.
input::InputResult TakeCheckListItem(HWND list, int index) {
    const WindowData* data = FindWindowData(list);
    if (data == nullptr || !ListBoxStateOf(*data).checkList)
        return input::InputResult::NotApplicable;
    if (index < 0 || static_cast<std::size_t>(index) >= ListBoxStateOf(*data).items.size())
        return input::InputResult::NoSuchItem;
    if (!ListBoxStateOf(*data).items[static_cast<std::size_t>(index)].enabled)
        return input::InputResult::Disabled;
    ::SetFocus(list);
    // Moving the focus can run message handlers that destroy the window or remove items, so the
    // data and the index are checked afresh.
    data = FindWindowData(list);
    if (data == nullptr || static_cast<std::size_t>(index) >= ListBoxStateOf(*data).items.size())
        return input::InputResult::NoSuchItem;
    if ((data->style & LBS_NOSEL) == 0)
        ChangeListSelection(list, index);
    return input::InputResult::Done;
}

input::InputResult ToggleCheckListItem(HWND list, int index) {
    if (const input::InputResult taken = TakeCheckListItem(list, index);
        taken != input::InputResult::Done)
        return taken;
    const WindowData* data = FindWindowData(list);
    // In a two-state list any nonzero check goes to 0, including a 2 left from a three-state
    // style.
    ListItem item = ListBoxStateOf(*data).items[static_cast<std::size_t>(index)];
    // A three-state list goes unchecked, checked, indeterminate, unchecked again.
    if (ListBoxStateOf(*data).threeStateChecks)
        item.check = (item.check + 1) % 3;
    else
        item.check = item.check == 0 ? 1 : 0;
    ChangeItem(list, static_cast<std::size_t>(index), item);
    // Sent after the item is stored, so a parent that calls GetCheck in its handler reads the new
    // check.
    NotifyParent(list, CLBN_CHKCHANGE);
    return input::InputResult::Done;
}

} // namespace pendrake::window

// Sets the flag without which TakeCheckListItem answers NotApplicable, and passes on a style
// chosen before the object was attached.
void CCheckListBox::PreSubclassWindow() {
    pendrake::window::ChangeCheckList(m_hWnd, {true, IsThreeState(m_nStyle)});
}

int CCheckListBox::GetCheck(int index) const {
    const auto* item = ItemOf(m_hWnd, index);
    return item != nullptr ? item->check : -1;
}

void CCheckListBox::SetCheck(int index, int check) {
    const auto* item = ItemOf(m_hWnd, index);
    if (item == nullptr)
        return;
    // Out-of-range values become 1, and so does 2 without a three-state style: -1 and 5 both give
    // 1.
    if (check < 0 || check > 2 || (check == 2 && !IsThreeState(m_nStyle)))
        check = check == 0 ? 0 : 1;
    // An unchanged check is not written, so the model reports no change for it.
    if (item->check != check)
        ChangeItemOf(m_hWnd, index, [check](pendrake::window::ListItem& i) { i.check = check; });
}

void CCheckListBox::Enable(int index, BOOL enabled) {
    ChangeItemOf(m_hWnd, index,
                 [enabled](pendrake::window::ListItem& i) { i.enabled = enabled != FALSE; });
}

BOOL CCheckListBox::IsEnabled(int index) const {
    const auto* item = ItemOf(m_hWnd, index);
    // An index out of range counts as not enabled.
    return item != nullptr && item->enabled ? TRUE : FALSE;
}

void CCheckListBox::SetCheckStyle(UINT style) {
    if (style == BS_CHECKBOX || style == BS_AUTOCHECKBOX || style == BS_3STATE ||
        style == BS_AUTO3STATE) {
        // Kept even with no window attached, for PreSubclassWindow to apply later. Checks already
        // stored in the items are not converted.
        m_nStyle = style;
        // The model's toggle follows the style of the window's object.
        if (const WindowData* data = FindWindowData(m_hWnd))
            pendrake::window::ChangeCheckList(
                m_hWnd, {ListBoxStateOf(*data).checkList, IsThreeState(style)});
    }
}
