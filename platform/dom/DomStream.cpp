// Reading a file as a stream: libxml2's SAX2 parser with the component's options and bounds,
// its events turned into the visits a walk of the loaded tree would make.
//
// The parser makes the same calls whoever handles them, so the tree a load builds follows
// these events one for one. Two things the tree builder does are kept: the document type's
// declarations (entities and attribute defaults, which the parser itself consults), and the
// content of each internal entity, which libxml2 parses once into a list of nodes shared by
// every reference to it. That parse runs in a parser context of its own; its events go to
// libxml2's own tree builder, so an entity's content is exactly the one a load shows.

#include "platform/dom/DomStream.h"

#include "platform/base/CodePage.h"
#include "platform/dom/DomReader.h"
#include "platform/dom/EntityContent.h"
#include "platform/dom/NodeText.h"
#include "platform/fs/WinPath.h"

#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace pendrake::dom::detail {
namespace {

struct Stream {
    xmlParserCtxt* main = nullptr;
    const StreamVisit* visit = nullptr;
    xmlSAXHandler builder{}; // libxml2's tree builder, for entity content
    EntityContentBudget budget;
    bool overBudget = false;
    std::exception_ptr thrown;
    std::string prefixed;                // room for an element's prefixed name
    std::vector<DOMString> values;       // attribute values put together from references
    std::vector<int> valueOf;            // per attribute: its index in `values`, or -1
    std::vector<const xmlNode*> entered; // entities whose content is being shown
    std::size_t textRun = 0;             // bytes of the text being read, as one text node
    bool hugeText = false;
};

// libxml2's tree takes a text of at most 10,000,000 bytes; the stream refuses what the tree
// refuses, so a load answers alike both ways.
constexpr std::size_t kMaxTextLength = 10'000'000;

// Text of the document itself, counted as the one text node it would make.
void CountText(void* context, Stream& stream, int length) {
    stream.textRun += static_cast<std::size_t>(length);
    if (stream.textRun > kMaxTextLength && !stream.hugeText) {
        stream.hugeText = true;
        xmlStopParser(static_cast<xmlParserCtxt*>(context));
    }
}

Stream& StreamOf(void* context) {
    return *static_cast<Stream*>(static_cast<xmlParserCtxt*>(context)->_private);
}

// Runs `work` unless an earlier visit threw; what it throws ends the read.
template <class Work> void Guarded(Stream& stream, Work&& work) {
    if (stream.thrown || stream.overBudget)
        return;
    try {
        work();
    } catch (...) {
        stream.thrown = std::current_exception();
        xmlStopParser(stream.main);
    }
}

void CountReference(Stream& stream, const xmlNode* entity) {
    if (!stream.budget.Add(entity)) {
        stream.overBudget = true;
        xmlStopParser(stream.main);
    }
}

// An attribute's value (five pointers: name, prefix, namespace, value, end of value) as the
// parser hands it over.
std::string_view Raw(const xmlChar** attribute) {
    return {reinterpret_cast<const char*>(attribute[3]),
            static_cast<std::size_t>(attribute[4] - attribute[3])};
}

// The value the tree builder puts together from one holding a '&' (references and escapes);
// the entities it refers to are counted in `stream` when given.
DOMString Assembled(xmlDoc* doc, const xmlChar** attribute, Stream* stream) {
    xmlNode* parts =
        xmlStringLenGetNodeList(doc, attribute[3], static_cast<int>(attribute[4] - attribute[3]));
    if (stream != nullptr)
        for (const xmlNode* part = parts; part != nullptr; part = part->next)
            if (const xmlNode* entity = EntityContentOf(part))
                CountReference(*stream, entity);
    DOMString text = TakeLibraryString(xmlNodeListGetString(doc, parts, 1));
    xmlFreeNodeList(parts);
    return text;
}

// A node known only by its name: a processing instruction, the document type, a reference.
class NamedNode final : public StreamedNode {
public:
    explicit NamedNode(std::string_view name) : m_name(name) {}
    std::string_view Name() const override { return m_name; }
    HRESULT Attribute(std::string_view, std::string_view& text) const override {
        text = {};
        return S_FALSE;
    }

private:
    std::string_view m_name;
};

// An element of the file as the parser reports it: its attributes as five pointers each
// (name, prefix, namespace, value, end of value).
class ParsedElement final : public StreamedNode {
public:
    ParsedElement(const Stream& stream, std::string_view name, const xmlChar** attributes,
                  int count)
        : m_stream(stream), m_name(name), m_attributes(attributes), m_count(count) {}
    std::string_view Name() const override { return m_name; }
    HRESULT Attribute(std::string_view name, std::string_view& text) const override {
        text = {};
        for (int i = 0; i < m_count; ++i) {
            const xmlChar** attribute = m_attributes + 5 * i;
            if (!HasName(attribute[0], attribute[1], name))
                continue;
            const auto index = static_cast<std::size_t>(i);
            if (index < m_stream.valueOf.size() && m_stream.valueOf[index] >= 0)
                text = m_stream.values[static_cast<std::size_t>(m_stream.valueOf[index])];
            else
                text = Raw(attribute);
            // Without entities (nothing counted up front) a reference or an escape is put
            // together only when the value is asked for.
            if (m_stream.valueOf.empty() && text.find('&') != std::string_view::npos)
                text = m_assembled = Assembled(m_stream.main->myDoc, attribute, nullptr);
            return S_OK;
        }
        return S_FALSE;
    }

private:
    static bool HasName(const xmlChar* local, const xmlChar* prefix, std::string_view name) {
        if (prefix == nullptr)
            return IsCText(local, name);
        const std::string_view p = View(prefix);
        return name.size() > p.size() && name.starts_with(p) && name[p.size()] == ':' &&
               IsCText(local, name.substr(p.size() + 1));
    }

