// Painting the banner of a 447-pixel-wide dialog (42 rows with the library's 32 × 32 images)
// against a plain fill of the same 447 × 42 surface: the banner's cost as a multiple of the
// fill's (counter ratio_to_fill). The banner is painted as the dialog paints it, through
// WM_ERASEBKGND; the part of the client area below the band falls outside the surface.

#include "banner/BannerDialog.h"
#include "platform/gdi/CDC.h"
#include "platform/module/AfxModule.h"
#include "platform/module/Resources.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/DialogView.h"
#include "platform/window/WinUser.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

constexpr UINT kTemplateId = 4200;

const DialogControlTemplate kControls[] = {
    {IDOK, ControlKind::DefPushButton, "OK", 186, 30, 50, 14},
};
const DialogTemplate kTemplate = {"Banner", WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                  0,        "MS Sans Serif",
                                  8,        0,
                                  0,        298,
                                  50,       kControls,
                                  1};
const ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(kTemplateId), &kTemplate, sizeof kTemplate}};
const bool g_registered =
    (AfxRegisterModuleResources(AfxGetStaticModuleHandle(), kResources, 1), true);

class CBenchBannerDlg : public CBannerDialog {
public:
    CBenchBannerDlg() : CBannerDialog(kTemplateId) {}
    BOOL OnInitDialog() override {
        CBannerDialog::OnInitDialog();
        // The run-start picture is the library's, found through the chain of resource modules.
        Initialise(AfxGetResourceHandle(), "Start Sample List Run", 9003, 1);
        RepositionControls();
        return TRUE;
    }
};

// Runs `body` with the dialog open, then closes it.
class BodyView : public pendrake::window::DialogView {
public:
    explicit BodyView(std::function<void(HWND)> body) : m_body(std::move(body)) {}
    void RunModalLoop(HWND dialog) override {
        m_body(dialog);
        ::EndDialog(dialog, IDOK);
    }
    int ShowMessageBox(const pendrake::window::MessageBoxRequest&) override { return IDOK; }
    bool RunFileDialog(pendrake::window::FileDialogSession&) override { return false; }
    std::optional<CString> BrowseDataFile(const pendrake::window::DataBrowserRequest&) override {
        return std::nullopt;
    }

private:
    std::function<void(HWND)> m_body;
};

void WithDialog(const std::function<void(HWND)>& body) {
    BodyView view(body);
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&view);
    CBenchBannerDlg dialog;
    dialog.DoModal();
    pendrake::window::SetDialogView(previous);
}

void BM_PlainFill(benchmark::State& state) {
    WithDialog([&](HWND dialog) {
        CRect client;
        GetClientRect(dialog, &client);
        const CRect band(0, 0, client.Width(), 42);
        pendrake::gdi::Surface surface(band.Width(), band.Height());
        CDC dc(surface);
        for (auto _ : state) {
            dc.FillSolidRect(&band, GetSysColor(COLOR_BTNFACE));
            benchmark::DoNotOptimize(surface.Pixels().data());
        }
    });
}
BENCHMARK(BM_PlainFill);

void BM_BannerPaint(benchmark::State& state) {
    WithDialog([&](HWND dialog) {
        CRect client;
        GetClientRect(dialog, &client);
        const CRect band(0, 0, client.Width(), 42);
        pendrake::gdi::Surface surface(band.Width(), band.Height());
        CDC dc(surface);
        const auto paintStart = std::chrono::steady_clock::now();
        for (auto _ : state) {
            SendMessage(dialog, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
            benchmark::DoNotOptimize(surface.Pixels().data());
        }
        const auto paintTime = std::chrono::steady_clock::now() - paintStart;
        // The same number of plain fills, timed alike, for the ratio.
        const auto fillStart = std::chrono::steady_clock::now();
        for (benchmark::IterationCount i = 0; i < state.iterations(); ++i) {
            dc.FillSolidRect(&band, GetSysColor(COLOR_BTNFACE));
            benchmark::DoNotOptimize(surface.Pixels().data());
        }
        const auto fillTime = std::chrono::steady_clock::now() - fillStart;
        state.counters["width"] = client.Width();
        state.counters["banner_rows"] = band.Height();
        if (fillTime.count() > 0)
            state.counters["ratio_to_fill"] =
                std::chrono::duration<double>(paintTime) / std::chrono::duration<double>(fillTime);
    });
}
BENCHMARK(BM_BannerPaint);

} // namespace
