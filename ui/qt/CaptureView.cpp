// Grabbing the Qt windows of the dialogs another view runs.

#include "ui/qt/CaptureView.h"

#include "ui/qt/QtText.h"
#include "ui/qt/WindowFrame.h"

#include "platform/window/Dialog.h"
#include "platform/window/WindowModel.h"

#include <QApplication>

#include <cctype>
#include <cstdint>

namespace pendrake::qt {

using pendrake::window::FindWindowData;

// Each run of other characters becomes a single '-', written only once a kept character follows,
// so a stem neither starts nor ends with one. Bytes from 0x80 up count as a gap too: a UTF-8
// caption "Größe" under template "6000" gives "6000-gr-e". Equal templates and captions give equal
// stems; only the frame's sequence tells them apart.
std::string FrameFileStem(const CapturedFrame& frame) {
    std::string stem;
    bool gap = false;
    for (const char c : frame.templateName + " " + frame.caption) {
        // std::isalnum and std::tolower are undefined for negative values, which a plain char may
        // hold.
        const auto ch = static_cast<unsigned char>(c);
        if (std::isalnum(ch) != 0 && ch < 0x80) {
            if (gap && !stem.empty())
                stem += '-';
            stem += static_cast<char>(std::tolower(ch));
            gap = false;
        } else {
            gap = true;
        }
    }
    return stem.empty() ? std::string("dialog") : stem;
}

// An empty sink is accepted: Capture then returns early, while the calls still reach the inner
// view.
CaptureView::CaptureView(pendrake::window::DialogView& inner, Sink sink, bool captureClosing)
    : m_inner(inner), m_sink(std::move(sink)), m_captureClosing(captureClosing) {}

// Unregisters only itself, so a view installed later stays in place.
CaptureView::~CaptureView() {
    if (pendrake::window::GetDialogView() == this)
        pendrake::window::SetDialogView(nullptr);
}

void CaptureView::DialogOpening(HWND dialog) {
    DialogWindow& window = m_mirror.Open(dialog, {});
    // Never on a screen: the pictures are made from the widgets themselves.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    // Counts up before use, so the first dialog gets 1. Closing never lowers m_opened, so nested
    // or later dialogs do not reuse a number.
    m_sequence[dialog] = ++m_opened;
    m_inner.DialogOpening(dialog);
}

// The opening picture must come before the inner loop, which can change or end the dialog. A
// dialog whose loop is never run uses up a number but gives no opening picture.
void CaptureView::RunModalLoop(HWND dialog) {
    Capture(dialog, false);
    m_inner.RunModalLoop(dialog);
}

void CaptureView::DialogClosing(HWND dialog) {
    // Comes first because Capture needs the mirror's window and the sequence entry, both given up
    // below.
    if (m_captureClosing)
        Capture(dialog, true);
    m_inner.DialogClosing(dialog);
    m_mirror.Close(dialog);
    m_sequence.erase(dialog);
    // Widgets a control's destruction let go of are freed now: no event loop may run here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void CaptureView::Capture(HWND dialog, bool closing) {
    DialogWindow* window = m_mirror.Find(dialog);
    const auto* data = FindWindowData(dialog);
    if (window == nullptr || data == nullptr || !m_sink)
        return;
    window->SyncAll();
    // Showing the window here puts nothing on a screen, because DialogOpening set
    // WA_DontShowOnScreen.
    if (!window->isVisible())
        window->show();
    // Lets Qt handle the events queued by the sync and the show before the window is grabbed.
    QCoreApplication::processEvents();
    CapturedFrame frame;
    frame.sequence = m_sequence[dialog];
    frame.templateName = pendrake::window::DialogTemplateName(dialog);
    frame.caption = data->text.str();
    frame.closing = closing;
    // The whole window as a person sees it: the client area inside its frame and caption.
    frame.image = WithWindowFrame(window->grab().toImage(), ToQString(data->text),
                                  (data->style & WS_SYSMENU) != 0);
    // The frame is a local passed by reference: a sink that keeps it must copy it.
    m_sink(frame);
}

// Here and in the similar handlers below the mirror goes first, so it has taken in a change before
// the inner view can react to it.
void CaptureView::OnCreated(HWND w) {
    m_mirror.OnCreated(w);
    m_inner.OnCreated(w);
}
void CaptureView::OnDestroyed(HWND w) {
    m_mirror.OnDestroyed(w);
    m_inner.OnDestroyed(w);
}
void CaptureView::OnTextChanged(HWND w) {
    m_mirror.OnTextChanged(w);
    m_inner.OnTextChanged(w);
}
void CaptureView::OnEnabledChanged(HWND w) {
    m_mirror.OnEnabledChanged(w);
    m_inner.OnEnabledChanged(w);
}
void CaptureView::OnVisibleChanged(HWND w) {
    m_mirror.OnVisibleChanged(w);
    m_inner.OnVisibleChanged(w);
}
void CaptureView::OnRectChanged(HWND w) {
    m_mirror.OnRectChanged(w);
    m_inner.OnRectChanged(w);
}
void CaptureView::OnCheckChanged(HWND w) {
    m_mirror.OnCheckChanged(w);
    m_inner.OnCheckChanged(w);
}
void CaptureView::OnListChanged(HWND w) {
    m_mirror.OnListChanged(w);
    m_inner.OnListChanged(w);
}
void CaptureView::OnRedrawChanged(HWND w) {
    m_mirror.OnRedrawChanged(w);
    m_inner.OnRedrawChanged(w);
}
void CaptureView::OnSelectionChanged(HWND w) {
    m_mirror.OnSelectionChanged(w);
    m_inner.OnSelectionChanged(w);
}
void CaptureView::OnFontChanged(HWND w) {
    m_mirror.OnFontChanged(w);
    m_inner.OnFontChanged(w);
}
// The mirror is not told: its window stays until DialogClosing, which may still need it for the
// closing picture.
void CaptureView::OnModalEnded(HWND dialog, int result) {
    // The inner view runs the loop and may wait for this to end it.
    m_inner.OnModalEnded(dialog, result);
}
void CaptureView::OnInvalidated(HWND w, const CRect& area, bool erase) {
    m_mirror.OnInvalidated(w, area, erase);
    m_inner.OnInvalidated(w, area, erase);
}
void CaptureView::OnFocusChanged(HWND w) {
    m_mirror.OnFocusChanged(w);
    m_inner.OnFocusChanged(w);
}
void CaptureView::OnStyleChanged(HWND w) {
    m_mirror.OnStyleChanged(w);
    m_inner.OnStyleChanged(w);
}

} // namespace pendrake::qt
