#pragma once

// What the file functions of this folder share: the native status of a file in Windows
// terms, the translation of errno to Win32 errors, and the copy of a name into a fixed
// buffer of the Windows structures.

#include "platform/base/WinTypes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

struct FILETIME;

namespace pendrake::fs::native {

struct Timestamp {
    std::int64_t seconds = 0; // since 1970 (UTC)
    std::uint32_t nanoseconds = 0;
};

struct FileInfo {
    DWORD attributes = 0;
    std::uint64_t size = 0;
    Timestamp created; // birth time where the file system records it, else modification
    Timestamp accessed;
    Timestamp written;
};

// The status of the file a native path names, following symbolic links; `err` is errno
// when there is none.
std::optional<FileInfo> Query(const std::filesystem::path& path, int& err);
// The same for the entry `name` of the open folder `folderFd`, without building a path.
std::optional<FileInfo> QueryAt(int folderFd, const char* name, int& err);

FILETIME ToFileTime(const Timestamp& time);

// The Win32 error for a failed native call on `path`. ENOENT is ERROR_FILE_NOT_FOUND when
// the folder holding `path` exists, else ERROR_PATH_NOT_FOUND.
DWORD ErrorFromErrno(int err, const std::filesystem::path& path);

// Copies ANSI text into a fixed buffer, cut at a character boundary to fit, terminated.
void CopyCut(std::string_view ansi, char* buffer, size_t bufferSize);

// The native path for a Windows path given to a file function, or std::nullopt with the
// thread's last error set (a null name is ERROR_INVALID_PARAMETER).
std::optional<std::filesystem::path> MapForCall(const char* windowsPath);

} // namespace pendrake::fs::native
