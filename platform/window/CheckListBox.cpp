// CCheckListBox: check states of list items, kept with the items in the model so that a view
// shows them and inserting or deleting items moves them along.

#include "platform/window/CheckListBox.h"

using pendrake::window::FindWindowData;
using pendrake::window::WindowData;

namespace {

// The pointer goes straight into the model's item list, so use it at once and don't keep it while
// items are inserted or deleted. A bad index or a window without data gives nullptr, which the
// callers turn into -1, FALSE or no action.
pendrake::window::ListItem* ItemOf(HWND list, int index) {
    WindowData* data = FindWindowData(list);
    if (data == nullptr || index < 0 || static_cast<std::size_t>(index) >= data->items.size())
        return nullptr;
    return &data->items[static_cast<std::size_t>(index)];
}

bool IsThreeState(UINT style) {
    return style == BS_AUTO3STATE || style == BS_3STATE;
}

} // namespace

// Copies the object's style into the model when a window is attached, since SetCheckStyle can
// reach the model only once there is a window.
void CCheckListBox::PreSubclassWindow() {
    if (WindowData* data = FindWindowData(m_hWnd)) {
        data->checkList = true;
        data->threeStateChecks = IsThreeState(m_nStyle);
        pendrake::window::NotifyListChanged(m_hWnd);
    }
}

int CCheckListBox::GetCheck(int index) const {
    const auto* item = ItemOf(m_hWnd, index);
    return item != nullptr ? item->check : -1;
}

void CCheckListBox::SetCheck(int index, int check) {
    auto* item = ItemOf(m_hWnd, index);
    if (item == nullptr)
        return;
    // Values that the style can't show become 1: -1 and 7 under either kind of style, and 2 unless
    // the style is three-state.
    if (check < 0 || check > 2 || (check == 2 && !IsThreeState(m_nStyle)))
        check = check == 0 ? 0 : 1;
    // Setting the state an item already has sends no notification.
    if (item->check != check) {
        item->check = check;
        pendrake::window::NotifyListChanged(m_hWnd);
    }
}

void CCheckListBox::Enable(int index, BOOL enabled) {
    if (auto* item = ItemOf(m_hWnd, index)) {
        item->enabled = enabled != FALSE;
        pendrake::window::NotifyListChanged(m_hWnd);
    }
}

BOOL CCheckListBox::IsEnabled(int index) const {
    const auto* item = ItemOf(m_hWnd, index);
    return item != nullptr && item->enabled ? TRUE : FALSE;
}

// Any style other than these four is ignored, and both the object and the model keep the previous
// one.
void CCheckListBox::SetCheckStyle(UINT style) {
    if (style == BS_CHECKBOX || style == BS_AUTOCHECKBOX || style == BS_3STATE ||
        style == BS_AUTO3STATE) {
        m_nStyle = style;
        // The model's toggle follows the style of the window's object.
        if (WindowData* data = FindWindowData(m_hWnd))
            data->threeStateChecks = IsThreeState(style);
    }
}
