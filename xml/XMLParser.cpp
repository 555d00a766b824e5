/*
 * Walks a loaded document through one current node and that node's attribute map. CreateDocument
 * must come first: it makes the document current, LoadFile then fills it, and the moves go through
 * Move, which hands each node reached to SetCurrentNode. That keeps the node and its attributes in
 * step, so GetAttribute always reads from the current node.
 */
#include "xml/XMLParser.h"

#include "xml/XMLText.h"

namespace Tarn {

// Runs before the base destructor, while the document pointer needed by the comparison in
// ReleaseCurrent is still valid.
CXMLParserT::~CXMLParserT() {
    ReleaseCurrent();
}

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
    // Must precede the base call: once the document is replaced, the old pointer would no longer
    // equal DocumentNode() and would be released as if it held its own reference.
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
    return SUCCEEDED(m_hr);
}

void CXMLParserT::SetCurrentNode(IXMLDOMNode* node) {
    if (!node)
        return;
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
    // Nodes without attributes, such as text, leave the map null, and GetAttribute then returns
    // false.
    IXMLDOMNamedNodeMap* attributes = nullptr;
    if (m_pCurrent->get_attributes(&attributes) == S_OK)
        m_pAttributes = attributes;
    else if (attributes)
        attributes->Release();
}

bool CXMLParserT::Move(HRESULT (IXMLDOMNode::*step)(IXMLDOMNode**)) {
    if (!m_pCurrent) {
        m_hr = E_POINTER;
        return false;
    }
    // At the end of a chain the component answers S_FALSE with no node: the move returns false and
    // the current node stays, so a walk can try the next sibling and then the parent from the same
    // place.
    IXMLDOMNode* node = nullptr;
    m_hr = (m_pCurrent->*step)(&node);
    const bool moved = m_hr == S_OK && node != nullptr;
    if (node && m_hr != S_OK) {
        node->Release();
        node = nullptr;
    }
    SetCurrentNode(node);
    return moved;
}

bool CXMLParserT::MoveToFirstChild() {
    return Move(&IXMLDOMNode::get_firstChild);
}
bool CXMLParserT::MoveToNextSibling() {
    return Move(&IXMLDOMNode::get_nextSibling);
}
bool CXMLParserT::MoveToParent() {
    return Move(&IXMLDOMNode::get_parentNode);
}

void CXMLParserT::GetNodeName(CString& name) {
    if (!m_pCurrent) {
        m_hr = E_POINTER;
        return;
    }
    DOMString text;
    m_hr = m_pCurrent->get_nodeName(&text);
    if (m_hr == S_OK)
        name = FromDocumentText(std::move(text));
}

bool CXMLParserT::GetAttribute(const char* name, CString& value) {
    value.Empty();
    if (!m_pAttributes)
        return false;
    ComPtr<IXMLDOMNode> attribute;
    DOMString convertedName;
    m_hr =
        m_pAttributes->getNamedItem(ToDocumentTextView(name, convertedName), attribute.Receive());
    if (m_hr != S_OK || !attribute)
        return false;
    DOMNodeType type = NODE_INVALID;
    if (SUCCEEDED(attribute->get_nodeType(&type)) && type == NODE_ATTRIBUTE) {
        VARIANT text;
        m_hr = attribute->get_nodeValue(&text);
        if (m_hr == S_OK) {
            // A value that is not a string is converted in place, so that bstrVal is valid to
            // read.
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
