#pragma once

// Inside the XML document component: reading a file into a libxml2 tree, safely.

#include "platform/base/WinTypes.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

struct _xmlDoc;
struct _xmlParserCtxt;

namespace pendrake::dom::detail {

struct XmlDocDeleter {
    void operator()(_xmlDoc* doc) const;
};
using UniqueXmlDoc = std::unique_ptr<_xmlDoc, XmlDocDeleter>;

// A new empty tree; null when memory is short.
UniqueXmlDoc NewEmptyTree();

// Reads and parses a regular file of at most kMaxDocumentFileSize bytes: S_OK with the tree,
// S_FALSE for a file that is missing, not a regular file, unreadable, too large or not
// well-formed (or needs more than the bounded entity expansion and depth), E_OUTOFMEMORY.
// Nothing outside the file is read.
HRESULT ReadDocumentFile(const std::filesystem::path& file, UniqueXmlDoc& tree);

// What every read of a file shares with ReadDocumentFile.
// libxml2 initialised once; the parser options (no network, no entity substitution, no
// external DTD, no validation, no huge-document mode; errors not printed).
void InitialiseLibrary();
int ParseOptions();
// The dom trace's line for a file that does not load; answers `result`.
HRESULT NotLoaded(const std::filesystem::path& file, HRESULT result, const std::string& why);
// Why the parser gave up, for that line.
std::string ParserComplaint(_xmlParserCtxt& context);
// Keeps the parser's errors in its context: nothing is printed on standard error.
void SilenceErrors(_xmlParserCtxt& context);
// What a parse that ran to its end made: S_OK for a namespace-well-formed document, S_FALSE
// (with why) for one that is not or that holds a text beyond libxml2's bound, E_OUTOFMEMORY.
struct ParseVerdict {
    HRESULT result;
    std::string why;
};
ParseVerdict JudgeParse(_xmlParserCtxt& context);

// A regular file of at most kMaxDocumentFileSize bytes, opened without blocking, that the
// parser reads piece by piece (Read and Close as libxml2's input callbacks, this as their
// context); it stops the parser once more came than the bound allows.
class DocumentInput {
public:
    DocumentInput() = default;
    ~DocumentInput();
    DocumentInput(const DocumentInput&) = delete;
    DocumentInput& operator=(const DocumentInput&) = delete;

    // S_OK, or S_FALSE (traced) for a file that is missing, not regular or too large.
    HRESULT Open(const std::filesystem::path& file);
    // True when the file could not be read to its end within the bound.
    bool Refused() const { return m_refused; }

    static int Read(void* context, char* buffer, int length);
    static int Close(void* context);

private:
    int m_fd = -1;
    std::size_t m_total = 0;
    bool m_refused = false;
};

} // namespace pendrake::dom::detail
