#pragma once

// Pictures of what another view shows: every dialog that view runs is also built as Qt
// windows (offscreen) that follow the model, and grabbed as it opens and, if asked, as it
// closes. The other view (the scripted user) still decides everything.

#include "ui/qt/DialogWindow.h"
#include "ui/qt/Export.h"
#include "ui/qt/WindowMirror.h"

#include "platform/window/DialogView.h"

#include <QImage>

#include <functional>
#include <string>

namespace pendrake::qt {

struct CapturedFrame {
    int sequence = 0;         // 1 for the first dialog opened, counting every dialog
    std::string templateName; // "6000" for an id, the name otherwise
    std::string caption;
    bool closing = false; // false: as it opened
    QImage image;
};

// "6000-start-sample-list-run": the template and the caption in lower case, words joined
// with '-', only letters and digits kept.
UI_QT_API std::string FrameFileStem(const CapturedFrame& frame);

class UI_QT_API CaptureView : public pendrake::window::DialogView {
public:
    using Sink = std::function<void(const CapturedFrame&)>;
    // `inner` runs the dialogs; it must outlive this view. Needs a QApplication.
    CaptureView(pendrake::window::DialogView& inner, Sink sink, bool captureClosing);
    ~CaptureView() override;
    CaptureView(const CaptureView&) = delete;
    CaptureView& operator=(const CaptureView&) = delete;

    void DialogOpening(HWND dialog) override;
    void DialogClosing(HWND dialog) override;
    void RunModalLoop(HWND dialog) override;
    int ShowMessageBox(const pendrake::window::MessageBoxRequest& request) override {
        return m_inner.ShowMessageBox(request);
    }
    bool RunFileDialog(pendrake::window::FileDialogSession& session) override {
        return m_inner.RunFileDialog(session);
    }
    std::optional<CString>
    BrowseDataFile(const pendrake::window::DataBrowserRequest& request) override {
        return m_inner.BrowseDataFile(request);
    }
    std::optional<CString>
    PickProject(const pendrake::window::ProjectPickerRequest& request) override {
        return m_inner.PickProject(request);
    }

    void OnCreated(HWND w) override;
    void OnDestroyed(HWND w) override;
    void OnTextChanged(HWND w) override;
    void OnEnabledChanged(HWND w) override;
    void OnVisibleChanged(HWND w) override;
    void OnRectChanged(HWND w) override;
    void OnCheckChanged(HWND w) override;
    void OnListChanged(HWND w) override;
    void OnRedrawChanged(HWND w) override;
    void OnInvalidated(HWND w, const CRect& area, bool erase) override;
    void OnFocusChanged(HWND w) override;
    void OnStyleChanged(HWND w) override;
    void OnSelectionChanged(HWND w) override;
    void OnFontChanged(HWND w) override;
    void OnModalEnded(HWND dialog, int result) override;

private:
    void Capture(HWND dialog, bool closing);

    pendrake::window::DialogView& m_inner;
    Sink m_sink;
    bool m_captureClosing;
    WindowMirror m_mirror;
    std::map<HWND, int> m_sequence;
    int m_opened = 0;
};

} // namespace pendrake::qt
