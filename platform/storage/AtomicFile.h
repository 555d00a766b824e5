#pragma once

// Whole-file replacement: the new content goes to a temporary file in the target's folder,
// is flushed to disk, and is renamed over the target. A failure at any step leaves the old
// file as it was. An advisory lock on a companion lock file serialises writers across
// processes for a read-modify-write.

#include "platform/base/Export.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace pendrake::storage {

// Replaces (or creates) `target` with `bytes`. A new file gets `newFileMode`; an existing one
// keeps its permission bits. A read-only target or folder is refused (EACCES), as Windows
// refuses to replace a read-only file.
PLATFORM_API bool ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes,
                                      std::error_code& error, unsigned newFileMode = 0644);

// Reads a whole file; false with the error when it cannot be read.
PLATFORM_API bool ReadFileContents(const std::filesystem::path& path, std::string& bytes,
                                   std::error_code& error);

// An exclusive advisory lock (flock) on "<folder>/.<name>.lock" for the life of the object.
class PLATFORM_API FileLock {
public:
    explicit FileLock(const std::filesystem::path& target);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool locked() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace pendrake::storage
