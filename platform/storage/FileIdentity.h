#pragma once

// What the stores know of a file they have read: enough to tell, with one stat, whether it
// may have changed since. Shared by the settings and registry stores' caches.

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>

struct stat;

namespace pendrake::storage {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const struct stat& st);

// The identity of a regular file; false when there is none.
[[nodiscard]] bool StatIdentity(const std::filesystem::path& file, FileIdentity& identity);

// File systems stamp times from a coarse clock (a kernel tick, whole seconds on some), so a
// file changed this recently may be rewritten with the very same stamps: its identity alone
// does not prove it unchanged, and a cache compares its bytes.
bool IsRecentlyChanged(const FileIdentity& identity);

enum class ReadResult { Read, Missing, Failed, TooLarge, NotRegular };

// Reads a whole regular file and the identity of what was read (from the open file, so the
// two agree). `bytes` is empty unless the result is Read. The file is opened without
// blocking, so a FIFO or device in its place is answered NotRegular at once.
ReadResult ReadWithIdentity(const std::filesystem::path& file, std::string& bytes,
                            FileIdentity& identity, std::uintmax_t maxSize);

} // namespace pendrake::storage
