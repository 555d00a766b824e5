// The written form of a document's tree, byte for byte.

#include "platform/dom/DomWriter.h"

#include "platform/dom/ComObject.h"
#include "platform/dom/XmlDom.h"

#include <libxml/tree.h>
#include <libxml/xmlstring.h>

#include <cstring>
#include <new>
#include <vector>

namespace pendrake::dom::detail {
namespace {

// Turns a libxml2 tree into UTF-8 text in one growing string. WriteDocument takes the
// document-level nodes in turn and gives each to AppendSubtree, which walks it without recursion,
// calling AppendNodeStart on the way down and AppendEndTag on the way back up. Character data
// passes through AppendText, whose false return stops the walk and reaches the caller as
// E_INVALIDARG. Node kinds that IsWritten rejects are stepped over, along with anything below
// them.
std::string_view View(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// XML 1.0's Char production.
bool IsXmlChar(int c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Raw is for CDATA sections, comments and processing instructions, where a reader does not expand
// references: an escaped "&amp;" would come back as those five characters, so the text is only
// checked.
enum class Context { Attribute, Text, Raw };

// Appends UTF-8 text, escaped for where it stands. In attribute values tab, CR and LF become
// character references, because a reader turns literal ones into spaces; in text a CR does,
// because a reader turns it into LF. False for invalid UTF-8 or a character XML cannot carry.
bool AppendText(std::string& out, std::string_view text, Context context) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Goes in as the number of bytes that may be read and comes back as the number the
        // character took. Near the end of the text it is less than 4, so a cut-off sequence is
        // refused instead of being read past the view. For a two-byte character with ten bytes
        // left, 4 goes in, 2 comes back, and `i` moves on by 2.
        int length = static_cast<int>(std::min<std::size_t>(text.size() - i, 4));
        const int c =
            xmlGetUTF8Char(reinterpret_cast<const unsigned char*>(text.data() + i), &length);
        if (c < 0 || length <= 0 || !IsXmlChar(c))
            return false;
        const char* replacement = nullptr;
        if (context != Context::Raw) {
            switch (c) {
            case '&':
                replacement = "&amp;";
                break;
            case '<':
                replacement = "&lt;";
                break;
            // Escaped in text too, since "]]>" may not appear literally in element content.
            case '>':
                replacement = "&gt;";
                break;
            case '\r':
                replacement = "&#13;";
                break;
            // Values are written between double quotes, so only this quote could end one early; in
            // text it stays as it is.
            case '"':
                replacement = context == Context::Attribute ? "&quot;" : nullptr;
                break;
            case '\t':
                replacement = context == Context::Attribute ? "&#9;" : nullptr;
                break;
            case '\n':
                replacement = context == Context::Attribute ? "&#10;" : nullptr;
                break;
            default:
                break;
            }
        }
        if (replacement)
            out += replacement;
        else
            out.append(text.data() + i, static_cast<std::size_t>(length));
        i += static_cast<std::size_t>(length);
    }
    return true;
}

void AppendQualifiedName(std::string& out, const xmlNode& node) {
    if (node.ns && node.ns->prefix) {
        out += View(node.ns->prefix);
        out += ':';
    }
    out += View(node.name);
}

bool AppendAttributes(std::string& out, const xmlNode& element) {
    // libxml2 keeps namespace declarations apart from ordinary attributes, so both lists have to
    // be written. A declaration without a prefix becomes the default one, and a null href gives
    // xmlns="".
    for (const xmlNs* ns = element.nsDef; ns; ns = ns->next) {
        out += " xmlns";
        if (ns->prefix) {
            out += ':';
            out += View(ns->prefix);
        }
        out += "=\"";
        if (!AppendText(out, View(ns->href), Context::Attribute))
            return false;
        out += '"';
    }
    for (const xmlAttr* attr = element.properties; attr; attr = attr->next) {
        out += ' ';
        // The cast relies on xmlAttr laying out its fields like xmlNode up to `ns`;
        // AppendQualifiedName reads only `name` and `ns`, so it must not start using later fields
        // such as `content`.
        AppendQualifiedName(out, *reinterpret_cast<const xmlNode*>(attr));
        out += "=\"";
        // A value is a list of text and reference nodes. References go back by name, not expanded:
        // the parts "a", a reference to x, and "b" give a&x;b. No parts at all gives an empty
        // value.
        for (const xmlNode* part = attr->children; part; part = part->next) {
            if (part->type == XML_ENTITY_REF_NODE) {
                out += '&';
                out += View(part->name);
                out += ';';
            } else if (!AppendText(out, View(part->content), Context::Attribute)) {
                return false;
            }
        }
        out += '"';
    }
    return true;
}

// Keep this list in step with the cases of AppendNodeStart: a kind accepted only here would write
// nothing, yet still get a line break at document level.
bool IsWritten(const xmlNode& node) {
    switch (node.type) {
    case XML_ELEMENT_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE:
    case XML_PI_NODE:
    case XML_COMMENT_NODE:
    case XML_DTD_NODE:
        return true;
    default:
        return false;
    }
}

// Writes a node that is not an element, or an element's start tag; `open` tells whether an
// element has children to write before its end tag.
bool AppendNodeStart(std::string& out, const xmlNode& node, bool& open) {
    open = false;
    switch (node.type) {
    case XML_ELEMENT_NODE:
        out += '<';
        AppendQualifiedName(out, node);
        if (!AppendAttributes(out, node))
            return false;
        // Stays false for entity references, so the walk never goes down into the shared entity
        // declaration that hangs below them.
        open = node.children != nullptr;
        out += open ? ">" : "/>";
        return true;
    case XML_TEXT_NODE:
        return AppendText(out, View(node.content), Context::Text);
    case XML_CDATA_SECTION_NODE:
        out += "<![CDATA[";
        if (!AppendText(out, View(node.content), Context::Raw))
            return false;
        out += "]]>";
        return true;
    case XML_ENTITY_REF_NODE:
        out += '&';
        out += View(node.name);
        out += ';';
        return true;
    case XML_PI_NODE:
        out += "<?";
        out += View(node.name);
        if (node.content && *node.content) {
            out += ' ';
            if (!AppendText(out, View(node.content), Context::Raw))
                return false;
        }
        out += "?>";
        return true;
    case XML_COMMENT_NODE:
        out += "<!--";
        if (!AppendText(out, View(node.content), Context::Raw))
            return false;
        out += "-->";
        return true;
    case XML_DTD_NODE: {
        xmlBuffer* buffer = xmlBufferCreate();
        if (!buffer)
            throw std::bad_alloc();
        xmlNodeDump(buffer, node.doc, const_cast<xmlNode*>(&node), 0, 0);
        out += View(xmlBufferContent(buffer));
        xmlBufferFree(buffer);
        return true;
    }
    default:
        return true;
    }
}

void AppendEndTag(std::string& out, const xmlNode& element) {
    out += "</";
    AppendQualifiedName(out, element);
    out += '>';
}

const xmlNode* NextWritten(const xmlNode* node) {
    while (node && !IsWritten(*node))
        node = node->next;
    return node;
}

// One document-level node and everything below it, in document order, with an explicit
// stack of the open elements.
bool AppendSubtree(std::string& out, const xmlNode& top) {
    // Holds the elements whose start tag is written and whose end tag is still due, outermost
    // first.
    std::vector<const xmlNode*> open;
    const xmlNode* node = &top;
    for (;;) {
        bool hasChildren = false;
        if (!AppendNodeStart(out, *node, hasChildren))
            return false;
        if (hasChildren) {
            const xmlNode* child = NextWritten(node->children);
            if (child) {
                open.push_back(node);
                node = child;
                continue;
            }
            // Its children are all of kinds that are not written, but the start tag was already
            // closed with ">", so the end tag has to follow at once.
            AppendEndTag(out, *node);
        }
        for (;;) {
            // Tested before looking at the next sibling: with nothing open, `node` is `top`, whose
            // siblings belong to WriteDocument. For <a><b/>t</a>, b leads to t, t has no sibling,
            // a is popped and closed, and the walk ends here.
            if (open.empty())
                return true;
            if (const xmlNode* next = NextWritten(node->next)) {
                node = next;
                break;
            }
            node = open.back();
            open.pop_back();
            AppendEndTag(out, *node);
        }
    }
}

} // namespace

HRESULT WriteDocument(const _xmlDoc& tree, std::string& bytes) {
    return GuardAllocation([&] {
        std::string out;
        for (const xmlNode* top = NextWritten(tree.children); top; top = NextWritten(top->next)) {
            if (!AppendSubtree(out, *top))
                return E_INVALIDARG;
            out += kLineBreak;
        }
        // `bytes` is replaced only once the whole tree is written, so a refused character leaves
        // the caller's string as it was. A tree without nodes gives an empty string and S_OK.
        bytes = std::move(out);
        return S_OK;
    });
}

} // namespace pendrake::dom::detail
