#include "platform/dom/DomReader.h"

#include "platform/dom/EntityContent.h"
#include "platform/dom/XmlDom.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace pendrake::dom::detail {
namespace {

// No network, no entity substitution, no external DTD, no validation, no huge-document mode
// (which would lift the depth and size bounds); errors are not printed.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

void InitialiseLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

struct ParserContextDeleter {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Reads at most `limit` + 1 bytes, so that a file that grew past the limit is noticed.
bool ReadBounded(int fd, std::size_t limit, std::string& bytes) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > limit)
            return false;
    }
}

} // namespace

void XmlDocDeleter::operator()(_xmlDoc* doc) const {
    xmlFreeDoc(doc);
}

UniqueXmlDoc NewEmptyTree() {
    InitialiseLibrary();
    return UniqueXmlDoc(xmlNewDoc(BAD_CAST "1.0"));
}

HRESULT ParseDocumentBytes(std::string_view bytes, UniqueXmlDoc& tree) {
    InitialiseLibrary();
    tree.reset();
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX))
        return S_FALSE;
    std::unique_ptr<xmlParserCtxt, ParserContextDeleter> context(xmlNewParserCtxt());
    if (!context)
        return E_OUTOFMEMORY;
    tree.reset(xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()),
                                 nullptr, nullptr, kParseOptions));
    if (tree && context->wellFormed && EntityContentWithinBounds(tree.get()))
        return S_OK;
    tree.reset();
    return context->errNo == XML_ERR_NO_MEMORY ? E_OUTOFMEMORY : S_FALSE;
}

HRESULT ReadDocumentFile(const std::filesystem::path& file, UniqueXmlDoc& tree) {
    tree.reset();
    // Non-blocking, so that a FIFO or device put in the file's place cannot stall the load.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        return S_FALSE;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<unsigned long long>(st.st_size) > kMaxDocumentFileSize)
        return S_FALSE;
    std::string bytes;
    try {
        bytes.reserve(static_cast<std::size_t>(st.st_size));
        if (!ReadBounded(fd.get(), kMaxDocumentFileSize, bytes))
            return S_FALSE;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return ParseDocumentBytes(bytes, tree);
}

} // namespace pendrake::dom::detail
