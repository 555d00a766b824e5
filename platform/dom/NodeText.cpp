// Names and attribute values of libxml2's nodes as the component shows them.

#include "platform/dom/NodeText.h"

#include <libxml/xmlstring.h>

namespace pendrake::dom::detail {

std::string_view View(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

DOMString TakeLibraryString(xmlChar* text) {
    DOMString result(View(text));
    xmlFree(text);
    return result;
}

DOMString QualifiedName(const xmlNode& node) {
    DOMString name;
    if (node.ns && node.ns->prefix) {
        name = View(node.ns->prefix);
        name += ':';
    }
    name += View(node.name);
    return name;
}

// Compared in place, without measuring it first
// (names are short, and most differ in their first letters).
bool IsCText(const xmlChar* text, std::string_view name) {
    const auto* c = reinterpret_cast<const char*>(text);
    if (c == nullptr)
        return name.empty();
    for (const char wanted : name) {
        // The end test comes first: without it, a zero byte inside `name` would match the
        // terminator and the loop would read on past the text.
        if (*c == '\0' || *c != wanted)
            return false;
        ++c;
    }
    // All of `name` matched, so the text must end here too: "abc" is not "ab".
    return *c == '\0';
}

bool HasQualifiedName(const xmlNode& node, std::string_view name) {
    if (!node.ns || !node.ns->prefix)
        return IsCText(node.name, name);
    const std::string_view prefix = View(node.ns->prefix);
    // The size test keeps the index in range. With prefix "a", the name "a:b" has its ':' at index
    // 1 and leaves "b" to compare with the local name.
    return name.size() > prefix.size() && name.starts_with(prefix) && name[prefix.size()] == ':' &&
           IsCText(node.name, name.substr(prefix.size() + 1));
}

xmlAttr* FindAttribute(xmlNode* element, std::string_view name) {
    for (xmlAttr* attr = element->properties; attr; attr = attr->next) {
        // libxml2 lays out attributes and nodes alike up to `ns`, so name and prefix can be read
        // through the cast.
        if (HasQualifiedName(*reinterpret_cast<xmlNode*>(attr), name))
            return attr;
    }
    return nullptr;
}

std::string_view AttributeText(const xmlNode* attribute, DOMString& storage) {
    const xmlNode* only = attribute->children;
    if (only == nullptr)
        return "";
    if (only->next == nullptr && only->type == XML_TEXT_NODE)
        return only->content ? View(only->content) : "";
    // The last argument, 1, has entity references replaced by their content. The view returned
    // points into `storage`, so it holds only until the caller changes that.
    storage = TakeLibraryString(xmlNodeListGetString(attribute->doc, only, 1));
    return storage;
}

} // namespace pendrake::dom::detail
