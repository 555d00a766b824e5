// The Win32 file functions other than the search: current directory, full path names,
// attributes, folders, deletion, and file handles.

#include "platform/fs/FileApi.h"

#include "platform/fs/HandleTable.h"
#include "platform/fs/NativeFile.h"
#include "platform/fs/PathContext.h"
#include "platform/fs/PathRules.h"
#include "platform/fs/ShareModes.h"
#include "platform/fs/WinPath.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pendrake::fs {
namespace stdfs = std::filesystem;
namespace {

// Lets a BOOL function record its error and leave in one statement; functions with another failure
// value set the error themselves. Where native::MapForCall yields no path, the callers return
// failure at once and leave the last error as that call left it.
BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// Copies text into a caller's buffer with the Win32 convention of GetCurrentDirectory.
DWORD CopyOut(const CString& text, DWORD size, LPSTR buffer) {
    const auto length = static_cast<DWORD>(text.GetLength());
    // Too small a buffer gets nothing, and the result then counts the terminator; on success it
    // does not. For the 7 characters of "C:\Temp", size 7 returns 8, while size 8 copies 8 bytes
    // and returns 7. A result below the size therefore means the text was copied.
    if (!buffer || size <= length)
        return length + 1;
    std::memcpy(buffer, text.GetString(), length + 1u);
    return length;
}

// Owns one descriptor for as long as the object lives. Copying is barred because two copies would
// close the same descriptor twice. The destructor's body runs before the members are destroyed, so
// the descriptor is closed before the claim goes.
struct OpenFile : handles::Object {
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    ~OpenFile() override { ::close(fd); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd;
    share::Claim claim; // what the handle lets others do with its file while it is open
};

} // namespace
} // namespace pendrake::fs

using namespace pendrake::fs;
namespace stdfs = std::filesystem;

DWORD GetCurrentDirectory(DWORD nBufferLength, LPSTR lpBuffer) {
    return CopyOut(context::CurrentDirectory(), nBufferLength, lpBuffer);
}

