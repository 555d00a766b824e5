#pragma once

// Whole-file replacement: the new content goes to a temporary file in the target's folder,
// is flushed to disk, and is renamed over the target. A failure at any step leaves the old
// file as it was. An advisory lock on a companion lock file serialises writers across
// processes for a read-modify-write. Only regular files are read or replaced: a FIFO or a
// device where a store file should be is refused at once, never waited on.

#include "platform/base/Export.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace pendrake::storage {

inline constexpr std::uintmax_t kNoSizeLimit = std::numeric_limits<std::uintmax_t>::max();

// Permission bits of a new file before the process's umask applies: what any file gets.
inline constexpr unsigned kDefaultFileMode = 0666;

// Replaces (or creates) `target` with `bytes`. A new file gets `newFileMode` less the umask;
// an existing one keeps its permission bits. Either way no bit outside `modeMask` is set, so a
// store holding a secret never becomes readable by others. A read-only target or folder is
// refused (EACCES), as Windows refuses to replace a read-only file; a target that is not a
// regular file is refused too (EINVAL).
[[nodiscard]] PLATFORM_API bool ReplaceFileContents(const std::filesystem::path& target,
                                                    std::string_view bytes, std::error_code& error,
                                                    unsigned newFileMode = kDefaultFileMode,
                                                    unsigned modeMask = 07777);

// Reads a whole regular file of at most `maxSize` bytes; false with the error when it cannot
// be read (EINVAL: not a regular file; EFBIG: larger than `maxSize`).
[[nodiscard]] PLATFORM_API bool ReadFileContents(const std::filesystem::path& path,
                                                 std::string& bytes, std::error_code& error,
                                                 std::uintmax_t maxSize = kNoSizeLimit);

// Why a store file cannot be used, in words for a message ("is a FIFO, not a regular file");
// empty when it is a regular file or does not exist.
PLATFORM_API std::string DescribeUnusableFile(const std::filesystem::path& path);

// An exclusive advisory lock (flock) on "<folder>/.<name>.lock" for the life of the object.
// The lock file is never followed through a symbolic link and must be a regular file.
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

namespace testing {
// Fault injection for tests: while set, replacements call this in place of rename(2).
using RenameFunction = int (*)(const char* from, const char* to);
PLATFORM_API void SetRenameFunction(RenameFunction function);
} // namespace testing

} // namespace pendrake::storage
