// What the PSD interface dialog's sample list costs: opening the largest sample list the host
// runs (10000 samples, every row read and checked) against opening one of a tenth of the
// samples, alternately: ten times the samples take at most twelve times as long.

#include "bench/GoalCounters.h"
#include "host/SampleFile.h"
#include "host/standins/SampleListFormat.h"
#include "platform/fs/WinPath.h"
#include "platform/storage/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kListPath = "C:\\Bench\\largest.spl";
constexpr const char* kTenthPath = "C:\\Bench\\tenth.spl";

void WriteList(const char* path, int samples) {
    std::string text;
    std::string problem;
    pendrake::samples::FormatSampleList(
        pendrake::samples::NumberedSamples(samples, "C:\\Corvanta\\Projects\\Demo\\Data"), text,
        problem);
    const auto native = *pendrake::fs::ToNativePath(path);
    std::filesystem::create_directories(native.parent_path());
    std::error_code error;
    if (!pendrake::storage::ReplaceFileContents(native, text, error))
        throw std::runtime_error("cannot write the sample list: " + error.message());
}

// A prefix of the benchmark's own, holding the largest sample list.
void Environment() {
    static const bool ready = [] {
        const auto prefix = std::filesystem::temp_directory_path() /
                            ("pendrake-bench-" + std::to_string(::getpid()));
        pendrake::fs::SetPrefixDir(prefix);
        pendrake::fs::EnsurePrefix();
        WriteList(kListPath, pendrake::samples::kMaxSamples);
        WriteList(kTenthPath, pendrake::samples::kMaxSamples / 10);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(pendrake::fs::PrefixDir(), ignored);
        });
        return true;
    }();
    (void)ready;
}

void OpenList(const char* path) {
    CSampleFile file;
    const int opened = file.Open(path, CSampleFile::modeRead);
    benchmark::DoNotOptimize(opened);
    benchmark::DoNotOptimize(file.GetLength());
}

void BM_Ratio_OpenLargestSampleListOverTenth(benchmark::State& state) {
    Environment();
    bench::RatioTimer timer;
    for (auto _ : state) {
        timer.Ours([] { OpenList(kListPath); });
        timer.Peer([] { OpenList(kTenthPath); });
    }
    timer.Report(state, 12.0);
    state.SetLabel("10,000 / 1,000 samples");
}
BENCHMARK(BM_Ratio_OpenLargestSampleListOverTenth)->Unit(benchmark::kMicrosecond);

} // namespace
