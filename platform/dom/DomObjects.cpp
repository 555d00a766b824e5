// The component's objects: node, element, processing instruction, attribute map and document,
// each a counted wrapper around a libxml2 node. A wrapper keeps its tree alive, so a node
// obtained before a load replaced the document's tree stays valid.

#include "platform/dom/ComObject.h"
#include "platform/dom/DomDocument.h"
#include "platform/dom/DomReader.h"
#include "platform/dom/DomWalk.h"
#include "platform/dom/DomWriter.h"
#include "platform/dom/EntityContent.h"
#include "platform/dom/NodeText.h"
#include "platform/dom/XmlDom.h"

#include "platform/base/CodePage.h"
#include "platform/base/LastError.h"
#include "platform/fs/NativeFile.h"
#include "platform/fs/WinPath.h"
#include "platform/storage/AtomicFile.h"

#include <libxml/tree.h>
#include <libxml/xmlstring.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <new>
#include <string>
#include <system_error>
#include <typeinfo>
#include <vector>

namespace pendrake::dom::detail {
namespace {

// Puts COM-style DOM interfaces over an XML tree held by libxml2. Wrap makes wrappers on demand as
// a caller walks, and they share ownership of a TreeStore, so the tree goes with the last of its
// users. Nodes made by the document are recorded in that store, and appendChild links them into
// the tree. A load swaps in a new store and leaves the old one to its remaining wrappers. Steps
// into an entity's shared content carry a trail of the references passed, which get_parentNode
// follows back out.
class DocumentObject;

// One tree: the libxml2 document, and the nodes created for it. A created node that was never
// attached (or whose detached ancestor was never attached) is freed with the tree.
struct TreeStore {
    explicit TreeStore(UniqueXmlDoc tree) : doc(std::move(tree)) {}
    // Collects the parentless nodes first and frees them afterwards, because xmlFreeNode frees a
    // whole subtree: with B appended to A, both created here, only A is collected, and reading B's
    // parent once A was freed would touch freed memory. The body runs before the members go, so
    // the libxml2 document still exists while its loose nodes are freed.
    ~TreeStore() {
        std::vector<xmlNode*> detached;
        for (xmlNode* node : created) {
            if (node->parent == nullptr)
                detached.push_back(node);
        }
        for (xmlNode* node : detached)
            xmlFreeNode(node);
    }
    TreeStore(const TreeStore&) = delete;
    TreeStore& operator=(const TreeStore&) = delete;

    UniqueXmlDoc doc;
    // An entry stays after its node is attached; the parent link decides at the end whether the
    // node is freed from this list or with its tree.
    std::vector<xmlNode*> created;
    // Not counted: the document holds the store, so a counted pointer back would keep both alive
    // for ever. DocumentObject clears it in its destructor and on load.
    DocumentObject* owner = nullptr; // the document object whose tree this is, if it lives
};
using StorePtr = std::shared_ptr<TreeStore>;

// How a wrapper of this component is recognised among interface pointers.
constexpr IID IID_InternalNode = {
    0x6d1a4f3e, 0x52b0, 0x4c8e, {0x9a, 0x41, 0x7e, 0x0b, 0x33, 0x5c, 0x18, 0xd2}};

// Has no AddRef or Release, so whoever obtains it through IID_InternalNode must give the reference
// back through the interface it asked.
struct InternalNode {
    virtual const StorePtr& Store() const = 0;
    virtual xmlNode* Node() const = 0;

protected:
    ~InternalNode() = default;
};

// A name or text as a zero-terminated libxml2 string.
std::string Terminated(std::string_view text) {
    return std::string(text);
}

// The libxml2 calls here take C strings and would stop at an embedded zero, so a name of "a",
// zero, "b" would be stored as "a". Callers refuse such input with this test.
bool HoldsNul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

// Points into `text`, so the string must stay alive and unchanged while the result is used.
const xmlChar* Xml(const std::string& text) {
    return BAD_CAST text.c_str();
}

// The kinds of node the component shows; libxml2's declaration nodes stay hidden.
bool IsExposed(const xmlNode* node) {
    switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE:
    case XML_PI_NODE:
    case XML_COMMENT_NODE:
    case XML_DOCUMENT_NODE:
    case XML_DTD_NODE:
    case XML_DOCUMENT_FRAG_NODE:
        return true;
    default:
        return false;
    }
}

// Only elements, documents and fragments take children. An entity reference shows its
// entity's content (see get_firstChild), but that content is shared and never changes; the
// document type's declarations are never shown.
bool ShowsChildren(const xmlNode* node) {
    return node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE ||
           node->type == XML_DOCUMENT_FRAG_NODE;
}

// Null goes in and comes out as null, so the end of a list reaches Wrap, which answers S_FALSE.
xmlNode* FirstExposed(xmlNode* node) {
    while (node && !IsExposed(node))
        node = node->next;
    return node;
}

void AttributeValue(const xmlNode* attribute, DOMString& value) {
    DOMString storage;
    const std::string_view text = AttributeText(attribute, storage);
    if (text.data() == storage.data())
        value = std::move(storage);
    else
        value.assign(text);
}

// The names of the nodes that are not named by their tag, target or declaration.
const char* FixedNodeName(xmlElementType type) {
    switch (type) {
    case XML_TEXT_NODE:
        return "#text";
    case XML_CDATA_SECTION_NODE:
        return "#cdata-section";
    case XML_COMMENT_NODE:
        return "#comment";
    case XML_DOCUMENT_NODE:
        return "#document";
    case XML_DOCUMENT_FRAG_NODE:
        return "#document-fragment";
    default:
        return nullptr;
    }
}

// Gives the caller one reference to a wrapper for `node`. A null node answers S_FALSE with a null
// result, so walkers can pass the end of a list straight in.
HRESULT Wrap(const StorePtr& store, xmlNode* node, IXMLDOMNode** out, TrailPtr trail = {});

// Which object shows a node: the document's own object for its tree's document node while
// it lives, else one made for the node's kind.
enum class WrapperKind { Element, Instruction, Plain, Document };
WrapperKind KindOf(const StorePtr& store, const xmlNode* node);

// Node wrappers come and go once for every step of a walk and every attribute read. A few
// freed ones are kept per thread and reused, so that a walk allocates almost nothing.
class WrapperBlocks {
public:
    static constexpr std::size_t kBlockSize = 192;

