// Whole-file replacement through a flushed temporary file renamed over the target.

#include "platform/storage/AtomicFile.h"

#include "platform/fs/FileIdentity.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pendrake::storage {

using pendrake::fs::FileIdentity;
using pendrake::fs::ReadResult;
using pendrake::fs::ReadWithIdentity;
namespace {

std::atomic<testing::RenameFunction> g_rename{nullptr};

// Reads errno, so it must run before a cleanup call such as close or unlink can overwrite the
// value.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Windows refuses to replace a read-only file, whoever asks. Permission bits are checked
// directly because a process with root rights would otherwise overwrite them unnoticed.
bool IsWriteProtected(const struct stat& st) {
    return (st.st_mode & S_IWUSR) == 0;
}

// One write may accept only part of the bytes: if 4 of 10 go out, remove_prefix leaves 6 for the
// next turn. On false, errno still holds the cause.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

constexpr std::string_view kTemporaryMarker = ".pendrake-";
constexpr std::size_t kTemporarySuffixLength = 6;

// ".<name>.pendrake-XXXXXX", X a lower-case hexadecimal digit: a temporary of ours.
bool IsTemporaryName(std::string_view name) {
    const std::size_t marker = name.rfind(kTemporaryMarker);
    if (name.size() < 2 || name.front() != '.' || marker == std::string_view::npos || marker < 2 ||
        name.size() != marker + kTemporaryMarker.size() + kTemporarySuffixLength)
        return false;
    for (const char c : name.substr(marker + kTemporaryMarker.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// A fresh temporary file beside the target, created with `mode` so that the kernel applies
// the umask as it does to any new file, and locked for as long as it is open.
int CreateTemporary(const std::filesystem::path& folder, const std::filesystem::path& target,
                    mode_t mode, std::string& name) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%06llx",
                      static_cast<unsigned long long>(random() & 0xFFFFFF));
        name =
            (folder / ("." + target.filename().string() + std::string(kTemporaryMarker) + suffix))
                .string();
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return fd;
        int locked = 0;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        struct stat st {};
        if (locked != 0 || ::fstat(fd, &st) != 0) {
            const int saved = errno;
            ::unlink(name.c_str());
            ::close(fd);
            errno = saved;
            return -1;
        }
        // Between the open and the lock, another writer's clean-up may have taken the file
        // for abandoned and removed it: start again under a new name.
        if (st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// A file with several names: its own bytes are replaced, so every name sees them. The space is
// reserved first, so that a full disk refuses before anything changes.
bool RewriteInPlace(const std::filesystem::path& target, std::string_view bytes, mode_t mask,
                    std::error_code& error) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        error = LastError();
        return false;
    }
    // Two writers of the same file take turns, so neither's bytes land inside the other's.
    int locked = 0;
    while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    struct stat st {};
    bool ok = locked == 0 && ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        errno = EINVAL;
        ok = false;
    }
    if (ok && (st.st_mode & 07777 & ~mask) != 0)
        ok = ::fchmod(fd, st.st_mode & mask) == 0;
    const auto size = static_cast<off_t>(bytes.size());
    if (ok && size > st.st_size && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        errno != EOPNOTSUPP)
        ok = false;
    for (off_t at = 0; ok && at < size;) {
        const ssize_t n = ::pwrite(fd, bytes.data() + at, static_cast<size_t>(size - at), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            ok = false;
            break;
        }
        at += n;
    }
    ok = ok && (size >= st.st_size || ::ftruncate(fd, size) == 0) && ::fsync(fd) == 0;
    if (!ok)
        error = LastError();
    ::close(fd);
    return ok;
}

int Rename(const char* from, const char* to) {
    if (const testing::RenameFunction hook = g_rename.load())
        return hook(from, to);
    return ::rename(from, to);
}

} // namespace

std::filesystem::path ResolveWriteTarget(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
        std::filesystem::path resolved = std::filesystem::canonical(path, error);
        if (!error)
            return resolved;
    }
    return path;
}

int RemoveAbandonedTemporaries(const std::filesystem::path& folder) {
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return 0;
    DIR* listing = ::fdopendir(folderFd);
    if (listing == nullptr) {
        ::close(folderFd);
        return 0;
    }
    int removed = 0;
    while (const struct dirent* entry = ::readdir(listing)) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        const int fd =
            ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        // A live writer holds its lock; only a file nobody holds is abandoned. It is removed
        // only while the name still is that file, so a file renamed into place since the
        // look is never touched.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino &&
            ::unlinkat(folderFd, entry->d_name, 0) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(listing);
    return removed;
}

