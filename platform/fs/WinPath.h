#pragma once

// Windows paths inside, native paths outside. The library names files as the host does
// (C:\Corvanta\CORVANTA.INI); where a file is touched, the name is mapped into the prefix
// folder, whose drive_c/ is drive C:. Drive Z: is the native root.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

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
[[nodiscard]] PLATFORM_API std::optional<std::filesystem::path>
ToNativePath(std::string_view windowsPath);

// The Windows name of a native path: inside a mapped drive its letter, else Z:; empty when
// pendrake.conf turns Z: off and no other drive holds it.
PLATFORM_API CString FromNativePath(const std::filesystem::path& nativePath);

// True for an argument that starts with a drive letter and a colon, or with two backslashes (a
// UNC or device path, which names no native file and is never mapped).
PLATFORM_API bool LooksLikeWindowsPath(std::string_view text);

// True when a folder entry's name (in the ANSI code page) is one Windows could hold and that
// names this same entry again: a valid component (no separator, forbidden character or device
// name), neither "." nor "..", and without trailing dots or spaces, which Windows drops. A
// native name holding '\' (possible on Linux), or characters the code page lacks (made '?'),
// is none: listed, it would name another file.
PLATFORM_API bool IsWindowsName(std::string_view ansiName);

// ---- Further control of the prefix and the drives -------------------------------------------
// The prefix holds pendrake.conf, read on first use after the prefix is selected:
//     workdir = C:\Corvanta        the host's working directory (a full Windows path)
//     drive.D = /mnt/data          drive D: is that native folder (relative: inside the prefix)
//     drive.Z = off                no drive Z: (the whole native file system)
// C: (<prefix>/drive_c) and Z: (/) are fixed otherwise. docs/paths.md has the details.

// Forgets SetPrefixDir: the next use takes $PENDRAKE_PREFIX or ~/.pendrake again.
PLATFORM_API void ResetPrefixDir();
// The folder SetPrefixDir chose; none while $PENDRAKE_PREFIX or ~/.pendrake is in force.
PLATFORM_API std::optional<std::filesystem::path> SelectedPrefixDir();
// EnsurePrefix, answering whether every folder exists afterwards.
[[nodiscard]] PLATFORM_API bool TryEnsurePrefix(std::error_code& error);
// <prefix>/pendrake.conf
PLATFORM_API std::filesystem::path ConfigFilePath();
// Reads pendrake.conf again, dropping what the setters below changed.
PLATFORM_API void ReloadConfiguration();

// These last until the prefix changes or the configuration is reloaded.
// False (and no change) unless the path is full: drive letter, colon, backslash.
PLATFORM_API bool SetHostWorkingDir(std::string_view windowsPath);
// False for C:, Z: and what is not a letter; a relative native folder is taken in the prefix.
[[nodiscard]] PLATFORM_API bool SetDriveMapping(char driveLetter,
                                                const std::filesystem::path& nativeFolder);
PLATFORM_API bool RemoveDriveMapping(char driveLetter);
// The native folder of a drive, std::nullopt when the letter has none.
[[nodiscard]] PLATFORM_API std::optional<std::filesystem::path> DriveRoot(char driveLetter);

// ToNativePath with the reason for std::nullopt as a Win32 error: ERROR_INVALID_NAME (a
// forbidden character, a wildcard, a device name), ERROR_PATH_NOT_FOUND (no such drive or an
// empty path), ERROR_BAD_NETPATH (a UNC or device path).
[[nodiscard]] PLATFORM_API std::optional<std::filesystem::path>
ToNativePath(std::string_view windowsPath, DWORD& error);

} // namespace pendrake::fs
