#pragma once

// Shared by the document component's tests: a document object, files on drive C: of a
// fresh prefix, and short ways to read what a node holds.

#include "platform/dom/XmlDom.h"
#include "tests/support/DocsFolderTest.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace pendrake::test {

inline ComPtr<IXMLDOMDocument> NewDocument() {
    ComPtr<IXMLDOMDocument> document;
    const HRESULT hr =
        CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                         reinterpret_cast<void**>(document.Receive()));
    EXPECT_EQ(hr, S_OK);
    return document;
}

inline std::string NameOf(IXMLDOMNode* node) {
    DOMString name;
    EXPECT_EQ(node->get_nodeName(&name), S_OK);
    return name;
}

inline ComPtr<IXMLDOMNode> FirstChild(IXMLDOMNode* node) {
    ComPtr<IXMLDOMNode> child;
    node->get_firstChild(child.Receive());
    return child;
}

inline ComPtr<IXMLDOMNode> NextSibling(IXMLDOMNode* node) {
    ComPtr<IXMLDOMNode> sibling;
    node->get_nextSibling(sibling.Receive());
    return sibling;
}

// The value of an element's attribute through its attribute map, as the parser reads it.
inline std::string AttributeOf(IXMLDOMNode* element, const std::string& name) {
    ComPtr<IXMLDOMNamedNodeMap> map;
    EXPECT_EQ(element->get_attributes(map.Receive()), S_OK);
    ComPtr<IXMLDOMNode> attribute;
    if (!map || map->getNamedItem(name, attribute.Receive()) != S_OK)
        return "<absent>";
    VARIANT value;
    EXPECT_EQ(attribute->get_nodeValue(&value), S_OK);
    EXPECT_EQ(value.vt, VT_BSTR);
    return value.bstrVal;
}

// The docs folder of a fresh prefix, and documents loaded from it.
class DomFileTest : public DocsFolderTest {
protected:
    HRESULT Load(IXMLDOMDocument* document, const std::string& name) const {
        VARIANT_BOOL ok = VARIANT_TRUE;
        const HRESULT hr = document->load(MakeTextVariant(Windows(name)), &ok);
        EXPECT_EQ(ok == VARIANT_TRUE, hr == S_OK);
        return hr;
    }
};

} // namespace pendrake::test
