#pragma once

// The shape both command documents share. Each describes its file as one table of elements,
// each with its attributes (a flag or a text, bound to the document's getter and setter);
// writing the file and reading it both follow that table, and loading and saving a file are
// the same steps for both.

#include "xml/XMLRules.h"
#include "xml/XMLStream.h"
#include "xml/XMLText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Tarn {

// One attribute of an element: a flag ("1" or "0") or a text, written from the document's
// getter and read into its setter. A flag's setter takes a bool, or an int (1 or 0).
template <class Document> struct AttributeRule {
    const char* name = nullptr;
    bool (Document::*getFlag)() const = nullptr;
    void (Document::*setFlag)(const bool&) = nullptr;
    void (Document::*setFlagNumber)(const int&) = nullptr;
    CString (Document::*getText)() const = nullptr;
    void (Document::*setText)(const CString&) = nullptr;
};

template <class Document>
constexpr AttributeRule<Document> Flag(const char* name, bool (Document::*get)() const,
                                       void (Document::*set)(const bool&)) {
    return {name, get, set, nullptr, nullptr, nullptr};
}
template <class Document>
constexpr AttributeRule<Document> Flag(const char* name, bool (Document::*get)() const,
                                       void (Document::*set)(const int&)) {
    return {name, get, nullptr, set, nullptr, nullptr};
}
template <class Document>
constexpr AttributeRule<Document> Text(const char* name, CString (Document::*get)() const,
                                       void (Document::*set)(const CString&)) {
    return {name, nullptr, nullptr, nullptr, get, set};
}

// One element of the file and its attributes, in the order they are written and read.
inline constexpr std::size_t kMostAttributes = 6;
template <class Document> struct ElementRule {
    const char* element;
    std::array<AttributeRule<Document>, kMostAttributes> attributes; // up to the first unnamed
};

// Adds the root element with its "ver" of 1 and, inside it, one element per row.
template <class Document>
bool BuildByRules(CXMLBuilderBaseT& builder, const Document& document, const char* root,
                  std::span<const ElementRule<Document>> rules) {
    builder.AddElement(root);
    builder.AddAttribute("ver", 1L);
    for (const ElementRule<Document>& rule : rules) {
        builder.AddElement(rule.element);
        for (const AttributeRule<Document>& attribute : rule.attributes) {
            if (attribute.name == nullptr)
                break;
            if (attribute.getFlag != nullptr)
                AddFlagAttribute(builder, attribute.name, (document.*attribute.getFlag)());
            else
                builder.AddAttribute(attribute.name, (document.*attribute.getText)());
        }
        builder.EndElement();
    }
    builder.EndElement();
    return true;
}

// The document walk: every element a row names, wherever it stands, calls each setter of its
// row in order (an absent flag is false, an absent text empty). Always true.
template <class Document>
bool WalkWithRules(CXMLParserT& parser, Document& document,
                   std::span<const ElementRule<Document>> rules) {
    CString text; // every value is read through this one string
    return WalkWithRows(parser, rules, [&](const ElementRule<Document>& rule) {
        for (const AttributeRule<Document>& attribute : rule.attributes) {
            if (attribute.name == nullptr)
                break;
            if (attribute.setFlag != nullptr)
                (document.*attribute.setFlag)(ReadFlagAttribute(parser, attribute.name, text));
            else if (attribute.setFlagNumber != nullptr)
                (document.*
                 attribute.setFlagNumber)(ReadFlagAttribute(parser, attribute.name, text) ? 1 : 0);
            else
                (document.*attribute.setText)(ReadTextAttribute(parser, attribute.name, text));
        }
    });
}

// ParseXML's steps: from the first child of the current node, the document's walk; the parser
// goes back up after it.
template <class Walk> bool ParseFromFirstChild(CXMLParserT& parser, Walk&& walk) {
    if (!parser.MoveToFirstChild())
        return false;
    const bool result = walk();
    parser.MoveToParent();
    return result;
}

// Load, which keeps no tree: the file read as a stream, and for each row the attributes of the
// last element it matched (in the host's text only at the end). Once the file has loaded,
// each row's setters run once, with those values, in the order of those elements. The
// setters only store what they are given, so the fields end exactly as ParseXML's walk of
// the loaded tree leaves them, where every matching element calls them in turn.
template <class Document>
bool LoadDocument(Document& document, const char* path,
                  std::span<const ElementRule<Document>> rules) {
    struct LastMatch {
        std::uint64_t order = 0; // 0: no element matched
        std::array<bool, kMostAttributes> present{};
        std::array<std::string, kMostAttributes> values; // the document's text
    };
    std::vector<LastMatch> last(rules.size());
    std::vector<std::size_t> lengths(rules.size());
    for (std::size_t i = 0; i < rules.size(); ++i)
        lengths[i] = std::char_traits<char>::length(rules[i].element);
    // The attributes' names in the document's text, once.
    std::vector<std::array<DOMString, kMostAttributes>> names(rules.size());
    for (std::size_t i = 0; i < rules.size(); ++i)
        for (std::size_t a = 0; a < kMostAttributes && rules[i].attributes[a].name; ++a)
            names[i][a] = ToDocumentText(rules[i].attributes[a].name);
    std::uint64_t order = 0;
    const bool loaded =
        StreamFile(path, [&](std::string_view name, const pendrake::dom::StreamedNode& node) {
            for (std::size_t i = 0; i < rules.size(); ++i) {
                if (lengths[i] != name.size() ||
                    !SameNameNoCase(name.data(), rules[i].element, name.size()))
                    continue;
                LastMatch& match = last[i];
                match.order = ++order;
                for (std::size_t a = 0; a < kMostAttributes && rules[i].attributes[a].name; ++a) {
                    std::string_view text;
                    match.present[a] = node.Attribute(names[i][a], text) == S_OK;
                    match.values[a].assign(text);
                }
            }
        });
    if (!loaded)
        return false;
    std::vector<std::size_t> matched;
    for (std::size_t i = 0; i < rules.size(); ++i)
        if (last[i].order != 0)
            matched.push_back(i);
    std::sort(matched.begin(), matched.end(),
              [&](std::size_t a, std::size_t b) { return last[a].order < last[b].order; });
    CString text;
    for (const std::size_t i : matched) {
        const LastMatch& match = last[i];
        for (std::size_t a = 0; a < kMostAttributes && rules[i].attributes[a].name; ++a) {
            const AttributeRule<Document>& attribute = rules[i].attributes[a];
            // As ReadFlagAttribute and ReadTextAttribute read them: absent is false, empty.
            if (match.present[a])
                AssignFromDocumentText(text, match.values[a]);
            else
                text.Empty();
            const bool flag = match.present[a] && FlagTextIsTrue(text);
            if (attribute.setFlag != nullptr)
                (document.*attribute.setFlag)(flag);
            else if (attribute.setFlagNumber != nullptr)
                (document.*attribute.setFlagNumber)(flag ? 1 : 0);
            else
                (document.*attribute.setText)(text);
        }
    }
    return true;
}

// Save: a new builder, the document's BuildXML, then the file.
template <class Document> bool SaveDocument(Document& document, const char* path) {
    CXMLBuilderT<256> builder;
    if (!builder.CreateDocument() || !document.BuildXML(builder))
        return false;
    return builder.SaveFile(path);
}

} // namespace Tarn
