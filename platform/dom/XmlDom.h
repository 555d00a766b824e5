#pragma once

// The XML document component: the DOMDocument class and the node interfaces the command
// documents use, on libxml2. Text inside the component is Unicode, held as UTF-8.
//
// Results: S_OK with the item; S_FALSE with nothing when the item does not exist (a navigation
// that finds no node, an absent attribute, a load of a missing or not well-formed file, which
// leaves an empty document); negative codes for failures.
//
// Reading is safe on any file: nothing is fetched from the network, no external DTD or entity
// is read, entity expansion is bounded, nothing is validated, and depth and size are bounded.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/dom/ComBase.h"

#include <cstddef>
#include <string>
#include <string_view>

// The component's text: Unicode as UTF-8.
using DOMString = std::string;

using VARTYPE = unsigned short;
using VARIANT_BOOL = short;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;
enum : VARTYPE { VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_BSTR = 8, VT_BOOL = 11 };

// An automation variant reduced to the kinds the component takes and gives.
struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    SHORT iVal = 0;
    LONG lVal = 0;
    VARIANT_BOOL boolVal = VARIANT_FALSE;
    DOMString bstrVal;
};

inline VARIANT MakeTextVariant(DOMString text) {
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = std::move(text);
    return v;
}
inline VARIANT MakeLongVariant(LONG value) {
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}
inline VARIANT MakeShortVariant(SHORT value) {
    VARIANT v;
    v.vt = VT_I2;
    v.iVal = value;
    return v;
}

PLATFORM_API HRESULT VariantClear(VARIANT* v);
// Converts `source` into `dest` (they may be the same). Numbers and flags become decimal text
// (a true flag is "-1"), text becomes a number when it is one; VT_NULL and VT_EMPTY have no
// text form for this component and answer DISP_E_TYPEMISMATCH.
PLATFORM_API HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, unsigned short flags,
                                       VARTYPE type);

enum DOMNodeType {
    NODE_INVALID = 0,
    NODE_ELEMENT = 1,
    NODE_ATTRIBUTE = 2,
    NODE_TEXT = 3,
    NODE_CDATA_SECTION = 4,
    NODE_ENTITY_REFERENCE = 5,
    NODE_ENTITY = 6,
    NODE_PROCESSING_INSTRUCTION = 7,
    NODE_COMMENT = 8,
    NODE_DOCUMENT = 9,
    NODE_DOCUMENT_TYPE = 10,
    NODE_DOCUMENT_FRAGMENT = 11,
    NODE_NOTATION = 12
};

inline constexpr CLSID CLSID_DOMDocument = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID IID_IXMLDOMNode = {
    0x2933BF80, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID IID_IXMLDOMDocument = {
    0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID IID_IXMLDOMNamedNodeMap = {
    0x2933BF83, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID IID_IXMLDOMElement = {
    0x2933BF86, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
inline constexpr IID IID_IXMLDOMProcessingInstruction = {
    0x2933BF89, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

struct IXMLDOMNamedNodeMap;

struct IXMLDOMNode : IUnknown {
    // "#document", "#text", "#comment", "#cdata-section"; the tag, attribute, target or
    // doctype name otherwise.
    virtual HRESULT get_nodeName(DOMString* name) = 0;
    // Text for attributes, text, comments, CDATA and processing instructions; VT_NULL for the
    // other kinds.
    virtual HRESULT get_nodeValue(VARIANT* value) = 0;
    virtual HRESULT get_nodeType(DOMNodeType* type) = 0;
    virtual HRESULT get_parentNode(IXMLDOMNode** parent) = 0;
    virtual HRESULT get_firstChild(IXMLDOMNode** child) = 0;
    virtual HRESULT get_nextSibling(IXMLDOMNode** sibling) = 0;
    // The attribute map of an element; S_FALSE with null for every other kind of node.
    virtual HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) = 0;
    // Appends (or moves) `child` as the last child. `outChild` may be null.
    virtual HRESULT appendChild(IXMLDOMNode* child, IXMLDOMNode** outChild) = 0;
    // The text content of the node and everything below it.
    virtual HRESULT get_text(DOMString* text) = 0;

protected:
    ~IXMLDOMNode() = default;
};

struct IXMLDOMElement : IXMLDOMNode {
    virtual HRESULT get_tagName(DOMString* name) = 0;
    // S_FALSE with VT_NULL when the attribute is absent.
    virtual HRESULT getAttribute(std::string_view name, VARIANT* value) = 0;
    // Adds the attribute after the existing ones, or replaces the value of the one of that
    // name in its place. Text and integer variants are taken (integers as decimal text).
    virtual HRESULT setAttribute(std::string_view name, const VARIANT& value) = 0;

protected:
    ~IXMLDOMElement() = default;
};

struct IXMLDOMProcessingInstruction : IXMLDOMNode {
    virtual HRESULT get_target(DOMString* target) = 0;
    virtual HRESULT get_data(DOMString* data) = 0;

protected:
    ~IXMLDOMProcessingInstruction() = default;
};

struct IXMLDOMNamedNodeMap : IUnknown {
    // The attribute of exactly this (case-sensitive) name: S_OK with it, S_FALSE when absent.
    virtual HRESULT getNamedItem(std::string_view name, IXMLDOMNode** item) = 0;
    virtual HRESULT get_length(LONG* length) = 0;
    virtual HRESULT get_item(LONG index, IXMLDOMNode** item) = 0;

protected:
    ~IXMLDOMNamedNodeMap() = default;
};

struct IXMLDOMDocument : IXMLDOMNode {
    virtual HRESULT get_documentElement(IXMLDOMElement** root) = 0;
    virtual HRESULT put_async(VARIANT_BOOL isAsync) = 0;
    // External DTDs and entities are never read, whatever is set here; the setting is kept.
    virtual HRESULT put_resolveExternals(VARIANT_BOOL resolve) = 0;
    virtual HRESULT createElement(std::string_view tagName, IXMLDOMElement** element) = 0;
    virtual HRESULT createProcessingInstruction(std::string_view target, std::string_view data,
                                                IXMLDOMProcessingInstruction** instruction) = 0;
    // A detached node. Types taken: element (1) and processing instruction (7), as a VT_I2 or
    // VT_I4 variant. The namespace must be empty.
    virtual HRESULT createNode(const VARIANT& type, std::string_view name,
                               std::string_view namespaceURI, IXMLDOMNode** node) = 0;
    // Replaces the tree with the file's (a Windows path in a text variant). S_FALSE with an
    // empty document for a missing, unreadable, oversized or not well-formed file.
    virtual HRESULT load(const VARIANT& source, VARIANT_BOOL* isSuccessful) = 0;
    // Writes the tree to the file (a Windows path in a text variant), replacing it atomically:
    // on failure any earlier file stays whole.
    virtual HRESULT save(const VARIANT& destination) = 0;

protected:
    ~IXMLDOMDocument() = default;
};

namespace pendrake::dom {

// Files larger than this are not read: a command document is a few hundred bytes, and a
// tree built from a larger file would cost memory out of all proportion.
inline constexpr std::size_t kMaxDocumentFileSize = std::size_t{64} * 1024 * 1024;

// The deepest nesting a file may have: elements 257 levels deep (the root is level 1) load,
// 258 do not. It is libxml2's own bound, kept by never asking for its huge-document mode.
inline constexpr std::size_t kMaxDocumentDepth = 257;

// The line break the component writes after the declaration and after the root element.
inline constexpr std::string_view kLineBreak = "\r\n";

} // namespace pendrake::dom
