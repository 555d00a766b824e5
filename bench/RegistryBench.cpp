// The registry store as the e-mail and QC dialogs use it: the e-mail configuration's save
// (nine values, one call each or one batch) and load (nine queries, each a size query and a
// read, or nine look-ups in one snapshot) of one key, next to
// the same nine values written to and read from a settings file, on a fresh prefix. The loads
// run right after the files were written, so each read also compares the file's bytes (a file
// changed within the last two seconds is not trusted by its time stamps alone). Beside them,
// reading a registry file of 100 to 10,000 keys: the time per key stays the same. And one key
// of 10,000 values against one of 1,000, read, every value queried and every value set
// (what `reg query` and the value calls do with a key): ten times the values take at most
// twelve times as long, and each value at most a microsecond.

#include "platform/fs/ScratchFolder.h"
#include "platform/fs/WinPath.h"
#include "platform/storage/PrivateProfile.h"
#include "platform/storage/Registry.h"
#include "platform/storage/RegistryDocument.h"
#include "platform/storage/RegistryBatch.h"

#include "bench/GoalCounters.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kKey = "Software\\Halvern\\SentrelEmailing";
constexpr std::array<const char*, 9> kValues = {"AllowAddressEdit", "Account",         "Domain",
                                                "EmailAddresses",   "SMTPFromAddress", "Server",
                                                "SystemName",       "AllowLogin",      "Password"};

// A prefix of the benchmark's own, removed at the end.
class BenchPrefix {
public:
    BenchPrefix() {
        if (!m_prefix.Made())
            throw std::runtime_error("cannot make a temporary prefix");
    }

private:
    pendrake::fs::ScratchPrefix m_prefix{"regbench"};
};

// Each round stores other text, so every call is a real write (an unchanged value is not
// written again).
void SaveNineValues(HKEY key, int round = 0) {
    const std::string text = "qc-sender" + std::to_string(round % 2) + "@lab.example";
    for (const char* name : kValues)
        RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                      static_cast<DWORD>(text.size()));
}

void BM_RegistrySaveNineValues(benchmark::State& state) {
    BenchPrefix prefix;
    HKEY key = nullptr;
    RegCreateKey(HKEY_LOCAL_MACHINE, kKey, &key);
    int round = 0;
    for (auto _ : state)
        SaveNineValues(key, ++round);
    RegCloseKey(key);
}
BENCHMARK(BM_RegistrySaveNineValues)->Unit(benchmark::kMicrosecond);

