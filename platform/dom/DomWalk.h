#pragma once

// Reading a loaded tree without an object for every step and every attribute, for a walker
// that holds the one node it stands on (the XML layer's parser). Each call gives exactly what
// the node interfaces would give, or says that it does not serve the case; the walker then
// asks the interfaces themselves. Nodes of another component are never served.

#include "platform/base/Export.h"
#include "platform/dom/XmlDom.h"

#include <optional>
#include <string_view>

namespace pendrake::dom {

enum class WalkStep { FirstChild, NextSibling, Parent };

enum class StepTaken {
    Moved,    // `node` now shows the node reached (the interfaces would answer S_OK with it)
    NoNode,   // there is none (they would answer S_FALSE); nothing changed
    NotServed // ask the interfaces
};

// Takes `step` by making `node` itself show the node that get_firstChild, get_nextSibling or
// get_parentNode would give. Served only while the caller's references are all that hold
// `node`: the one to it and, for an element, the one to the attribute map that its
// get_attributes gave, passed as `attributes` (null for other nodes); and only when the node
// reached is shown by the same kind of object (an element from an element; a text, CDATA,
// comment or entity reference from one of those).
PLATFORM_API StepTaken StepInPlace(IXMLDOMNode* node, IXMLDOMNamedNodeMap* attributes,
                                   WalkStep step);

// The name get_nodeName gives, as the component's own zero-terminated text (valid while the
// node shows it): served for elements and attributes without a namespace prefix and for text,
// CDATA, comments and entity references.
PLATFORM_API std::optional<std::string_view> NameInPlace(IXMLDOMNode* node);

// What getNamedItem(name) on `attributes` and get_nodeValue on the attribute found would give:
// S_OK with the value's text, S_FALSE when there is no such attribute, E_OUTOFMEMORY. The text
// is zero-terminated: the component's own while the tree is unchanged, or kept in `storage`
// when it is put together from entity references. False, with nothing looked up, when
// `attributes` is not an element's attribute map of this component.
PLATFORM_API bool AttributeInPlace(IXMLDOMNamedNodeMap* attributes, std::string_view name,
                                   HRESULT& result, std::string_view& text, DOMString& storage);

} // namespace pendrake::dom
