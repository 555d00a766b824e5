// The parser reads the component's own nodes without asking their interfaces at every step:
// what it reads must be what the interfaces show, and nodes held elsewhere must not change.

#include "tests/xml/XmlFileTest.h"

#include "xml/XMLParser.h"
#include "xml/XMLRules.h"
#include "xml/XMLText.h"

#include <string>
#include <vector>

namespace pendrake::test {
namespace {

// A parser whose current node and attribute map a test can look at.
class InspectableParser : public Tarn::CXMLParserT {
public:
    // The pointer is lent without an added reference; a caller that keeps it past the next move
    // must add its own.
    IXMLDOMNode* Current() const { return m_pCurrent; }
    IXMLDOMNamedNodeMap* Attributes() const { return m_pAttributes; }
};

// What the node interfaces show of a node: its name and an attribute's value, converted to
// the host's text as the parser converts them.
std::string InterfaceName(IXMLDOMNode* node) {
    DOMString name;
    EXPECT_EQ(node->get_nodeName(&name), S_OK);
    return Tarn::FromDocumentText(std::move(name)).str();
}

std::string InterfaceAttribute(IXMLDOMNode* node, const char* name) {
    ComPtr<IXMLDOMNamedNodeMap> map;
    // A node without attributes and a map without the name both give the same marker that
    // ParserAttribute returns for a miss, so the two results can be compared directly.
    if (node->get_attributes(map.Receive()) != S_OK)
        return "<absent>";
    DOMString converted;
    ComPtr<IXMLDOMNode> attribute;
    if (map->getNamedItem(Tarn::ToDocumentTextView(name, converted), attribute.Receive()) != S_OK)
        return "<absent>";
    VARIANT value;
    EXPECT_EQ(attribute->get_nodeValue(&value), S_OK);
    EXPECT_EQ(value.vt, VT_BSTR);
    return Tarn::FromDocumentText(std::move(value.bstrVal)).str();
}

std::string NameOfCurrent(Tarn::CXMLParserT& parser) {
    CString name;
    parser.GetNodeName(name);
    return name.str();
}

std::string ParserAttribute(InspectableParser& parser, const char* name) {
    // The old text shows whether a failed look-up really clears the output: a miss must leave an
    // empty string, not this one.
    CString value = "stale";
    const bool found = parser.GetAttribute(name, value);
    if (parser.Attributes() != nullptr) { // else the look-up records nothing
        EXPECT_EQ(parser.GetLastResult(), found ? S_OK : S_FALSE) << name;
    }
    if (!found) {
        EXPECT_EQ(value, "") << name;
        return "<absent>";
    }
    return value.str();
}

using XMLParserReading = XmlFileTest;

// Loads each file, walks it from the document's first child and, at every node met, asks the
// parser and the node's interfaces the same questions. The list of visited names is checked as
// well, since a walk that stopped early would otherwise pass with fewer comparisons.
TEST_F(XMLParserReading, EveryNodeReadsAsItsInterfacesShowIt) {
    struct Case {
        const char* name;
        const char* codePage;
        std::string xml;
        std::vector<std::string> visited; // the names the walk meets, in order
    };
    // The list holds a plain name, a prefixed one that must not be confused with it, a name with
    // accented bytes and one that no file has.
    const char* attributes[] = {"path", "import", "a:path", "\xE9t\xE9", "absent"};
    // An entity reference is a node of its own with its expansion below it: in entities.xml, m
    // leads to a, then r and the raw inside it, then reference, before the walk returns to the raw
    // beside m. In mixed.xml a path of 300 characters is followed by a one-character path and then
    // by none, so leftovers of a longer value would show.
    const Case cases[] = {
        {"entities.xml",
         "WINDOWS-1252",
         "<!DOCTYPE x [<!ENTITY r \"<raw path='inner'/>\"><!ENTITY d 'D:\\Data'>"
         "<!ENTITY m \"<a>&r;</a><reference path='&d;\\after' import='&#49;'/>\">]>"
         "<x>&m;<raw import='1' path='last'/>&r;</x>",
         {"x", "x", "m", "a", "r", "raw", "reference", "raw", "r", "raw"}}, // the type first
        {"mixed.xml",
         "WINDOWS-1252",
         "<?xml version=\"1.0\"?>\r\n<!-- c -->\r\n<r>\r\n  <method import=\"1\" "
         "path=\"A\"/>\r\n  <![CDATA[<raw path='no'/>]]>\r\n  <?pi data?>"
         "<a:method xmlns:a=\"urn:a\" a:path=\"prefixed\" path=\"plain\"/>"
         "<raw path=\"" +
             std::string(300, 'L') + "\"/><raw path=\"s\"/><raw/></r>",
         {"#comment", "r", "#text", "method", "#text", "#cdata-section", "#text", "pi", "a:method",
          "raw", "raw", "raw"}},
        {"latin.xml",
         "WINDOWS-1252",
         "<r \xC3\xA9t\xC3\xA9=\"\xE2\x82\xAC\"><caf\xC3\xA9 path=\"Caf\xC3\xA9 "
         "\xE2\x80\x9Cq\xE2\x80"
         "\x9D\"/>text \xC3\xA9</r>",
         {"r", "caf\xE9", "#text"}},
        {"japanese.xml",
         "SHIFT_JIS",
         "<r><\xE6\x97\xA5 path=\"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.raw\"/></r>",
         {"r", "\x93\xFA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before loading and declared before the parser, so the page holds for the whole walk
        // and is restored only after the parser is gone.
        ScopedCodePage codePage(c.codePage);
        Write(c.name, c.xml);
        InspectableParser parser;
        ASSERT_TRUE(parser.CreateDocument());
        ASSERT_TRUE(parser.LoadFile(Windows(c.name).c_str()));
        ASSERT_TRUE(parser.MoveToFirstChild());
        std::vector<std::string> visited;
        // The walk calls back for the current node first and goes on to its following siblings,
        // which is how the document type and then the root are both met.
        Tarn::WalkFromCurrentNode(parser, [&](const CString& name) {
            visited.push_back(name.str());
            IXMLDOMNode* current = parser.Current();
            EXPECT_EQ(name.str(), InterfaceName(current));
            for (const char* attribute : attributes)
                EXPECT_EQ(ParserAttribute(parser, attribute),
                          InterfaceAttribute(current, attribute))
                    << name.str() << " " << attribute;
        });
        EXPECT_EQ(visited, c.visited);
    }
}

// Characters that the host code page lacks come out as question marks: the accented letter fits
// WINDOWS-1252 but not SHIFT_JIS, while the two Japanese characters give two question marks in the
// first and four bytes in the second. The entity in b is expanded inside the value and its text
// converted like the rest.
TEST_F(XMLParserReading, ValuesComeOutInTheHostCodePage) {
    Write("values.xml",
          "<!DOCTYPE r [<!ENTITY e '\xC3\xA9'>]><r>"
          "<a v=\"Caf\xC3\xA9\"/><b v=\"x&e;y\"/><c v=\"\xE6\x97\xA5\xE6\x9C\xAC\"/></r>");
    const struct {
        const char* codePage;
        std::vector<std::string> values;
    } cases[] = {
        {"WINDOWS-1252", {"Caf\xE9", "x\xE9y", "??"}},
        {"SHIFT_JIS", {"Caf?", "x?y", "\x93\xFA\x96\x7B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        ScopedCodePage codePage(c.codePage);
        Tarn::CXMLParserT parser;
        ASSERT_TRUE(parser.CreateDocument());
        ASSERT_TRUE(parser.LoadFile(Windows("values.xml").c_str()));
        ASSERT_TRUE(parser.MoveToFirstChild()); // the document type
        ASSERT_TRUE(parser.MoveToNextSibling());
        ASSERT_TRUE(parser.MoveToFirstChild());
        std::vector<std::string> values;
        // The parser already stands on a, so its value must be read before the first move.
        do
            values.push_back(Tarn::ReadTextAttribute(parser, "v").str());
        while (parser.MoveToNextSibling());
        EXPECT_EQ(values, c.values);
    }
}

TEST_F(XMLParserReading, MovesLeaveNodesHeldElsewhereAsTheyWere) {
    Write("held.xml", "<r><a v=\"1\"/><b v=\"2\"/><c v=\"3\"/><d v=\"4\"/><e v=\"5\"/></r>");
    InspectableParser parser;
    ASSERT_TRUE(parser.CreateDocument());
    ASSERT_TRUE(parser.LoadFile(Windows("held.xml").c_str()));
    ASSERT_TRUE(parser.MoveToFirstChild());
    ASSERT_TRUE(parser.MoveToFirstChild());

    // The node itself held by the caller too.
    parser.Current()->AddRef();
    // Adopt takes over the reference added above without adding another. This node is kept to the
    // end, so the last check covers all the later moves too.
    const auto a = ComPtr<IXMLDOMNode>::Adopt(parser.Current());
    ASSERT_TRUE(parser.MoveToNextSibling());
    EXPECT_EQ(NameOfCurrent(parser), "b");
    EXPECT_EQ(InterfaceName(a.get()), "a");
    EXPECT_EQ(InterfaceAttribute(a.get(), "v"), "1");

    // Its attribute map.
    ComPtr<IXMLDOMNamedNodeMap> map;
    ASSERT_EQ(parser.Current()->get_attributes(map.Receive()), S_OK);
    ASSERT_TRUE(parser.MoveToNextSibling());
    ComPtr<IXMLDOMNode> fromMap;
    ASSERT_EQ(map->getNamedItem("v", fromMap.Receive()), S_OK);
    VARIANT value;
    ASSERT_EQ(fromMap->get_nodeValue(&value), S_OK);
    EXPECT_EQ(value.bstrVal, "2");
    // Released before the next step, so that the attribute node of c is then the only outside
    // reference besides the first node.
    fromMap.Reset();
    map.Reset();

    // One of its attribute nodes.
    ComPtr<IXMLDOMNode> attribute;
    ASSERT_EQ(parser.Attributes()->getNamedItem("v", attribute.Receive()), S_OK);
    ASSERT_TRUE(parser.MoveToNextSibling());
    ASSERT_EQ(attribute->get_nodeValue(&value), S_OK);
    EXPECT_EQ(value.bstrVal, "3");
    attribute.Reset();

    // Held by nobody else now: the parser's own moves still read right, and the node it
    // stands on is the one its interfaces show.
    EXPECT_EQ(NameOfCurrent(parser), "d");
    ASSERT_TRUE(parser.MoveToNextSibling());
    EXPECT_EQ(NameOfCurrent(parser), "e");
    EXPECT_EQ(InterfaceName(parser.Current()), "e");
    EXPECT_EQ(Tarn::ReadTextAttribute(parser, "v"), "5");
    // The element e is the last child and has no children, so both moves fail with S_FALSE and
    // must leave the parser where it stands.
    EXPECT_FALSE(parser.MoveToNextSibling());
    EXPECT_EQ(parser.GetLastResult(), S_FALSE);
    EXPECT_EQ(InterfaceName(parser.Current()), "e");
    EXPECT_FALSE(parser.MoveToFirstChild());
    EXPECT_EQ(parser.GetLastResult(), S_FALSE);
    ASSERT_TRUE(parser.MoveToParent());
    EXPECT_EQ(NameOfCurrent(parser), "r");
    EXPECT_EQ(InterfaceName(a.get()), "a");
}

} // namespace
} // namespace pendrake::test
