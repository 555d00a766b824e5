#include "platform/dom/DomReader.h"

#include "platform/dom/EntityContent.h"
#include "platform/dom/XmlDom.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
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

// Hands the file to the parser piece by piece, as libxml2 reads its own files, and stops it
// once more than `limit` bytes came: a file that grew past the bound while being read.
struct BoundedReader {
    int fd;
    std::size_t limit;
    std::size_t total = 0;
    bool refused = false;

    static int Read(void* context, char* buffer, int length) {
        auto* reader = static_cast<BoundedReader*>(context);
        for (;;) {
            const ssize_t n = ::read(reader->fd, buffer, static_cast<std::size_t>(length));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                reader->refused = true;
                return -1;
            }
            reader->total += static_cast<std::size_t>(n);
            if (reader->total > reader->limit) {
                reader->refused = true;
                return -1;
            }
            return static_cast<int>(n);
        }
    }
    // The descriptor belongs to the caller.
    static int Close(void*) { return 0; }
};

// S_OK with the tree, S_FALSE when it is not well-formed (or too deep, too expanded),
// E_OUTOFMEMORY; `parsed` is what the parser made of its input.
HRESULT Judge(const xmlParserCtxt& context, xmlDoc* parsed, UniqueXmlDoc& tree) {
    tree.reset(parsed);
    if (tree && context.wellFormed && EntityContentWithinBounds(tree.get()))
        return S_OK;
    tree.reset();
    return context.errNo == XML_ERR_NO_MEMORY ? E_OUTOFMEMORY : S_FALSE;
}

} // namespace

void XmlDocDeleter::operator()(_xmlDoc* doc) const {
    xmlFreeDoc(doc);
}

UniqueXmlDoc NewEmptyTree() {
    InitialiseLibrary();
    return UniqueXmlDoc(xmlNewDoc(BAD_CAST "1.0"));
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
    // Read as it is parsed, with no copy of the whole file: a buffer of the file's size would
    // cost more than the parse of a large file (the allocator reorganises its heap for it).
    InitialiseLibrary();
    std::unique_ptr<xmlParserCtxt, ParserContextDeleter> context(xmlNewParserCtxt());
    if (!context)
        return E_OUTOFMEMORY;
    BoundedReader reader{fd.get(), kMaxDocumentFileSize};
    xmlDoc* parsed = xmlCtxtReadIO(context.get(), &BoundedReader::Read, &BoundedReader::Close,
                                   &reader, nullptr, nullptr, kParseOptions);
    const HRESULT hr = Judge(*context, parsed, tree);
    if (reader.refused) {
        tree.reset();
        return S_FALSE;
    }
    return hr;
}

} // namespace pendrake::dom::detail
