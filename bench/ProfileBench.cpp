// The settings file as the dialogs use it: the start-run dialog's load (thirteen reads of one
// section) and save (eleven writes) on a settings file of 1,000 sections, and single reads of
// a 1 MB file, unchanged, touched and rewritten, next to a full parse of that file.
// Files are named by their Windows names on drive Z:, the native root. The load is also set
// beside its floor, one stat of the file and one hash look-up per read, as a ratio, on a file
// of 1,000 sections unchanged for a while and on one of 10,000 sections that another program
// rewrites every second. Beside their floors too: one write into a settings file of 100,000
// sections against an atomic replacement of the same file by hand, and the first read of a
// 10,000-section file against reading its bytes and searching them.

#include "platform/fs/ScratchFolder.h"
#include "platform/storage/PrivateProfile.h"
#include "platform/storage/ProfileAccess.h"
#include "platform/storage/ProfileBatch.h"
#include "platform/storage/ProfileCache.h"
#include "platform/storage/ProfileDocument.h"

#include "bench/GoalCounters.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>

namespace {

namespace fs = std::filesystem;

constexpr const char* kStartRunSection = "Start Run";
constexpr std::array<const char*, 13> kStartRunKeys = {
    "PreRun",  "Acquire", "Process", "Quantify", "Profile",  "PSD",       "Move",
    "PostRun", "From",    "To",      "Priority", "NightRun", "RealtimeQC"};

std::string WindowsName(const fs::path& native) {
    std::string name = "Z:" + native.string();
    for (char& c : name)
        if (c == '/')
            c = '\\';
    return name;
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

// `sections` sections of five keys each, the start-run section in the middle.
std::string SettingsText(int sections, int valueWidth) {
    std::string text = "; Corvanta settings\r\n";
    for (int s = 0; s < sections; ++s) {
        if (s == sections / 2) {
            text += "\r\n[" + std::string(kStartRunSection) + "]\r\n";
            for (std::size_t k = 0; k < kStartRunKeys.size(); ++k)
                text += std::string(kStartRunKeys[k]) + "=" + std::to_string(k) + "\r\n";
        }
        text += "\r\n[Section" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 5; ++k)
            text += "Key" + std::to_string(k) + "=" +
                    std::string(static_cast<std::size_t>(valueWidth), 'a' + static_cast<char>(k)) +
                    "\r\n";
    }
    return text;
}

struct BenchFiles {
    pendrake::fs::ScratchFolder scratch{"profile-bench"};
    fs::path folder;
    fs::path settingsNative;
    std::string settings; // Windows names
    std::string big;
    std::string bigChanged;
    fs::path bigNative;
    fs::path bigChangedNative;
    std::string bigBytes;
    std::string bigBytesOther; // same size, one value differs

    BenchFiles() {
        if (!scratch.Made())
            throw std::runtime_error("cannot create a temporary folder");
        folder = scratch.Path();
        const std::string settingsText = SettingsText(1000, 10);
        WriteFile(folder / "settings.ini", settingsText);
        bigBytes = SettingsText(10000, 10);
        bigBytesOther = bigBytes;
        bigBytesOther[bigBytesOther.rfind("=aaaaaaaaaa") + 1] = 'z';
        bigNative = folder / "big.ini";
        bigChangedNative = folder / "changed.ini";
        WriteFile(bigNative, bigBytes);
        WriteFile(bigChangedNative, bigBytes);
        settingsNative = folder / "settings.ini";
        settings = WindowsName(settingsNative);
        big = WindowsName(bigNative);
        bigChanged = WindowsName(bigChangedNative);
        // A settings file the host has not touched for a while is the common case; files this
        // young are still compared byte for byte on every read.
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    }
};

BenchFiles& Files() {
    static BenchFiles files;
    return files;
}

// The start-run dialog's load: eight integers and five texts of its section.
void LoadStartRunSection(const std::string& file, std::array<char, 4096>& buffer) {
    for (std::size_t k = 0; k < kStartRunKeys.size(); ++k) {
        if (k < 8)
            benchmark::DoNotOptimize(
                GetPrivateProfileInt(kStartRunSection, kStartRunKeys[k], 0, file.c_str()));
        else
            benchmark::DoNotOptimize(
                GetPrivateProfileString(kStartRunSection, kStartRunKeys[k], "", buffer.data(),
                                        static_cast<DWORD>(buffer.size()), file.c_str()));
    }
}

void BM_StartRunLoad13Reads(benchmark::State& state) {
    const std::string& file = Files().settings;
    std::array<char, 4096> buffer{};
    for (auto _ : state)
        LoadStartRunSection(file, buffer);
    state.SetLabel("13 reads, 1,000 sections");
}
BENCHMARK(BM_StartRunLoad13Reads);

// The load against what no cached read can go below: for each of the thirteen reads, one
// stat of the file (to see a change) and one look-up in a hash map of the same keys.
void BM_Ratio_StartRunLoadOverStatFloor(benchmark::State& state) {
    const BenchFiles& files = Files();
    std::unordered_map<std::string, std::string> values;
    for (std::size_t k = 0; k < kStartRunKeys.size(); ++k)
        values.emplace(kStartRunKeys[k], std::to_string(k));
    std::array<char, 4096> buffer{};
    bench::RatioTimer timer;
    for (auto _ : state) {
        timer.Ours([&] { LoadStartRunSection(files.settings, buffer); });
        timer.Peer([&] {
            for (const char* key : kStartRunKeys) {
                struct stat st {};
                benchmark::DoNotOptimize(::stat(files.settingsNative.c_str(), &st));
                benchmark::DoNotOptimize(values.find(key));
            }
        });
    }
    timer.Report(state, 2.0);
    state.SetLabel("13 reads / 13 x (stat + hash look-up)");
}
BENCHMARK(BM_Ratio_StartRunLoadOverStatFloor);

// The same load on the native file, without the Windows name's mapping.
void BM_StartRunLoad13ReadsNative(benchmark::State& state) {
    const fs::path& file = Files().settingsNative;
    std::array<char, 4096> buffer{};
    for (auto _ : state) {
        for (std::size_t k = 0; k < kStartRunKeys.size(); ++k) {
            if (k < 8)
                benchmark::DoNotOptimize(
                    pendrake::storage::ReadProfileInt(file, kStartRunSection, kStartRunKeys[k], 0));
            else
                benchmark::DoNotOptimize(pendrake::storage::ReadProfileString(
                    file, kStartRunSection, kStartRunKeys[k], "", buffer.data(), buffer.size()));
        }
    }
}
BENCHMARK(BM_StartRunLoad13ReadsNative);

void BM_StartRunSave11Writes(benchmark::State& state) {
    const std::string& file = Files().settings;
    std::uint64_t round = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(round++ % 2);
        for (std::size_t k = 0; k < 11; ++k)
            if (!WritePrivateProfileString(kStartRunSection, kStartRunKeys[k], value.c_str(),
                                           file.c_str()))
                state.SkipWithError("write failed");
    }
    state.SetLabel("11 writes, 1,000 sections");
}
BENCHMARK(BM_StartRunSave11Writes)->Unit(benchmark::kMillisecond);

