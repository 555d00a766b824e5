// The Qt view's modal loops and requests.

#include "ui/qt/QtView.h"

#include "ui/qt/QtProjectPicker.h"
#include "ui/qt/QtRequests.h"

#include "platform/window/WindowModel.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>

namespace pendrake::qt {

// Runs the model's dialogs and requests on Qt. DialogOpening builds a dialog's window in the
// mirror, RunModalLoop fills and shows it and then blocks in a nested event loop, and OnModalEnded
// or OnDestroyed makes that loop quit. The running loops are kept innermost last in m_loops, where
// a request without an owner window also finds the dialog to sit on. The work area saved on
// construction is put back on destruction.
QtView::QtView() : m_previousWorkArea(pendrake::window::WorkArea()) {
    // Dialogs without owner are centred on the screen the person has.
    if (QGuiApplication::instance() != nullptr)
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // QRect::right() is left + width - 1, while a CRect's right edge lies one past the
            // last pixel, so the edges are computed: left 0 and width 1920 give 1920, not 1919.
            const QRect area = screen->availableGeometry();
            pendrake::window::SetWorkArea(CRect(area.left(), area.top(), area.left() + area.width(),
                                                area.top() + area.height()));
        }
}

QtView::~QtView() {
    if (pendrake::window::GetDialogView() == this)
        pendrake::window::SetDialogView(nullptr);
    pendrake::window::SetWorkArea(m_previousWorkArea);
}

void QtView::DialogOpening(HWND dialog) {
    DialogWindow::Callbacks callbacks;
    // The window is looked up by handle when the frame is painted, since the dialog may have
    // closed by then; m_shown is read that late too, so a handler set after opening still counts.
    callbacks.firstFrame = [this, dialog] {
        DialogWindow* window = m_mirror.Find(dialog);
        if (window != nullptr && m_shown && !pendrake::window::IsModalEnded(dialog))
            m_shown(dialog, *window);
    };
    m_mirror.Open(dialog, std::move(callbacks));
}

void QtView::DialogClosing(HWND dialog) {
    m_mirror.Close(dialog);
}

void QtView::OnDestroyed(HWND window) {
    m_mirror.OnDestroyed(window);
    // A dialog destroyed without EndDialog ends its loop too.
    QuitLoopOf(window);
}

void QtView::OnModalEnded(HWND dialog, int) {
    QuitLoopOf(dialog);
}

void QtView::RunModalLoop(HWND dialog) {
    DialogWindow* window = m_mirror.Find(dialog);
    if (window == nullptr || QApplication::instance() == nullptr) {
        // Nothing can show it: the dialog ends as if cancelled.
        ::EndDialog(dialog, IDCANCEL);
        return;
    }
    window->SyncAll();
    window->AttachToOwner();
    window->ShowModelFocus();
    window->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        window->raise();
    window->activateWindow();
    window->ShowModelFocus();

    QEventLoop loop;
    m_loops.push_back({dialog, &loop});
    // A dialog can end before this point, when QuitLoopOf finds no entry for it. A quit() before
    // exec() is lost, so without this test the loop would wait for an end that has already
    // happened.
    if (!pendrake::window::IsModalEnded(dialog))
        loop.exec(QEventLoop::DialogExec);
    // Loops nest on the call stack, so the last entry is this call's own. The window is then
    // looked up again because the dialog may have been destroyed while the loop ran.
    m_loops.pop_back();
    if (DialogWindow* still = m_mirror.Find(dialog))
        still->hide();
}

void QtView::QuitLoopOf(HWND dialog) {
    // Quitting an outer loop while an inner one runs only marks it; its exec() returns once the
    // inner one has.
    for (const RunningLoop& running : m_loops)
        if (running.dialog == dialog)
            running.loop->quit();
}

QWidget* QtView::RequestOwner(HWND owner) const {
    // With dialog A running and B opened from it, a request without an owner window gets B's.
    DialogWindow* window = m_mirror.WindowOf(owner);
    for (auto it = m_loops.rbegin(); window == nullptr && it != m_loops.rend(); ++it)
        window = m_mirror.Find(it->dialog);
    // A box asked for while its owner initialises is placed on the owner as the model has it.
    if (window != nullptr && !window->Synced())
        window->SyncAll();
    return window;
}

int QtView::ShowMessageBox(const pendrake::window::MessageBoxRequest& request) {
    if (QApplication::instance() == nullptr)
        return pendrake::window::MessageBoxEscapeResult(request.style);
    return RunQtMessageBox(request, RequestOwner(request.owner));
}

bool QtView::RunFileDialog(pendrake::window::FileDialogSession& session) {
    if (QApplication::instance() == nullptr)
        return false;
    return RunQtFileDialog(session, RequestOwner(nullptr));
}

std::optional<CString> QtView::BrowseDataFile(const pendrake::window::DataBrowserRequest& request) {
    if (QApplication::instance() == nullptr)
        return std::nullopt;
    return RunQtDataBrowser(request, RequestOwner(request.owner));
}

std::optional<CString> QtView::PickProject(const pendrake::window::ProjectPickerRequest& request) {
    if (QApplication::instance() == nullptr)
        return std::nullopt;
    return RunQtProjectPicker(request, RequestOwner(request.owner));
}

} // namespace pendrake::qt
