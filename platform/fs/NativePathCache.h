#pragma once

// The mapping of Windows paths to native files, kept: a settings file read thirteen times by
// one dialog is mapped once. A kept mapping is reused only while it is provably what the
// mapping would answer now: the same Windows text, the same configuration and current
// directory, the same code page, and the same answers from the file system to each question
// the mapping asked (one stat for a file that exists under the name given). So a file created,
// renamed or replaced by another process, a folder whose entries changed, a new prefix or
// drive are all seen by the next mapping.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/stat.h>

namespace pendrake::fs {

// ToNativePath with the stat of the native file when the mapping took one of it during this
// call (as it does for a file that exists), so that a caller who needs it saves a stat of its
// own; empty otherwise.
PLATFORM_API std::optional<std::filesystem::path>
ToNativePathWithStatus(std::string_view windowsPath, DWORD& error,
                       std::optional<struct stat>& status);

// How many mappings were answered from what was kept, since the process started.
PLATFORM_API std::uint64_t NativePathCacheHits();

// The mapping itself, asking the file system every time (WinPath.cpp).
std::optional<std::filesystem::path> MapToNativeUncached(std::string_view windowsPath,
                                                         DWORD& error);

} // namespace pendrake::fs