    // Small requests are rounded up to kBlockSize, so a block given back by one wrapper type fits
    // another. Larger ones go to the heap at their own size and are not kept.
    static void* Take(std::size_t size) {
        Kept* kept = Local();
        if (size <= kBlockSize && kept != nullptr && kept->count > 0)
            return kept->blocks[--kept->count];
        return ::operator new(size <= kBlockSize ? kBlockSize : size);
    }
    // `size` must be the one Take was called with, since it alone tells whether the block has the
    // full kBlockSize. A block released on another thread simply joins that thread's stock.
    static void Give(void* block, std::size_t size) {
        Kept* kept = Local();
        if (size <= kBlockSize && kept != nullptr && kept->count < kKept) {
            kept->blocks[kept->count++] = block;
            return;
        }
        ::operator delete(block);
    }

private:
    // Under AddressSanitizer nothing is kept, so that a wrapper used after its release is
    // caught rather than quietly reused.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr std::size_t kKept = 0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    static constexpr std::size_t kKept = 0;
#else
    static constexpr std::size_t kKept = 32;
#endif
#else
    static constexpr std::size_t kKept = 32;
#endif
    struct Kept {
        ~Kept() {
            // Set before the blocks go, and held outside Kept, so that a wrapper released later in
            // the thread's shutdown finds the stock closed and uses the heap.
            t_closed = true;
            while (count > 0)
                ::operator delete(blocks[--count]);
        }
        // An array of length zero is not allowed, hence one slot even when nothing is kept.
        void* blocks[kKept > 0 ? kKept : 1];
        std::size_t count = 0;
    };
    // Null once the thread's blocks are gone (a wrapper released while the thread ends).
    static Kept* Local() {
        if (t_closed)
            return nullptr;
        return &t_kept;
    }
    static thread_local bool t_closed;
    static thread_local Kept t_kept;
};
thread_local bool WrapperBlocks::t_closed = false;
thread_local WrapperBlocks::Kept WrapperBlocks::t_kept;

template <class Interface, class Count = OwnCount>
class NodeObject : public ComObject<Interface, Count>, public InternalNode {
public:
    NodeObject(StorePtr store, xmlNode* node, TrailPtr trail = {})
        : m_store(std::move(store)), m_node(node), m_trail(std::move(trail)) {}

    static void* operator new(std::size_t size) { return WrapperBlocks::Take(size); }
    static void operator delete(void* block, std::size_t size) { WrapperBlocks::Give(block, size); }

    HRESULT get_nodeName(DOMString* name) override {
        if (name == nullptr)
            return E_POINTER;
        return Guard([&] {
            if (const char* fixed = FixedNodeName(m_node->type))
                *name = fixed;
            else
                *name = QualifiedName(*m_node);
            return S_OK;
        });
    }

    HRESULT get_nodeValue(VARIANT* value) override {
        if (value == nullptr)
            return E_POINTER;
        return Guard([&] {
            VariantClear(value);
            switch (m_node->type) {
            // An attribute has no content field of its own; its value lies in its child nodes.
            case XML_ATTRIBUTE_NODE:
                value->vt = VT_BSTR;
                AttributeValue(m_node, value->bstrVal);
                return S_OK;
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
            case XML_COMMENT_NODE:
            case XML_PI_NODE:
                value->vt = VT_BSTR;
                value->bstrVal = View(m_node->content);
                return S_OK;
            default:
                // Elements, the document and the other kinds have no value. S_FALSE still counts
                // as success, so callers must look at the variant's type.
                value->vt = VT_NULL;
                return S_FALSE;
            }
        });
    }

