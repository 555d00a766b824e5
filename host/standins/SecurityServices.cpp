// The security stand-in's services (CFileAccess, CFileS): rights from its configuration file.

#include "host/Security.h"

#include "host/standins/SecuritySettings.h"
#include "platform/fs/NameMatch.h"
#include "platform/fs/WinPath.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using pendrake::security::CurrentSecuritySettings;

// The full form of an allowed folder, without trailing separators ("C:\" becomes "C:").
std::string FolderForm(std::string_view folder) {
    std::string full = pendrake::fs::FullWindowsPath(folder).str();
    while (!full.empty() && full.back() == '\\')
        full.pop_back();
    return full;
}

// Whole names only, compared as Windows compares file names (every letter without case):
// C:\Allowed2 is not inside C:\Allowed, C:\MÉTHODES is C:\Méthodes.
bool LexicallyWithin(std::string_view path, std::string_view folder) {
    return pendrake::fs::PathIsInFolder(path, folder);
}

bool NativelyWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty() && std::next(f) == folder.end())
            break; // a trailing separator
        if (p == path.end() || *p != *f)
            return false;
    }
    return true;
}

// A name inside an allowed folder may still lead elsewhere through a symbolic link on disk;
// where the folder exists, the file's real location must lie inside its real location too.
bool RealLocationWithin(const std::string& fullPath, const std::string& folder) {
    const auto nativeFolder =
        pendrake::fs::ToNativePath(folder.size() == 2 ? folder + "\\" : folder);
    std::error_code error;
    if (!nativeFolder || !std::filesystem::is_directory(*nativeFolder, error))
        return true;
    const auto nativeFile = pendrake::fs::ToNativePath(fullPath);
    if (!nativeFile)
        return false;
    const std::filesystem::path realFolder =
        std::filesystem::weakly_canonical(*nativeFolder, error);
    if (error)
        return false;
    const std::filesystem::path realFile = std::filesystem::weakly_canonical(*nativeFile, error);
    if (error)
        return false;
    return NativelyWithin(realFile, realFolder);
}

// A folder in which this user may not create files: no write or no search permission for
// the process's effective user, or a read-only mount.
bool IsFolderWithoutCreateRight(const char* windowsPath) {
    const auto native = pendrake::fs::ToNativePath(windowsPath);
    struct stat status {};
    if (!native || ::stat(native->c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false; // not a folder: the open itself answers
    return ::faccessat(AT_FDCWD, native->c_str(), W_OK | X_OK, AT_EACCESS) != 0;
}

} // namespace

int CFileAccess::IsSecurityEnabled() {
    return CurrentSecuritySettings().enabled ? 1 : 0;
}

int CFileAccess::SecurityEnquireNoAudit(HWND owner, UINT right) {
    (void)owner; // the enquiry shows nothing, so it needs no window
    return CurrentSecuritySettings().HoldsRight(right) ? 1 : 0;
}

int SecurityEnquireNoAudit(HWND owner, UINT right) {
    return CFileAccess::SecurityEnquireNoAudit(owner, right);
}

int CFileAccess::CheckFilename(const char* path) {
    // No name, no file to refuse.
    if (!path || !*path)
        return 1;
    const pendrake::security::SecuritySettings settings = CurrentSecuritySettings();
    if (!settings.locationsRestricted)
        return 1;
    const std::string full = pendrake::fs::FullWindowsPath(path).str();
    for (const std::string& allowed : settings.allowedFolders) {
        const std::string folder = FolderForm(allowed);
        if (!folder.empty() && LexicallyWithin(full, folder) && RealLocationWithin(full, folder))
            return 1;
    }
    return 0;
}

int CFileAccess::GetLimsLocation(char* location, int* namingType) {
    const pendrake::security::SecuritySettings settings = CurrentSecuritySettings();
    const std::string& folder = settings.limsLocation;
    if (folder.empty()) {
        if (location)
            location[0] = '\0';
        return 0;
    }
    if (location) {
        // The settings never hold a longer location; the cut only guards the buffer.
        const std::size_t length = std::min<std::size_t>(folder.size(), MAX_PATH - 1);
        std::memcpy(location, folder.data(), length);
        location[length] = '\0';
    }
    if (namingType)
        *namingType = settings.limsNamingType;
    return 1;
}

HANDLE CFileAccess::CreateFileS(const char* fileName, DWORD desiredAccess, DWORD shareMode,
                                SECURITY_ATTRIBUTES* security, DWORD creationDisposition,
                                DWORD flagsAndAttributes, HANDLE templateFile, BOOL secured) {
    if (secured && fileName && *fileName && !CheckFilename(fileName)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // The secured open of a folder asks whether this user may write there: the caller may
    // also create files in it.
    if (secured && fileName && *fileName && (flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS) &&
        IsFolderWithoutCreateRight(fileName)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // A read-only file is not opened for writing, whatever rights the process has natively.
    if (fileName && (desiredAccess & (GENERIC_WRITE | GENERIC_ALL))) {
        const DWORD attributes = GetFileAttributes(fileName);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
            !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
    }
    return CreateFile(fileName, desiredAccess, shareMode, security, creationDisposition,
                      flagsAndAttributes, templateFile);
}

BOOL CFileAccess::CloseHandleS(HANDLE handle) {
    return CloseHandle(handle);
}

int CFileS::GetStatus(const char* path, CFileStatus& status) {
    if (!path) {
        status = CFileStatus{};
        return 0;
    }
    return CFile::GetStatus(path, status) ? 1 : 0;
}
