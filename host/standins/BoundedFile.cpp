/*
 * Loads small text files whole under a size limit and prepares them for the project and
 * sample-list parsers. ReadBoundedFile opens first and then judges the open descriptor, so kind,
 * size and content belong to the same file even if the path is replaced meanwhile. LooksBinary and
 * SplitLines touch no file; the parsers call LooksBinary on the raw text before they split it.
 */
#include "host/standins/BoundedFile.h"

#include "platform/fs/WinPath.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pendrake::hostfiles {

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
    // Negative when open failed; the destructor then has nothing to close.
    int fd;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

bool ReadBoundedFile(const std::string& windowsPath, std::size_t maxBytes, std::string& bytes,
                     std::string& problem) {
    // Cleared first and filled only after a complete read, so a false return leaves it empty.
    bytes.clear();
    const auto native = pendrake::fs::ToNativePath(windowsPath);
    if (!native) {
        problem = "the path names no file on a known drive";
        return false;
    }
    // Non-blocking, so that a pipe without a writer does not hold the caller; no terminal
    // becomes ours.
    const Descriptor file{::open(native->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    if (file.fd < 0) {
        problem = errno == ENOENT   ? "the file does not exist"
                  : errno == EISDIR ? "the path names a folder"
                  : errno == EACCES
                      ? "the file may not be read"
                      : std::string("the file cannot be opened: ") + std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) {
        problem = "the file cannot be examined";
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        problem = "the path names a folder";
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        problem = "the path names no regular file";
        return false;
    }
    if (static_cast<unsigned long long>(status.st_size) > maxBytes) {
        problem = "the file is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    // Read at most one byte more than allowed: a file that grew meanwhile is still refused.
    std::string content(static_cast<std::size_t>(status.st_size) + 1, '\0');
    // The spare byte lets an unchanged file end the loop without growing the buffer: for 10 bytes
    // the buffer is 11, the first read can bring 10, and the next finds room for 1 and returns 0.
    std::size_t used = 0;
    while (used < content.size()) {
        const ssize_t got = ::read(file.fd, content.data() + used, content.size() - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            problem = std::string("the file cannot be read: ") + std::strerror(errno);
            return false;
        }
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
        if (used > maxBytes) {
            problem = "the file is larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        // Reached with a full buffer only when the file grew. With a limit of 100 and a first size
        // of 40 the buffer goes 41, 82, 101, and a 101st byte is refused above.
        if (used == content.size())
            content.resize(std::min(content.size() * 2, maxBytes + 1));
    }
    content.resize(used);
    bytes = std::move(content);
    return true;
}

bool LooksBinary(const std::string& bytes) {
    for (const char c : bytes) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u == 0x7F)
            return true;
    }
    return false;
}

TextLines SplitLines(const std::string& bytes) {
    TextLines result;
    std::string_view text(bytes);
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // "a\r\nb" gives "a" and "b" with endsWithBreak false; "a\n" gives just "a", with no empty
    // line after it.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        result.lines.emplace_back(line);
        if (end == std::string_view::npos) {
            result.endsWithBreak = false;
            break;
        }
        text.remove_prefix(end + 1);
    }
    return result;
}

} // namespace pendrake::hostfiles
