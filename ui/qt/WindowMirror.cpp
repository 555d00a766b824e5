// Routing the model's changes to the Qt windows of the open dialogs.

#include "ui/qt/WindowMirror.h"

namespace pendrake::qt {

using pendrake::window::FindWindowData;
using pendrake::window::WindowData;

WindowMirror::WindowMirror() = default;
WindowMirror::~WindowMirror() = default;

DialogWindow& WindowMirror::Open(HWND dialog, DialogWindow::Callbacks callbacks) {
    auto window = std::make_unique<DialogWindow>(dialog, std::move(callbacks));
    // The owner may be a control inside another dialog; WindowOf climbs to the dialog that has the
    // Qt window, or gives null.
    if (const WindowData* data = FindWindowData(dialog))
        window->SetOwnerWindow(WindowOf(data->owner));
    // Opening a handle that already has a window replaces it, and the assignment deletes the
    // earlier one.
    auto& slot = m_windows[dialog];
    slot = std::move(window);
    return *slot;
}

void WindowMirror::Close(HWND dialog) {
    const auto found = m_windows.find(dialog);
    if (found == m_windows.end())
        return;
    // The window is taken out of the map before it is hidden, so calls that come back during
    // hide() no longer find it. The local pointer deletes it on return, unless its own input
    // operation is still on the stack; then Qt's event loop takes over the deletion.
    std::unique_ptr<DialogWindow> window = std::move(found->second);
    m_windows.erase(found);
    window->hide();
    // A window whose own input operation ended the dialog goes once that operation is done.
    if (window->InInput())
        window.release()->deleteLater();
}

DialogWindow* WindowMirror::Find(HWND dialog) const {
    const auto found = m_windows.find(dialog);
    return found != m_windows.end() ? found->second.get() : nullptr;
}

// Tries the window itself, then each parent in turn, and gives null when the chain ends or a
// handle is not in the model.
DialogWindow* WindowMirror::WindowOf(HWND window) const {
    for (const WindowData* data = FindWindowData(window); data != nullptr;
         data = FindWindowData(data->parent)) {
        if (DialogWindow* found = Find(data->handle))
            return found;
        if (data->parent == nullptr)
            break;
    }
    return nullptr;
}

void WindowMirror::OnCreated(HWND window) {
    const WindowData* data = FindWindowData(window);
    if (data == nullptr || data->parent == nullptr)
        return;
    // Find, not WindowOf: just direct children of an open dialog are passed on. Controls created
    // before Open have no window to go to yet.
    if (DialogWindow* dialog = Find(data->parent))
        dialog->ControlCreated(window);
}

void WindowMirror::OnDestroyed(HWND window) {
    // The window is still in the model while its destruction is reported.
    if (DialogWindow* dialog = Find(window)) {
        (void)dialog;
        // Close erases the entry that was just found, so the map must not be walked or the pointer
        // used after it.
        Close(window);
        return;
    }
    // The handle goes to every open dialog and not by way of WindowOf, so a dialog is also told of
    // controls that belong to another.
    for (auto& [handle, dialog] : m_windows)
        dialog->ControlDestroyed(window);
}

// The common route of the plain state changes. A change to a window outside the open dialogs is
// dropped here.
void WindowMirror::Changed(HWND window) {
    if (DialogWindow* dialog = WindowOf(window))
        dialog->StateChanged(window);
}

void WindowMirror::OnInvalidated(HWND window, const CRect& area, bool) {
    if (DialogWindow* dialog = WindowOf(window))
        dialog->Invalidated(window, area);
}

void WindowMirror::OnSelectionChanged(HWND window) {
    if (DialogWindow* dialog = WindowOf(window))
        dialog->SelectionChanged(window);
}

void WindowMirror::OnFocusChanged(HWND focus) {
    if (DialogWindow* dialog = WindowOf(focus))
        dialog->FocusChanged(focus);
}

} // namespace pendrake::qt
