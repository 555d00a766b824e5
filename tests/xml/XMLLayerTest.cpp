/*
 * Drives the XML builder and parser through files in a temporary prefix and checks return values,
 * last results, DOM shape and exact file bytes. Builder tests create a document, nest elements and
 * attributes, save, and read the file back as raw text. Parser tests write the input first, then
 * create a document, load it and step from the document node to the first child before reading.
 * The same files go by two names: Windows() for the library under test, and Write, Read or Native
 * for the test's own access.
 */
#include "tests/xml/XmlFileTest.h"

#include "xml/XMLBuilder.h"
#include "xml/XMLParser.h"
#include "xml/XMLRules.h"

#include <string>
#include <vector>

namespace pendrake::test {
namespace {

// Builders and parsers that let a test look at what they hold.
template <int N> class InspectableBuilder : public Tarn::CXMLBuilderT<N> {
public:
    // The base class depends on N, so its members are found only through this->; a bare
    // m_pDocument would not compile.
    IXMLDOMDocument* Document() const { return this->m_pDocument; }
    int OpenCount() const { return this->m_nOpen; }
};

class InspectableParser : public Tarn::CXMLParserT {
public:
    bool OnDocument() const { return m_pCurrent == DocumentNode(); }
};

// The helpers return values, so they use EXPECT: gtest's ASSERT macros work only in functions
// returning void.
std::string NameOf(IXMLDOMNode* node) {
    DOMString name;
    EXPECT_EQ(node->get_nodeName(&name), S_OK);
    return name;
}

ComPtr<IXMLDOMNode> FirstChild(IXMLDOMNode* node) {
    ComPtr<IXMLDOMNode> child;
    // The result is ignored on purpose: with no child the pointer stays empty, and the tests check
    // that emptiness.
    node->get_firstChild(child.Receive());
    return child;
}

ComPtr<IXMLDOMNode> NextSibling(IXMLDOMNode* node) {
    ComPtr<IXMLDOMNode> sibling;
    node->get_nextSibling(sibling.Receive());
    return sibling;
}

std::string Attribute(IXMLDOMNode* node, const char* name) {
    ComPtr<IXMLDOMElement> element;
    EXPECT_EQ(node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(element.Receive())),
              S_OK);
    VARIANT value;
    // S_FALSE is a success code, so the test is for S_OK exactly. The marker text keeps a missing
    // attribute distinct from one whose value is empty.
    if (element->getAttribute(name, &value) != S_OK)
        return "<absent>";
    return value.bstrVal;
}

using XMLLayer = XmlFileTest;

TEST_F(XMLLayer, BuilderExampleGivesDeclarationThenOneNestedTree) {
    InspectableBuilder<256> builder;
    ASSERT_TRUE(builder.CreateDocument());
    EXPECT_TRUE(builder.AddElement("a"));
    EXPECT_TRUE(builder.AddAttribute("x", 1L));
    EXPECT_TRUE(builder.AddElement("b"));
    EXPECT_TRUE(builder.AddAttribute("y", "v"));
    EXPECT_TRUE(builder.EndElement());
    EXPECT_TRUE(builder.EndElement());
    EXPECT_EQ(builder.GetLastResult(), S_OK);

    IXMLDOMDocument* document = builder.Document();
    // The declaration is the document's first child, so the root element is reached as its
    // sibling, not as the first child.
    auto declaration = FirstChild(document);
    ASSERT_TRUE(declaration);
    DOMNodeType type = NODE_INVALID;
    declaration->get_nodeType(&type);
    EXPECT_EQ(type, NODE_PROCESSING_INSTRUCTION);
    EXPECT_EQ(NameOf(declaration.get()), "xml");
    auto a = NextSibling(declaration.get());
    ASSERT_TRUE(a);
    EXPECT_EQ(NameOf(a.get()), "a");
    EXPECT_EQ(Attribute(a.get(), "x"), "1");
    // No sibling after "a" and, below, none after "b" shows that "b" was nested in "a" and that
    // EndElement closed them in reverse order.
    EXPECT_FALSE(NextSibling(a.get()));
    auto b = FirstChild(a.get());
    ASSERT_TRUE(b);
    EXPECT_EQ(NameOf(b.get()), "b");
    EXPECT_EQ(Attribute(b.get(), "y"), "v");
    EXPECT_FALSE(NextSibling(b.get()));
    EXPECT_FALSE(FirstChild(b.get()));

    ASSERT_TRUE(builder.SaveFile(Windows("example.xml").c_str()));
    // The file has a line break after the declaration and one at the end, none between elements,
    // and an element without children is written self-closed.
    EXPECT_EQ(Read("example.xml"), "<?xml version=\"1.0\"?>\r\n<a x=\"1\"><b y=\"v\"/></a>\r\n");
}

TEST_F(XMLLayer, AttributesKeepTheOrderSetAndIntegersAreDecimal) {
    Tarn::CXMLBuilderT<256> builder;
    ASSERT_TRUE(builder.CreateDocument());
    builder.AddElement("r");
    builder.AddAttribute("z", "last letter");
    builder.AddAttribute("a", -17L);
    builder.AddAttribute("m", 2147483647L);
    // 4294967296 is 2^32: passing through a 32-bit integer would turn it into 0.
    builder.AddAttribute("wide", 4294967296L);
    // Setting "z" again changes its value but keeps its first position, so the file lists z, a, m,
    // wide.
    builder.AddAttribute("z", "replaced in place");
    builder.EndElement();
    ASSERT_TRUE(builder.SaveFile(Windows("order.xml").c_str()));
    EXPECT_EQ(Read("order.xml"), "<?xml version=\"1.0\"?>\r\n<r z=\"replaced in place\" a=\"-17\" "
                                 "m=\"2147483647\" wide=\"4294967296\"/>\r\n");
}

// N bounds how many elements are open at once, not how many a document holds. With N = 2, "three"
// is refused while "one" and "two" are open.
TEST_F(XMLLayer, BuilderRefusesMoreThanNOpenAndEndWithNoneOpen) {
    InspectableBuilder<2> builder;
    EXPECT_FALSE(builder.EndElement()); // before any document
    ASSERT_TRUE(builder.CreateDocument());
    EXPECT_FALSE(builder.EndElement());
    EXPECT_FALSE(builder.AddAttribute("x", "no element open"));
    EXPECT_TRUE(builder.AddElement("one"));
    EXPECT_TRUE(builder.AddElement("two"));
    builder.AddAttribute("marker", "two");
    // Reaching the bound is not a DOM error, so the refusal must leave the last result as it was;
    // only the return value tells.
    const HRESULT before = builder.GetLastResult();
    EXPECT_FALSE(builder.AddElement("three"));
    EXPECT_EQ(builder.OpenCount(), 2);
    EXPECT_EQ(builder.GetLastResult(), before);
    // The refused element takes no attributes and no children, as one that failed to be
    // created: nothing meant for it lands on "two", and its EndElement does not close "two".
    EXPECT_FALSE(builder.AddAttribute("meant", "for three"));
    // Refused elements still nest: "four" inside "three" needs its own EndElement, so two calls
    // return false before one closes "two".
    EXPECT_FALSE(builder.AddElement("four"));
    EXPECT_FALSE(builder.AddAttribute("meant", "for four"));
    EXPECT_FALSE(builder.EndElement()); // four
    EXPECT_FALSE(builder.EndElement()); // three
    EXPECT_EQ(builder.OpenCount(), 2);
    // Once both refused elements are ended, attributes reach "two" again, the innermost element
    // really open.
    EXPECT_TRUE(builder.AddAttribute("after", "refusal"));
    EXPECT_TRUE(builder.EndElement()); // two
    EXPECT_TRUE(builder.EndElement()); // one
    EXPECT_FALSE(builder.EndElement());
    EXPECT_EQ(builder.OpenCount(), 0);
    ASSERT_TRUE(builder.SaveFile(Windows("bounded.xml").c_str()));
    EXPECT_EQ(Read("bounded.xml"),
              "<?xml version=\"1.0\"?>\r\n<one><two marker=\"two\" after=\"refusal\"/></one>\r\n");

    // A new document starts with no refused element left over.
    ASSERT_TRUE(builder.CreateDocument());
    EXPECT_TRUE(builder.AddElement("one"));
    EXPECT_TRUE(builder.AddElement("two"));
    EXPECT_FALSE(builder.AddElement("three"));
    // "three" was refused and not ended here. If that state outlived CreateDocument, adding
    // "fresh" would return false.
    ASSERT_TRUE(builder.CreateDocument());
    EXPECT_TRUE(builder.AddElement("fresh"));
    EXPECT_TRUE(builder.AddAttribute("x", "1"));
    EXPECT_TRUE(builder.EndElement());
}

TEST_F(XMLLayer, ElementThatFailedTakesNoAttributesAndNoChildren) {
    Tarn::CXMLBuilderT<256> builder;
    ASSERT_TRUE(builder.CreateDocument());
    EXPECT_TRUE(builder.AddElement("r"));
    // The spaces make this an invalid XML name, so creation itself fails and, unlike a refusal at
    // the bound, leaves a negative result.
    EXPECT_FALSE(builder.AddElement("not a name"));
    EXPECT_LT(builder.GetLastResult(), 0);
    EXPECT_FALSE(builder.AddAttribute("x", "1"));
    EXPECT_FALSE(builder.AddElement("child"));
    EXPECT_FALSE(builder.AddAttribute("y", 2L));
    EXPECT_FALSE(builder.EndElement()); // child: m_hr still holds the failure
    EXPECT_FALSE(builder.EndElement()); // the failed element
    // Both failed elements have been ended, so "r" takes children again and the file holds only
    // "fine" inside it.
    EXPECT_TRUE(builder.AddElement("fine"));
    EXPECT_TRUE(builder.EndElement());
    EXPECT_TRUE(builder.EndElement());
    ASSERT_TRUE(builder.SaveFile(Windows("failed.xml").c_str()));
    EXPECT_EQ(Read("failed.xml"), "<?xml version=\"1.0\"?>\r\n<r><fine/></r>\r\n");
}

TEST_F(XMLLayer, CreationFailureIsReportedAndNothingIsWritten) {
    // The forced failure lasts until the end of the test, so it covers the parser below as well as
    // the builder.
    pendrake::dom::ScopedCreationFailure unavailable(REGDB_E_CLASSNOTREG);
    Tarn::CXMLBuilderT<256> builder;
    EXPECT_FALSE(builder.CreateDocument());
    EXPECT_EQ(builder.GetLastResult(), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(builder.AddElement("r"));
    EXPECT_FALSE(builder.SaveFile(Windows("none.xml").c_str()));
    EXPECT_FALSE(std::filesystem::exists(Native("none.xml")));

    Tarn::CXMLParserT parser;
    EXPECT_FALSE(parser.CreateDocument());
    EXPECT_FALSE(parser.LoadFile(Windows("none.xml").c_str()));
    EXPECT_FALSE(parser.MoveToFirstChild());
    // Without a document, GetNodeName leaves its output argument untouched; the preset text proves
    // it. GetAttribute differs: a miss empties the value.
    CString name = "unchanged";
    parser.GetNodeName(name);
    EXPECT_EQ(name, "unchanged");
}

TEST_F(XMLLayer, LoadOfAMissingOrMalformedFileSucceedsWithAnEmptyDocument) {
    Write("malformed.xml", "<r><unclosed></r>");
    for (const char* name : {"missing.xml", "malformed.xml"}) {
        InspectableParser parser;
        ASSERT_TRUE(parser.CreateDocument());
        EXPECT_TRUE(parser.OnDocument());
        // The return value does not tell a failed load from a good one. The last result of S_FALSE
        // and the lack of a first child do.
        EXPECT_TRUE(parser.LoadFile(Windows(name).c_str())) << name;
        EXPECT_EQ(parser.GetLastResult(), S_FALSE);
        EXPECT_FALSE(parser.MoveToFirstChild());
        EXPECT_EQ(parser.GetLastResult(), S_FALSE);
        EXPECT_TRUE(parser.OnDocument());
    }
}

TEST_F(XMLLayer, ParserMovesReadsNamesAndExactAttributes) {
    // Two attributes that differ only in case are distinct in XML, so lookups must match case
    // exactly.
    Write("moves.xml", "<Root path=\"p\" Path=\"P\" empty=\"\"><child/></Root>");
    InspectableParser parser;
    ASSERT_TRUE(parser.CreateDocument());
    ASSERT_TRUE(parser.LoadFile(Windows("moves.xml").c_str()));
    CString value = "stale";
    EXPECT_FALSE(parser.GetAttribute("path", value)); // the document has no attributes
    EXPECT_EQ(value, "");

    ASSERT_TRUE(parser.MoveToFirstChild());
    CString name;
    parser.GetNodeName(name);
    EXPECT_EQ(name, "Root");
    EXPECT_TRUE(parser.GetAttribute("path", value));
    EXPECT_EQ(value, "p");
    EXPECT_TRUE(parser.GetAttribute("Path", value));
    EXPECT_EQ(value, "P");
    // An attribute present but empty gives true and "", a missing one false and "", so only the
    // return value separates them.
    EXPECT_TRUE(parser.GetAttribute("empty", value));
    EXPECT_EQ(value, "");
    value = "stale";
    EXPECT_FALSE(parser.GetAttribute("PATH", value));
    EXPECT_EQ(value, "");
    EXPECT_EQ(parser.GetLastResult(), S_FALSE);

    EXPECT_FALSE(parser.MoveToNextSibling());
    parser.GetNodeName(name);
    EXPECT_EQ(name, "Root"); // a failed move leaves the current node
    ASSERT_TRUE(parser.MoveToFirstChild());
    // The current node is now "child"; attributes of its parent are not searched.
    EXPECT_FALSE(parser.GetAttribute("path", value));
    EXPECT_TRUE(parser.MoveToParent());
    EXPECT_TRUE(parser.MoveToParent());
    EXPECT_TRUE(parser.OnDocument());
    // Two moves up led from "child" through "Root" to the document node, which has no parent, so
    // the third fails and stays there.
    EXPECT_FALSE(parser.MoveToParent());
    EXPECT_TRUE(parser.OnDocument());
}

TEST_F(XMLLayer, WalkVisitsEveryNodeInDocumentOrderAndEndsWhereItStarted) {
    Write("walk.xml", "<?xml version=\"1.0\"?><!--c--><r><a><b/>t</a><?p d?><c><d/></c></r>");
    Tarn::CXMLParserT parser;
    ASSERT_TRUE(parser.CreateDocument());
    ASSERT_TRUE(parser.LoadFile(Windows("walk.xml").c_str()));
    ASSERT_TRUE(parser.MoveToFirstChild());
    std::vector<std::string> visited;
    EXPECT_TRUE(Tarn::WalkFromCurrentNode(
        parser, [&](const CString& name) { visited.emplace_back(name.str()); }));
    // Each node comes before its children and these before its next sibling: "a", then "b" and the
    // text, then the instruction "p". The XML declaration does not appear.
    const std::vector<std::string> expected = {"#comment", "r", "a", "b", "#text", "p", "c", "d"};
    EXPECT_EQ(visited, expected);
    CString last;
    parser.GetNodeName(last);
    // The walk began on the comment but ends on "r", its last sibling: it returns to the starting
    // level, not to the starting node.
    EXPECT_EQ(last, "r"); // the last node of the chain the walk started in
}

// Stepping sideways must not deepen the call stack; a call per sibling would need a million frames
// here.
TEST_F(XMLLayer, WalkHandlesAMillionSiblingsWithoutRecursion) {
    Write("wide.xml", "<r>" + Repeat("<a/>", 1000000) + "<z/></r>");
    Tarn::CXMLParserT parser;
    ASSERT_TRUE(parser.CreateDocument());
    ASSERT_TRUE(parser.LoadFile(Windows("wide.xml").c_str()));
    ASSERT_TRUE(parser.MoveToFirstChild());
    long count = 0;
    CString last;
    Tarn::WalkFromCurrentNode(parser, [&](const CString& name) {
        ++count;
        last = name;
    });
    // One "r", 1000000 "a" and one "z" make 1000002.
    EXPECT_EQ(count, 1000002);
    EXPECT_EQ(last, "z");
}

// Text reads as a leading integer: blanks, at most one sign, then digits up to the first other
// character. "1abc" and "1.9" therefore give 1, and "+-1" gives no number.
TEST(XMLFlags, OnlyTheNumberOneReadsAsTrue) {
    struct Case {
        const char* text;
        bool expected;
    };
    // 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits and must still read as false. The
    // long run of zeros shows that the number of digits does not matter.
    const Case cases[] = {
        {"1", true},     {"01", true},          {"+1", true},    {"  1", true},
        {"\t\n1", true}, {"1abc", true},        {"1.9", true},   {"0", false},
        {"2", false},    {"-1", false},         {"true", false}, {"yes", false},
        {"", false},     {" ", false},          {"+-1", false},  {"10", false},
        {"11", false},   {"4294967297", false}, {"a1", false},   {"000000000000000000000001", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tarn::FlagTextIsTrue(c.text), c.expected) << '"' << c.text << '"';
}

TEST_F(XMLLayer, FlagAndTextAttributesFollowTheReadingRules) {
    // The leading blank in "one" reaches the flag rule, and the escaped ampersand comes back as a
    // plain one.
    Write("flags.xml", "<r one=\" +1\" two=\"2\" word=\"true\" text=\"a &amp; b\"/>");
    Tarn::CXMLParserT parser;
    ASSERT_TRUE(parser.CreateDocument());
    ASSERT_TRUE(parser.LoadFile(Windows("flags.xml").c_str()));
    ASSERT_TRUE(parser.MoveToFirstChild());
    EXPECT_TRUE(Tarn::ReadFlagAttribute(parser, "one"));
    EXPECT_FALSE(Tarn::ReadFlagAttribute(parser, "two"));
    EXPECT_FALSE(Tarn::ReadFlagAttribute(parser, "word"));
    EXPECT_FALSE(Tarn::ReadFlagAttribute(parser, "absent"));
    EXPECT_EQ(Tarn::ReadTextAttribute(parser, "text"), "a & b");
    // A missing text attribute reads as empty, so callers of this function cannot tell it from an
    // empty one.
    EXPECT_EQ(Tarn::ReadTextAttribute(parser, "absent"), "");
}

TEST_F(XMLLayer, TextCrossesThroughTheAnsiCodePage) {
    // In Windows-1252 these bytes are an accented letter, the euro sign and curly quotes. Byte
    // 0x80 becomes the three UTF-8 bytes E2 82 AC, which a Latin-1 conversion would not give.
    const char* ansi = "Caf\xE9 \x80 \x93q\x94";
    Tarn::CXMLBuilderT<256> builder;
    ASSERT_TRUE(builder.CreateDocument());
    builder.AddElement("r");
    builder.AddAttribute("v", ansi);
    builder.EndElement();
    ASSERT_TRUE(builder.SaveFile(Windows("ansi.xml").c_str()));
    EXPECT_EQ(Read("ansi.xml"), "<?xml version=\"1.0\"?>\r\n<r v=\"Caf\xC3\xA9 \xE2\x82\xAC "
                                "\xE2\x80\x9Cq\xE2\x80\x9D\"/>\r\n");

    Tarn::CXMLParserT parser;
    ASSERT_TRUE(parser.CreateDocument());
    ASSERT_TRUE(parser.LoadFile(Windows("ansi.xml").c_str()));
    ASSERT_TRUE(parser.MoveToFirstChild());
    // Reading converts the UTF-8 back, so the caller gets the same ANSI bytes it wrote.
    EXPECT_EQ(Tarn::ReadTextAttribute(parser, "v"), ansi);
}

} // namespace
} // namespace pendrake::test