    const Stream& m_stream;
    std::string_view m_name;
    const xmlChar** m_attributes;
    int m_count;
    mutable DOMString m_assembled;
};

// An element of an entity's content, a node of libxml2's tree.
class TreeElement final : public StreamedNode {
public:
    explicit TreeElement(xmlNode* node) : m_node(node), m_name(QualifiedName(*node)) {}
    std::string_view Name() const override { return m_name; }
    HRESULT Attribute(std::string_view name, std::string_view& text) const override {
        text = {};
        const xmlAttr* found = FindAttribute(m_node, name);
        if (found == nullptr)
            return S_FALSE;
        text = AttributeText(reinterpret_cast<const xmlNode*>(found), m_storage);
        return S_OK;
    }

private:
    xmlNode* m_node;
    DOMString m_name;
    mutable DOMString m_storage;
};

// The nodes an entity's content shows, in document order, as a walk of the loaded tree meets
// them below a reference to it. Content already shown around this reference is not shown
// again inside itself.
void ShowEntityContent(Stream& stream, const xmlNode* entity) {
    if (std::find(stream.entered.begin(), stream.entered.end(), entity) != stream.entered.end())
        return;
    stream.entered.push_back(entity);
    const xmlNode* top = entity;
    for (xmlNode* node = entity->children; node != nullptr;) {
        bool descend = false;
        switch (node->type) {
        case XML_ELEMENT_NODE:
            (*stream.visit)(TreeElement(node));
            descend = node->children != nullptr;
            break;
        case XML_PI_NODE:
            (*stream.visit)(NamedNode(View(node->name)));
            break;
        case XML_ENTITY_REF_NODE:
            (*stream.visit)(NamedNode(View(node->name)));
            if (const xmlNode* inner = EntityContentOf(node))
                ShowEntityContent(stream, inner);
            break;
        default: // text, CDATA and comments are named by their kind
            break;
        }
        if (descend) {
            node = node->children;
            continue;
        }
        while (node != nullptr && node->next == nullptr)
            node = node->parent == top ? nullptr : node->parent;
        if (node != nullptr)
            node = node->next;
    }
    stream.entered.pop_back();
}

// Whether the document declares any internal entity (all are declared before the first
// element): only then can an attribute value show one.
bool DeclaresEntities(const xmlDoc* doc) {
    return doc != nullptr && doc->intSubset != nullptr && doc->intSubset->entities != nullptr;
}

// With entities declared, every value holding a '&' is put together as the element starts,
// so that what its references show is counted whether or not the value is read.
void AssembleValues(Stream& stream, const xmlChar** attributes, int count) {
    stream.values.clear();
    stream.valueOf.clear();
    if (!DeclaresEntities(stream.main->myDoc))
        return;
    stream.valueOf.assign(static_cast<std::size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        const xmlChar** attribute = attributes + 5 * i;
        const std::string_view value = Raw(attribute);
        if (std::memchr(value.data(), '&', value.size()) == nullptr)
            continue;
        DOMString text = Assembled(stream.main->myDoc, attribute, &stream);
        stream.valueOf[static_cast<std::size_t>(i)] = static_cast<int>(stream.values.size());
        stream.values.push_back(std::move(text));
    }
    if (stream.valueOf.empty())
        stream.valueOf.push_back(-1); // not empty: the values were looked at
}

void OnStartElement(void* context, const xmlChar* localname, const xmlChar* prefix,
                    const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
                    int attributeCount, int defaultedCount, const xmlChar** attributes) {
    Stream& stream = StreamOf(context);
    stream.textRun = 0; // a text ends at any other node
    if (context != stream.main) {
        stream.builder.startElementNs(context, localname, prefix, uri, namespaceCount, namespaces,
                                      attributeCount, defaultedCount, attributes);
        return;
    }
    Guarded(stream, [&] {
        // Attributes defaulted by the document type come last; the tree does not keep them.
        const int count = attributeCount - defaultedCount;
        AssembleValues(stream, attributes, count);
        std::string_view name = View(localname);
        if (prefix != nullptr) {
            stream.prefixed.assign(View(prefix)).append(":").append(name);
            name = stream.prefixed;
        }
        (*stream.visit)(ParsedElement(stream, name, attributes, count));
    });
}

void OnEndElement(void* context, const xmlChar* localname, const xmlChar* prefix,
                  const xmlChar* uri) {
    Stream& stream = StreamOf(context);
    stream.textRun = 0; // a text ends at any other node
    if (context != stream.main)
        stream.builder.endElementNs(context, localname, prefix, uri);
}

void OnCharacters(void* context, const xmlChar* text, int length) {
    Stream& stream = StreamOf(context);
    if (context != stream.main)
        stream.builder.characters(context, text, length);
    else
        CountText(context, stream, length);
}

void OnWhiteSpace(void* context, const xmlChar* text, int length) {
    Stream& stream = StreamOf(context);
    if (context != stream.main)
        stream.builder.ignorableWhitespace(context, text, length);
    else
        CountText(context, stream, length);
}

void OnCData(void* context, const xmlChar* text, int length) {
    Stream& stream = StreamOf(context);
    stream.textRun = 0; // a text ends at any other node
    if (context != stream.main)
        stream.builder.cdataBlock(context, text, length);
}

void OnComment(void* context, const xmlChar* text) {
    Stream& stream = StreamOf(context);
    stream.textRun = 0; // a text ends at any other node
    if (context != stream.main)
        stream.builder.comment(context, text);
}

void OnInstruction(void* context, const xmlChar* target, const xmlChar* data) {
    Stream& stream = StreamOf(context);
    stream.textRun = 0; // a text ends at any other node
    if (context != stream.main) {
        stream.builder.processingInstruction(context, target, data);
        return;
    }
    // One inside the document type's declarations is not shown.
    if (stream.main->inSubset != 0)
        return;
    Guarded(stream, [&] { (*stream.visit)(NamedNode(View(target))); });
}

void OnReference(void* context, const xmlChar* name) {
    Stream& stream = StreamOf(context);
    stream.textRun = 0; // a text ends at any other node
    if (context != stream.main) {
        stream.builder.reference(context, name);
        return;
    }
    Guarded(stream, [&] {
        (*stream.visit)(NamedNode(View(name)));
        // What a reference of the tree would show: the entity of that name, with its content.
        auto* entity = reinterpret_cast<xmlNode*>(xmlGetDocEntity(stream.main->myDoc, name));
        if (entity == nullptr || entity->type != XML_ENTITY_DECL || entity->children == nullptr)
            return;
        CountReference(stream, entity);
        if (!stream.overBudget)
            ShowEntityContent(stream, entity);
    });
}

void OnDocumentType(void* context, const xmlChar* name, const xmlChar* externalId,
                    const xmlChar* systemId) {
    Stream& stream = StreamOf(context);
    stream.builder.internalSubset(context, name, externalId, systemId);
    if (context == stream.main)
        Guarded(stream, [&] { (*stream.visit)(NamedNode(View(name))); });
}

xmlSAXHandler StreamHandler(const xmlSAXHandler& builder) {
    xmlSAXHandler handler = builder;
    handler.startElementNs = OnStartElement;
    handler.endElementNs = OnEndElement;
    handler.characters = OnCharacters;
    handler.ignorableWhitespace = OnWhiteSpace;
    handler.cdataBlock = OnCData;
    handler.comment = OnComment;
    handler.processingInstruction = OnInstruction;
    handler.reference = OnReference;
    handler.internalSubset = OnDocumentType;
    return handler;
}

} // namespace
} // namespace pendrake::dom::detail

