// A small tmpfs to fill up.

#include "tests/support/FullDisk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace pendrake::test {

// Mounts a size-limited tmpfs that Fill can exhaust and the destructor detaches. An error from
// creating the folder is ignored because the mount then fails and its reason lands in m_problem.
FullDisk::FullDisk(const std::filesystem::path& folder, std::size_t bytes) : m_folder(folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0)
        m_mounted = true;
    else
        m_problem = std::string("a tmpfs cannot be mounted here: ") + std::strerror(errno);
}

FullDisk::~FullDisk() {
    // MNT_DETACH unmounts even while a file there is still open, where a plain unmount would fail
    // as busy.
    if (m_mounted)
        ::umount2(m_folder.c_str(), MNT_DETACH);
}

// The filler file is left in place, since its blocks are what keep the disk full until the
// unmount.
void FullDisk::Fill() const {
    const std::filesystem::path filler = m_folder / "filler";
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // The last partial block too.
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

} // namespace pendrake::test
