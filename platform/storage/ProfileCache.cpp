#include "platform/storage/ProfileCache.h"

#include <atomic>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace pendrake::storage {
namespace {

// File systems stamp times from a coarse clock (a kernel tick, up to whole seconds on some),
// so a file written this recently may be rewritten with the very same stamps.
constexpr std::int64_t kRacyWindowNs = 2'000'000'000;
// Settings files a process reads are few; past this many the store starts afresh.
constexpr std::size_t kMaxCachedFiles = 32;

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;

    bool operator==(const FileIdentity&) const = default;
};

std::int64_t Nanoseconds(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FileIdentity IdentityOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

bool IsRacy(const FileIdentity& identity) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t nowNs = Nanoseconds(now);
    // The change time is the kernel's own and cannot be set back, unlike the modification
    // time: once it is older than the window, any further change shows in the identity.
    return nowNs - identity.ctimeNs < kRacyWindowNs;
}

bool StatFile(const std::filesystem::path& file, FileIdentity& identity) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    identity = IdentityOf(st);
    return true;
}

// Reads the whole file and the identity of what was read.
bool ReadWithIdentity(const std::filesystem::path& file, std::string& bytes,
                      FileIdentity& identity) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    identity = IdentityOf(st);
    bytes.clear();
    if (st.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

struct CachedProfile {
    FileIdentity identity;
    bool racy = false;
    std::shared_ptr<const ProfileDocument> document;
};

class ProfileStore {
public:
    std::shared_ptr<const ProfileDocument> Load(const std::filesystem::path& file) {
        const std::lock_guard guard(m_mutex);
        const std::string key = file.string();
        FileIdentity current;
        if (!StatFile(file, current)) {
            m_files.erase(key);
            return nullptr;
        }
        auto it = m_files.find(key);
        if (it != m_files.end() && it->second.identity == current && !it->second.racy)
            return it->second.document;

        std::string bytes;
        FileIdentity read;
        if (!ReadWithIdentity(file, bytes, read)) {
            m_files.erase(key);
            return nullptr;
        }
        // Same bytes under new time stamps (a touch, a rewrite with the same text): the parsed
        // form still holds.
        if (it != m_files.end() && it->second.document->bytes() == bytes) {
            it->second.identity = read;
            it->second.racy = IsRacy(read);
            return it->second.document;
        }
        auto document = std::make_shared<const ProfileDocument>(std::move(bytes));
        m_parseCount.fetch_add(1, std::memory_order_relaxed);
        if (m_files.size() >= kMaxCachedFiles && it == m_files.end())
            m_files.clear();
        m_files[key] = CachedProfile{read, IsRacy(read), document};
        return document;
    }

    void Forget(const std::filesystem::path& file) {
        const std::lock_guard guard(m_mutex);
        m_files.erase(file.string());
    }

    std::uint64_t ParseCount() const { return m_parseCount.load(std::memory_order_relaxed); }

private:
    std::mutex m_mutex;
    std::unordered_map<std::string, CachedProfile> m_files;
    std::atomic<std::uint64_t> m_parseCount{0};
};

ProfileStore& Store() {
    static ProfileStore store;
    return store;
}

} // namespace

std::shared_ptr<const ProfileDocument> LoadProfile(const std::filesystem::path& file) {
    return Store().Load(file);
}

void ForgetProfile(const std::filesystem::path& file) {
    Store().Forget(file);
}

std::uint64_t ProfileParseCount() {
    return Store().ParseCount();
}

} // namespace pendrake::storage
