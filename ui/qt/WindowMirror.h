#pragma once

// The Qt windows of the dialogs that are open, kept in step with the model: every change the
// model reports goes to the window of the dialog it belongs to. Both Qt views share it.

#include "ui/qt/DialogWindow.h"
#include "ui/qt/Export.h"

#include "platform/window/WindowModel.h"

#include <map>
#include <memory>

namespace pendrake::qt {

class UI_QT_API WindowMirror : public pendrake::window::WindowObserver {
public:
    WindowMirror();
    ~WindowMirror() override;
    WindowMirror(const WindowMirror&) = delete;
    WindowMirror& operator=(const WindowMirror&) = delete;

    // Builds the window of a dialog whose windows the model has created.
    DialogWindow& Open(HWND dialog, DialogWindow::Callbacks callbacks);
    // The dialog's window goes.
    void Close(HWND dialog);
    DialogWindow* Find(HWND dialog) const;
    // The window of the dialog a window belongs to (itself or an ancestor).
    DialogWindow* WindowOf(HWND window) const;

    void OnCreated(HWND window) override;
    void OnDestroyed(HWND window) override;
    void OnTextChanged(HWND window) override { Changed(window); }
    void OnEnabledChanged(HWND window) override { Changed(window); }
    void OnVisibleChanged(HWND window) override { Changed(window); }
    void OnRectChanged(HWND window) override { Changed(window); }
    void OnCheckChanged(HWND window) override { Changed(window); }
    void OnListChanged(HWND window) override { Changed(window); }
    void OnRedrawChanged(HWND window) override { Changed(window); }
    void OnStyleChanged(HWND window) override { Changed(window); }
    void OnFontChanged(HWND window) override { Changed(window); }
    void OnSelectionChanged(HWND window) override;
    void OnInvalidated(HWND window, const CRect& area, bool erase) override;
    void OnFocusChanged(HWND focus) override;

private:
    void Changed(HWND window);
    std::map<HWND, std::unique_ptr<DialogWindow>> m_windows;
};

} // namespace pendrake::qt
