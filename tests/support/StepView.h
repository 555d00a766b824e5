#pragma once

// A view that runs one step inside a dialog's modal loop, for tests that act on an open dialog.

#include "platform/window/Dialog.h"
#include "platform/window/DialogView.h"

#include <functional>
#include <optional>

namespace pendrake::test {

// Runs `step` inside the modal loop; a dialog the step leaves open ends with `leftOpen`.
class StepView : public pendrake::window::DialogView {
public:
    explicit StepView(std::function<void(HWND)> step, INT_PTR leftOpen = IDCANCEL)
        : m_step(std::move(step)), m_leftOpen(leftOpen),
          m_previous(pendrake::window::SetDialogView(this)) {}
    ~StepView() override { pendrake::window::SetDialogView(m_previous); }
    void RunModalLoop(HWND dialog) override {
        if (m_step)
            m_step(dialog);
        if (!pendrake::window::IsModalEnded(dialog))
            ::EndDialog(dialog, m_leftOpen);
    }
    int ShowMessageBox(const pendrake::window::MessageBoxRequest&) override { return IDOK; }
    bool RunFileDialog(pendrake::window::FileDialogSession&) override { return false; }
    std::optional<CString> BrowseDataFile(const pendrake::window::DataBrowserRequest&) override {
        return std::nullopt;
    }

private:
    std::function<void(HWND)> m_step;
    INT_PTR m_leftOpen;
    pendrake::window::DialogView* m_previous;
};

inline INT_PTR RunSteps(CDialog& dialog, std::function<void(HWND)> step) {
    StepView view(std::move(step));
    return dialog.DoModal();
}

} // namespace pendrake::test