    HRESULT get_nodeType(DOMNodeType* type) override {
        if (type == nullptr)
            return E_POINTER;
        switch (m_node->type) {
        case XML_ELEMENT_NODE:
            *type = NODE_ELEMENT;
            break;
        case XML_ATTRIBUTE_NODE:
            *type = NODE_ATTRIBUTE;
            break;
        case XML_TEXT_NODE:
            *type = NODE_TEXT;
            break;
        case XML_CDATA_SECTION_NODE:
            *type = NODE_CDATA_SECTION;
            break;
        case XML_ENTITY_REF_NODE:
            *type = NODE_ENTITY_REFERENCE;
            break;
        case XML_PI_NODE:
            *type = NODE_PROCESSING_INSTRUCTION;
            break;
        case XML_COMMENT_NODE:
            *type = NODE_COMMENT;
            break;
        case XML_DOCUMENT_NODE:
            *type = NODE_DOCUMENT;
            break;
        case XML_DTD_NODE:
            *type = NODE_DOCUMENT_TYPE;
            break;
        case XML_DOCUMENT_FRAG_NODE:
            *type = NODE_DOCUMENT_FRAGMENT;
            break;
        default:
            *type = NODE_INVALID;
            break;
        }
        return S_OK;
    }

    HRESULT get_parentNode(IXMLDOMNode** parent) override {
        return Navigate(WalkStep::Parent, parent);
    }
    HRESULT get_firstChild(IXMLDOMNode** child) override {
        return Navigate(WalkStep::FirstChild, child);
    }
    HRESULT get_nextSibling(IXMLDOMNode** sibling) override {
        return Navigate(WalkStep::NextSibling, sibling);
    }

    // The step taken by this object itself, showing the node reached from now on: only while
    // the caller's `held` references are all it has (no one else can see it change), and only
    // when the node reached is of the kind this object shows.
    StepTaken StepInPlace(WalkStep step, ULONG held, WrapperKind kind) {
        if (this->References() != held)
            return StepTaken::NotServed;
        try {
            TrailPtr trail;
            xmlNode* reached = Destination(step, trail);
            if (reached == nullptr)
                return StepTaken::NoNode;
            if (KindOf(m_store, reached) != kind)
                return StepTaken::NotServed;
            m_node = reached;
            m_trail = std::move(trail);
            return StepTaken::Moved;
        } catch (const std::bad_alloc&) {
            return StepTaken::NotServed; // the interfaces answer E_OUTOFMEMORY themselves
        }
    }

    // The node's name without a copy, when it needs no prefix put in front.
    std::optional<std::string_view> NameInPlace() const {
        if (const char* fixed = FixedNodeName(m_node->type))
            return fixed;
        if (m_node->ns && m_node->ns->prefix)
            return std::nullopt;
        return View(m_node->name);
    }

    // Only elements have attributes (ElementObject).
    HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) override {
        if (attributes == nullptr)
            return E_POINTER;
        *attributes = nullptr;
        return S_FALSE;
    }

    HRESULT appendChild(IXMLDOMNode* child, IXMLDOMNode** outChild) override;

    HRESULT get_text(DOMString* text) override {
        if (text == nullptr)
            return E_POINTER;
        // xmlNodeGetContent joins the text found below the node into a new buffer, which
        // TakeLibraryString frees.
        return Guard([&] {
            *text = TakeLibraryString(xmlNodeGetContent(m_node));
            return S_OK;
        });
    }

    const StorePtr& Store() const override { return m_store; }
    xmlNode* Node() const override { return m_node; }

protected:
    // A part of `owner`, counted with it.
    NodeObject(IUnknown& owner, StorePtr store)
        : ComObject<Interface, Count>(owner), m_store(std::move(store)), m_node(nullptr) {}

    void* Answer(REFIID iid) override {
        if (iid == IID_IUnknown || iid == IID_IXMLDOMNode)
            return static_cast<IXMLDOMNode*>(this);
        if (iid == IID_InternalNode)
            return static_cast<InternalNode*>(this);
        return QueryOwnInterface(iid);
    }
    virtual void* QueryOwnInterface(REFIID) { return nullptr; }

    template <class Action> static HRESULT Guard(Action&& action) {
        return GuardAllocation(std::forward<Action>(action));
    }

