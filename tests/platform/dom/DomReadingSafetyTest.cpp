// The XML component's reading bounds: size, depth, entities, no network.

#include "platform/base/TraceOutput.h"
#include "platform/dom/DomStream.h"
#include "tests/platform/dom/DomTestSupport.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pendrake::test {
namespace {

using DomReading = DomFileTest;

// After a load that found nothing, the document is empty.
void ExpectEmpty(IXMLDOMDocument* document) {
    ComPtr<IXMLDOMNode> child;
    EXPECT_EQ(document->get_firstChild(child.Receive()), S_FALSE);
    EXPECT_FALSE(child);
}

std::string Repeat(const std::string& text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

std::string BillionLaughs(const std::string& use) {
    std::string dtd = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol0 \"lol\">";
    for (int level = 1; level <= 9; ++level) {
        dtd += "<!ENTITY lol" + std::to_string(level) + " \"";
        dtd += Repeat("&lol" + std::to_string(level - 1) + ";", 10);
        dtd += "\">";
    }
    return dtd + "]>" + use;
}

TEST_F(DomReading, FilesThatHoldNoDocumentLoadAsEmpty) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty.xml", ""},
        {"binary.xml", std::string("\x00\x01\x02\xFF\xFE\x89PNG\r\n\x1A\n", 12)},
        {"text.xml", "just some words"},
        {"unclosed.xml", "<r><a></r>"},
        {"two-roots.xml", "<a/><b/>"},
        {"bad-entity.xml", "<r a=\"&undefined;\"/>"},
        {"laughs-in-text.xml", BillionLaughs("<lolz>&lol9;</lolz>")},
        {"laughs-in-attribute.xml", BillionLaughs("<lolz a=\"&lol9;\"/>")},
        {"deep.xml", Repeat("<a>", 1000000) + Repeat("</a>", 1000000)},
    };
    for (const Case& c : cases) {
        Write(c.name, c.bytes);
        auto document = NewDocument();
        // Expansion and depth are refused as they are met, so even the billion laughs end at
        // once instead of expanding a gigabyte.
        EXPECT_EQ(Load(document.get(), c.name), S_FALSE) << c.name;
        ExpectEmpty(document.get());
    }
}

