// Opening the start-run dialog to its first painted frame under the Qt view (offscreen)
// against opening it under the headless view (a scripted user who presses Escape at once):
// what the real widgets cost on top of the model, as a ratio (counter qt_over_headless).

#include "ui/headless/HeadlessView.h"
#include "ui/qt/QtView.h"

#include "module/PendrakeResource.h"
#include "platform/fs/WinPath.h"
#include "platform/module/AfxModule.h"
#include "platform/window/DialogView.h"
#include "platform/window/UserInput.h"
#include "run/SampleExecuteDlg.h"
#include "run/StartRunIds.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

CWinApp theBenchApp("PendrakeBench");

// The QApplication on the offscreen platform and a prefix of the benchmark's own.
struct BenchEnvironment {
    BenchEnvironment() {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        theBenchApp.InitInstance();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pendrake-bench-qt-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            prefix = pattern;
            pendrake::fs::SetPrefixDir(prefix);
            pendrake::fs::EnsurePrefix();
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    ~BenchEnvironment() {
        app.reset();
        std::error_code ignored;
        if (!prefix.empty())
            std::filesystem::remove_all(prefix, ignored);
    }
    int argc = 1;
    char name[16] = "bench_qtview";
    char* argv[2] = {name, nullptr};
    std::filesystem::path prefix;
    std::unique_ptr<QApplication> app;
};

BenchEnvironment& Environment() {
    static BenchEnvironment environment;
    return environment;
}

INT_PTR OpenStartRun() {
    CPendrakeResource scope;
    CSampleExecuteDlg dialog;
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 96;
    dialog.m_bAcquire = 1;
    dialog.m_strBannerText = "Sample list: C:\\Corvanta\\Data\\Plate 7.spl";
    return dialog.DoModal();
}

// One opening under the headless view: the dialog is built, initialised and left again.
double OpenHeadless(pendrake::headless::HeadlessView& view) {
    pendrake::headless::Script script;
    script.Dialog(std::move(
        pendrake::headless::DialogScript(pendrake::run::kSampleExecuteTemplate).Escape()));
    view.SetScript(std::move(script));
    const auto start = std::chrono::steady_clock::now();
    const INT_PTR result = OpenStartRun();
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(result);
    return std::chrono::duration<double>(end - start).count();
}

// One opening under the Qt view: the window painted its first frame, then Escape.
double OpenInQt(pendrake::qt::QtView& view) {
    view.SetShownHandler([](HWND dialog, pendrake::qt::DialogWindow&) {
        pendrake::window::input::PressEscape(dialog);
    });
    const auto start = std::chrono::steady_clock::now();
    const INT_PTR result = OpenStartRun();
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(result);
    return std::chrono::duration<double>(end - start).count();
}

void BM_OpenStartRun_Headless(benchmark::State& state) {
    Environment();
    pendrake::headless::HeadlessView view;
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&view);
    for (auto _ : state)
        state.SetIterationTime(OpenHeadless(view));
    pendrake::window::SetDialogView(previous);
}
BENCHMARK(BM_OpenStartRun_Headless)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OpenStartRun_QtFirstFrame(benchmark::State& state) {
    Environment();
    pendrake::qt::QtView view;
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&view);
    for (auto _ : state)
        state.SetIterationTime(OpenInQt(view));
    pendrake::window::SetDialogView(previous);
}
BENCHMARK(BM_OpenStartRun_QtFirstFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Both, alternately, so that the ratio compares openings made under the same conditions.
void BM_OpenStartRun_QtOverHeadless(benchmark::State& state) {
    Environment();
    pendrake::headless::HeadlessView headless;
    pendrake::qt::QtView qt;
    double headlessSeconds = 0;
    double qtSeconds = 0;
    for (auto _ : state) {
        pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&headless);
        headlessSeconds += OpenHeadless(headless);
        pendrake::window::SetDialogView(&qt);
        qtSeconds += OpenInQt(qt);
        pendrake::window::SetDialogView(previous);
    }
    state.counters["qt_over_headless"] = headlessSeconds > 0 ? qtSeconds / headlessSeconds : 0;
}
BENCHMARK(BM_OpenStartRun_QtOverHeadless)->Unit(benchmark::kMicrosecond);

} // namespace
