#pragma once

// What the stores know of a file they have read: enough to tell, with one stat, whether it
// may have changed since. Shared by the settings and registry stores' caches.

#include "platform/base/Export.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/types.h>

struct stat;

namespace pendrake::fs {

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

// The clock file systems stamp changes from (the kernel's coarse real-time clock), in
// nanoseconds. Read before a stat, it bounds the stamps of every later change from below.
std::int64_t StampClockNow();

// Whether a change after a stat taken at `observedAt` (StampClockNow, read before the stat)
// could leave the file with this very identity: only while its newest stamp is within the
// stamps' granularity of that moment (two seconds where stamps hold whole seconds, a short
// margin of clock ticks where they hold fractions). Past that every change gets a later stamp,
// so an equal identity proves the bytes unchanged; within it a cache compares bytes. Stamps
// ahead of the clock count as recent.
PLATFORM_API bool MayChangeUnseen(const FileIdentity& identity, std::int64_t observedAt);

enum class ReadResult { Read, Missing, Failed, TooLarge, NotRegular };

// Reads a whole regular file and the identity of what was read (from the open file, so the
// two agree). `bytes` is empty unless the result is Read. The file is opened without
// blocking, so a FIFO or device in its place is answered NotRegular at once.
ReadResult ReadWithIdentity(const std::filesystem::path& file, std::string& bytes,
                            FileIdentity& identity, std::uintmax_t maxSize);

} // namespace pendrake::fs
