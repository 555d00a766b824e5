// Parsed settings files, kept while unchanged on disk.

#include "platform/storage/ProfileCache.h"

#include "platform/storage/FileIdentity.h"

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

// Settings files a process reads are few; past this many the store starts afresh.
constexpr std::size_t kMaxCachedFiles = 32;

struct CachedProfile {
    FileIdentity identity;
    // Set when the file was read so soon after its last change that equal stamps prove nothing;
    // Load then compares the bytes instead of relying on the identity.
    bool racy = false;
    std::shared_ptr<const ProfileDocument> document;
};

// One mutex guards the map and is held through reading and parsing, so concurrent loads of an
// unchanged file parse it once and the iterator in Load stays valid.
class ProfileStore {
public:
    std::shared_ptr<const ProfileDocument> Load(const std::filesystem::path& file,
                                                const struct stat* status) {
        const std::lock_guard guard(m_mutex);
        const std::string& key = file.native();
        FileIdentity current;
        const bool regular =
            status != nullptr ? S_ISREG(status->st_mode) != 0 : StatIdentity(file, current);
        if (status != nullptr && regular)
            current = IdentityOf(*status);
        if (!regular) {
            m_files.erase(key);
            return nullptr;
        }
        auto it = m_files.find(key);
        if (it != m_files.end() && it->second.identity == current && !it->second.racy)
            return it->second.document;

        std::string bytes;
        FileIdentity read;
        if (ReadWithIdentity(file, bytes, read, kMaxSettingsFileSize) != ReadResult::Read) {
            m_files.erase(key);
            return nullptr;
        }
        // Same bytes under new time stamps (a touch, a rewrite with the same text): the parsed
        // form still holds.
        if (it != m_files.end() && it->second.document->bytes() == bytes) {
            it->second.identity = read;
            // A file changed at 10.0 s and read at 10.5 s is racy. A load at 12.5 s reads it
            // again, finds the same bytes and clears the flag; from then on a stat is enough until
            // the identity changes.
            it->second.racy = IsRecentlyChanged(read);
            return it->second.document;
        }
        auto document = std::make_shared<const ProfileDocument>(std::move(bytes));
        m_parseCount.fetch_add(1, std::memory_order_relaxed);
        // Only a new file beyond the limit empties the map; a changed file already in it just has
        // its entry replaced. Documents handed out live on through their shared_ptr.
        if (m_files.size() >= kMaxCachedFiles && it == m_files.end())
            m_files.clear();
        m_files[key] = CachedProfile{read, IsRecentlyChanged(read), document};
        return document;
    }

    // The key is the path as given, so a symbolic link and the file it names have separate
    // entries; WriteProfileString forgets both after a write.
    void Forget(const std::filesystem::path& file) {
        const std::lock_guard guard(m_mutex);
        m_files.erase(file.native());
    }

    std::uint64_t ParseCount() const { return m_parseCount.load(std::memory_order_relaxed); }

private:
    std::mutex m_mutex;
    std::unordered_map<std::string, CachedProfile> m_files;
    std::atomic<std::uint64_t> m_parseCount{0};
};

// Built on first use, which C++ makes thread-safe, so even a load from a static initialiser finds
// it ready.
ProfileStore& Store() {
    static ProfileStore store;
    return store;
}

} // namespace

std::shared_ptr<const ProfileDocument> LoadProfile(const std::filesystem::path& file,
                                                   const struct stat* status) {
    return Store().Load(file, status);
}

void ForgetProfile(const std::filesystem::path& file) {
    Store().Forget(file);
}

std::uint64_t ProfileParseCount() {
    return Store().ParseCount();
}

} // namespace pendrake::storage
