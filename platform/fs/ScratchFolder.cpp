// Scratch folders and scratch prefixes.

#include "platform/fs/ScratchFolder.h"

#include "platform/fs/WinPath.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace pendrake::fs {

namespace stdfs = std::filesystem;

// Makes a uniquely named folder and deletes it with its contents on destruction; the prefix
// variant also selects it as the prefix while it lives. A failed creation leaves the path empty,
// which Made() reports and both destructors check before they act.
ScratchFolder::ScratchFolder(const std::string& tag, stdfs::path base) {
    if (base.empty())
        base = stdfs::temp_directory_path(m_error);
    if (m_error)
        return;
    const std::string pattern = (base / (tag + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp writes the chosen name over the X characters, so it needs a writable,
    // null-terminated copy.
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        m_error = std::error_code(errno, std::generic_category());
        return;
    }
    m_path = buffer.data();
}

ScratchFolder::~ScratchFolder() {
    if (m_path.empty())
        return;
    std::error_code ignored;
    // What was made read-only inside, this folder included, must still go.
    stdfs::permissions(m_path, stdfs::perms::owner_all, stdfs::perm_options::add, ignored);
    // Links are skipped because permissions() follows them and would change a target outside the
    // folder.
    for (auto it = stdfs::recursive_directory_iterator(m_path, ignored);
         it != stdfs::recursive_directory_iterator(); it.increment(ignored))
        if (!it->is_symlink(ignored))
            stdfs::permissions(it->path(), stdfs::perms::owner_all, stdfs::perm_options::add,
                               ignored);
    stdfs::remove_all(m_path, ignored);
}

ScratchPrefix::ScratchPrefix(const std::string& tag, stdfs::path base)
    : m_folder(tag, std::move(base)) {
    if (!m_folder.Made())
        return;
    SetPrefixDir(m_folder.Path());
    EnsurePrefix();
}

// This body runs before m_folder is destroyed, so the prefix is deselected before its folder is
// deleted.
ScratchPrefix::~ScratchPrefix() {
    if (m_folder.Made())
        ResetPrefixDir();
}

} // namespace pendrake::fs
