// The registry store as the e-mail and QC dialogs use it: the e-mail configuration's save
// (nine values, one call each or one batch) and load (nine queries, each a size query and a
// read, or nine look-ups in one snapshot) of one key, next to
// the same nine values written to and read from a settings file, on a fresh prefix. The loads
// run right after the files were written, so each read also compares the file's bytes (a file
// changed within the last two seconds is not trusted by its time stamps alone). Beside them,
// reading a registry file of 100 to 10,000 keys: the time per key stays the same.

#include "platform/fs/WinPath.h"
#include "platform/storage/PrivateProfile.h"
#include "platform/storage/Registry.h"
#include "platform/storage/RegistryDocument.h"
#include "platform/storage/RegistryBatch.h"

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
        std::string pattern = (std::filesystem::temp_directory_path() / "regbench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary prefix");
        m_path = pattern;
        pendrake::fs::SetPrefixDir(m_path);
        pendrake::fs::EnsurePrefix();
    }
    ~BenchPrefix() {
        pendrake::fs::ResetPrefixDir();
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

private:
    std::filesystem::path m_path;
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
