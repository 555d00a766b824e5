// Parsed settings files, kept while unchanged on disk.

#include "platform/storage/ProfileCache.h"

#include "platform/fs/FileIdentity.h"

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

using pendrake::fs::FileIdentity;
using pendrake::fs::IdentityOf;
using pendrake::fs::MayChangeUnseen;
using pendrake::fs::ReadResult;
using pendrake::fs::ReadWithIdentity;
using pendrake::fs::StampClockNow;
using pendrake::fs::StatIdentity;
namespace {

// Settings files a process reads are few; past this many the store starts afresh.
constexpr std::size_t kMaxCachedFiles = 32;

// One kept file. An entry answers without a read only when its identity matches the file's and
// racy is false; otherwise Load compares the bytes first.
struct CachedProfile {
    FileIdentity identity; // all zero: not known (a file this process wrote)
    bool racy = false;
    std::shared_ptr<ProfileDocument> document; // handed out as const
};

// Maps a path to its parsed form. The mutex guards m_files, while the documents are shared:
// readers may hold one long after its entry is gone, so a document must not be changed while
// anyone else can reach it.
class ProfileStore {
public:
    std::shared_ptr<const ProfileDocument> Load(const std::filesystem::path& file,
                                                const struct stat* status) {
        // Held through the read and the parse too, so threads asking for the same changed file at
        // once parse it only once.
        const std::lock_guard guard(m_mutex);
        const std::string& key = file.native();
        FileIdentity current;
        // A caller's stat saves a second one; without it StatIdentity fills `current` and its
        // result decides.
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
        // Taken before the read, so that the file's time stamps are judged against a moment no
        // later than the one its bytes come from.
        const std::int64_t observedAt = StampClockNow();
        if (ReadWithIdentity(file, bytes, read, kMaxSettingsFileSize) != ReadResult::Read) {
            m_files.erase(key);
            return nullptr;
        }
        const bool racy = MayChangeUnseen(read, observedAt);
        // Same bytes under new time stamps (a touch, a rewrite with the same text): the parsed
        // form still holds.
        if (it != m_files.end() && it->second.document->bytes() == bytes) {
            // The identity that came with the bytes is stored, not `current`, since the file may
            // have been replaced between the stat and the read. An entry from KeepWritten gets its
            // real identity here.
            it->second.identity = read;
            it->second.racy = racy;
            return it->second.document;
        }
        auto document = std::make_shared<ProfileDocument>(std::move(bytes));
        m_parseCount.fetch_add(1, std::memory_order_relaxed);
        Put(key, CachedProfile{read, racy, document});
        return document;
    }

    // Gives the caller a document it may change. The entry leaves the store under the lock, so no
    // new reader can pick it up; copying or parsing then happens outside the lock, without holding
    // up other files.
    std::shared_ptr<ProfileDocument> ForEdit(const std::filesystem::path& file, std::string bytes) {
        std::shared_ptr<ProfileDocument> kept;
        {
            const std::lock_guard guard(m_mutex);
            const auto it = m_files.find(file.native());
            if (it != m_files.end() && it->second.document->bytes() == bytes) {
                kept = std::move(it->second.document);
                m_files.erase(it);
            }
        }
        if (kept) {
            // Out of the store nobody can take it any more; a reader still holding it keeps
            // its own copy unchanged.
            if (kept.use_count() == 1) {
                // use_count is a relaxed read. The fence makes the last reader's accesses,
                // finished before it dropped its reference, come before the edits made here.
                std::atomic_thread_fence(std::memory_order_acquire);
                return kept;
            }
            return std::make_shared<ProfileDocument>(*kept);
        }
        m_parseCount.fetch_add(1, std::memory_order_relaxed);
        return std::make_shared<ProfileDocument>(std::move(bytes));
    }

    void KeepWritten(const std::filesystem::path& file, std::shared_ptr<ProfileDocument> document) {
        const std::lock_guard guard(m_mutex);
        // With racy set the next Load cannot take the fast path. The caller must not change the
        // document after this, because Load hands out the same object.
        Put(file.native(), CachedProfile{FileIdentity{}, true, std::move(document)});
    }

    void Forget(const std::filesystem::path& file) {
        const std::lock_guard guard(m_mutex);
        m_files.erase(file.native());
    }

    std::uint64_t ParseCount() const { return m_parseCount.load(std::memory_order_relaxed); }

private:
    void Put(const std::string& key, CachedProfile entry) {
        // Only a new path can trigger the clearing: with 32 files held, a 33rd empties the map and
        // becomes its single entry, while replacing a held one keeps the rest.
        if (m_files.size() >= kMaxCachedFiles && !m_files.contains(key))
            m_files.clear();
        m_files[key] = std::move(entry);
    }

    std::mutex m_mutex;
    std::unordered_map<std::string, CachedProfile> m_files;
    // Atomic because ForEdit adds to it, and ParseCount reads it, without the mutex.
    std::atomic<std::uint64_t> m_parseCount{0};
};

ProfileStore& Store() {
    // Built on first use, which the language makes thread-safe, and shared by the functions below.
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

std::shared_ptr<ProfileDocument> ProfileForEdit(const std::filesystem::path& file,
                                                std::string bytes) {
    return Store().ForEdit(file, std::move(bytes));
}

void KeepWrittenProfile(const std::filesystem::path& file,
                        std::shared_ptr<ProfileDocument> document) {
    Store().KeepWritten(file, std::move(document));
}

std::uint64_t ProfileParseCount() {
    return Store().ParseCount();
}

} // namespace pendrake::storage
