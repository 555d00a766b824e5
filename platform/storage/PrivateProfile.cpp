// The Win32 private-profile functions: the Windows file name is mapped to the native file,
// and the engine in ProfileAccess does the rest.

#include "platform/storage/PrivateProfile.h"

#include "platform/base/ErrorText.h"
#include "platform/base/TraceOutput.h"
#include "platform/base/LastError.h"
#include "platform/fs/NativePathCache.h"
#include "platform/fs/WinPath.h"
#include "platform/storage/ProfileAccess.h"
#include "platform/storage/ProfileWriteWatch.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

constexpr std::string_view kWindowsFolder = "C:\\Windows";

// A name with no folder and no drive, as "CORVANTA.INI".
bool IsBareFileName(std::string_view name) {
    return name.find_first_of("\\/:") == std::string_view::npos;
}

// The native file of a settings file's Windows name; nullopt when it cannot be mapped. `status`
// receives the file's stat when the mapping took one.
std::optional<std::filesystem::path> NativeProfilePath(LPCSTR fileName, bool forWriting,
                                                       std::optional<struct stat>& status) {
    // No name at all is WIN.INI in the Windows folder; an empty one names no file.
    if (fileName != nullptr && *fileName == '\0') {
        SetLastError(ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    const std::string_view name(fileName != nullptr ? fileName : "WIN.INI");
    if (!IsBareFileName(name)) {
        DWORD error = ERROR_PATH_NOT_FOUND;
        auto native = pendrake::fs::ToNativePathWithStatus(name, error, status);
        if (!native)
            SetLastError(error); // a forbidden name, or a drive with no mapping
        return native;
    }
    // Win32 keeps a bare name in the Windows folder, which always exists there; here it is
    // made on the first write.
    if (forWriting) {
        if (const auto folder = pendrake::fs::ToNativePath(kWindowsFolder)) {
            std::error_code ignored;
            std::filesystem::create_directories(*folder, ignored);
        }
    }
    DWORD error = 0;
    return pendrake::fs::ToNativePathWithStatus(
        std::string(kWindowsFolder) + "\\" + std::string(name), error, status);
}

const struct stat* StatusOrNull(const std::optional<struct stat>& status) {
    return status ? &*status : nullptr;
}

// The storage trace's line for a refused write: where and why, never the value.
BOOL TraceRefusal(BOOL written, LPCSTR section, LPCSTR key, LPCSTR fileName) {
    if (written == FALSE) {
        const DWORD error = GetLastError();
        pendrake::storage::NoteProfileWriteRefusal(error);
        pendrake::trace::WriteLazily("storage", [&] {
            const auto text = [](LPCSTR s) { return std::string(s != nullptr ? s : "(null)"); };
            return "settings write refused: [" + text(section) + "] " + text(key) + " in " +
                   text(fileName) + ": " + pendrake::SystemErrorText(error);
        });
    }
    return written;
}

} // namespace

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                              DWORD size, LPCSTR fileName) {
    std::optional<struct stat> status;
    if (const auto file = NativeProfilePath(fileName, false, status))
        return pendrake::storage::ReadProfileString(*file, section, key, defaultValue, buffer, size,
                                                    StatusOrNull(status));
    // An unmappable name reads like a missing file: the default, or an empty list.
    return pendrake::storage::ReadProfileString({}, section, key, defaultValue, buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
    std::optional<struct stat> status;
    if (const auto file = NativeProfilePath(fileName, false, status))
        return pendrake::storage::ReadProfileInt(*file, section, key, defaultValue,
                                                 StatusOrNull(status));
    return static_cast<UINT>(defaultValue);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    std::optional<struct stat> status;
    if (const auto file = NativeProfilePath(fileName, true, status))
        return TraceRefusal(pendrake::storage::WriteProfileString(*file, section, key, value),
                            section, key, fileName);
    return TraceRefusal(FALSE, section, key, fileName);
}

BOOL pendrake::storage::WritePrivateProfileChanges(std::span<const ProfileChange> changes,
                                                   LPCSTR fileName) {
    const LPCSTR section = changes.empty() ? "" : changes.front().section.c_str();
    const LPCSTR key = changes.size() == 1 && changes.front().key ? changes.front().key->c_str()
                                                                  : "(several keys)";
    std::optional<struct stat> status;
    if (const auto file = NativeProfilePath(fileName, true, status))
        return TraceRefusal(WriteProfileChanges(*file, changes), section, key, fileName);
    return TraceRefusal(FALSE, section, key, fileName);
}
