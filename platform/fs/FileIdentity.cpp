// What the stores remember of a file they read, to tell with one stat whether it changed.

#include "platform/fs/FileIdentity.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pendrake::fs {
namespace {

constexpr std::int64_t kRecentWindowNs = 2'000'000'000;
// Fractional stamps come from the kernel's tick clock (1 to 10 ms a tick) or in units of at
// most 10 ms (exFAT); a file system whose clock is another machine's may lag a little more.
constexpr std::int64_t kFineStampWindowNs = 50'000'000;

std::int64_t Nanoseconds(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

} // namespace

FileIdentity IdentityOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

bool StatIdentity(const std::filesystem::path& file, FileIdentity& identity) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    identity = IdentityOf(st);
    return true;
}

bool IsRecentlyChanged(const FileIdentity& identity) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // The change time is the kernel's own and cannot be set back, unlike the modification
    // time; the newer of the two counts.
    const std::int64_t newest = std::max(identity.mtimeNs, identity.ctimeNs);
    return Nanoseconds(now) - newest < kRecentWindowNs;
}

std::int64_t StampClockNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return Nanoseconds(now);
}

bool MayChangeUnseen(const FileIdentity& identity, std::int64_t observedAt) {
    constexpr std::int64_t kSecond = 1'000'000'000;
    // Both stamps on a whole second: a file system of whole-second (or two-second) stamps, or
    // a rare coincidence that the longer window covers as well.
    const bool wholeSeconds = identity.mtimeNs % kSecond == 0 && identity.ctimeNs % kSecond == 0;
    const std::int64_t window = wholeSeconds ? kRecentWindowNs : kFineStampWindowNs;
    const std::int64_t newest = std::max(identity.mtimeNs, identity.ctimeNs);
    return observedAt - newest <= window;
}

ReadResult ReadWithIdentity(const std::filesystem::path& file, std::string& bytes,
                            FileIdentity& identity, std::uintmax_t maxSize) {
    bytes.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return ReadResult::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadResult::NotRegular;
    }
    if (static_cast<std::uintmax_t>(st.st_size) > maxSize) {
        ::close(fd);
        return ReadResult::TooLarge;
    }
    identity = IdentityOf(st);
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int saved = errno;
            ::close(fd);
            bytes.clear();
            errno = saved;
            return ReadResult::Failed;
        }
        if (n == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(n));
        if (bytes.size() > maxSize) { // grew while being read
            ::close(fd);
            bytes.clear();
            return ReadResult::TooLarge;
        }
    }
    ::close(fd);
    return ReadResult::Read;
}

} // namespace pendrake::fs