    // Where a step from this node leads: the node (null when there is none) and the entity
    // references it is reached through. Stepping into an entity's content makes a new trail.
    xmlNode* Destination(WalkStep step, TrailPtr& trail) const {
        switch (step) {
        case WalkStep::FirstChild:
            if (xmlNode* entity = EntityContentOf(m_node)) {
                // An entity's content is not shown again inside itself.
                if (TrailEnters(m_trail, entity))
                    return nullptr;
                trail = std::make_shared<const EntityTrail>(EntityTrail{m_node, m_trail});
                return FirstExposed(entity->children);
            }
            if (!ShowsChildren(m_node))
                return nullptr;
            trail = m_trail;
            return FirstExposed(m_node->children);
        case WalkStep::NextSibling:
            if (m_node->type == XML_ATTRIBUTE_NODE || m_node->type == XML_DOCUMENT_NODE)
                return nullptr;
            trail = m_trail;
            return FirstExposed(m_node->next);
        case WalkStep::Parent:
            if (m_node->type == XML_ATTRIBUTE_NODE || m_node->type == XML_DOCUMENT_NODE)
                return nullptr;
            // A node at the top of an entity's content: its parent is the reference it was
            // reached through.
            if (m_node->parent != nullptr && m_node->parent->type == XML_ENTITY_DECL) {
                if (!m_trail)
                    return nullptr;
                trail = m_trail->outer;
                return m_trail->reference;
            }
            trail = m_trail;
            return m_node->parent;
        }
        return nullptr;
    }

    HRESULT Navigate(WalkStep step, IXMLDOMNode** out) {
        if (out == nullptr)
            return E_POINTER;
        *out = nullptr;
        return Guard([&] {
            TrailPtr trail;
            xmlNode* reached = Destination(step, trail);
            return Wrap(m_store, reached, out, std::move(trail));
        });
    }

    StorePtr m_store;
    // Belongs to the tree and is not freed by the wrapper; m_store keeps it valid.
    xmlNode* m_node;
    TrailPtr m_trail; // for a node of entity content: the references it was reached through
};

// An attribute node that is a part of its element, as the attribute map is: it counts its
// references with the element's. The element hands it out for a look-up while nobody holds
// it, so reading attributes one after another allocates nothing.
class AttributeTearOff final : public NodeObject<IXMLDOMNode, OwnerCount> {
public:
    AttributeTearOff(IUnknown& owner, StorePtr store) : NodeObject(owner, std::move(store)) {}

    bool Held() const { return m_holds.load(std::memory_order_relaxed) != 0; }
    // Shows `attribute` from now on and gives out a reference; only while not held.
    IXMLDOMNode* Show(xmlNode* attribute) {
        m_node = attribute;
        AddRef();
        return this;
    }

    ULONG AddRef() override {
        m_holds.fetch_add(1, std::memory_order_relaxed);
        return NodeObject::AddRef();
    }
    ULONG Release() override {
        m_holds.fetch_sub(1, std::memory_order_relaxed);
        return NodeObject::Release(); // may destroy the element, and this with it
    }

private:
    std::atomic<int> m_holds{0};
};

// The attribute map of an element object, a part of it: it counts its references with the
// element's, so handing it out allocates nothing, and it lives as long as either is held.
class ElementAttributeMap final : public ComObject<IXMLDOMNamedNodeMap, OwnerCount> {
public:
    ElementAttributeMap(IUnknown& owner, const InternalNode& element)
        : ComObject(owner), m_owner(owner), m_element(element) {}

    xmlNode* ElementNode() const { return m_element.Node(); }

    // The attribute node for a look-up: the element's own while it is free, else a new one.
    HRESULT AttributeNode(xmlNode* attribute, IXMLDOMNode** item) {
        if (attribute == nullptr)
            return S_FALSE;
        if (!m_tearOff)
            m_tearOff.emplace(m_owner, m_element.Store());
        if (!m_tearOff->Held()) {
            *item = m_tearOff->Show(attribute);
            return S_OK;
        }
        return Wrap(m_element.Store(), attribute, item);
    }
    HRESULT getNamedItem(std::string_view name, IXMLDOMNode** item) override {
        if (item == nullptr)
            return E_POINTER;
        *item = nullptr;
        return GuardAllocation([&] {
            return AttributeNode(reinterpret_cast<xmlNode*>(FindAttribute(m_element.Node(), name)),
                                 item);
        });
    }
    HRESULT get_length(LONG* length) override {
        if (length == nullptr)
            return E_POINTER;
        LONG count = 0;
        for (const xmlAttr* attr = m_element.Node()->properties; attr; attr = attr->next)
            ++count;
        *length = count;
        return S_OK;
    }
    HRESULT get_item(LONG index, IXMLDOMNode** item) override {
        if (item == nullptr)
            return E_POINTER;
        *item = nullptr;
        xmlAttr* attr = m_element.Node()->properties;
        for (LONG i = 0; attr && i < index; ++i)
            attr = attr->next;
        if (index < 0)
            attr = nullptr;
        return Wrap(m_element.Store(), reinterpret_cast<xmlNode*>(attr), item);
    }

protected:
    void* Answer(REFIID iid) override {
        if (iid == IID_IUnknown || iid == IID_IXMLDOMNamedNodeMap)
            return static_cast<IXMLDOMNamedNodeMap*>(this);
        return nullptr;
    }

private:
    ~ElementAttributeMap() override = default;
    friend class ElementObject;

    IUnknown& m_owner;
    const InternalNode& m_element;
    std::optional<AttributeTearOff> m_tearOff;
};

using PlainNode = NodeObject<IXMLDOMNode>;

class ElementObject final : public NodeObject<IXMLDOMElement> {
public:
    using NodeObject::NodeObject;

