#pragma once

// The shape both command documents share. Each describes its file as one table of elements,
// each with its attributes (a flag or a text, bound to the document's getter and setter);
// writing the file and reading it both follow that table, and loading and saving a file are
// the same steps for both.

#include "xml/XMLRules.h"

#include <array>
#include <span>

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

// Load: a new parser, the file, then the document's ParseXML.
template <class Document> bool LoadDocument(Document& document, const char* path) {
    CXMLParserT parser;
    if (!parser.CreateDocument() || !parser.LoadFile(path))
        return false;
    return document.ParseXML(parser);
}

// Save: a new builder, the document's BuildXML, then the file.
template <class Document> bool SaveDocument(Document& document, const char* path) {
    CXMLBuilderT<256> builder;
    if (!builder.CreateDocument() || !document.BuildXML(builder))
        return false;
    return builder.SaveFile(path);
}

} // namespace Tarn
