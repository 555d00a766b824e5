#pragma once

// The rules both command documents share: flags and texts to and from attributes, and the
// walk that visits every node below a starting node in document order.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "xml/XMLBuilder.h"
#include "xml/XMLParser.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

namespace Tarn {

// The C library's atoi reading of a flag text: leading white space, one sign, decimal digits
// up to the first other character. True exactly when that number is 1.
PENDRAKE_API bool FlagTextIsTrue(const char* text);

// A flag attribute of the current node: false when it is absent.
PENDRAKE_API bool ReadFlagAttribute(CXMLParserT& parser, const char* name);
// A flag as the documents write it: the attribute text "1" or "0".
PENDRAKE_API bool AddFlagAttribute(CXMLBuilderBaseT& builder, const char* name, bool value);
// A text attribute of the current node: empty when it is absent.
PENDRAKE_API CString ReadTextAttribute(CXMLParserT& parser, const char* name);

// One row of a document's handler table: an element name (matched ignoring case) and what
// to do with such an element, given as the current node of the parser.
template <class Document> struct ElementHandler {
    const char* element;
    void (Document::*handle)(CXMLParserT& parser);
};

// Visits the current node and everything after it in document order: the node, then its
// children, then its next sibling, climbing back up where a chain of siblings ends, until the
// chain the walk started in ends. Uses the parser's own moves and an explicit depth count in
// place of recursion, so that no file can exhaust the stack. The parser ends on the last
// node of the starting chain. Always true.
template <class Visit> bool WalkFromCurrentNode(CXMLParserT& parser, Visit&& visit) {
    long depth = 0;
    for (;;) {
        CString name;
        parser.GetNodeName(name);
        visit(name);
        if (parser.MoveToFirstChild()) {
            ++depth;
            continue;
        }
        for (;;) {
            if (parser.MoveToNextSibling())
                break;
            if (depth == 0)
                return true;
            parser.MoveToParent();
            --depth;
        }
    }
}

// Element names are short: a loop beats a call of memcmp.
inline bool SameBytes(const char* a, const char* b, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// The walk with a handler table: for every node, each row whose element name equals the
// node's name, ignoring case, runs in the table's order.
template <class Document>
bool WalkWithHandlers(CXMLParserT& parser, Document& document,
                      std::span<const ElementHandler<Document>> handlers) {
    // The rows' name lengths, once: a name of another length cannot match, ignoring case or
    // not, and the same bytes always do, so most rows are decided without comparing.
    constexpr std::size_t kInline = 16;
    std::array<std::size_t, kInline> inlineLengths{};
    std::vector<std::size_t> moreLengths;
    std::span<std::size_t> lengths(inlineLengths.data(), std::min(kInline, handlers.size()));
    if (handlers.size() > kInline) {
        moreLengths.resize(handlers.size());
        lengths = moreLengths;
    }
    for (std::size_t i = 0; i < handlers.size(); ++i)
        lengths[i] = std::char_traits<char>::length(handlers[i].element);
    return WalkFromCurrentNode(parser, [&](const CString& name) {
        const std::size_t length = static_cast<std::size_t>(name.GetLength());
        for (std::size_t i = 0; i < handlers.size(); ++i) {
            const auto& row = handlers[i];
            if (lengths[i] == length && (SameBytes(name.GetString(), row.element, length) ||
                                         name.CompareNoCase(row.element) == 0))
                (document.*row.handle)(parser);
        }
    });
}

} // namespace Tarn
