#pragma once

// A fresh prefix folder for one registry test, made the current prefix, and removed (made
// writable again first) afterwards.

#include "platform/fs/WinPath.h"
#include "platform/storage/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace pendrake::storage::registrytest {

class RegistryPrefix {
public:
    RegistryPrefix() {
        const char* base = std::getenv("PENDRAKE_TEST_TMP");
        std::filesystem::path root = base && *base ? base : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(root);
        std::string pattern = (root / "registry-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            ADD_FAILURE() << "cannot make a temporary folder under " << root;
        m_path = pattern;
        m_previous = fs::PrefixDir();
        fs::SetPrefixDir(m_path);
    }
    ~RegistryPrefix() {
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_path, error))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(m_path, error);
        fs::SetPrefixDir(m_previous);
    }
    RegistryPrefix(const RegistryPrefix&) = delete;
    RegistryPrefix& operator=(const RegistryPrefix&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path machineFile() const { return RegistryFilePath(HKEY_LOCAL_MACHINE); }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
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