    HRESULT get_attributes(IXMLDOMNamedNodeMap** attributes) override {
        if (attributes == nullptr)
            return E_POINTER;
        // The map has no count of its own; the caller's reference to it is one on this element,
        // and releasing the map gives it back.
        AddRef();
        *attributes = &m_attributes;
        return S_OK;
    }

    HRESULT get_tagName(DOMString* name) override { return get_nodeName(name); }

    // The map get_attributes gives, without a reference taken.
    const IXMLDOMNamedNodeMap* OwnAttributes() const { return &m_attributes; }

    // Reads the value without making a wrapper for the attribute. A missing attribute gives
    // VT_NULL and S_FALSE, while an empty one gives an empty string and S_OK, so the two can be
    // told apart.
    HRESULT getAttribute(std::string_view name, VARIANT* value) override {
        if (value == nullptr)
            return E_POINTER;
        return Guard([&] {
            VariantClear(value);
            xmlAttr* attr = FindAttribute(m_node, name);
            if (!attr) {
                value->vt = VT_NULL;
                return S_FALSE;
            }
            value->vt = VT_BSTR;
            AttributeValue(reinterpret_cast<const xmlNode*>(attr), value->bstrVal);
            return S_OK;
        });
    }

    HRESULT setAttribute(std::string_view name, const VARIANT& value) override {
        return Guard([&] {
            const std::string terminatedName = Terminated(name);
            // xmlValidateName sees the text only up to the first zero, so embedded zeros need
            // their own test. It returns 0 for a valid name.
            if (name.empty() || HoldsNul(name) || xmlValidateName(Xml(terminatedName), 0) != 0)
                return E_INVALIDARG;
            // Other variant types are turned into text before the tree is touched, so a failed
            // conversion leaves the attribute as it was.
            VARIANT text;
            const HRESULT converted = VariantChangeType(&text, &value, 0, VT_BSTR);
            if (FAILED(converted))
                return converted;
            if (HoldsNul(text.bstrVal))
                return E_INVALIDARG;
            // Replaces the value of an attribute of that name in its place, or adds one last.
            if (!xmlSetProp(m_node, Xml(terminatedName), Xml(text.bstrVal)))
                return E_OUTOFMEMORY;
            return S_OK;
        });
    }

protected:
    void* QueryOwnInterface(REFIID iid) override {
        return iid == IID_IXMLDOMElement ? static_cast<IXMLDOMElement*>(this) : nullptr;
    }

private:
    // Only stores references to this element and does not use them yet, so it can be built while
    // the element is still under construction.
    ElementAttributeMap m_attributes{*static_cast<IXMLDOMElement*>(this), *this};
};

// Elements are the wrappers a walk makes most; they must fit the kept blocks.
static_assert(sizeof(ElementObject) <= WrapperBlocks::kBlockSize);

class InstructionObject final : public NodeObject<IXMLDOMProcessingInstruction> {
public:
    using NodeObject::NodeObject;

    // libxml2 keeps the target as the node's name, so the two calls agree.
    HRESULT get_target(DOMString* target) override { return get_nodeName(target); }
    HRESULT get_data(DOMString* data) override {
        if (data == nullptr)
            return E_POINTER;
        return Guard([&] {
            *data = View(m_node->content);
            return S_OK;
        });
    }

protected:
    void* QueryOwnInterface(REFIID iid) override {
        return iid == IID_IXMLDOMProcessingInstruction
                   ? static_cast<IXMLDOMProcessingInstruction*>(this)
                   : nullptr;
    }
};

// Climbs the parent links from `node`. The node itself counts as a hit, so appending a node to
// itself is refused as well.
bool IsAncestorOrSelf(const xmlNode* candidate, const xmlNode* node) {
    for (; node; node = node->parent) {
        if (node == candidate)
            return true;
    }
    return false;
}

bool IsDeclaration(const xmlNode* node) {
    return node->type == XML_PI_NODE && View(node->name) == "xml";
}

// The document keeps one root element, and the declaration only as its first node.
HRESULT CheckDocumentChild(const xmlNode* document, const xmlNode* child) {
    switch (child->type) {
    case XML_ELEMENT_NODE:
        for (const xmlNode* n = document->children; n; n = n->next) {
            // Leaving out `child` itself lets the present root be appended again, which moves it
            // to the end.
            if (n->type == XML_ELEMENT_NODE && n != child)
                return E_FAIL;
        }
        return S_OK;
    case XML_PI_NODE:
        if (IsDeclaration(child)) {
            // appendChild puts the child last, so it can be first only in a document that is
            // otherwise empty. With a single comment already there, the declaration is refused.
            for (const xmlNode* n = document->children; n; n = n->next) {
                if (n != child)
                    return E_FAIL;
            }
        }
        return S_OK;
    case XML_COMMENT_NODE:
        return S_OK;
    // Among the kinds appendChild lets through, these are text, CDATA sections and entity
    // references, which cannot stand at the top of a document.
    default:
        return E_FAIL;
    }
}

