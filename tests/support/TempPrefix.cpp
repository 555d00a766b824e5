/*
 * Makes throwaway folders for tests and reads back what a test left in them. A TempPrefix owns a
 * TempDir and points the platform's file layer at it; its destructor body resets the prefix before
 * the member folder is deleted, so the current prefix does not name a folder already gone. Files
 * are read in binary, so line endings count when two trees are compared.
 */
#include "tests/support/TempPrefix.h"

#include "platform/fs/WinPath.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace pendrake::test {

namespace stdfs = std::filesystem;

TempDir::TempDir(const std::string& tag) {
    stdfs::path base;
    if (const char* root = std::getenv("PENDRAKE_TEST_TMP"); root != nullptr && *root != '\0')
        base = root;
    else
        base = stdfs::temp_directory_path();
    stdfs::create_directories(base);
    std::string pattern = (base / (tag + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable,
    // null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    m_path = buffer.data();
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Folders a test made read-only must still go.
    for (auto it = stdfs::recursive_directory_iterator(m_path, ignored);
         it != stdfs::recursive_directory_iterator(); it.increment(ignored))
        stdfs::permissions(it->path(), stdfs::perms::owner_all, stdfs::perm_options::add, ignored);
    stdfs::remove_all(m_path, ignored);
}

TempPrefix::TempPrefix() : m_dir("prefix") {
    fs::SetPrefixDir(m_dir.Path());
}

TempPrefix::~TempPrefix() {
    fs::ResetPrefixDir();
}

std::string ReadTextFile(const stdfs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Folders without files leave no entry, and a folder that does not exist throws from the iterator.
std::map<std::string, std::string> FilesUnder(const stdfs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : stdfs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[stdfs::relative(entry.path(), folder).generic_string()] =
                ReadTextFile(entry.path());
    return files;
}

} // namespace pendrake::test
