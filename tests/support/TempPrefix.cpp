// A fresh temporary folder and prefix for one test, removed afterwards.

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

namespace {

// Gives a test its own temporary folder, points the path layer's prefix at it, and reads files
// back for comparison. TempDir makes its folder under the base chosen here, and TempPrefix holds a
// TempDir and registers its path. An empty PENDRAKE_TEST_TMP counts as unset.
stdfs::path TestTemporaryFolder() {
    stdfs::path base;
    if (const char* root = std::getenv("PENDRAKE_TEST_TMP"); root != nullptr && *root != '\0')
        base = root;
    else
        base = stdfs::temp_directory_path();
    stdfs::create_directories(base);
    return base;
}

} // namespace

TempDir::TempDir(const std::string& tag) : m_folder(tag, TestTemporaryFolder()) {
    if (!m_folder.Made())
        throw std::system_error(m_folder.Error(), "mkdtemp " + tag);
}

TempDir::~TempDir() = default;

TempPrefix::TempPrefix() : m_dir("prefix") {
    fs::SetPrefixDir(m_dir.Path());
}

TempPrefix::~TempPrefix() {
    // This body runs before m_dir is destroyed, so the prefix is reset while its folder still
    // exists.
    fs::ResetPrefixDir();
}

std::string ReadTextFile(const stdfs::path& path) {
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keys are paths relative to the folder with forward slashes, so the maps of two folders can be
// compared directly; empty folders leave no entry.
std::map<std::string, std::string> FilesUnder(const stdfs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : stdfs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[stdfs::relative(entry.path(), folder).generic_string()] =
                ReadTextFile(entry.path());
    return files;
}

} // namespace pendrake::test
