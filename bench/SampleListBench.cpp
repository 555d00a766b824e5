// What the PSD interface dialog's sample list costs: opening the largest sample list the host
// runs (10000 samples, every row read and checked) against one whole run of the dialog under
// the headless view (built, initialised with its banner and seven icons, left with Escape).
// Counter largest_list_over_dialog: the list's cost as a multiple of the dialog's, measured
// alternately in the same run.

#include "automation/PSDInterfaceDialog.h"
#include "host/SampleFile.h"
#include "host/standins/SampleListFormat.h"
#include "platform/fs/WinPath.h"
#include "platform/storage/AtomicFile.h"
#include "ui/headless/HeadlessView.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr const char* kListPath = "C:\\Bench\\largest.spl";

// A prefix of the benchmark's own, holding the largest sample list.
void Environment() {
    static const bool ready = [] {
        const auto prefix = std::filesystem::temp_directory_path() /
                            ("pendrake-bench-" + std::to_string(::getpid()));
        pendrake::fs::SetPrefixDir(prefix);
        pendrake::fs::EnsurePrefix();
        std::string text;
        std::string problem;
        pendrake::samples::FormatSampleList(
            pendrake::samples::NumberedSamples(pendrake::samples::kMaxSamples,
                                               "C:\\Corvanta\\Projects\\Demo\\Data"),
            text, problem);
        const auto native = *pendrake::fs::ToNativePath(kListPath);
        std::filesystem::create_directories(native.parent_path());
        std::error_code error;
        if (!pendrake::storage::ReplaceFileContents(native, text, error)) {
            std::fprintf(stderr, "cannot write the sample list: %s\n", error.message().c_str());
            std::exit(1);
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(pendrake::fs::PrefixDir(), ignored);
        });
        return true;
    }();
    (void)ready;
}

double OpenLargestList() {
    const auto start = std::chrono::steady_clock::now();
    CSampleFile file;
    const int opened = file.Open(kListPath, CSampleFile::modeRead);
    benchmark::DoNotOptimize(opened);
    benchmark::DoNotOptimize(file.GetLength());
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

double RunPsdDialog(pendrake::headless::HeadlessView& view, CPSDXMLInterface& document) {
    pendrake::headless::Script script;
    script.Dialog(std::move(pendrake::headless::DialogScript(106).Escape()));
    view.SetScript(std::move(script));
    const auto start = std::chrono::steady_clock::now();
    const bool shown = CPSDInterfaceDialog::ShowDialog(document, nullptr);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(shown);
    return std::chrono::duration<double>(end - start).count();
}

void BM_OpenLargestSampleList(benchmark::State& state) {
    Environment();
    for (auto _ : state)
        state.SetIterationTime(OpenLargestList());
}
BENCHMARK(BM_OpenLargestSampleList)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_LargestListOverPsdDialog(benchmark::State& state) {
    Environment();
    std::unique_ptr<CPSDXMLInterface> document(CPSDXMLInterface::Create());
    document->SetProject("C:\\Corvanta\\Projects\\Demo");
    pendrake::headless::HeadlessView view;
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&view);
    double listSeconds = 0;
    double dialogSeconds = 0;
    for (auto _ : state) {
        listSeconds += OpenLargestList();
        dialogSeconds += RunPsdDialog(view, *document);
    }
    pendrake::window::SetDialogView(previous);
    state.counters["largest_list_over_dialog"] =
        dialogSeconds > 0 ? listSeconds / dialogSeconds : 0;
}
BENCHMARK(BM_LargestListOverPsdDialog)->Unit(benchmark::kMicrosecond);

} // namespace
