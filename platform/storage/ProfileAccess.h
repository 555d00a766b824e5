#pragma once

// The private-profile functions on a native file: the engine behind GetPrivateProfileString,
// GetPrivateProfileInt and WritePrivateProfileString, which map the Windows file name first.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

#include <filesystem>
#include <string_view>
#include <sys/stat.h>

namespace pendrake::storage {

// Win32's GetPrivateProfileString on `file`. With `key` null it lists the section's keys, with
// `section` null the section names: each name terminated, the list ended by one more NUL and
// cut to fit. Never writes beyond `size` characters. `status`, when given, is a stat of `file`
// taken during this call (see LoadProfile).
PLATFORM_API DWORD ReadProfileString(const std::filesystem::path& file, LPCSTR section, LPCSTR key,
                                     LPCSTR defaultValue, LPSTR buffer, DWORD size,
                                     const struct stat* status = nullptr);
PLATFORM_API UINT ReadProfileInt(const std::filesystem::path& file, LPCSTR section, LPCSTR key,
                                 INT defaultValue, const struct stat* status = nullptr);
// Win32's WritePrivateProfileString on `file`: under the file's lock it reads the file afresh,
// changes the one key and replaces the file atomically. FALSE leaves the file as it was.
PLATFORM_API BOOL WriteProfileString(const std::filesystem::path& file, LPCSTR section, LPCSTR key,
                                     LPCSTR value);

// An integer value as Windows reads it: optional sign, decimal digits or hexadecimal ones
// after "0x", wrapped to 32 bits; no leading digit gives 0; an empty value the default.
PLATFORM_API UINT ParseProfileInt(std::string_view value, INT defaultValue);

} // namespace pendrake::storage