// The start-run dialog's save as it is made: the eleven keys as one batch, one replacement.
void BM_StartRunSaveOneBatch(benchmark::State& state) {
    const std::string& file = Files().settings;
    std::uint64_t round = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(round++ % 2);
        pendrake::storage::ProfileBatch batch;
        for (std::size_t k = 0; k < 11; ++k)
            batch.WriteString(kStartRunSection, kStartRunKeys[k], value.c_str());
        if (!batch.Commit(file.c_str()))
            state.SkipWithError("write failed");
    }
    state.SetLabel("11 keys in one batch, 1,000 sections");
}
BENCHMARK(BM_StartRunSaveOneBatch)->Unit(benchmark::kMillisecond);

// The floor of a write: what any atomic change of one value must do. Read the file, change
// the value, write a temporary file, flush it, rename it over the file, flush the folder.
// A whole file read by hand: open, its size, one read to the end.
std::string ReadByHand(const fs::path& file) {
    std::string bytes;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    ::fstat(fd, &st);
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return bytes;
}

void AtomicWriteByHand(const fs::path& file, const std::string& search, const std::string& value) {
    std::string bytes = ReadByHand(file);
    const std::size_t at = bytes.find(search) + search.size();
    bytes.replace(at, value.size(), value);
    const fs::path temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::fsync(fd);
    ::close(fd);
    ::rename(temporary.c_str(), file.c_str());
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(folder);
    ::close(folder);
}

// One value changed in a settings file of 100,000 sections (2.6 MB), through the store and by
// hand on a copy of the same file, alternately.
void BM_Ratio_SettingsWrite100000SectionsOverAtomicWrite(benchmark::State& state) {
    const BenchFiles& files = Files();
    std::string text = "; Corvanta settings\r\n";
    for (int s = 0; s < 100000; ++s)
        text += "\r\n[Section" + std::to_string(s) + "]\r\nKey=" + std::to_string(s % 10) + "\r\n";
    const fs::path ours = files.folder / "large.ini";
    const fs::path peer = files.folder / "large-by-hand.ini";
    WriteFile(ours, text);
    WriteFile(peer, text);
    const std::string oursName = WindowsName(ours);
    bench::RatioTimer timer;
    int round = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(++round % 10);
        timer.Ours([&] {
            if (!WritePrivateProfileString("Section50000", "Key", value.c_str(), oursName.c_str()))
                state.SkipWithError("write failed");
        });
        timer.Peer([&] { AtomicWriteByHand(peer, "[Section50000]\r\nKey=", value); });
    }
    timer.Report(state, 1.5);
    state.SetLabel("one write / read + change + temporary + fsync + rename + fsync folder");
}
BENCHMARK(BM_Ratio_SettingsWrite100000SectionsOverAtomicWrite)->Unit(benchmark::kMillisecond);

