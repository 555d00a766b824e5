// Tarn's parser: a file loaded and walked through a movable current node.

#include "xml/XMLParser.h"

#include "xml/XMLText.h"

#include "platform/dom/DomWalk.h"

namespace Tarn {

// Keeps one current node and that node's attribute map, and answers name and attribute requests
// from them. CreateDocument must come first, since it makes the document the current node;
// LoadFile then fills the document, and the Move methods step through its tree. Steps and reads
// first try the in-place helpers of pendrake::dom and fall back to ordinary component calls. Both
// routes record their result in m_hr, so callers cannot tell which one served them.
CXMLParserT::~CXMLParserT() {
    ReleaseCurrent();
}

// The base owns the document's reference, so the document as current node is only forgotten here,
// not released. Both pointers end null, which makes a second call harmless.
void CXMLParserT::ReleaseCurrent() {
    if (m_pAttributes) {
        m_pAttributes->Release();
        m_pAttributes = nullptr;
    }
    if (m_pCurrent && m_pCurrent != DocumentNode())
        m_pCurrent->Release();
    m_pCurrent = nullptr;
}

bool CXMLParserT::CreateDocument() {
    // This has to precede the base call: the current node is recognised as the document by
    // comparison with m_pDocument, which the base call replaces. If creation then fails, the
    // current node stays null and moves report E_POINTER.
    ReleaseCurrent();
    if (!CXMLDocumentT::CreateDocument())
        return false;
    m_pCurrent = DocumentNode();
    return true;
}

bool CXMLParserT::LoadFile(const char* path) {
    if (!m_pDocument) {
        m_hr = E_POINTER;
        return false;
    }
    VARIANT_BOOL loaded = VARIANT_FALSE;
    m_hr = m_pDocument->load(MakeTextVariant(ToDocumentText(path)), &loaded);
    // S_FALSE, the answer for a file that did not load, also counts as success here.
    return SUCCEEDED(m_hr);
}

void CXMLParserT::SetCurrentNode(IXMLDOMNode* node) {
    if (!node)
        return;
    // The new node brings its own reference, so releasing the old one is sound even when both are
    // the same node.
    if (m_pCurrent && m_pCurrent != DocumentNode())
        m_pCurrent->Release();
    m_pCurrent = node;
    // The document as current node holds no reference of its own, so the one that came with
    // it (a move to the root's parent) is given back here rather than kept for ever.
    if (node == DocumentNode())
        node->Release();
    if (m_pAttributes) {
        m_pAttributes->Release();
        m_pAttributes = nullptr;
    }
    IXMLDOMNamedNodeMap* attributes = nullptr;
    // Nodes without attributes, such as text, leave the map null, and GetAttribute then finds
    // nothing.
    if (m_pCurrent->get_attributes(&attributes) == S_OK)
        m_pAttributes = attributes;
    else if (attributes)
        attributes->Release();
}

bool CXMLParserT::Move(pendrake::dom::WalkStep step,
                       HRESULT (IXMLDOMNode::*navigate)(IXMLDOMNode**)) {
    if (!m_pCurrent) {
        m_hr = E_POINTER;
        return false;
    }
    // A node that only the parser holds moves itself: no node object is made for the step.
    if (m_pCurrent != DocumentNode()) {
        // Moved returns without SetCurrentNode, so the node and its map must already match when
        // the helper is done. NoNode gives S_FALSE, as the component does at the end of a chain.
        switch (pendrake::dom::StepInPlace(m_pCurrent, m_pAttributes, step)) {
        case pendrake::dom::StepTaken::Moved:
            m_hr = S_OK;
            return true;
        case pendrake::dom::StepTaken::NoNode:
            m_hr = S_FALSE;
            return false;
        case pendrake::dom::StepTaken::NotServed:
            break;
        }
    }
    IXMLDOMNode* node = nullptr;
    m_hr = (m_pCurrent->*navigate)(&node);
    const bool moved = m_hr == S_OK && node != nullptr;
    if (node && m_hr != S_OK) {
        node->Release();
        node = nullptr;
    }
    // On the last sibling, node is null here and the current node stays put, which lets
    // WalkFromCurrentNode climb with MoveToParent from there.
    SetCurrentNode(node);
    return moved;
}

bool CXMLParserT::MoveToFirstChild() {
    return Move(pendrake::dom::WalkStep::FirstChild, &IXMLDOMNode::get_firstChild);
}
bool CXMLParserT::MoveToNextSibling() {
    return Move(pendrake::dom::WalkStep::NextSibling, &IXMLDOMNode::get_nextSibling);
}
bool CXMLParserT::MoveToParent() {
    return Move(pendrake::dom::WalkStep::Parent, &IXMLDOMNode::get_parentNode);
}

void CXMLParserT::GetNodeName(CString& name) {
    if (!m_pCurrent) {
        m_hr = E_POINTER;
        return;
    }
    if (const auto inPlace = pendrake::dom::NameInPlace(m_pCurrent)) {
        m_hr = S_OK;
        AssignFromDocumentText(name, *inPlace);
        return;
    }
    DOMString text;
    m_hr = m_pCurrent->get_nodeName(&text);
    if (m_hr == S_OK)
        name = FromDocumentText(std::move(text));
}

std::string_view CXMLParserT::NodeNameView(CString& storage) {
    if (m_pCurrent) {
        if (const auto inPlace = pendrake::dom::NameInPlace(m_pCurrent);
            inPlace && PassesAsHostText(*inPlace)) {
            m_hr = S_OK;
            return *inPlace;
        }
    }
    // GetNodeName leaves its argument alone on failure, so without this a name from an earlier
    // node could be returned for this one.
    storage.Empty();
    GetNodeName(storage);
    return {storage.GetString(), static_cast<std::size_t>(storage.GetLength())};
}

bool CXMLParserT::GetAttribute(const char* name, CString& value) {
    // Emptied before any return, so a string reused across reads never keeps the previous
    // attribute's value.
    value.Empty();
    if (!m_pAttributes)
        return false;
    DOMString convertedName;
    // The view may point into convertedName, which therefore has to outlive both lookups below.
    const std::string_view documentName = ToDocumentTextView(name, convertedName);
    // The component's own map is read in place: no attribute node, no variant.
    std::string_view inPlace;
    DOMString assembled;
    // True means the lookup is settled, even if the attribute is absent; only false leads on to
    // getNamedItem.
    if (pendrake::dom::AttributeInPlace(m_pAttributes, documentName, m_hr, inPlace, assembled)) {
        if (m_hr == S_OK)
            AssignFromDocumentText(value, inPlace);
        return m_hr == S_OK;
    }
    ComPtr<IXMLDOMNode> attribute;
    m_hr = m_pAttributes->getNamedItem(documentName, attribute.Receive());
    if (m_hr != S_OK || !attribute)
        return false;
    DOMNodeType type = NODE_INVALID;
    if (SUCCEEDED(attribute->get_nodeType(&type)) && type == NODE_ATTRIBUTE) {
        VARIANT text;
        m_hr = attribute->get_nodeValue(&text);
        if (m_hr == S_OK) {
            // bstrVal is meaningful only for VT_BSTR, so another type is first converted to text
            // in place; a failed conversion throws instead of returning false.
            if (text.vt != VT_BSTR) {
                const HRESULT converted = VariantChangeType(&text, &text, 0, VT_BSTR);
                if (FAILED(converted))
                    throw _com_error(converted);
            }
            value = FromDocumentText(std::move(text.bstrVal));
        }
        const HRESULT cleared = VariantClear(&text);
        if (FAILED(cleared))
            throw _com_error(cleared);
    }
    return m_hr == S_OK;
}

} // namespace Tarn