void BM_RegistryLoadNineValues(benchmark::State& state) {
    BenchPrefix prefix;
    HKEY key = nullptr;
    RegCreateKey(HKEY_LOCAL_MACHINE, kKey, &key);
    SaveNineValues(key);
    std::vector<BYTE> buffer;
    for (auto _ : state) {
        for (const char* name : kValues) {
            DWORD type = 0;
            DWORD size = 0;
            RegQueryValueEx(key, name, nullptr, &type, nullptr, &size);
            buffer.resize(size);
            RegQueryValueEx(key, name, nullptr, &type, buffer.data(), &size);
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    RegCloseKey(key);
}
BENCHMARK(BM_RegistryLoadNineValues)->Unit(benchmark::kMicrosecond);

// A registry file of `keys` keys, each with two values, as the store writes them.
std::string RegistryFileOfKeys(int keys) {
    std::string bytes = "Windows Registry Editor Version 5.00\n\n";
    for (int i = 0; i < keys; ++i) {
        bytes += "[HKEY_LOCAL_MACHINE\\Software\\Halvern\\Plate" + std::to_string(i) + "]\n";
        bytes += "\"Server\"=\"smtp" + std::to_string(i) + ".lab.example\"\n";
        bytes += "\"Port\"=dword:00000019\n\n";
    }
    return bytes;
}

void BM_RegistryReadFileOfKeys(benchmark::State& state) {
    const std::string bytes = RegistryFileOfKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto document = pendrake::storage::RegistryDocument::Parse("HKEY_LOCAL_MACHINE", bytes);
        benchmark::DoNotOptimize(document.sections().data());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RegistryReadFileOfKeys)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// One key of `values` values of the kinds the store writes.
std::string RegistryFileOfValues(int values) {
    std::string bytes = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\"
                        "Halvern\\Plates]\n";
    for (int i = 0; i < values; ++i)
        bytes += (i % 2 ? "\"Port" : "\"Server") + std::to_string(i) +
                 (i % 2 ? "\"=dword:00000019\n" : "\"=\"smtp.lab.example\"\n");
    return bytes;
}

// Reads the file, queries every value by a name in another case and sets every value anew.
void ReadQueryAndSetEveryValue(const std::string& bytes, int values) {
    using namespace pendrake::storage;
    RegistryDocument document = RegistryDocument::Parse("HKEY_LOCAL_MACHINE", bytes);
    const std::string key = "software\\halvern\\plates";
    std::string name;
    for (int i = 0; i < values; ++i) {
        name = (i % 2 ? "PORT" : "SERVER") + std::to_string(i);
        benchmark::DoNotOptimize(document.FindValue(key, name));
    }
    for (int i = 0; i < values; ++i) {
        name = (i % 2 ? "port" : "server") + std::to_string(i);
        benchmark::DoNotOptimize(document.SetValue(key, {name, REG_SZ, std::string("x\0", 2)}));
    }
}

void BM_Ratio_RegistryValues10000Over1000(benchmark::State& state) {
    const std::string small = RegistryFileOfValues(1000);
    const std::string large = RegistryFileOfValues(10000);
    bench::RatioTimer timer;
    for (auto _ : state) {
        timer.Ours([&] { ReadQueryAndSetEveryValue(large, 10000); });
        timer.Peer([&] { ReadQueryAndSetEveryValue(small, 1000); });
    }
    timer.Report(state, 12.0);
    // The large key's time per value, in microseconds.
    bench::ReportGoal(state, "us_per_value", state.counters["ours_us"] / 10000.0, 1.0);
}
BENCHMARK(BM_Ratio_RegistryValues10000Over1000)->Unit(benchmark::kMillisecond);

// The e-mail configuration's own save: the nine values as one batch, one replacement.
void BM_RegistrySaveNineValuesAsOneBatch(benchmark::State& state) {
    BenchPrefix prefix;
    HKEY key = nullptr;
    RegCreateKey(HKEY_LOCAL_MACHINE, kKey, &key);
    int round = 0;
    for (auto _ : state) {
        const std::string text = "qc-sender" + std::to_string(++round % 2) + "@lab.example";
        pendrake::storage::RegistryBatch batch(key);
        for (const char* name : kValues)
            batch.SetValue(name, REG_SZ, reinterpret_cast<const BYTE*>(text.data()),
                           static_cast<DWORD>(text.size()));
        benchmark::DoNotOptimize(batch.Commit());
    }
    RegCloseKey(key);
}
BENCHMARK(BM_RegistrySaveNineValuesAsOneBatch)->Unit(benchmark::kMicrosecond);

// ... and its load: nine values from one snapshot.
void BM_RegistryLoadNineValuesFromOneSnapshot(benchmark::State& state) {
    BenchPrefix prefix;
    HKEY key = nullptr;
    RegCreateKey(HKEY_LOCAL_MACHINE, kKey, &key);
    SaveNineValues(key);
    std::string data;
    for (auto _ : state) {
        const pendrake::storage::RegistrySnapshot snapshot(key);
        for (const char* name : kValues) {
            DWORD type = 0;
            snapshot.QueryValue(name, type, data);
            benchmark::DoNotOptimize(data.data());
        }
    }
    RegCloseKey(key);
}
BENCHMARK(BM_RegistryLoadNineValuesFromOneSnapshot)->Unit(benchmark::kMicrosecond);

void BM_SettingsSaveNineValues(benchmark::State& state) {
    BenchPrefix prefix;
    int round = 0;
    for (auto _ : state) {
        const std::string text = "qc-sender" + std::to_string(++round % 2) + "@lab.example";
        for (const char* name : kValues)
            WritePrivateProfileString("SentrelEmailing", name, text.c_str(),
                                      "C:\\Corvanta\\CORVANTA.INI");
    }
}
BENCHMARK(BM_SettingsSaveNineValues)->Unit(benchmark::kMicrosecond);

void BM_SettingsLoadNineValues(benchmark::State& state) {
    BenchPrefix prefix;
    for (const char* name : kValues)
        WritePrivateProfileString("SentrelEmailing", name, "qc-sender@lab.example",
                                  "C:\\Corvanta\\CORVANTA.INI");
    char buffer[4096];
    for (auto _ : state)
        for (const char* name : kValues)
            benchmark::DoNotOptimize(GetPrivateProfileString(
                "SentrelEmailing", name, "", buffer, sizeof buffer, "C:\\Corvanta\\CORVANTA.INI"));
}
BENCHMARK(BM_SettingsLoadNineValues)->Unit(benchmark::kMicrosecond);

} // namespace
