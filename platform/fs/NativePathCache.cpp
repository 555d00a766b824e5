/*
 * Maps Windows paths to native ones through a process-wide cache that checks an entry before using
 * it. The public mapping functions all end in MappingCache::Map, which reuses an entry when both
 * generation numbers match and its recorded probes still get the same answers. Otherwise it maps
 * afresh under a recording and keeps the result if that recording can be checked again. One mutex
 * guards the entries, while the hit counter is atomic.
 */
#include "platform/fs/NativePathCache.h"

#include "platform/base/CodePage.h"
#include "platform/fs/MappingProbes.h"
#include "platform/fs/PathContext.h"
#include "platform/fs/WinPath.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace pendrake::fs {
namespace stdfs = std::filesystem;
namespace {

// A process maps few distinct paths over and over; past this many the cache starts afresh.
constexpr std::size_t kMaxKeptMappings = 256;

struct KeptMapping {
    std::uint64_t contextGeneration = 0;
    std::uint64_t codePageGeneration = 0;
    stdfs::path native;
    std::vector<probes::Probe> probes;
};

// Together with std::equal_to<>, is_transparent lets find take a string_view without building a
// std::string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

class MappingCache {
public:
    std::optional<stdfs::path> Map(std::string_view windowsPath, DWORD& error,
                                   std::optional<struct stat>& status) {
        status.reset();
        // Read before mapping: a change made meanwhile leaves what is kept marked stale.
        const std::uint64_t context = context::Generation();
        const std::uint64_t codePage = codepage::AnsiCodePageGeneration();
        {
            // Held while the probes are asked too, because `kept` refers into the map and another
            // thread could otherwise erase it. The fresh mapping below runs unlocked.
            const std::lock_guard guard(m_mutex);
            const auto found = m_kept.find(windowsPath);
            if (found != m_kept.end()) {
                const KeptMapping& kept = found->second;
                if (kept.contextGeneration == context && kept.codePageGeneration == codePage &&
                    probes::StillAnswered(kept.probes, kept.native.native(), status)) {
                    m_hits.fetch_add(1, std::memory_order_relaxed);
                    error = ERROR_SUCCESS;
                    return kept.native;
                }
                // Dropped at once, since the fresh mapping may fail or not be reusable and then
                // nothing would replace the stale entry.
                m_kept.erase(found);
            }
        }

        probes::Recording recording;
        std::optional<stdfs::path> native;
        {
            const probes::ScopedRecording recordingScope(&recording);
            native = MapToNativeUncached(windowsPath, error);
        }
        // Failures are not kept, so a failing path is mapped again on each call.
        if (!native)
            return native;
        // When the last path found to exist is the result itself, its stat is handed on and the
        // caller need not take another.
        if (recording.lastStatusPath == native->native())
            status = recording.lastStatus;
        if (recording.reusable) {
            const std::lock_guard guard(m_mutex);
            // Clearing before the insert keeps the map at 256 entries at most.
            if (m_kept.size() >= kMaxKeptMappings)
                m_kept.clear();
            m_kept.insert_or_assign(
                std::string(windowsPath),
                KeptMapping{context, codePage, *native, std::move(recording.probes)});
        }
        return native;
    }

    std::uint64_t Hits() const { return m_hits.load(std::memory_order_relaxed); }

private:
    std::mutex m_mutex;
    std::unordered_map<std::string, KeptMapping, TextHash, std::equal_to<>> m_kept;
    std::atomic<std::uint64_t> m_hits{0};
};

MappingCache& Cache() {
    static MappingCache cache;
    return cache;
}

} // namespace

std::optional<stdfs::path> ToNativePathWithStatus(std::string_view windowsPath, DWORD& error,
                                                  std::optional<struct stat>& status) {
    return Cache().Map(windowsPath, error, status);
}

std::optional<stdfs::path> ToNativePath(std::string_view windowsPath, DWORD& error) {
    std::optional<struct stat> unused;
    return Cache().Map(windowsPath, error, unused);
}

std::optional<stdfs::path> ToNativePath(std::string_view windowsPath) {
    DWORD ignored = 0;
    return ToNativePath(windowsPath, ignored);
}

std::uint64_t NativePathCacheHits() {
    return Cache().Hits();
}

} // namespace pendrake::fs
