#pragma once

// The private-profile functions on a native file: the engine behind GetPrivateProfileString,
// GetPrivateProfileInt and WritePrivateProfileString, which map the Windows file name first.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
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

// One change of a settings file: `key` set to `value` in `section`; with no value the key is
// deleted, and with no key the whole section.
struct ProfileChange {
    std::string section;
    std::optional<std::string> key;
    std::optional<std::string> value;
};

// Several changes as one save: under the file's lock the file is read afresh, every change is
// applied in order and the file is replaced once, so a reader (or a crash) sees all of them or
// none. A change that could not be read back as written (see ProfileEdit.h) refuses the whole
// save with ERROR_INVALID_PARAMETER before anything is touched. FALSE leaves the file as it
// was, with the thread's last error saying why; a file over kMaxSettingsFileSize, or one the
// changes would make larger, is refused with ERROR_FILE_TOO_LARGE.
PLATFORM_API BOOL WriteProfileChanges(const std::filesystem::path& file,
                                      std::span<const ProfileChange> changes);

// An integer value as Windows reads it: optional sign, decimal digits or hexadecimal ones
// after "0x", wrapped to 32 bits; no leading digit gives 0; an empty value the default.
PLATFORM_API UINT ParseProfileInt(std::string_view value, INT defaultValue);

} // namespace pendrake::storage