BOOL SetCurrentDirectory(LPCSTR lpPathName) {
    const auto native = native::MapForCall(lpPathName);
    if (!native)
        return FALSE;
    int err = 0;
    const auto info = native::Query(*native, err);
    if (!info)
        return Fail(native::ErrorFromErrno(err, *native));
    if (!(info->attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Fail(ERROR_DIRECTORY);
    // Stored only once the target is known to be an existing folder, so a failed call leaves the
    // current directory unchanged. The full path is kept because a relative one would lose its
    // meaning as soon as the current directory moved.
    context::SetCurrentDirectoryPath(FullWindowsPath(lpPathName));
    return TRUE;
}

DWORD GetFullPathName(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart) {
    if (!lpFileName || !*lpFileName) {
        SetLastError(ERROR_INVALID_NAME);
        return 0;
    }
    CString full = FullWindowsPath(lpFileName);
    const std::string_view given = lpFileName;
    // The check for an empty name above matters here: size() - 1 would wrap round to npos and
    // match a name without any separator. For "C:\dir\" the last separator is at 6, which is 7 -
    // 1.
    const bool endsInSeparator = rules::LastSeparator(given) == given.size() - 1;
    if (endsInSeparator && !full.IsEmpty() && full[full.GetLength() - 1] != '\\')
        full += '\\';
    const DWORD result = CopyOut(full, nBufferLength, lpBuffer);
    // The file part points into the caller's buffer, so it is set only when CopyOut has filled it.
    if (lpFilePart && result < nBufferLength && lpBuffer) {
        // For "C:\a\b.txt" the cut is 4 and the file part starts at offset 5. A path ending in a
        // separator has no file part and gives null.
        const size_t cut = rules::LastSeparator(full.str());
        *lpFilePart = (cut + 1 < full.str().size()) ? lpBuffer + cut + 1 : nullptr;
    }
    return result;
}

DWORD GetFileAttributes(LPCSTR lpFileName) {
    const auto native = native::MapForCall(lpFileName);
    if (!native)
        return INVALID_FILE_ATTRIBUTES;
    int err = 0;
    const auto info = native::Query(*native, err);
    if (!info) {
        SetLastError(native::ErrorFromErrno(err, *native));
        return INVALID_FILE_ATTRIBUTES;
    }
    return info->attributes;
}

BOOL CreateDirectory(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES) {
    const auto native = native::MapForCall(lpPathName);
    if (!native)
        return FALSE;
    // The process's umask narrows these permissions; the security attributes are ignored.
    if (::mkdir(native->c_str(), 0777) != 0)
        return Fail(native::ErrorFromErrno(errno, *native));
    return TRUE;
}

// Whether a native folder is the one the current directory names: Windows keeps the current
// directory open, so it cannot be removed.
bool IsCurrentDirectory(const stdfs::path& folder) {
    // Compares device and inode rather than text, so another spelling or a symbolic link to the
    // same folder still matches. If either path cannot be examined the answer is false, and
    // RemoveDirectory goes on to report what rmdir says.
    const auto current = ToNativePath(context::CurrentDirectory().str());
    struct stat a {};
    struct stat b {};
    return current && ::stat(folder.c_str(), &a) == 0 && ::stat(current->c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

BOOL RemoveDirectory(LPCSTR lpPathName) {
    const auto native = native::MapForCall(lpPathName);
    if (!native)
        return FALSE;
    if (IsCurrentDirectory(*native))
        return Fail(ERROR_SHARING_VIOLATION);
    if (::rmdir(native->c_str()) != 0)
        return Fail(errno == ENOTDIR ? DWORD{ERROR_DIRECTORY}
                                     : native::ErrorFromErrno(errno, *native));
    return TRUE;
}

BOOL DeleteFile(LPCSTR lpFileName) {
    // A device ("nul", "C:\x\COM1.txt") is no file to delete, as Windows answers.
    if (lpFileName != nullptr) {
        const std::string_view name(lpFileName);
        const size_t cut = rules::LastSeparator(name);
        const std::string_view last = cut == std::string_view::npos ? name : name.substr(cut + 1);
        // Only the last component is tested, and before the name is mapped to a native path.
        // Trailing dots and spaces go first, so "nul." is tested as "nul".
        if (rules::IsDeviceName(rules::WithoutTrailingDotsAndSpaces(last)))
            return Fail(ERROR_INVALID_PARAMETER);
    }
    const auto native = native::MapForCall(lpFileName);
    if (!native)
        return FALSE;
    struct stat info {};
    // lstat looks at a symbolic link itself, as unlink removes the link and not its target. A link
    // to a folder therefore passes the folder check below.
    if (::lstat(native->c_str(), &info) != 0)
        return Fail(native::ErrorFromErrno(errno, *native));
    if (S_ISDIR(info.st_mode))
        return Fail(ERROR_ACCESS_DENIED);
    // unlink depends on the permissions of the containing folder, not of the file, so a read-only
    // file has to be refused here. Mode 0444 is refused, 0644 is not; a link's own mode bits say
    // nothing about this.
    if (!S_ISLNK(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return Fail(ERROR_ACCESS_DENIED); // read-only
    if (::unlink(native->c_str()) != 0)
        return Fail(native::ErrorFromErrno(errno, *native));
    return TRUE;
}

// Turns the disposition into open flags, then looks at what already exists to settle the access
// mode or refuse. Sharing is checked once before the open and claimed after it, and only then does
// the file enter the handle table. The security attributes and the template handle are ignored.
HANDLE CreateFile(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD dwShareMode,
                  LPSECURITY_ATTRIBUTES, DWORD dwCreationDisposition, DWORD dwFlagsAndAttributes,
                  HANDLE) {
    const auto fail = [](DWORD error) {
        SetLastError(error);
        return INVALID_HANDLE_VALUE;
    };
    const bool wantRead = (dwDesiredAccess & (GENERIC_READ | GENERIC_ALL)) != 0;
    const bool wantWrite = (dwDesiredAccess & (GENERIC_WRITE | GENERIC_ALL)) != 0;
    // Keeps the descriptor from passing to programs this process executes.
    int flags = O_CLOEXEC;
    switch (dwCreationDisposition) {
    case CREATE_NEW:
        flags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        flags |= O_CREAT | O_TRUNC;
        break;
    case OPEN_EXISTING:
        break;
    case OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    case TRUNCATE_EXISTING:
        if (!wantWrite)
            return fail(ERROR_INVALID_PARAMETER);
        flags |= O_TRUNC;
        break;
    default:
        return fail(ERROR_INVALID_PARAMETER);
    }
    const auto native = native::MapForCall(lpFileName);
    if (!native)
        return INVALID_HANDLE_VALUE;

    int err = 0;
    const auto existing = native::Query(*native, err);
    if (existing && (existing->attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // A folder opens only for backup semantics and never to be created or truncated.
        if (dwCreationDisposition == CREATE_NEW)
            return fail(ERROR_FILE_EXISTS);
        const std::string_view given(lpFileName);
        const bool backup = (dwFlagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS) != 0;
        // "C:\dir\" opened as a file names no file: Windows answers that the path is not found.
        if (!backup && rules::LastSeparator(given) == given.size() - 1)
            return fail(ERROR_PATH_NOT_FOUND);
        if (!backup || wantWrite || (flags & O_TRUNC))
            return fail(ERROR_ACCESS_DENIED);
        // The flags are built anew, which drops the O_CREAT that OPEN_ALWAYS added. O_DIRECTORY
        // makes the open fail should the path have stopped being a folder since the query.
        flags = O_CLOEXEC | O_DIRECTORY | (wantRead ? O_RDONLY : O_PATH);
    } else if (existing && rules::LastSeparator(lpFileName) == std::strlen(lpFileName) - 1) {
        return fail(ERROR_INVALID_NAME); // "C:\f.txt\": a file is no folder to name so
    } else if (existing && (existing->attributes & FILE_ATTRIBUTE_READONLY) &&
               (wantWrite || (flags & O_TRUNC))) {
        return fail(ERROR_ACCESS_DENIED); // Windows refuses to write a read-only file
    } else if (wantRead && wantWrite) {
        flags |= O_RDWR;
    } else if (wantWrite) {
        // O_CREAT and O_TRUNC from the disposition stay in the flags; only the access mode is
        // added.
        flags |= O_WRONLY;
    } else if (wantRead || (flags & O_CREAT)) {
        // The kernel ignores O_CREAT together with O_PATH, so an open that may create the file
        // needs a real access mode even when the caller asked for none.
        flags |= O_RDONLY;
    } else {
        flags |= O_PATH; // existence and status queries only
    }
    // A handle of this process that does not share the file refuses the open before anything
    // (a truncation) happens to it.
    const bool reads = wantRead;
    // Truncation counts as writing: CREATE_ALWAYS with read access alone still empties the file,
    // so other handles must permit writes.
    const bool writes = wantWrite || (flags & O_TRUNC) != 0;
    struct stat before {};
    if (existing && ::stat(native->c_str(), &before) == 0 &&
        !share::Permits(before.st_dev, before.st_ino, reads, writes, dwShareMode))
        return fail(ERROR_SHARING_VIOLATION);
    // The mode applies only to a file this call creates, and the umask narrows it. A new file with
    // mode 0444 can still be written through the descriptor that created it.
    const mode_t mode = (dwFlagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    const int fd = ::open(native->c_str(), flags, mode);
    if (fd < 0) {
        if (errno == EEXIST)
            return fail(ERROR_FILE_EXISTS);
        return fail(native::ErrorFromErrno(errno, *native));
    }
    auto file = std::make_shared<OpenFile>(fd);
    // The identity is read again from the descriptor, since the file may be new or may have
    // replaced the one examined by path. Folders take no claim. If the claim is refused, returning
    // destroys the OpenFile, which closes the descriptor.
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && !S_ISDIR(opened.st_mode) &&
        !file->claim.Take(opened.st_dev, opened.st_ino, reads, writes, dwShareMode))
        return fail(ERROR_SHARING_VIOLATION); // another open came first

    // Success also sets the last error: callers learn from ERROR_ALREADY_EXISTS that the file was
    // there before the open.
    const bool createdOver = existing && (dwCreationDisposition == CREATE_ALWAYS ||
                                          dwCreationDisposition == OPEN_ALWAYS);
    SetLastError(createdOver ? DWORD{ERROR_ALREADY_EXISTS} : DWORD{ERROR_SUCCESS});
    return handles::Insert(std::move(file));
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead,
              LPDWORD lpNumberOfBytesRead, LPOVERLAPPED lpOverlapped) {
    const auto file = handles::LookupAs<OpenFile>(hFile);
    if (!file)
        return Fail(ERROR_INVALID_HANDLE);
    if (lpOverlapped || !lpNumberOfBytesRead || (!lpBuffer && nNumberOfBytesToRead > 0))
        return Fail(ERROR_INVALID_PARAMETER);
    *lpNumberOfBytesRead = 0;
    auto* out = static_cast<char*>(lpBuffer);
    DWORD done = 0;
    // read may return fewer bytes than asked, so the loop runs until the count is met or the file
    // ends. Asked for 10 bytes with 4 left, it reads 4, then 0, and succeeds with a count of 4.
    while (done < nNumberOfBytesToRead) {
        const ssize_t n = ::read(file->fd, out + done, nNumberOfBytesToRead - done);
        if (n < 0 && errno == EINTR)
            continue;
        // The handle has already been found, so EBADF here tells of a descriptor not open for
        // reading, such as one opened for writing only or with O_PATH. That is an access error,
        // not a bad handle.
        if (n < 0)
            return Fail(errno == EBADF ? DWORD{ERROR_ACCESS_DENIED}
                                       : native::ErrorFromErrno(errno, {}));
        if (n == 0)
            break; // end of file: success with fewer bytes
        done += static_cast<DWORD>(n);
    }
    *lpNumberOfBytesRead = done;
    return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
               LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED lpOverlapped) {
    const auto file = handles::LookupAs<OpenFile>(hFile);
    if (!file)
        return Fail(ERROR_INVALID_HANDLE);
    if (lpOverlapped || !lpNumberOfBytesWritten)
        return Fail(ERROR_INVALID_PARAMETER);
    *lpNumberOfBytesWritten = 0;
    if (!lpBuffer && nNumberOfBytesToWrite > 0)
        return Fail(ERROR_INVALID_USER_BUFFER);
    const auto* in = static_cast<const char*>(lpBuffer);
    DWORD done = 0;
    // write may accept only part of the data; each pass continues after the bytes already taken,
    // and an interrupted call is repeated.
    while (done < nNumberOfBytesToWrite) {
        const ssize_t n = ::write(file->fd, in + done, nNumberOfBytesToWrite - done);
        if (n < 0 && errno == EINTR)
            continue;
        // Bytes from earlier passes are already written, so their count is reported even though
        // the call fails. EBADF stands for a descriptor not open for writing.
        if (n < 0) {
            *lpNumberOfBytesWritten = done;
            return Fail(errno == EBADF ? DWORD{ERROR_ACCESS_DENIED}
                                       : native::ErrorFromErrno(errno, {}));
        }
        done += static_cast<DWORD>(n);
    }
    *lpNumberOfBytesWritten = done;
    return TRUE;
}

BOOL CloseHandle(HANDLE hObject) {
    // Removes the handle from the table; the descriptor closes when the last reference to the
    // OpenFile goes.
    if (!handles::Remove<OpenFile>(hObject))
        return Fail(ERROR_INVALID_HANDLE);
    return TRUE;
}