// The start-run load from a file of 10,000 sections that another program rewrites every
// second (in place, one value of the same width changing), so every read is of a file
// changed within the last two seconds: a read must never give the value before the change.
void BM_Ratio_YoungStartRunLoadOverStatFloor(benchmark::State& state) {
    const BenchFiles& files = Files();
    const fs::path native = files.folder / "young.ini";
    const std::string name = WindowsName(native);
    std::string versions[2] = {SettingsText(10000, 10), {}};
    versions[1] = versions[0];
    versions[1][versions[1].find("PreRun=0") + 7] = '1';
    std::unordered_map<std::string, std::string> values;
    for (std::size_t k = 0; k < kStartRunKeys.size(); ++k)
        values.emplace(kStartRunKeys[k], std::to_string(k));
    std::array<char, 4096> buffer{};
    bench::RatioTimer timer;
    int version = 0;
    auto lastChange = std::chrono::steady_clock::time_point();
    for (auto _ : state) {
        if (std::chrono::steady_clock::now() - lastChange > std::chrono::seconds(1)) {
            version = 1 - version;
            WriteFile(native, versions[version]);
            lastChange = std::chrono::steady_clock::now();
        }
        timer.Ours([&] { LoadStartRunSection(name, buffer); });
        if (GetPrivateProfileInt(kStartRunSection, "PreRun", -1, name.c_str()) !=
            static_cast<UINT>(version))
            state.SkipWithError("a read gave the value before the change");
        timer.Peer([&] {
            for (const char* key : kStartRunKeys) {
                struct stat st {};
                benchmark::DoNotOptimize(::stat(native.c_str(), &st));
                benchmark::DoNotOptimize(values.find(key));
            }
        });
    }
    timer.Report(state, 2.0);
    state.SetLabel("13 reads of a young file / 13 x (stat + hash look-up)");
}
BENCHMARK(BM_Ratio_YoungStartRunLoadOverStatFloor);

// The first read of a settings file of 10,000 sections (1 MB) against reading the same bytes
// and searching them for the section and its key.
void BM_Ratio_FirstReadOverReadAndSearch(benchmark::State& state) {
    const BenchFiles& files = Files();
    std::array<char, 4096> buffer{};
    bench::RatioTimer timer;
    for (auto _ : state) {
        pendrake::storage::ForgetProfile(files.bigNative);
        timer.Ours([&] {
            benchmark::DoNotOptimize(GetPrivateProfileString(
                "Section9999", "Key4", "", buffer.data(), buffer.size(), files.big.c_str()));
        });
        timer.Peer([&] {
            const std::string bytes = ReadByHand(files.bigNative);
            const std::size_t section = bytes.find("\n[Section9999]");
            benchmark::DoNotOptimize(bytes.find("\nKey4=", section));
        });
    }
    timer.Report(state, 3.0);
    state.SetLabel("first read / read + search of the same bytes");
}
BENCHMARK(BM_Ratio_FirstReadOverReadAndSearch)->Unit(benchmark::kMicrosecond);

void BM_Read1MBUnchanged(benchmark::State& state) {
    const std::string& file = Files().big;
    std::array<char, 4096> buffer{};
    for (auto _ : state)
        benchmark::DoNotOptimize(GetPrivateProfileString("Section9999", "Key4", "", buffer.data(),
                                                         buffer.size(), file.c_str()));
}
BENCHMARK(BM_Read1MBUnchanged);

// The time stamps change, the bytes do not: the file is read again and compared.
void BM_Read1MBTouched(benchmark::State& state) {
    const BenchFiles& files = Files();
    std::array<char, 4096> buffer{};
    for (auto _ : state) {
        state.PauseTiming();
        ::utimensat(AT_FDCWD, files.bigChangedNative.c_str(), nullptr, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(GetPrivateProfileString("Section9999", "Key4", "", buffer.data(),
                                                         buffer.size(), files.bigChanged.c_str()));
    }
}
BENCHMARK(BM_Read1MBTouched)->Unit(benchmark::kMicrosecond);

// Another process rewrote the file: read again and parse again.
void BM_Read1MBRewritten(benchmark::State& state) {
    const BenchFiles& files = Files();
    std::array<char, 4096> buffer{};
    bool other = false;
    for (auto _ : state) {
        state.PauseTiming();
        other = !other;
        WriteFile(files.bigChangedNative, other ? files.bigBytesOther : files.bigBytes);
        state.ResumeTiming();
        benchmark::DoNotOptimize(GetPrivateProfileString("Section9999", "Key4", "", buffer.data(),
                                                         buffer.size(), files.bigChanged.c_str()));
    }
}
BENCHMARK(BM_Read1MBRewritten)->Unit(benchmark::kMicrosecond);

void BM_FullParse1MB(benchmark::State& state) {
    const std::string& bytes = Files().bigBytes;
    for (auto _ : state) {
        pendrake::storage::ProfileDocument document{std::string(bytes)};
        benchmark::DoNotOptimize(document.FindValue("Section9999", "Key4"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_FullParse1MB)->Unit(benchmark::kMicrosecond);

} // namespace