// Links `child` as the last child of `parent`. libxml2's own xmlAddChild may merge text nodes
// and free the one given, which would leave its wrappers dangling, so the links are set here.
void LinkLast(xmlNode* parent, xmlNode* child) {
    // Must run before parent->last is read: if `child` is already the last one, it would be linked
    // to itself. Appending a to the children a, b leaves b after this step and gives b, a at the
    // end.
    xmlUnlinkNode(child);
    child->parent = parent;
    child->next = nullptr;
    child->prev = parent->last;
    if (parent->last)
        parent->last->next = child;
    else
        parent->children = child;
    parent->last = child;
}

template <class Interface, class Count>
HRESULT NodeObject<Interface, Count>::appendChild(IXMLDOMNode* child, IXMLDOMNode** outChild) {
    if (outChild)
        *outChild = nullptr;
    if (child == nullptr)
        return E_INVALIDARG;
    InternalNode* internal = nullptr;
    if (FAILED(child->QueryInterface(IID_InternalNode, reinterpret_cast<void**>(&internal))))
        return E_INVALIDARG;
    // The interface was taken only to find the node; the caller's reference keeps it alive.
    child->Release();
    if (internal->Store() != m_store || !ShowsChildren(m_node))
        return E_INVALIDARG;
    xmlNode* node = internal->Node();
    // An entity's content is shared by every reference to it: nothing is added to it or
    // taken out of it.
    if (InEntityContent(m_node) || InEntityContent(node))
        return E_ACCESSDENIED;
    switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_ENTITY_REF_NODE:
    case XML_PI_NODE:
    case XML_COMMENT_NODE:
        break;
    default:
        return E_INVALIDARG;
    }
    if (IsAncestorOrSelf(node, m_node))
        return E_FAIL;
    if (m_node->type == XML_DOCUMENT_NODE) {
        const HRESULT allowed = CheckDocumentChild(m_node, node);
        if (FAILED(allowed))
            return allowed;
    }
    LinkLast(m_node, node);
    if (outChild) {
        child->AddRef();
        *outChild = child;
    }
    return S_OK;
}

class DocumentObject final : public NodeObject<IXMLDOMDocument> {
public:
    // The base gets a null node, which Adopt fills in. It is given m_store because the parameter
    // has been moved from by then.
    explicit DocumentObject(StorePtr store) : NodeObject(std::move(store), nullptr) {
        Adopt(m_store);
    }
    ~DocumentObject() override {
        // Node wrappers can outlive this object and keep the store; with the pointer left in
        // place, Wrap would call AddRef on a destroyed document.
        if (m_store->owner == this)
            m_store->owner = nullptr;
    }

    HRESULT get_documentElement(IXMLDOMElement** root) override {
        if (root == nullptr)
            return E_POINTER;
        *root = nullptr;
        xmlNode* element = xmlDocGetRootElement(m_store->doc.get());
        if (!element)
            return S_FALSE;
        return Guard([&] {
            *root = new ElementObject(m_store, element);
            return S_OK;
        });
    }

    // A load is always complete when it returns, and never reads an external entity or DTD
    // (outside input must not reach the network or other files), so only FALSE is taken.
    HRESULT put_async(VARIANT_BOOL isAsync) override {
        return isAsync == VARIANT_FALSE ? S_OK : E_INVALIDARG;
    }
    HRESULT put_resolveExternals(VARIANT_BOOL resolve) override {
        return resolve == VARIANT_FALSE ? S_OK : E_INVALIDARG;
    }

    HRESULT createElement(std::string_view tagName, IXMLDOMElement** element) override {
        if (element == nullptr)
            return E_POINTER;
        *element = nullptr;
        IXMLDOMNode* node = nullptr;
        // On success CreateElementNode delivers an ElementObject and nothing else, which is what
        // makes the downcast below valid.
        const HRESULT hr = CreateElementNode(tagName, &node);
        if (FAILED(hr))
            return hr;
        *element = static_cast<ElementObject*>(node);
        return S_OK;
    }

    HRESULT createProcessingInstruction(std::string_view target, std::string_view data,
                                        IXMLDOMProcessingInstruction** instruction) override {
        if (instruction == nullptr)
            return E_POINTER;
        *instruction = nullptr;
        return Guard([&] {
            const std::string terminatedTarget = Terminated(target);
            const std::string terminatedData = Terminated(data);
            // The data must not contain "?>", which would end the instruction early in the written
            // text.
            if (target.empty() || HoldsNul(target) ||
                xmlValidateName(Xml(terminatedTarget), 0) != 0 ||
                data.find("?>") != std::string_view::npos || HoldsNul(data))
                return E_INVALIDARG;
            xmlNode* node =
                xmlNewDocPI(m_store->doc.get(), Xml(terminatedTarget), Xml(terminatedData));
            if (!node)
                return E_OUTOFMEMORY;
            // Recorded before the wrapper is made: if that allocation throws, the node already
            // belongs to the store and is freed with it.
            Keep(node);
            *instruction = new InstructionObject(m_store, node);
            return S_OK;
        });
    }

