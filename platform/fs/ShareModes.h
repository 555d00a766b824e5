#pragma once

// The share modes of the file handles this process opened through CreateFile. Windows lets a
// handle refuse others the reading or writing of its file while it is open; here each open
// handle that reads or writes its file holds a claim, and every later open and the settings
// functions ask the claims first. Other processes are outside it: they are not asked.

#include "platform/base/WinTypes.h"

#include <filesystem>
#include <sys/types.h>

namespace pendrake::fs::share {

// The claim one open handle holds on its file, given back when it goes.
class Claim {
public:
    Claim() = default;
    ~Claim();
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

    // Takes a claim on the file (device and inode) for the access wanted, letting others share
    // it as `shareMode` says; false when a claim already held refuses it, or it refuses one.
    bool Take(dev_t device, ino_t inode, bool reads, bool writes, DWORD shareMode);

private:
    bool m_held = false;
};

// Whether an open of the file with that access and share mode would be let through now.
bool Permits(dev_t device, ino_t inode, bool reads, bool writes, DWORD shareMode);

// Whether the handles open in this process let the file be read, or written, now. A file that
// is not there is held by none.
bool Allows(const std::filesystem::path& native, bool reads, bool writes);

} // namespace pendrake::fs::share
