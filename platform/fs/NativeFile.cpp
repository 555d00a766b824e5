// What the file functions share: native status, errno as Win32 errors, bounded name copies.

#include "platform/fs/NativeFile.h"

#include "platform/base/CodePage.h"
#include "platform/fs/FileApi.h"
#include "platform/fs/WinPath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace pendrake::fs::native {
namespace stdfs = std::filesystem;

namespace {

Timestamp FromStatx(const statx_timestamp& t) {
    return Timestamp{static_cast<std::int64_t>(t.tv_sec), t.tv_nsec};
}

// Whether `ansi` cut after `length` bytes ends on a whole character: converting it to
// Unicode and back gives the same bytes. A cut inside a double-byte character does not.
bool EndsOnCharacter(std::string_view ansi, size_t length) {
    const std::string_view head = ansi.substr(0, length);
    return codepage::Utf16ToAnsi(codepage::AnsiToUtf16(head)) == head;
}

} // namespace

namespace {

// Query and QueryAt both end here. The kernel resolves `pathOrName` against `folderFd`, while
// `name` is the bare entry name and serves only the hidden attribute. `err` is written on failure
// alone, so a caller must not read it after a success.
std::optional<FileInfo> Describe(int folderFd, const char* pathOrName, std::string_view name,
                                 int& err) {
    struct statx sx {};
    // With no AT_SYMLINK_NOFOLLOW among the flags a link reports its target, and a link whose
    // target is gone fails with ENOENT.
    if (statx(folderFd, pathOrName, 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
        err = errno;
        return std::nullopt;
    }
    FileInfo info;
    const bool isDir = S_ISDIR(sx.stx_mode);
    info.attributes = isDir ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    // Read-only means that no class of user has a write bit: mode 0444 gets the attribute, 0464
    // does not. Whether this process may write is not asked, and a folder never gets it.
    if (!isDir && (sx.stx_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        info.attributes |= FILE_ATTRIBUTE_READONLY;
    // The dot names of Unix become hidden files, ".profile" for one. The length test leaves out
    // ".", which like ".." is a folder reference and not a hidden name.
    if (name.size() > 1 && name[0] == '.' && name != "..")
        info.attributes |= FILE_ATTRIBUTE_HIDDEN;
    info.size = isDir ? 0 : sx.stx_size;
    info.written = FromStatx(sx.stx_mtime);
    info.accessed = FromStatx(sx.stx_atime);
    // The mask tells whether the file system supplied a birth time; without the test a missing one
    // would show as 1970.
    info.created = (sx.stx_mask & STATX_BTIME) ? FromStatx(sx.stx_btime) : info.written;
    return info;
}

} // namespace

std::optional<FileInfo> Query(const stdfs::path& path, int& err) {
    // A path that ends in a separator has an empty filename, so it never counts as hidden.
    const std::string name = path.filename().native();
    return Describe(AT_FDCWD, path.c_str(), name, err);
}

std::optional<FileInfo> QueryAt(int folderFd, const char* name, int& err) {
    return Describe(folderFd, name, name, err);
}

FILETIME ToFileTime(const Timestamp& time) {
    // Seconds from 1601-01-01 to 1970-01-01.
    constexpr std::int64_t kEpochDifference = 11644473600;
    // A FILETIME counts steps of 100 ns, so one second is 10000000 of them and the rest of the
    // nanoseconds is cut: 1 s and 250 ns after 1970 gives 116444736010000002.
    const std::int64_t ticks = (time.seconds + kEpochDifference) * 10000000 +
                               static_cast<std::int64_t>(time.nanoseconds / 100);
    // A time before 1601 becomes 0, as a negative count would turn into a huge date when made
    // unsigned.
    const auto value = static_cast<std::uint64_t>(ticks < 0 ? 0 : ticks);
    return FILETIME{static_cast<DWORD>(value & 0xFFFFFFFFu), static_cast<DWORD>(value >> 32)};
}

DWORD ErrorFromErrno(int err, const stdfs::path& path) {
    switch (err) {
    case ENOENT: {
        std::error_code ec;
        // The error_code overload does not throw; a parent that cannot be examined counts as
        // missing.
        return stdfs::is_directory(path.parent_path(), ec) ? ERROR_FILE_NOT_FOUND
                                                           : ERROR_PATH_NOT_FOUND;
    }
    // A file stands where the path needs a folder, which Windows reports as a bad path.
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EFBIG:
        return ERROR_FILE_TOO_LARGE;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case ETXTBSY:
    case EBUSY:
        return ERROR_SHARING_VIOLATION;
    case ELOOP:
        return ERROR_CANT_RESOLVE_FILENAME;
    default:
        return ERROR_GEN_FAILURE;
    }
}

void CopyCut(std::string_view ansi, char* buffer, size_t bufferSize) {
    // There is no room even for the terminator, so the buffer stays untouched.
    if (bufferSize == 0)
        return;
    // One byte is kept for the terminator. With a buffer of 4 and "ab" followed by two double-byte
    // characters, length starts at 3, which halves the first of them, and drops to 2.
    size_t length = std::min(ansi.size(), bufferSize - 1);
    if (length < ansi.size()) {
        // At most one byte of a double-byte character hangs over the cut.
        if (length > 0 && !EndsOnCharacter(ansi, length))
            --length;
    }
    std::memcpy(buffer, ansi.data(), length);
    buffer[length] = '\0';
}

std::optional<stdfs::path> MapForCall(const char* windowsPath) {
    if (!windowsPath) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    DWORD error = 0;
    auto native = ToNativePath(windowsPath, error);
    if (!native)
        SetLastError(error);
    return native;
}

} // namespace pendrake::fs::native