    HRESULT createNode(const VARIANT& type, std::string_view name, std::string_view namespaceURI,
                       IXMLDOMNode** node) override {
        if (node == nullptr)
            return E_POINTER;
        *node = nullptr;
        VARIANT number;
        if (FAILED(VariantChangeType(&number, &type, 0, VT_I4)))
            return E_INVALIDARG;
        // Elements in a namespace are not offered here, and a URI is refused rather than silently
        // dropped.
        if (!namespaceURI.empty())
            return E_INVALIDARG;
        if (number.lVal == NODE_ELEMENT)
            return CreateElementNode(name, node);
        if (number.lVal == NODE_PROCESSING_INSTRUCTION) {
            // Stays null when the creation fails, so *node is null in that case too.
            IXMLDOMProcessingInstruction* instruction = nullptr;
            const HRESULT hr = createProcessingInstruction(name, "", &instruction);
            *node = instruction;
            return hr;
        }
        return E_INVALIDARG;
    }

    HRESULT load(const VARIANT& source, VARIANT_BOOL* isSuccessful) override {
        if (isSuccessful)
            *isSuccessful = VARIANT_FALSE;
        if (source.vt != VT_BSTR)
            return E_INVALIDARG;
        return Guard([&] {
            UniqueXmlDoc tree;
            // A name that yields no native path leaves this S_FALSE. The document then becomes
            // empty, as for a read that ends in S_FALSE without a tree, whereas a failure code
            // keeps the present tree.
            HRESULT hr = S_FALSE;
            if (const auto native = NativeFile(source.bstrVal))
                hr = ReadDocumentFile(*native, tree);
            if (FAILED(hr))
                return hr;
            if (!tree) {
                tree = NewEmptyTree();
                if (!tree)
                    return E_OUTOFMEMORY;
            }
            // Built before the document changes, so a failed allocation here leaves it on its old
            // tree.
            auto store = std::make_shared<TreeStore>(std::move(tree));
            // Wrappers may still hold the old store. With its owner cleared, climbing from them
            // ends at a plain node for the old document, not at this object, which shows the new
            // one.
            if (m_store->owner == this)
                m_store->owner = nullptr;
            m_store = std::move(store);
            Adopt(m_store);
            if (isSuccessful)
                *isSuccessful = hr == S_OK ? VARIANT_TRUE : VARIANT_FALSE;
            return hr;
        });
    }

    HRESULT save(const VARIANT& destination) override {
        if (destination.vt != VT_BSTR)
            return E_INVALIDARG;
        return Guard([&] {
            // The thread's last error says why a save failed, as the file functions do.
            DWORD mapError = ERROR_PATH_NOT_FOUND;
            const auto native =
                destination.bstrVal.empty()
                    ? std::nullopt
                    : fs::ToNativePath(codepage::Utf8ToAnsi(destination.bstrVal), mapError);
            if (!native) {
                // The result code is path-not-found whatever the cause, 3 as 0x80070003; the last
                // error carries the value left in mapError.
                SetLastError(mapError);
                return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
            }
            // The whole text is made in memory first, so a failure to write it out leaves the
            // destination file untouched.
            std::string bytes;
            const HRESULT written = WriteDocument(*m_store->doc, bytes);
            if (FAILED(written))
                return written;
            std::error_code error;
            if (!storage::ReplaceFileContents(*native, bytes, error)) {
                // The same error number is mapped twice, once for the thread's last error and once
                // for the returned code.
                SetLastError(fs::native::ErrorFromErrno(error.value(), *native));
                return FromFileError(error);
            }
            return S_OK;
        });
    }

protected:
    void* QueryOwnInterface(REFIID iid) override {
        return iid == IID_IXMLDOMDocument ? static_cast<IXMLDOMDocument*>(this) : nullptr;
    }

private:
    // An xmlDoc starts with the fields common to libxml2's nodes, the type and the tree links
    // among them, so it can stand in m_node. It has no `ns` or `content` there, and neither may be
    // read through this pointer.
    void Adopt(const StorePtr& store) {
        store->owner = this;
        m_node = reinterpret_cast<xmlNode*>(store->doc.get());
    }

    // Hands a new node to the store. If the list cannot grow, the node is freed, since nothing
    // else refers to it yet, and the exception goes on to Guard.
    void Keep(xmlNode* node) {
        try {
            m_store->created.push_back(node);
        } catch (...) {
            xmlFreeNode(node);
            throw;
        }
    }

    HRESULT CreateElementNode(std::string_view name, IXMLDOMNode** node) {
        return Guard([&] {
            const std::string terminated = Terminated(name);
            if (name.empty() || HoldsNul(name) || xmlValidateName(Xml(terminated), 0) != 0)
                return E_INVALIDARG;
            // No namespace is passed, so "p:item" stays whole in the node's name, and
            // QualifiedName still returns "p:item".
            xmlNode* element = xmlNewDocNode(m_store->doc.get(), nullptr, Xml(terminated), nullptr);
            if (!element)
                return E_OUTOFMEMORY;
            Keep(element);
            *node = new ElementObject(m_store, element);
            return S_OK;
        });
    }

