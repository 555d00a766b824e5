#pragma once

// The Qt view: every dialog of the model as a real modal Qt window that a person uses. The
// windows follow the model (WindowMirror); a person's input reaches the model only as its
// input operations, and requests become Qt's message boxes and file dialogs.

#include "ui/qt/DialogWindow.h"
#include "ui/qt/Export.h"
#include "ui/qt/WindowMirror.h"

#include "platform/window/DialogView.h"

#include <functional>
#include <vector>

class QEventLoop;
class QWidget;

namespace pendrake::qt {

class UI_QT_API QtView : public pendrake::window::DialogView {
public:
    // Needs a QApplication for as long as dialogs run.
    QtView();
    ~QtView() override; // removes itself when it is still the current view
    QtView(const QtView&) = delete;
    QtView& operator=(const QtView&) = delete;

    // Called inside a dialog's modal loop once its window has painted its first frame.
    using ShownHandler = std::function<void(HWND dialog, DialogWindow& window)>;
    void SetShownHandler(ShownHandler handler) { m_shown = std::move(handler); }

    // The window of an open dialog; null when the dialog has none (any more).
    DialogWindow* WindowOf(HWND dialog) const { return m_mirror.Find(dialog); }

    void DialogOpening(HWND dialog) override;
    void DialogClosing(HWND dialog) override;
    void RunModalLoop(HWND dialog) override;
    int ShowMessageBox(const pendrake::window::MessageBoxRequest& request) override;
    bool RunFileDialog(pendrake::window::FileDialogSession& session) override;
    std::optional<CString>
    BrowseDataFile(const pendrake::window::DataBrowserRequest& request) override;
    std::optional<CString>
    PickProject(const pendrake::window::ProjectPickerRequest& request) override;

    void OnCreated(HWND w) override { m_mirror.OnCreated(w); }
    void OnDestroyed(HWND w) override;
    void OnTextChanged(HWND w) override { m_mirror.OnTextChanged(w); }
    void OnEnabledChanged(HWND w) override { m_mirror.OnEnabledChanged(w); }
    void OnVisibleChanged(HWND w) override { m_mirror.OnVisibleChanged(w); }
    void OnRectChanged(HWND w) override { m_mirror.OnRectChanged(w); }
    void OnCheckChanged(HWND w) override { m_mirror.OnCheckChanged(w); }
    void OnListChanged(HWND w) override { m_mirror.OnListChanged(w); }
    void OnRedrawChanged(HWND w) override { m_mirror.OnRedrawChanged(w); }
    void OnInvalidated(HWND w, const CRect& area, bool erase) override {
        m_mirror.OnInvalidated(w, area, erase);
    }
    void OnFocusChanged(HWND w) override { m_mirror.OnFocusChanged(w); }
    void OnStyleChanged(HWND w) override { m_mirror.OnStyleChanged(w); }
    void OnFontChanged(HWND w) override { m_mirror.OnFontChanged(w); }
    void OnSelectionChanged(HWND w) override { m_mirror.OnSelectionChanged(w); }
    void OnModalEnded(HWND dialog, int result) override;

private:
    struct RunningLoop {
        HWND dialog;
        QEventLoop* loop;
    };
    // Ends the modal loop of a dialog at once.
    void QuitLoopOf(HWND dialog);
    // The window a request belongs to: its owner's, else the innermost running dialog's.
    QWidget* RequestOwner(HWND owner) const;

    WindowMirror m_mirror;
    std::vector<RunningLoop> m_loops;
    ShownHandler m_shown;
    CRect m_previousWorkArea;
};

} // namespace pendrake::qt
