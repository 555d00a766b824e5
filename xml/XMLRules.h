#pragma once

// The rules both command documents share: flags and texts to and from attributes, and the
// walk that visits every node below a starting node in document order (CommandDocument.h
// builds the documents' own shape on them).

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

// The same two, reading into `text`, which keeps its room from one value to the next: a walk
// that reads every value through one string allocates only for a longer value than before.
PENDRAKE_API bool ReadFlagAttribute(CXMLParserT& parser, const char* name, CString& text);
PENDRAKE_API const CString& ReadTextAttribute(CXMLParserT& parser, const char* name, CString& text);

// Visits the current node and everything after it in document order: the node, then its
// children, then its next sibling, climbing back up where a chain of siblings ends, until the
// chain the walk started in ends. Uses the parser's own moves and an explicit depth count in
// place of recursion, so that no file can exhaust the stack. The parser ends on the last
// node of the starting chain. `visit` is given each node's name in the host's text, valid
// until the walk moves on. Always true.
template <class Visit> bool WalkFromCurrentNode(CXMLParserT& parser, Visit&& visit) {
    long depth = 0;
    CString converted; // room for a name that needs converting to the host's text
    for (;;) {
        visit(parser.NodeNameView(converted));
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

// Whether two names of `length` bytes are the same, ignoring the case of ASCII letters (as
// CString::CompareNoCase does). Element names are short: a loop beats a call of memcmp.
inline bool SameNameNoCase(const char* a, const char* b, std::size_t length) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 0; i < length; ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

// The walk with a table of rows that name an element: for every node, each row whose element
// name equals the node's name, ignoring case, is applied, in the table's order.
template <class Row, class Apply>
bool WalkWithRows(CXMLParserT& parser, std::span<const Row> rows, Apply&& apply) {
    // The rows' name lengths, once: a name of another length cannot match, so most rows are
    // decided without comparing.
    constexpr std::size_t kInline = 16;
    std::array<std::size_t, kInline> inlineLengths{};
    std::vector<std::size_t> moreLengths;
    std::span<std::size_t> lengths(inlineLengths.data(), std::min(kInline, rows.size()));
    if (rows.size() > kInline) {
        moreLengths.resize(rows.size());
        lengths = moreLengths;
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        lengths[i] = std::char_traits<char>::length(rows[i].element);
    return WalkFromCurrentNode(parser, [&](std::string_view name) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            if (lengths[i] == name.size() && SameNameNoCase(name.data(), row.element, name.size()))
                apply(row);
        }
    });
}

} // namespace Tarn