namespace pendrake::dom {

HRESULT StreamDocumentFile(const DOMString& source, const StreamVisit& visit) {
    using namespace detail;
    if (source.empty())
        return S_FALSE;
    const auto native = fs::ToNativePath(codepage::Utf8ToAnsi(source));
    if (!native)
        return S_FALSE;
    DocumentInput input;
    if (const HRESULT opened = input.Open(*native); opened != S_OK)
        return opened;
    InitialiseLibrary();
    Stream stream;
    stream.visit = &visit;
    xmlSAXVersion(&stream.builder, 2);
    xmlSAXHandler handler = StreamHandler(stream.builder);
    xmlParserCtxt* context =
        xmlCreateIOParserCtxt(&handler, nullptr, &DocumentInput::Read, &DocumentInput::Close,
                              &input, XML_CHAR_ENCODING_NONE);
    if (context == nullptr)
        return E_OUTOFMEMORY;
    stream.main = context;
    context->_private = &stream;
    SilenceErrors(*context);
    xmlCtxtUseOptions(context, ParseOptions());
    xmlParseDocument(context);
    const ParseVerdict verdict = JudgeParse(*context);
    xmlFreeDoc(context->myDoc);
    context->myDoc = nullptr;
    xmlFreeParserCtxt(context);
    if (stream.thrown)
        std::rethrow_exception(stream.thrown);
    if (input.Refused())
        return NotLoaded(*native, S_FALSE,
                         "it cannot be read to its end within the size a document may have");
    if (stream.overBudget)
        return NotLoaded(*native, S_FALSE, "its entity references show more than a document may");
    if (stream.hugeText)
        return NotLoaded(*native, S_FALSE,
                         "a text is longer than the parser takes (huge text node, over 10,000,000 "
                         "bytes)");
    if (verdict.result != S_OK)
        return NotLoaded(*native, verdict.result, verdict.why);
    return S_OK;
}

} // namespace pendrake::dom
