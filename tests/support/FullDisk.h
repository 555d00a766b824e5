#pragma once

// A folder on a small file system of its own (tmpfs) that can be filled up, for tests of what
// a full disk does to a save. Mounting needs the right to mount (root in CI); without it the
// object says why, and the test skips with that reason.

#include <filesystem>
#include <string>

namespace pendrake::test {

class FullDisk {
public:
    // Mounts a tmpfs of `bytes` at `folder`, which is made when missing.
    FullDisk(const std::filesystem::path& folder, std::size_t bytes = 64 * 1024);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    // Why it could not be mounted.
    const std::string& Problem() const { return m_problem; }
    // Takes every free block, so the next write of any size fails with ENOSPC.
    void Fill() const;

private:
    std::filesystem::path m_folder;
    bool m_mounted = false;
    std::string m_problem;
};

} // namespace pendrake::test