    // A Windows file name (Unicode) as the native file it names.
    static std::optional<std::filesystem::path> NativeFile(const DOMString& name) {
        if (name.empty())
            return std::nullopt;
        return fs::ToNativePath(codepage::Utf8ToAnsi(name));
    }

    // Turns an errno value into a result code. A full disk, for instance, is Win32 error 112 and
    // becomes 0x80070070; values not listed give E_FAIL.
    static HRESULT FromFileError(const std::error_code& error) {
        switch (error.value()) {
        case EACCES:
        case EPERM:
        case EROFS:
            return E_ACCESSDENIED;
        case ENOENT:
        case ENOTDIR:
            return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
        case ENOSPC:
        case EDQUOT:
            return HRESULT_FROM_WIN32(ERROR_DISK_FULL);
        case EISDIR:
            return E_ACCESSDENIED;
        default:
            return E_FAIL;
        }
    }
};

WrapperKind KindOf(const StorePtr& store, const xmlNode* node) {
    switch (node->type) {
    case XML_ELEMENT_NODE:
        return WrapperKind::Element;
    case XML_PI_NODE:
        return WrapperKind::Instruction;
    case XML_DOCUMENT_NODE:
        return store->owner ? WrapperKind::Document : WrapperKind::Plain;
    default:
        return WrapperKind::Plain;
    }
}

HRESULT Wrap(const StorePtr& store, xmlNode* node, IXMLDOMNode** out, TrailPtr trail) {
    *out = nullptr;
    if (node == nullptr)
        return S_FALSE;
    return GuardAllocation([&] {
        switch (KindOf(store, node)) {
        case WrapperKind::Document:
            store->owner->AddRef();
            *out = store->owner;
            break;
        case WrapperKind::Element:
            *out = new ElementObject(store, node, std::move(trail));
            break;
        case WrapperKind::Instruction:
            *out = new InstructionObject(store, node, std::move(trail));
            break;
        case WrapperKind::Plain:
            *out = new PlainNode(store, node, std::move(trail));
            break;
        }
        return S_OK;
    });
}

} // namespace

HRESULT CreateDocumentObject(REFIID iid, void** object) {
    return GuardAllocation([&] {
        UniqueXmlDoc tree = NewEmptyTree();
        if (!tree)
            return E_OUTOFMEMORY;
        auto* document = new DocumentObject(std::make_shared<TreeStore>(std::move(tree)));
        const HRESULT hr = document->QueryInterface(iid, object);
        document->Release();
        return hr;
    });
}

} // namespace pendrake::dom::detail

namespace pendrake::dom {

using detail::ElementAttributeMap;
using detail::ElementObject;
using detail::PlainNode;
using detail::WrapperKind;

// The component's own objects are told apart from any other by their exact type.

StepTaken StepInPlace(IXMLDOMNode* node, IXMLDOMNamedNodeMap* attributes, WalkStep step) {
    if (node == nullptr)
        return StepTaken::NotServed;
    const std::type_info& type = typeid(*node);
    if (type == typeid(ElementObject)) {
        auto* element = static_cast<ElementObject*>(node);
        if (attributes != element->OwnAttributes())
            return StepTaken::NotServed;
        // The caller's reference to the element and the one to its map.
        return element->StepInPlace(step, 2, WrapperKind::Element);
    }
    if (type == typeid(PlainNode)) {
        if (attributes != nullptr)
            return StepTaken::NotServed;
        return static_cast<PlainNode*>(node)->StepInPlace(step, 1, WrapperKind::Plain);
    }
    return StepTaken::NotServed;
}

std::optional<std::string_view> NameInPlace(IXMLDOMNode* node) {
    if (node == nullptr)
        return std::nullopt;
    const std::type_info& type = typeid(*node);
    if (type == typeid(ElementObject))
        return static_cast<ElementObject*>(node)->NameInPlace();
    if (type == typeid(PlainNode))
        return static_cast<PlainNode*>(node)->NameInPlace();
    return std::nullopt;
}

bool AttributeInPlace(IXMLDOMNamedNodeMap* attributes, std::string_view name, HRESULT& result,
                      std::string_view& text, DOMString& storage) {
    if (attributes == nullptr || typeid(*attributes) != typeid(ElementAttributeMap))
        return false;
    text = {};
    const xmlAttr* found =
        detail::FindAttribute(static_cast<ElementAttributeMap*>(attributes)->ElementNode(), name);
    if (found == nullptr) {
        result = S_FALSE;
        return true;
    }
    result = detail::GuardAllocation([&] {
        text = detail::AttributeText(reinterpret_cast<const xmlNode*>(found), storage);
        return S_OK;
    });
    return true;
}

} // namespace pendrake::dom
