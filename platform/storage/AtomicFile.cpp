// Whole-file replacement through a flushed temporary file renamed over the target.

#include "platform/storage/AtomicFile.h"

#include "platform/storage/FileIdentity.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pendrake::storage {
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

// A fresh temporary file beside the target, created with `mode` so that the kernel applies
// the umask as it does to any new file.
int CreateTemporary(const std::filesystem::path& folder, const std::filesystem::path& target,
                    mode_t mode, std::string& name) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        // Seven characters and the NUL fit in 16: the value 0x2a gives ".00002a", so "app.ini"
        // gets ".app.ini.00002a".
        std::snprintf(suffix, sizeof suffix, ".%06llx",
                      static_cast<unsigned long long>(random() & 0xFFFFFF));
        name = (folder / ("." + target.filename().string() + suffix)).string();
        // O_EXCL makes open fail on a name already there, so another writer's temporary file is
        // never opened; the loop then draws a new name.
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

int Rename(const char* from, const char* to) {
    if (const testing::RenameFunction hook = g_rename.load())
        return hook(from, to);
    return ::rename(from, to);
}

} // namespace

// The checks come first, so a refusal leaves nothing on disk. The bytes are flushed before the
// rename; otherwise a power loss could leave the target's name on a file whose content never
// reached the disk.
bool ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes,
                         std::error_code& error, unsigned newFileMode, unsigned modeMask) {
    error.clear();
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
    // stat follows a symbolic link but rename replaces the link itself, so a caller that wants the
    // link kept resolves it first, as WriteProfileString does.
    const bool targetExists = ::stat(target.c_str(), &targetStat) == 0;
    if (targetExists && !S_ISREG(targetStat.st_mode)) {
        error = std::make_error_code(S_ISDIR(targetStat.st_mode) ? std::errc::is_a_directory
                                                                 : std::errc::invalid_argument);
        return false;
    }
    // rename needs write permission on the folder only and would replace a read-only target
    // without complaint.
    if (targetExists && IsWriteProtected(targetStat)) {
        error = std::make_error_code(std::errc::permission_denied);
        return false;
    }

    // With modeMask 0700, an existing 0644 file ends up 0600, and a new one asked for as 0666 gets
    // 0600 at most.
    const auto mask = static_cast<mode_t>(modeMask & 07777);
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
    // The chain stops at its first failure, so errno belongs to that step; the close below could
    // change it.
    if (!ok)
        error = LastError();
    // close may report a delayed write error; an error from an earlier step takes precedence.
    if (::close(fd) != 0 && ok) {
        error = LastError();
        ok = false;
    }
    if (ok && Rename(temp.c_str(), target.c_str()) != 0) {
        error = LastError();
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The target is already replaced, so a failure to open or flush the folder does not make the
    // call fail.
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
