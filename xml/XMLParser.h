#pragma once

// Tarn's parser: loads a file and walks its tree through a movable current node, reading
// node names and attribute values as the host's 8-bit text.

#include "platform/base/CString.h"
#include "platform/dom/DomWalk.h"
#include "xml/XMLDocument.h"

#include <string_view>

namespace Tarn {

class PENDRAKE_API CXMLParserT : public CXMLDocumentT {
public:
    CXMLParserT() = default;
    ~CXMLParserT() override;

    // As the base; the document then is the current node.
    bool CreateDocument() override;

    // True unless the component reports a failure: a missing or malformed file loads as an
    // empty document, which has no first child.
    bool LoadFile(const char* path);

    // Each is true exactly when the component answered S_OK with a node, which then is current.
    bool MoveToFirstChild();
    bool MoveToNextSibling();
    bool MoveToParent();
    // Makes `node` current, taking over the reference that came with it; null changes nothing.
    void SetCurrentNode(IXMLDOMNode* node);

    // The current node's name; `name` is left as it was when that fails.
    void GetNodeName(CString& name);
    // The same name without a copy when it needs no conversion: the tree's own text, valid
    // until the parser moves; else converted into `storage`. Empty when that fails.
    std::string_view NodeNameView(CString& storage);
    // The value of the current node's attribute of exactly this name; false and empty when
    // there is none.
    bool GetAttribute(const char* name, CString& value);

protected:
    IXMLDOMNode* DocumentNode() const { return m_pDocument; }
    void ReleaseCurrent();
    // The step, taken in place when the component can, else through `navigate`.
    bool Move(pendrake::dom::WalkStep step, HRESULT (IXMLDOMNode::*navigate)(IXMLDOMNode**));

    // Holds a counted reference of its own, except when it is the document itself.
    IXMLDOMNode* m_pCurrent = nullptr;
    IXMLDOMNamedNodeMap* m_pAttributes = nullptr;
};

} // namespace Tarn
