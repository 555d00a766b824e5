#pragma once

// What the registry tests share: a fresh prefix (the shared one of tests/support) with the
// registry file they look at, and short ways to set and read a value.

#include "platform/fs/WinPath.h"
#include "platform/storage/Registry.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace pendrake::storage::registrytest {

// The shared temporary prefix, with the registry file the tests look at.
class RegistryPrefix {
public:
    const std::filesystem::path& path() const { return m_prefix.Path(); }
    std::filesystem::path machineFile() const { return RegistryFilePath(HKEY_LOCAL_MACHINE); }

private:
    pendrake::test::TempPrefix m_prefix;
};

inline std::string ReadText(const std::filesystem::path& file) {
    return pendrake::test::ReadTextFile(file);
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// Sets one value under HKEY_LOCAL_MACHINE\<key>, answering the first error.
inline LONG SetMachineValue(const char* key, const char* name, DWORD type,
                            const std::string& data) {
    HKEY opened = nullptr;
    LONG result = RegCreateKey(HKEY_LOCAL_MACHINE, key, &opened);
    if (result != ERROR_SUCCESS)
        return result;
    result = RegSetValueEx(opened, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                           static_cast<DWORD>(data.size()));
    RegCloseKey(opened);
    return result;
}

// Reads one value whole through the size query; ERROR_* when it cannot.
inline LONG QueryMachineValue(const char* key, const char* name, DWORD& type, std::string& data) {
    HKEY opened = nullptr;
    LONG result = RegOpenKeyEx(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &opened);
    if (result != ERROR_SUCCESS)
        return result;
    DWORD size = 0;
    result = RegQueryValueEx(opened, name, nullptr, &type, nullptr, &size);
    if (result == ERROR_SUCCESS) {
        data.assign(size, '\x7f');
        result = RegQueryValueEx(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                                 &size);
        data.resize(size);
    }
    RegCloseKey(opened);
    return result;
}

} // namespace pendrake::storage::registrytest
