#pragma once

// Inside the XML document component: the names and attribute values of libxml2's nodes as the
// component shows them, shared by the node objects and the streamed read.

#include "platform/dom/XmlDom.h"

#include <libxml/tree.h>

#include <string_view>

namespace pendrake::dom::detail {

// libxml2's text as a view; empty for null.
std::string_view View(const xmlChar* text);
// libxml2's allocated text as the component's string, freed.
DOMString TakeLibraryString(xmlChar* text);
// "prefix:name", or the name alone.
DOMString QualifiedName(const xmlNode& node);
// Whether the C text `text` is exactly `name`.
bool IsCText(const xmlChar* text, std::string_view name);
// Whether the node's name, with its namespace prefix, is `name`.
bool HasQualifiedName(const xmlNode& node, std::string_view name);
// The element's attribute of exactly this qualified name, or null.
xmlAttr* FindAttribute(xmlNode* element, std::string_view name);
// An attribute's value, zero-terminated. Most are one text node, whose content is the value
// as it stands; others (entity references inside) are put together by libxml2 into `storage`.
std::string_view AttributeText(const xmlNode* attribute, DOMString& storage);

} // namespace pendrake::dom::detail
