// Attributes of a loaded element, as the parser reads them: by exact qualified name, with the
// value as a reader gets it, and attribute nodes that stay valid however long they are held.

#include "tests/platform/dom/DomTestSupport.h"

namespace pendrake::test {
namespace {

using DomAttributes = DomFileTest;

std::string ValueOf(IXMLDOMNode* attribute) {
    VARIANT value;
    EXPECT_EQ(attribute->get_nodeValue(&value), S_OK);
    return value.bstrVal;
}

TEST_F(DomAttributes, NamesMatchExactlyWithTheirPrefixAndValuesReadAsWritten) {
    Write("attributes.xml",
          "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"ent\">]>"
          "<r xmlns:p=\"urn:p\" p:a=\"prefixed\" a=\"plain\" pa=\"long name\" empty=\"\""
          " ref=\"x&e;y\" chars=\"&#65;&amp;&lt;\" path=\"D:\\Projects\\Demo\\M1.pcm\"/>");
    auto document = NewDocument();
    ASSERT_EQ(Load(document.get(), "attributes.xml"), S_OK);
    ComPtr<IXMLDOMNode> root = NextSibling(FirstChild(document.get()).get());
    ASSERT_TRUE(root);
    ASSERT_EQ(NameOf(root.get()), "r");
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"p:a", "prefixed"},
        {"a", "plain"},
        {"pa", "long name"},
        {"p:", "<absent>"},
        {"p", "<absent>"},
        {"q:a", "<absent>"},
        {"p:ab", "<absent>"},
        {"A", "<absent>"},
        {"empty", ""},
        {"ref", "xenty"}, // an entity reference inside the value reads as its text
        {"chars", "A&<"},
        {"path", "D:\\Projects\\Demo\\M1.pcm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AttributeOf(root.get(), c.name), c.value) << c.name;
}

TEST_F(DomAttributes, AttributeNodesHeldTogetherOrBeyondTheirElementKeepTheirValues) {
    Write("held.xml", "<r><e one=\"1\" two=\"2\" three=\"3\"/><f/></r>");
    auto document = NewDocument();
    ASSERT_EQ(Load(document.get(), "held.xml"), S_OK);
    ComPtr<IXMLDOMNode> element = FirstChild(FirstChild(document.get()).get());
    ASSERT_TRUE(element);
    ComPtr<IXMLDOMNamedNodeMap> map;
    ASSERT_EQ(element->get_attributes(map.Receive()), S_OK);

    ComPtr<IXMLDOMNode> one;
    ComPtr<IXMLDOMNode> two;
    ComPtr<IXMLDOMNode> three;
    ASSERT_EQ(map->getNamedItem("one", one.Receive()), S_OK);
    ASSERT_EQ(map->getNamedItem("two", two.Receive()), S_OK);
    EXPECT_NE(one.get(), two.get());
    two.Reset();
    ASSERT_EQ(map->getNamedItem("three", three.Receive()), S_OK);

    // The element, its map and the document go; the attribute nodes still read.
    element.Reset();
    map.Reset();
    document.Reset();
    EXPECT_EQ(ValueOf(one.get()), "1");
    EXPECT_EQ(ValueOf(three.get()), "3");
    EXPECT_EQ(NameOf(three.get()), "three");
    DOMNodeType type = NODE_INVALID;
    EXPECT_EQ(one->get_nodeType(&type), S_OK);
    EXPECT_EQ(type, NODE_ATTRIBUTE);
    ComPtr<IXMLDOMNode> none;
    EXPECT_EQ(one->get_parentNode(none.Receive()), S_FALSE);
    EXPECT_EQ(one->get_nextSibling(none.Receive()), S_FALSE);
}

} // namespace
} // namespace pendrake::test
