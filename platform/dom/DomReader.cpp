// Reading XML safely: the parser's options and bounds, a file read as it is parsed, and the
// judgement of what the parser made of it.

#include "platform/dom/DomReader.h"

#include "platform/base/TraceOutput.h"
#include "platform/dom/EntityContent.h"
#include "platform/dom/XmlDom.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace pendrake::dom::detail {
namespace {

struct ParserContextDeleter {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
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

void InitialiseLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

int ParseOptions() {
    return XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
}

DocumentInput::~DocumentInput() {
    if (m_fd >= 0)
        ::close(m_fd);
}

HRESULT DocumentInput::Open(const std::filesystem::path& file) {
    // Non-blocking, so that a FIFO or device put in the file's place cannot stall the load.
    m_fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (m_fd < 0)
        return NotLoaded(file, S_FALSE, std::strerror(errno));
    struct stat st {};
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))
        return NotLoaded(file, S_FALSE, "not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > kMaxDocumentFileSize)
        return NotLoaded(file, S_FALSE, "larger than a command document may be");
    return S_OK;
}

// Hands the file to the parser piece by piece, as libxml2 reads its own files, and stops it
// once more than the bound came: a file that grew past it while being read.
int DocumentInput::Read(void* context, char* buffer, int length) {
    auto* input = static_cast<DocumentInput*>(context);
    for (;;) {
        const ssize_t n = ::read(input->m_fd, buffer, static_cast<std::size_t>(length));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            input->m_refused = true;
            return -1;
        }
        input->m_total += static_cast<std::size_t>(n);
        if (input->m_total > kMaxDocumentFileSize) {
            input->m_refused = true;
            return -1;
        }
        return static_cast<int>(n);
    }
}

// The descriptor is closed with the input.
int DocumentInput::Close(void*) {
    return 0;
}

void XmlDocDeleter::operator()(_xmlDoc* doc) const {
    xmlFreeDoc(doc);
}

UniqueXmlDoc NewEmptyTree() {
    InitialiseLibrary();
    return UniqueXmlDoc(xmlNewDoc(BAD_CAST "1.0"));
}

HRESULT NotLoaded(const std::filesystem::path& file, HRESULT result, const std::string& why) {
    pendrake::trace::WriteLazily("dom",
                                 [&] { return "\"" + file.string() + "\" does not load: " + why; });
    return result;
}

std::string ParserComplaint(xmlParserCtxt& context) {
    const xmlError* error = xmlCtxtGetLastError(&context);
    if (error == nullptr || error->message == nullptr)
        return "not well-formed, or beyond the depth and expansion bounds";
    std::string message = error->message;
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return "line " + std::to_string(error->line) + ": " + message;
}

HRESULT ReadDocumentFile(const std::filesystem::path& file, UniqueXmlDoc& tree) {
    tree.reset();
    DocumentInput input;
    if (const HRESULT opened = input.Open(file); opened != S_OK)
        return opened;
    // Read as it is parsed, with no copy of the whole file: a buffer of the file's size would
    // cost more than the parse of a large file (the allocator reorganises its heap for it).
    InitialiseLibrary();
    std::unique_ptr<xmlParserCtxt, ParserContextDeleter> context(xmlNewParserCtxt());
    if (!context)
        return E_OUTOFMEMORY;
    xmlDoc* parsed = xmlCtxtReadIO(context.get(), &DocumentInput::Read, &DocumentInput::Close,
                                   &input, nullptr, nullptr, ParseOptions());
    const HRESULT hr = Judge(*context, parsed, tree);
    if (input.Refused()) {
        tree.reset();
        return NotLoaded(file, S_FALSE,
                         "it cannot be read to its end within the size a document may have");
    }
    if (hr != S_OK)
        return NotLoaded(file, hr, ParserComplaint(*context));
    return hr;
}

} // namespace pendrake::dom::detail
