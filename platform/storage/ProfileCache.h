#pragma once

// Parsed settings files, kept while they are unchanged on disk. A file counts as unchanged
// while its device, inode, size, modification time and change time (to the nanosecond) stay
// the same. A file modified so recently that the file system's clock may not yet tell two
// versions apart is checked byte for byte on its next read, so even a same-size rewrite
// within one clock tick is seen. Safe to use from several threads.

#include "platform/base/Export.h"
#include "platform/storage/ProfileDocument.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sys/stat.h>

namespace pendrake::storage {

// A settings file larger than this is not read (it reads as missing) and never replaced: the
// host's few sections are a few kilobytes, and the parsed form costs some 70 bytes a line.
inline constexpr std::uintmax_t kMaxSettingsFileSize = 4u << 20;

// The current parsed form of `file`; nullptr when it is missing, cannot be read, is not a
// regular file or is larger than kMaxSettingsFileSize. `status`, when given, is a stat of
// `file` taken during this read (by the mapping of its Windows name), which then stands for
// the store's own.
PLATFORM_API std::shared_ptr<const ProfileDocument>
LoadProfile(const std::filesystem::path& file, const struct stat* status = nullptr);
// Drops what is kept for `file` (after this process has replaced it).
PLATFORM_API void ForgetProfile(const std::filesystem::path& file);
// How many times a settings file has been parsed by LoadProfile in this process.
PLATFORM_API std::uint64_t ProfileParseCount();

} // namespace pendrake::storage
