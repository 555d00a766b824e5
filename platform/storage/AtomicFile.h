#pragma once

// Whole-file replacement: the new content goes to a temporary file in the target's folder,
// is flushed to disk, and is renamed over the target. A failure at any step leaves the old
// file as it was. An advisory lock on a companion lock file serialises writers across
// processes for a read-modify-write. Only regular files are read or replaced: a FIFO or a
// device where a store file should be is refused at once, never waited on.
//
// The temporary file is ".<name>.pendrake-XXXXXX", and its writer holds an exclusive flock on
// it until the rename is done. A writer killed half-way leaves it behind, unlocked (the
// kernel drops a dead process's locks), so each replacement first removes the temporaries of
// its folder that no live writer holds. A lock rather than a process id in the name: a lock
// cannot outlive its writer nor be taken over by a new process of the same id, and it holds
// across the machines that share a network folder.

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

// What a replacement does with a target that is a symbolic link.
enum class SymbolicLinks {
    WriteThrough, // the link stays and the file it names gets the new content
    Replace,      // the link itself is replaced by a regular file
};

// Replaces (or creates) `target` with `bytes`. A new file gets `newFileMode` less the umask;
// an existing one keeps its permission bits. Either way no bit outside `modeMask` is set, so a
// store holding a secret never becomes readable by others. A read-only target or folder is
// refused (EACCES), as Windows refuses to replace a read-only file; a target that is not a
// regular file is refused too (EINVAL).
//
// A symbolic link is written through unless `links` says otherwise. A file with more than one
// hard link is rewritten in place, so that every name of it sees the new content (a rename
// would give this name a new file and leave the others on the old one), under an flock of the
// file itself: the space is reserved first, so a full disk refuses before any byte changes,
// but a crash in the middle of that write can leave it part new, which a rename never does.
[[nodiscard]] PLATFORM_API bool
ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes,
                    std::error_code& error, unsigned newFileMode = kDefaultFileMode,
                    unsigned modeMask = 07777, SymbolicLinks links = SymbolicLinks::WriteThrough);

// The file a write of `path` reaches: the file a symbolic link names (through every link of
// the chain), else `path` itself (also for a link that names nothing).
PLATFORM_API std::filesystem::path ResolveWriteTarget(const std::filesystem::path& path);

// Removes the temporary files of replacements in `folder` whose writer is gone; answers how
// many. ReplaceFileContents calls it before each replacement.
PLATFORM_API int RemoveAbandonedTemporaries(const std::filesystem::path& folder);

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
