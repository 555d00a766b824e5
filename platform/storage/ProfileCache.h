#pragma once

// Parsed settings files, kept while they are unchanged on disk. A file counts as unchanged
// while its device, inode, size, modification time and change time (to the nanosecond) stay
// the same. A file modified so recently that the file system's clock may not yet tell two
// versions apart is checked byte for byte on its next read, so even a same-size rewrite
// within one clock tick is seen; past that moment (see MayChangeUnseen) one stat answers.
// Safe to use from several threads.

#include "platform/base/Export.h"
#include "platform/storage/ProfileDocument.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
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

// For a locked read-modify-write of `file`, whose bytes as just read are `bytes`: the kept
// parsed form when it holds these very bytes (taken out of the store, so that the edit may
// change it), else `bytes` parsed afresh.
PLATFORM_API std::shared_ptr<ProfileDocument> ProfileForEdit(const std::filesystem::path& file,
                                                             std::string bytes);
// Keeps `document`, what this process has just written to `file` (or found there), for the
// reads and writes that follow. Its identity on disk is not known yet, so the next read
// compares the file's bytes with it once.
PLATFORM_API void KeepWrittenProfile(const std::filesystem::path& file,
                                     std::shared_ptr<ProfileDocument> document);
// How many times a settings file has been parsed by LoadProfile in this process.
PLATFORM_API std::uint64_t ProfileParseCount();

} // namespace pendrake::storage
