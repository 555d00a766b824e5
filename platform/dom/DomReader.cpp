// Reading XML safely: the parser's options and bounds, a file read as it is parsed, and the
// judgement of what the parser made of it.

#include "platform/dom/DomReader.h"

#include "platform/base/TraceOutput.h"
#include "platform/dom/EntityContent.h"
#include "platform/dom/XmlDom.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace pendrake::dom::detail {
namespace {

struct ParserContextDeleter {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// Whether the parse running on this thread met a text beyond libxml2's bound: the parser goes
// on after it, and a later complaint would hide it.
thread_local bool tHugeText = false;

// A message of libxml2's generic handler, dropped.
void IgnoreMessage(void*, const char*, ...) {}

bool Mentions(const char* text, std::string_view what) {
    return text != nullptr && std::string_view(text).find(what) != std::string_view::npos;
}

} // namespace

void SilenceErrors(xmlParserCtxt& context) {
    tHugeText = false;
    // The parser's errors are kept in its context, never printed: some of libxml2's messages
    // go to standard error whatever the options say. (The handler's error is const or not
    // by the library's version.)
    // Errors that name no parser (of the input's encoding, of its reading) go to the thread's
    // generic handler, which prints them: here it prints nothing. Only this component uses
    // libxml2 in the process.
    xmlSetGenericErrorFunc(nullptr, &IgnoreMessage);
    if (context.sax != nullptr)
        context.sax->serror = [](void*, auto* error) {
            if (error != nullptr && error->code == XML_ERR_NO_MEMORY &&
                (Mentions(error->message, "huge text") || Mentions(error->str2, "huge text")))
                tHugeText = true;
        };
}

ParseVerdict JudgeParse(xmlParserCtxt& context) {
    if (tHugeText)
        return {S_FALSE, "a text is longer than the parser takes (huge text node, over "
                         "10,000,000 bytes)"};
    if (context.errNo == XML_ERR_NO_MEMORY)
        return {E_OUTOFMEMORY, ParserComplaint(context)};
    if (!context.wellFormed)
        return {S_FALSE, ParserComplaint(context)};
    // A prefix without its declaration: the document is not namespace-well-formed.
    if (!context.nsWellFormed)
        return {S_FALSE, ParserComplaint(context)};
    return {S_OK, {}};
}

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
    SilenceErrors(*context);
    xmlDoc* parsed = xmlCtxtReadIO(context.get(), &DocumentInput::Read, &DocumentInput::Close,
                                   &input, nullptr, nullptr, ParseOptions());
    tree.reset(parsed);
    if (input.Refused()) {
        tree.reset();
        return NotLoaded(file, S_FALSE,
                         "it cannot be read to its end within the size a document may have");
    }
    ParseVerdict verdict = JudgeParse(*context);
    if (verdict.result == S_OK && !tree)
        verdict = {S_FALSE, ParserComplaint(*context)};
    if (verdict.result == S_OK && !EntityContentWithinBounds(tree.get()))
        verdict = {S_FALSE, "its entity references show more than a document may"};
    if (verdict.result != S_OK) {
        tree.reset();
        return NotLoaded(file, verdict.result, verdict.why);
    }
    return S_OK;
}

} // namespace pendrake::dom::detail
