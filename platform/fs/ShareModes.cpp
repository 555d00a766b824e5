// The claims of open file handles on their files.

#include "platform/fs/ShareModes.h"

#include <atomic>
#include <list>
#include <mutex>
#include <sys/stat.h>

namespace pendrake::fs::share {
namespace {

struct Held {
    const Claim* owner;
    dev_t device;
    ino_t inode;
    bool reads;
    bool writes;
    DWORD shareMode;
};

struct Claims {
    std::mutex mutex;
    std::list<Held> held;
    std::atomic<std::size_t> count{0}; // read without the lock: most calls find none
};

Claims& TheClaims() {
    static Claims claims;
    return claims;
}

// Whether a claim held lets another open read or write the file, and the other way round.
bool Compatible(const Held& held, bool reads, bool writes, DWORD shareMode) {
    if (reads && !(held.shareMode & FILE_SHARE_READ))
        return false;
    if (writes && !(held.shareMode & FILE_SHARE_WRITE))
        return false;
    if (held.reads && !(shareMode & FILE_SHARE_READ))
        return false;
    if (held.writes && !(shareMode & FILE_SHARE_WRITE))
        return false;
    return true;
}

// Whether the claims on the file let an open through; the caller holds the lock.
bool PermittedLocked(const Claims& claims, dev_t device, ino_t inode, bool reads, bool writes,
                     DWORD shareMode) {
    for (const Held& held : claims.held) {
        if (held.device == device && held.inode == inode &&
            !Compatible(held, reads, writes, shareMode))
            return false;
    }
    return true;
}

} // namespace

Claim::~Claim() {
    if (!m_held)
        return;
    Claims& claims = TheClaims();
    std::lock_guard lock(claims.mutex);
    claims.held.remove_if([this](const Held& held) { return held.owner == this; });
    claims.count = claims.held.size();
}

bool Claim::Take(dev_t device, ino_t inode, bool reads, bool writes, DWORD shareMode) {
    // A handle that neither reads nor writes (attributes only) is asked nothing and holds
    // nothing, as on Windows.
    if (!reads && !writes)
        return true;
    Claims& claims = TheClaims();
    std::lock_guard lock(claims.mutex);
    if (!PermittedLocked(claims, device, inode, reads, writes, shareMode))
        return false;
    claims.held.push_back({this, device, inode, reads, writes, shareMode});
    claims.count = claims.held.size();
    m_held = true;
    return true;
}

bool Permits(dev_t device, ino_t inode, bool reads, bool writes, DWORD shareMode) {
    Claims& claims = TheClaims();
    if ((!reads && !writes) || claims.count == 0)
        return true;
    std::lock_guard lock(claims.mutex);
    return PermittedLocked(claims, device, inode, reads, writes, shareMode);
}

bool Allows(const std::filesystem::path& native, bool reads, bool writes) {
    if (TheClaims().count == 0)
        return true;
    struct stat status {};
    if (::stat(native.c_str(), &status) != 0)
        return true;
    // The settings functions let every other open share the file: only the claims held count.
    return Permits(status.st_dev, status.st_ino, reads, writes,
                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
}

} // namespace pendrake::fs::share
