// The host program as a process, from its start to its exit, alternately with its peer:
//   - a scripted start-run (the scripted user cancels the dialog) against /bin/true: what a
//     scripted command costs beyond starting any process;
//   - `project show` of the largest project file the program reads against one a tenth of its
//     size, and `sample-list show` of the largest sample list against one of a tenth of the
//     samples: ten times the input takes at most twelve times as long.
// Each process runs on a prefix of the benchmark's own; its output goes to /dev/null.

#include "bench/GoalCounters.h"
#include "platform/fs/ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kHostProgram = PENDRAKE_HOST_PROGRAM;
// The largest inputs the commands accept (host/standins: kMaxProjectFileBytes, kMaxSamples).
constexpr std::size_t kLargestProjectFileBytes = 256 * 1024;
constexpr int kLargestSampleCount = 10000;

// Runs the command to its exit; false when it did not exit with 0.
bool Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// A folder of the benchmark's own: a prefix, the script, the project folders.
class Workspace {
public:
    Workspace() {
        if (!m_scratch.Made())
            throw std::runtime_error("cannot make a temporary folder");
        m_root = m_scratch.Path();
        WriteText(Script(), R"({"steps": [{"do": "dialog", "template": 6000, "steps": [)"
                            R"({"do": "click", "id": 2}]}]})");
    }
    fs::path Prefix() const { return m_root / "prefix"; }
    fs::path Script() const { return m_root / "cancel.json"; }
    // A project folder on drive C: with a project file of about `bytes` bytes, nearly all of
    // it short keys of [Project] (the report's cost grows with their number), then current
    // files of numbered kinds and lines the reader passes over.
    std::string ProjectOf(std::size_t bytes, const std::string& name) const {
        std::string text = "; Corvanta project\r\n[Project]\r\nName=Plate 7\r\n";
        for (int i = 0; text.size() + 2000 < bytes; ++i)
            text += "K" + std::to_string(i) + "=" + std::to_string(i % 10) + "\r\n";
        text += "[Current Files]\r\n";
        for (int i = 0; text.size() + 100 < bytes; ++i)
            text += std::to_string(100 + i) + "=Data\\run" + std::to_string(i) + ".dat\r\n" +
                    "not a setting\r\n";
        WriteText(Prefix() / "drive_c" / "Projects" / name / "Project.tpj", text);
        return "C:\\Projects\\" + name;
    }
    std::string SampleListOf(int samples, const std::string& name) const {
        const std::string windowsName = "C:\\Lists\\" + name + ".spl";
        fs::create_directories(Prefix() / "drive_c" / "Lists");
        if (!Run({kHostProgram, "--prefix", Prefix().string(), "sample-list", "create", windowsName,
                  "--samples", std::to_string(samples)}))
            throw std::runtime_error("cannot create the sample list " + windowsName);
        return windowsName;
    }

private:
    pendrake::fs::ScratchFolder m_scratch{"host-bench"};
    fs::path m_root;
};

void ReportRun(benchmark::State& state, bool ok) {
    if (!ok)
        state.SkipWithError("the command failed");
}

void BM_Ratio_ScriptedStartRunOverTrue(benchmark::State& state) {
    const Workspace workspace;
    const std::vector<std::string> startRun = {kHostProgram,
                                               "--prefix",
                                               workspace.Prefix().string(),
                                               "--script",
                                               workspace.Script().string(),
                                               "start-run",
                                               "--section",
                                               "SampleList12"};
    bench::RatioTimer timer;
    for (auto _ : state) {
        timer.Ours([&] { ReportRun(state, Run(startRun)); });
        timer.Peer([&] { ReportRun(state, Run({"/bin/true"})); });
    }
    timer.Report(state, 5.0);
    state.SetLabel("scripted start-run / /bin/true, process start to exit");
}
BENCHMARK(BM_Ratio_ScriptedStartRunOverTrue)->Unit(benchmark::kMillisecond);

void BM_Ratio_ProjectShowLargestOverTenth(benchmark::State& state) {
    const Workspace workspace;
    const std::string largest = workspace.ProjectOf(kLargestProjectFileBytes, "Largest");
    const std::string tenth = workspace.ProjectOf(kLargestProjectFileBytes / 10, "Tenth");
    const std::string prefix = workspace.Prefix().string();
    bench::RatioTimer timer;
    for (auto _ : state) {
        timer.Ours([&] {
            ReportRun(state, Run({kHostProgram, "--prefix", prefix, "project", "show", largest}));
        });
        timer.Peer([&] {
            ReportRun(state, Run({kHostProgram, "--prefix", prefix, "project", "show", tenth}));
        });
    }
    timer.Report(state, 12.0);
    state.SetLabel("project show, 256 KB / 25.6 KB project file");
}
BENCHMARK(BM_Ratio_ProjectShowLargestOverTenth)->Unit(benchmark::kMillisecond);

void BM_Ratio_SampleListShowLargestOverTenth(benchmark::State& state) {
    const Workspace workspace;
    const std::string largest = workspace.SampleListOf(kLargestSampleCount, "largest");
    const std::string tenth = workspace.SampleListOf(kLargestSampleCount / 10, "tenth");
    const std::string prefix = workspace.Prefix().string();
    bench::RatioTimer timer;
    for (auto _ : state) {
        timer.Ours([&] {
            ReportRun(state,
                      Run({kHostProgram, "--prefix", prefix, "sample-list", "show", largest}));
        });
        timer.Peer([&] {
            ReportRun(state, Run({kHostProgram, "--prefix", prefix, "sample-list", "show", tenth}));
        });
    }
    timer.Report(state, 12.0);
    state.SetLabel("sample-list show, 10,000 / 1,000 samples");
}
BENCHMARK(BM_Ratio_SampleListShowLargestOverTenth)->Unit(benchmark::kMillisecond);

} // namespace