bool ReplaceFileContents(const std::filesystem::path& requested, std::string_view bytes,
                         std::error_code& error, unsigned newFileMode, unsigned modeMask,
                         SymbolicLinks links) {
    error.clear();
    const std::filesystem::path target =
        links == SymbolicLinks::WriteThrough ? ResolveWriteTarget(requested) : requested;
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    struct stat folderStat {};
    if (::stat(folder.c_str(), &folderStat) != 0) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    if (IsWriteProtected(folderStat)) {
        error = std::make_error_code(std::errc::permission_denied);
        return false;
    }
    struct stat targetStat {};
    const bool targetExists = ::stat(target.c_str(), &targetStat) == 0;
    if (targetExists && !S_ISREG(targetStat.st_mode)) {
        error = std::make_error_code(S_ISDIR(targetStat.st_mode) ? std::errc::is_a_directory
                                                                 : std::errc::invalid_argument);
        return false;
    }
    if (targetExists && IsWriteProtected(targetStat)) {
        error = std::make_error_code(std::errc::permission_denied);
        return false;
    }

    const auto mask = static_cast<mode_t>(modeMask & 07777);
    struct stat linkStat {};
    const bool isLink = ::lstat(target.c_str(), &linkStat) == 0 && S_ISLNK(linkStat.st_mode);
    if (targetExists && targetStat.st_nlink > 1 && !isLink)
        return RewriteInPlace(target, bytes, mask, error);

    RemoveAbandonedTemporaries(folder);
    std::string temp;
    const int fd = CreateTemporary(folder, target, static_cast<mode_t>(newFileMode) & mask, temp);
    if (fd < 0) {
        error = LastError();
        return false;
    }
    // An existing file keeps its bits (never more than the mask allows); a new one has what
    // open gave it under the umask.
    bool ok = (!targetExists || ::fchmod(fd, targetStat.st_mode & mask) == 0) &&
              WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok)
        error = LastError();
    // The temporary stays open, and so locked, until it has its final name.
    if (ok && Rename(temp.c_str(), target.c_str()) != 0) {
        error = LastError();
        ok = false;
    }
    if (!ok)
        ::unlink(temp.c_str());
    ::close(fd);
    if (!ok)
        return false;
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool ReadFileContents(const std::filesystem::path& path, std::string& bytes, std::error_code& error,
                      std::uintmax_t maxSize) {
    error.clear();
    FileIdentity identity;
    switch (ReadWithIdentity(path, bytes, identity, maxSize)) {
    case ReadResult::Read:
        return true;
    case ReadResult::Missing:
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    case ReadResult::TooLarge:
        error = std::make_error_code(std::errc::file_too_large);
        return false;
    case ReadResult::NotRegular:
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    case ReadResult::Failed:
        break;
    }
    error = LastError();
    // ReadWithIdentity keeps errno across its own close, so it normally names the cause; a zero
    // errno still has to yield an error with the false return.
    if (!error)
        error = std::make_error_code(std::errc::io_error);
    return false;
}

std::string DescribeUnusableFile(const std::filesystem::path& path) {
    struct stat st {};
    // A dangling symbolic link also gives ENOENT and so counts as a missing file.
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? std::string() : "cannot be examined: " + LastError().message();
    if (S_ISREG(st.st_mode))
        return std::string();
    const char* kind = S_ISDIR(st.st_mode)    ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a FIFO"
                       : S_ISCHR(st.st_mode)  ? "a character device"
                       : S_ISBLK(st.st_mode)  ? "a block device"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "something else";
    return std::string("is ") + kind + ", not a regular file";
}

// The lock sits on a companion file because each replacement gives the target a new inode, and a
// lock on the old one would not stop later writers. A failed open or lock leaves locked() false,
// which the caller must check.
FileLock::FileLock(const std::filesystem::path& target) {
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::filesystem::path lockPath = folder / ("." + target.filename().string() + ".lock");
    m_fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (m_fd < 0)
        return;
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    // Waits until the holder closes its descriptor. Each FileLock opens the file anew, so two in
    // one process exclude each other too, and a thread that locks the same target twice blocks
    // itself.
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
    }
}

// The lock file stays on disk: unlinking it would let a waiter lock the old inode while a newcomer
// locks a new file.
FileLock::~FileLock() {
    if (m_fd >= 0)
        ::close(m_fd); // closing releases the lock
}

void testing::SetRenameFunction(RenameFunction function) {
    g_rename.store(function);
}

} // namespace pendrake::storage