// Refused by the tree's load and by the stream alike, silently on standard error: the reason
// is a line of the dom trace.
TEST_F(DomReading, RefusalsPrintNothingAndTraceTheirReasonBothWays) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"undeclared-prefix.xml", "<r><x:window show=\"1\"/></r>", "Namespace prefix x"},
        {"undeclared-attribute-prefix.xml", "<r><w y:show=\"1\"/></r>", "Namespace prefix y"},
        {"huge-text.xml", "<r>" + std::string(10'000'001, 'a') + "</r>", "huge text"},
        {"undefined-byte.xml", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\x81</r>",
         "line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, c.bytes);
        std::vector<std::string> traced;
        testing::internal::CaptureStderr();
        {
            pendrake::trace::ScopedCapture capture(
                [&](std::string_view area, std::string_view text) {
                    if (area == "dom")
                        traced.emplace_back(text);
                });
            auto document = NewDocument();
            EXPECT_EQ(Load(document.get(), c.name), S_FALSE);
            ExpectEmpty(document.get());
            std::size_t visited = 0;
            EXPECT_EQ(
                pendrake::dom::StreamDocumentFile(Windows(c.name), [&](const auto&) { ++visited; }),
                S_FALSE);
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_EQ(traced.size(), 2u);
        for (const std::string& line : traced)
            EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
    // A prefix that is declared is no refusal.
    Write("declared.xml", "<r xmlns:x=\"urn:x\"><x:window show=\"1\"/></r>");
    auto document = NewDocument();
    EXPECT_EQ(Load(document.get(), "declared.xml"), S_OK);
}

TEST_F(DomReading, PathsThatNameNoReadableFileLoadAsEmpty) {
    std::filesystem::create_directories(Native("folder.xml"));
    const std::string names[] = {
        Windows("missing.xml"),
        Windows("folder.xml"),
        "C:\\no such folder\\x.xml",
        "\\\\server\\share\\x.xml",
        "",
    };
    for (const std::string& name : names) {
        auto document = NewDocument();
        VARIANT_BOOL ok = VARIANT_TRUE;
        EXPECT_EQ(document->load(MakeTextVariant(name), &ok), S_FALSE) << name;
        EXPECT_EQ(ok, VARIANT_FALSE);
        ExpectEmpty(document.get());
    }
    auto document = NewDocument();
    EXPECT_EQ(document->load(MakeLongVariant(3), nullptr), E_INVALIDARG);
}

TEST_F(DomReading, OversizedFileIsRefusedByItsSize) {
    // Well-formed if it were read: a root and then 100 MB of white space.
    {
        std::ofstream out(Native("huge.xml"), std::ios::binary);
        out << "<r/>";
        const std::string spaces(1024 * 1024, ' ');
        for (int i = 0; i < 100; ++i)
            out << spaces;
    }
    auto document = NewDocument();
    EXPECT_EQ(Load(document.get(), "huge.xml"), S_FALSE);
    ExpectEmpty(document.get());

    // The same document within the size bound loads.
    std::filesystem::resize_file(Native("huge.xml"), 1024 * 1024);
    EXPECT_EQ(Load(document.get(), "huge.xml"), S_OK);
}

TEST_F(DomReading, RootWithAMillionChildrenIsWalkedSiblingBySibling) {
    Write("wide.xml", "<r>" + Repeat("<a/>", 1000000) + "</r>");
    auto document = NewDocument();
    ASSERT_EQ(Load(document.get(), "wide.xml"), S_OK);
    auto root = FirstChild(document.get());
    ASSERT_TRUE(root);
    long count = 0;
    for (auto node = FirstChild(root.get()); node; node = NextSibling(node.get()))
        ++count;
    EXPECT_EQ(count, 1000000);
}

// The names of every node below `node`, in document order, each with the name its parent
// answers, as "name<parent".
void CollectBelow(IXMLDOMNode* node, std::vector<std::string>& out) {
    for (auto child = FirstChild(node); child; child = NextSibling(child.get())) {
        ComPtr<IXMLDOMNode> parent;
        EXPECT_EQ(child->get_parentNode(parent.Receive()), S_OK);
        out.push_back(NameOf(child.get()) + "<" + (parent ? NameOf(parent.get()) : "?"));
        CollectBelow(child.get(), out);
    }
}

TEST_F(DomReading, EntityReferencesShowTheirContentAsChildren) {
    Write("entities.xml", "<!DOCTYPE x [<!ENTITY m \"<method path='ENT'/>\">"
                          "<!ENTITY n \"&m;<b>&m;</b>\"><!ENTITY ext SYSTEM \"none.txt\">]>"
                          "<x>&m;&n;&ext;</x>");
    auto document = NewDocument();
    ASSERT_EQ(Load(document.get(), "entities.xml"), S_OK);
    ComPtr<IXMLDOMElement> root;
    ASSERT_EQ(document->get_documentElement(root.Receive()), S_OK);
    std::vector<std::string> seen;
    CollectBelow(root.get(), seen);
    // Shared content is shown once per reference, with the reference as its parent; an
    // external entity, never read, shows nothing.
    const std::vector<std::string> expected = {"m<x", "method<m", "n<x",      "m<n",  "method<m",
                                               "b<n", "m<b",      "method<m", "ext<x"};
    EXPECT_EQ(seen, expected);

    // Climbing back from the innermost method ends at the root, through both references.
    auto n = NextSibling(FirstChild(root.get()).get());
    auto b = NextSibling(FirstChild(n.get()).get());
    auto method = FirstChild(FirstChild(b.get()).get());
    ASSERT_TRUE(method);
    EXPECT_EQ(AttributeOf(method.get(), "path"), "ENT");
    std::vector<std::string> up;
    ComPtr<IXMLDOMNode> at = method;
    for (ComPtr<IXMLDOMNode> parent; at->get_parentNode(parent.Receive()) == S_OK;) {
        up.push_back(NameOf(parent.get()));
        at = parent;
    }
    EXPECT_EQ(up, (std::vector<std::string>{"m", "b", "n", "x", "#document"}));

    // The shared content takes no new children and gives none away.
    auto created = document->createNode(MakeShortVariant(NODE_ELEMENT), "new", "", at.Receive());
    ASSERT_EQ(created, S_OK);
    EXPECT_EQ(b->appendChild(at.get(), nullptr), E_ACCESSDENIED);
    EXPECT_EQ(root->appendChild(method.get(), nullptr), E_ACCESSDENIED);
}

TEST_F(DomReading, EntityContentIsBoundedByWhatItShows) {
    // "e1" made of `parts` references to "e0", and the document's content made of `uses`
    // references to "e1", in element content or in one attribute value.
    const auto file = [](const std::string& e0, int parts, int uses, bool inAttribute) {
        const std::string dtd = "<!DOCTYPE x [<!ENTITY e0 \"" + e0 + "\"><!ENTITY e1 \"" +
                                Repeat("&e0;", static_cast<std::size_t>(parts)) + "\">]>";
        const std::string refs = Repeat("&e1;", static_cast<std::size_t>(uses));
        return dtd + (inAttribute ? "<x a=\"" + refs + "\"/>" : "<x>" + refs + "</x>");
    };
    const std::string kib64(64 * 1024, 't');
    const struct {
        const char* name;
        std::string bytes;
        HRESULT expected;
    } cases[] = {
        // Each use of "e1" shows 2000 nodes: 1000 references to "e0", each with its <a/>.
        {"nodes-at-bound.xml", file("<a/>", 1000, 500, false), S_OK},      // 1,000,000 nodes
        {"nodes-over-bound.xml", file("<a/>", 1000, 501, false), S_FALSE}, // from 6 KB
        // Each use of "e1" shows 1 MiB of text.
        {"text-at-bound.xml", file(kib64, 16, 64, false), S_OK},      // 64 MiB
        {"text-over-bound.xml", file(kib64, 16, 65, false), S_FALSE}, // from 66 KB
        // An attribute value read in full: 200,000 nodes and 1 MB load; 4,000,000 nodes and
        // 20 MB from 12 KB do not (libxml2 itself would take them).
        {"attribute-within.xml", file("tttttttttt", 1000, 100, true), S_OK},
        {"attribute-over.xml", file("tttttttttt", 1000, 2000, true), S_FALSE},
    };
    for (const auto& c : cases) {
        Write(c.name, c.bytes);
        auto document = NewDocument();
        EXPECT_EQ(Load(document.get(), c.name), c.expected) << c.name;
        if (c.expected == S_FALSE)
            ExpectEmpty(document.get());
    }
}

TEST_F(DomReading, NothingOutsideTheFileIsRead) {
    Write("secret.txt", "SECRET");
    Write("external.dtd", "<!ENTITY leak \"SECRET\">");
    const std::string secret = Native("secret.txt").string();
    const std::string dtd = Native("external.dtd").string();
    struct Case {
        const char* name;
        std::string bytes;
        HRESULT expected;
    };
    const Case cases[] = {
        // The external entity stays an unexpanded reference.
        {"general.xml", "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secret + "\">]><r>&x;</r>",
         S_OK},
        // Neither an external parameter entity nor an external DTD is read, so the entity
        // they would declare stays undefined: an error in a document that has only an
        // internal subset, a reference left empty in one that names an external subset.
        {"parameter.xml",
         "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + dtd + "\"> %p;]><r a=\"&leak;\"/>",
         S_FALSE},
        {"subset.xml", "<!DOCTYPE r SYSTEM \"file://" + dtd + "\"><r a=\"&leak;\">&leak;</r>",
         S_OK},
        {"network.xml", "<!DOCTYPE r [<!ENTITY x SYSTEM \"http://127.0.0.1:9/x\">]><r>&x;</r>",
         S_OK},
    };
    for (const Case& c : cases) {
        Write(c.name, c.bytes);
        auto document = NewDocument();
        ASSERT_EQ(Load(document.get(), c.name), c.expected) << c.name;
        DOMString text;
        EXPECT_EQ(document->get_text(&text), S_OK);
        EXPECT_EQ(text.find("SECRET"), std::string::npos) << c.name;
        ComPtr<IXMLDOMElement> root;
        if (document->get_documentElement(root.Receive()) == S_OK) {
            EXPECT_EQ(AttributeOf(root.get(), "a").find("SECRET"), std::string::npos) << c.name;
        }
    }
}

TEST_F(DomReading, EncodingsAreReadByTheXmlRules) {
    const std::string expected = "caf\xC3\xA9 \xE2\x82\xAC";
    const auto utf16 = [](bool littleEndian, const std::u16string& text) {
        std::string bytes = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
        for (char16_t unit : text) {
            const char low = static_cast<char>(unit & 0xFF);
            const char high = static_cast<char>(unit >> 8);
            bytes += littleEndian ? low : high;
            bytes += littleEndian ? high : low;
        }
        return bytes;
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::string value;
    };
    const Case cases[] = {
        {"utf8.xml", "<r v=\"" + expected + "\"/>", expected},
        {"utf8-bom.xml", "\xEF\xBB\xBF<r v=\"" + expected + "\"/>", expected},
        {"utf16le.xml", utf16(true, u"<r v=\"caf\u00E9 \u20AC\"/>"), expected},
        {"utf16be.xml", utf16(false, u"<r v=\"caf\u00E9 \u20AC\"/>"), expected},
        {"latin1.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r v=\"caf\xE9\"/>",
         "caf\xC3\xA9"},
        {"cp1252.xml", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r v=\"caf\xE9 \x80\"/>",
         expected},
    };
    for (const Case& c : cases) {
        Write(c.name, c.bytes);
        auto document = NewDocument();
        ASSERT_EQ(Load(document.get(), c.name), S_OK) << c.name;
        auto root = FirstChild(document.get());
        ASSERT_TRUE(root) << c.name;
        EXPECT_EQ(AttributeOf(root.get(), "v"), c.value) << c.name;
    }
}

} // namespace
} // namespace pendrake::test
