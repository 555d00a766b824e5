// The file-system answers a path mapping depended on, recorded so a kept mapping can be checked.

#include "platform/fs/MappingProbes.h"

#include "platform/fs/FileIdentity.h"

#include <cerrno>

namespace pendrake::fs::probes {
namespace {

// Borrowed, not owned: the Recording must outlive the scope that set it.
thread_local Recording* t_recording = nullptr;

// The folder's identity; false when it cannot be taken.
bool StampFolder(const std::string& folder, Probe& probe, bool& recent) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) {
        probe.outcome = errno;
        recent = false;
        return false;
    }
    const FileIdentity identity = IdentityOf(st);
    probe.outcome = 0;
    probe.device = identity.device;
    probe.inode = identity.inode;
    probe.mtimeNs = identity.mtimeNs;
    probe.ctimeNs = identity.ctimeNs;
    recent = IsRecentlyChanged(identity);
    return true;
}

} // namespace

ScopedRecording::ScopedRecording(Recording* recording) : m_previous(t_recording) {
    t_recording = recording;
}

// Putting back the earlier pointer instead of null lets scopes nest.
ScopedRecording::~ScopedRecording() {
    t_recording = m_previous;
}

// A new probe of the recording on this thread; null when nothing records.
Probe* Begin(Probe::Kind kind, const std::filesystem::path& path) {
    if (t_recording == nullptr)
        return nullptr;
    Probe& probe = t_recording->probes.emplace_back();
    probe.kind = kind;
    probe.path = path.native();
    // Good only until the next probe is added, when the vector may move its elements.
    return &probe;
}

void NoteStatus(const std::filesystem::path& path, int error, const struct stat* status) {
    Probe* probe = Begin(Probe::Kind::Status, path);
    if (probe == nullptr)
        return;
    probe->outcome = error;
    if (error == 0 && status != nullptr) {
        t_recording->lastStatusPath = probe->path;
        t_recording->lastStatus = *status;
    }
}

void NoteListing(const std::filesystem::path& folder) {
    Probe* probe = Begin(Probe::Kind::Listing, folder);
    if (probe == nullptr)
        return;
    bool recent = false;
    // A failed stat is kept as well: its errno becomes the outcome, and the same errno later
    // counts as the same answer.
    StampFolder(probe->path, *probe, recent);
    // A folder whose entries may change again under the same time stamps cannot be checked.
    if (recent)
        t_recording->reusable = false;
}

bool StillAnswered(const std::vector<Probe>& probes, const std::string& target,
                   std::optional<struct stat>& status) {
    status.reset();
    for (const Probe& probe : probes) {
        if (probe.kind == Probe::Kind::Status) {
            struct stat st {};
            // Only the outcome is compared, so a file that merely grew still matches, while one
            // that vanished turns 0 into ENOENT and ends the check.
            const int outcome = ::stat(probe.path.c_str(), &st) == 0 ? 0 : errno;
            if (outcome != probe.outcome)
                return false;
            if (outcome == 0 && probe.path == target)
                status = st;
            continue;
        }
        Probe now;
        bool recent = false;
        StampFolder(probe.path, now, recent);
        if (recent || now.outcome != probe.outcome || now.device != probe.device ||
            now.inode != probe.inode || now.mtimeNs != probe.mtimeNs ||
            now.ctimeNs != probe.ctimeNs)
            return false;
    }
    return true;
}

} // namespace pendrake::fs::probes
