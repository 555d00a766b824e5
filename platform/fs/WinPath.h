#pragma once

// Windows paths inside, native paths outside. The library names files as the host does
// (C:\Corvanta\CORVANTA.INI); where a file is touched, the name is mapped into the prefix
// folder, whose drive_c/ is drive C:. Drive Z: is the native root.

#include "platform/base/CString.h"
#include "platform/base/Export.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace pendrake::fs {

// The prefix folder: set here, else $PENDRAKE_PREFIX, else ~/.pendrake.
PLATFORM_API std::filesystem::path PrefixDir();
PLATFORM_API void SetPrefixDir(const std::filesystem::path& prefix);
// Creates the prefix, drive_c and the host's working directory when they are missing.
PLATFORM_API void EnsurePrefix();

// The host's working directory as a Windows path without trailing backslash;
// "C:\Corvanta" unless configured.
PLATFORM_API CString HostWorkingDir();

// A Windows path made full: drive letter upper-case, every separator '\', "." and ".."
// resolved lexically without ever leaving the drive root, relative paths taken from the
// current directory of the process (per drive).
PLATFORM_API CString FullWindowsPath(std::string_view windowsPath);

// The native file a Windows path names. Where the exact name does not exist, each component
// is matched case-insensitively against what is on disk. std::nullopt when the drive has no
// mapping.
PLATFORM_API std::optional<std::filesystem::path> ToNativePath(std::string_view windowsPath);

// The Windows name of a native path: inside a mapped drive its letter, else Z:.
PLATFORM_API CString FromNativePath(const std::filesystem::path& nativePath);

// True for an argument that starts with a drive letter and a colon.
PLATFORM_API bool LooksLikeWindowsPath(std::string_view text);

} // namespace pendrake::fs
