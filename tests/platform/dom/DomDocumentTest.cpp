// The XML document component: building, writing, creating and variants.

#include "tests/platform/dom/DomTestSupport.h"

#include <filesystem>

namespace pendrake::test {
namespace {

// Makes an element that belongs to the document but has no place in its tree; the caller must
// append it. The helper uses EXPECT because ASSERT returns without a value and cannot stand in a
// function that returns one.
ComPtr<IXMLDOMElement> NewElement(IXMLDOMDocument* document, const char* name) {
    ComPtr<IXMLDOMNode> node;
    EXPECT_EQ(document->createNode(MakeShortVariant(NODE_ELEMENT), name, "", node.Receive()), S_OK);
    ComPtr<IXMLDOMElement> element;
    // createNode hands out the general node interface, while setAttribute is needed from the
    // element interface. The query gives element a reference of its own, so node can let go of its
    // reference on return.
    EXPECT_EQ(node->QueryInterface(IID_IXMLDOMElement, reinterpret_cast<void**>(element.Receive())),
              S_OK);
    return element;
}

// The declaration is built as a processing instruction named "xml". It must be appended before the
// root, as the document refuses it afterwards.
void AddDeclaration(IXMLDOMDocument* document) {
    ComPtr<IXMLDOMProcessingInstruction> declaration;
    ASSERT_EQ(
        document->createProcessingInstruction("xml", "version=\"1.0\"", declaration.Receive()),
        S_OK);
    // The null says that the caller does not want the appended node handed back.
    ASSERT_EQ(document->appendChild(declaration.get(), nullptr), S_OK);
}

using DomDocument = DomFileTest;

TEST_F(DomDocument, WritesDeclarationRootAndLineBreaksExactly) {
    auto document = NewDocument();
    AddDeclaration(document.get());
    auto root = NewElement(document.get(), "root");
    auto child = NewElement(document.get(), "child");
    // Numeric variants are stored as their decimal text: 1 becomes "1", and the short -3 becomes
    // "-3".
    EXPECT_EQ(root->setAttribute("ver", MakeLongVariant(1)), S_OK);
    EXPECT_EQ(child->setAttribute("b", MakeTextVariant("2")), S_OK);
    EXPECT_EQ(child->setAttribute("a", MakeShortVariant(-3)), S_OK);
    // Setting an existing attribute replaces its value where it stands.
    EXPECT_EQ(child->setAttribute("b", MakeTextVariant("two")), S_OK);
    // Children reach their parent before the parent reaches the document, as the builder does.
    EXPECT_EQ(root->appendChild(child.get(), nullptr), S_OK);
    EXPECT_EQ(document->appendChild(root.get(), nullptr), S_OK);

    ASSERT_EQ(document->save(MakeTextVariant(Windows("out.xml"))), S_OK);
    // The declaration and the root each end in a carriage return and line feed, while the child
    // follows its parent without a break or indentation. Attributes keep the order in which they
    // were first set, so b stays ahead of a.
    EXPECT_EQ(Read("out.xml"),
              "<?xml version=\"1.0\"?>\r\n<root ver=\"1\"><child b=\"two\" a=\"-3\"/></root>\r\n");
}

TEST_F(DomDocument, AttributeValuesRoundTripExactly) {
    // Each value is changed or breaks the file if written as it stands. A parser turns a literal
    // tab or line break in an attribute into a space, so these must be written as character
    // references. "&amp; stays text" must have its ampersand escaped once more, or it would come
    // back as "& stays text".
    const std::string values[] = {
        "a & b",
        "<tag>",
        "say \"hi\"",
        "it's",
        "tab\there",
        "cr\rlf\nboth\r\n",
        "  leading and trailing  ",
        "",
        "caf\xC3\xA9 \xE2\x82\xAC",
        "&amp; stays text",
    };
    for (const std::string& value : values) {
        auto document = NewDocument();
        auto root = NewElement(document.get(), "r");
        ASSERT_EQ(root->setAttribute("v", MakeTextVariant(value)), S_OK);
        ASSERT_EQ(document->appendChild(root.get(), nullptr), S_OK);
        ASSERT_EQ(document->save(MakeTextVariant(Windows("v.xml"))), S_OK);

        // A second document reads the file, so the value compared has passed through the disk and
        // the parser and is not the one held in memory.
        auto reread = NewDocument();
        ASSERT_EQ(Load(reread.get(), "v.xml"), S_OK) << Read("v.xml");
        auto element = FirstChild(reread.get());
        ASSERT_TRUE(element);
        EXPECT_EQ(AttributeOf(element.get(), "v"), value) << Read("v.xml");
    }
}

TEST_F(DomDocument, NavigationAnswersSFalseWhereThereIsNothing) {
    // The line break between the declaration and the comment makes no node of its own, so the
    // comment is followed directly by the root.
    Write("nav.xml", "<?xml version=\"1.0\"?>\n<!-- note --><r a=\"1\"><c/>text</r>");
    auto document = NewDocument();
    ASSERT_EQ(Load(document.get(), "nav.xml"), S_OK);

    auto declaration = FirstChild(document.get());
    ASSERT_TRUE(declaration);
    // libxml2 keeps the declaration out of the tree; the first node is the comment.
    EXPECT_EQ(NameOf(declaration.get()), "#comment");
    auto root = NextSibling(declaration.get());
    ASSERT_TRUE(root);
    EXPECT_EQ(NameOf(root.get()), "r");

    ComPtr<IXMLDOMNode> none;
    // S_FALSE is a success code, so the FAILED macro does not reveal a missing node; a caller must
    // compare with S_OK or look at the pointer, which stays empty.
    EXPECT_EQ(root->get_nextSibling(none.Receive()), S_FALSE);
    EXPECT_FALSE(none);
    ComPtr<IXMLDOMNamedNodeMap> noMap;
    // A comment has no attributes at all, which is answered with no map instead of an empty one.
    EXPECT_EQ(declaration->get_attributes(noMap.Receive()), S_FALSE);
    EXPECT_FALSE(noMap);

    auto child = FirstChild(root.get());
    ASSERT_TRUE(child);
    EXPECT_EQ(child->get_firstChild(none.Receive()), S_FALSE);
    auto text = NextSibling(child.get());
    ASSERT_TRUE(text);
    EXPECT_EQ(NameOf(text.get()), "#text");
    DOMNodeType type = NODE_INVALID;
    EXPECT_EQ(text->get_nodeType(&type), S_OK);
    EXPECT_EQ(type, NODE_TEXT);

    // The root's parent is the document object itself.
    ComPtr<IXMLDOMNode> parent;
    EXPECT_EQ(root->get_parentNode(parent.Receive()), S_OK);
    // Compares addresses: going up from the root must lead to the very object the caller holds,
    // not to a second one standing for the same document. The cast brings both sides to the same
    // interface type.
    EXPECT_EQ(parent.get(), static_cast<IXMLDOMNode*>(document.get()));
    EXPECT_EQ(document->get_parentNode(none.Receive()), S_FALSE);

    // Attribute names are exact.
    EXPECT_EQ(AttributeOf(root.get(), "a"), "1");
    EXPECT_EQ(AttributeOf(root.get(), "A"), "<absent>");
    ComPtr<IXMLDOMNamedNodeMap> map;
    ASSERT_EQ(root->get_attributes(map.Receive()), S_OK);
    EXPECT_EQ(map->getNamedItem("missing", none.Receive()), S_FALSE);
}

TEST_F(DomDocument, DocumentKeepsOneRootAndTheDeclarationFirst) {
    auto document = NewDocument();
    auto first = NewElement(document.get(), "first");
    auto second = NewElement(document.get(), "second");
    EXPECT_EQ(document->appendChild(first.get(), nullptr), S_OK);
    // Failure codes are negative HRESULTs, so this asks for a refusal without fixing which one.
    EXPECT_LT(document->appendChild(second.get(), nullptr), 0);

    ComPtr<IXMLDOMProcessingInstruction> late;
    // Creating the late declaration succeeds; it is the append that is refused, because a root
    // already stands in the document.
    ASSERT_EQ(document->createProcessingInstruction("xml", "version=\"1.0\"", late.Receive()),
              S_OK);
    EXPECT_LT(document->appendChild(late.get(), nullptr), 0);
}

TEST_F(DomDocument, AppendRefusesCyclesForeignNodesAndBadNames) {
    auto document = NewDocument();
    auto outer = NewElement(document.get(), "outer");
    auto inner = NewElement(document.get(), "inner");
    // Inner now hangs below outer, so appending outer to inner would close a loop, and appending
    // inner to itself is the shortest such loop. Walking or writing such a tree would never end.
    ASSERT_EQ(outer->appendChild(inner.get(), nullptr), S_OK);
    EXPECT_LT(inner->appendChild(outer.get(), nullptr), 0);
    EXPECT_LT(inner->appendChild(inner.get(), nullptr), 0);
    EXPECT_EQ(inner->appendChild(nullptr, nullptr), E_INVALIDARG);

    auto other = NewDocument();
    // The node belongs to another document. It is refused, not copied or moved across, so a caller
    // has to create nodes with the document that will hold them.
    auto stranger = NewElement(other.get(), "stranger");
    EXPECT_EQ(outer->appendChild(stranger.get(), nullptr), E_INVALIDARG);

    ComPtr<IXMLDOMNode> node;
    // An empty name, a blank inside, a leading digit and a markup character: none is an XML name,
    // and each would make the saved file unreadable. Elements and attributes follow the same rule.
    for (const char* bad : {"", "two words", "1digit", "a<b"}) {
        EXPECT_EQ(document->createNode(MakeShortVariant(NODE_ELEMENT), bad, "", node.Receive()),
                  E_INVALIDARG)
            << bad;
        EXPECT_EQ(outer->setAttribute(bad, MakeTextVariant("x")), E_INVALIDARG) << bad;
    }
    // createNode makes neither text nodes nor elements in a namespace; both are refused openly
    // instead of giving a node that lacks what was asked for.
    EXPECT_EQ(document->createNode(MakeShortVariant(NODE_TEXT), "t", "", node.Receive()),
              E_INVALIDARG);
    EXPECT_EQ(document->createNode(MakeShortVariant(NODE_ELEMENT), "n", "urn:x", node.Receive()),
              E_INVALIDARG);
}

TEST_F(DomDocument, NodesOutliveTheirDocumentAndAReload) {
    Write("a.xml", "<a x=\"1\"><b/></a>");
    Write("b.xml", "<z/>");
    ComPtr<IXMLDOMNode> keptRoot;
    // Declared outside the block, so both nodes are still held after the document's own reference
    // is gone.
    ComPtr<IXMLDOMElement> detached;
    {
        auto document = NewDocument();
        ASSERT_EQ(Load(document.get(), "a.xml"), S_OK);
        keptRoot = FirstChild(document.get());
        detached = NewElement(document.get(), "never-attached");
        // The second load replaces the tree while keptRoot still points into the first one. The
        // first tree must therefore live on, with its attribute and its child, for as long as a
        // node of it is held.
        ASSERT_EQ(Load(document.get(), "b.xml"), S_OK);
        EXPECT_EQ(NameOf(FirstChild(document.get()).get()), "z");
    }
    ASSERT_TRUE(keptRoot);
    EXPECT_EQ(NameOf(keptRoot.get()), "a");
    EXPECT_EQ(AttributeOf(keptRoot.get(), "x"), "1");
    EXPECT_EQ(NameOf(FirstChild(keptRoot.get()).get()), "b");
    // The root's parent is the old tree's document node, no longer the document object.
    ComPtr<IXMLDOMNode> parent;
    ASSERT_EQ(keptRoot->get_parentNode(parent.Receive()), S_OK);
    EXPECT_EQ(NameOf(parent.get()), "#document");
    // An element that was never in a tree must also stay usable, even for changes, after its
    // document has gone.
    EXPECT_EQ(detached->setAttribute("still", MakeTextVariant("usable")), S_OK);
}

TEST_F(DomDocument, SaveFailureLeavesTheEarlierFileWhole) {
    Write("kept.xml", "earlier content");
    auto document = NewDocument();
    auto root = NewElement(document.get(), "r");
    ASSERT_EQ(document->appendChild(root.get(), nullptr), S_OK);

    // A character XML cannot carry is refused rather than written into an unreadable file.
    ASSERT_EQ(root->setAttribute("v", MakeTextVariant("bell\x07")), S_OK);
    // setAttribute accepted the value; it is save that refuses it, and it has to do so before
    // touching the file on disk.
    EXPECT_EQ(document->save(MakeTextVariant(Windows("kept.xml"))), E_INVALIDARG);
    EXPECT_EQ(Read("kept.xml"), "earlier content");
    // With a valid value in place, the failures that follow can come from the file system alone.
    ASSERT_EQ(root->setAttribute("v", MakeTextVariant("fine")), S_OK);

    // A write-protected file, and a folder that does not exist.
    std::filesystem::permissions(Native("kept.xml"), std::filesystem::perms::owner_read);
    // Renaming a new file over this one would need write access to the folder only, which is still
    // given, so save has to respect the protection of the file itself.
    EXPECT_LT(document->save(MakeTextVariant(Windows("kept.xml"))), 0);
    EXPECT_EQ(Read("kept.xml"), "earlier content");
    EXPECT_LT(document->save(MakeTextVariant("C:\\no such folder\\x.xml")), 0);
    // The failed save must not have created the missing folder on its way.
    EXPECT_FALSE(std::filesystem::exists(prefix.OnDriveC("no such folder")));
    EXPECT_LT(document->save(MakeTextVariant("\\\\server\\share\\x.xml")), 0);

    // A write-protected folder.
    std::filesystem::permissions(Native("kept.xml"), std::filesystem::perms::owner_all);
    // The file is writable again by now, so the folder is the one obstacle left. The execute right
    // stays, because without it the file could not even be reached.
    std::filesystem::permissions(Native(""), std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
    EXPECT_LT(document->save(MakeTextVariant(Windows("kept.xml"))), 0);
    // Given back at once, so that later steps and the removal of the folder can work. The check
    // above is an EXPECT, which lets this line run even when it fails.
    std::filesystem::permissions(Native(""), std::filesystem::perms::owner_all);
    EXPECT_EQ(Read("kept.xml"), "earlier content");

    EXPECT_EQ(document->save(MakeTextVariant(Windows("kept.xml"))), S_OK);
    // The document was given no declaration, so none is written.
    EXPECT_EQ(Read("kept.xml"), "<r v=\"fine\"/>\r\n");
}

TEST_F(DomDocument, LoadedTreesWriteBackTheirOwnNodes) {
    // Holds one of each kind of node the writer has to reproduce: comment, namespace declaration,
    // prefixed attribute, text with an entity, CDATA, processing instruction and empty element.
    Write("mixed.xml", "<?xml version=\"1.0\"?><!--c--><r xmlns:p=\"urn:p\" p:a=\"1\">"
                       "x &amp; y<![CDATA[<raw>]]><?pi data?><e/></r>");
    auto document = NewDocument();
    ASSERT_EQ(Load(document.get(), "mixed.xml"), S_OK);
    ASSERT_EQ(document->save(MakeTextVariant(Windows("again.xml"))), S_OK);
    // The declaration is gone, because the loaded tree does not hold it as a node. The ampersand
    // is escaped again, and the CDATA section stays one instead of becoming escaped text.
    EXPECT_EQ(Read("again.xml"), "<!--c-->\r\n<r xmlns:p=\"urn:p\" p:a=\"1\">x &amp; "
                                 "y<![CDATA[<raw>]]><?pi data?><e/></r>\r\n");
}

TEST(DomCreation, CoCreateInstanceChecksItsArguments) {
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IXMLDOMDocument, nullptr),
              E_POINTER);
    // An interface identifier in the place of the class names no class that can be created.
    EXPECT_EQ(CoCreateInstance(IID_IXMLDOMNode, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                               &object),
              REGDB_E_CLASSNOTREG);
    // The class is known, but a document is not an element, so it is the interface that is
    // refused.
    EXPECT_EQ(CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMElement,
                               &object),
              E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    {
        // While this object lives, creation fails with the given code, as on a machine without the
        // component. The successful call after the block shows that the effect ends with it.
        pendrake::dom::ScopedCreationFailure unavailable(REGDB_E_CLASSNOTREG);
        EXPECT_EQ(CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IXMLDOMDocument, &object),
                  REGDB_E_CLASSNOTREG);
    }
    ASSERT_EQ(
        CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
        S_OK);
    auto* unknown = static_cast<IUnknown*>(object);
    ComPtr<IXMLDOMDocument> document;
    EXPECT_EQ(
        unknown->QueryInterface(IID_IXMLDOMDocument, reinterpret_cast<void**>(document.Receive())),
        S_OK);
    // The query added a reference for document, so giving up the first one leaves a count of 1,
    // and ComPtr releases that.
    EXPECT_EQ(unknown->Release(), 1u);
}

TEST(DomVariant, ConversionsToTextAndNumber) {
    // One conversion: text matters when the target is VT_BSTR and number when it is VT_I4; the
    // other field is a filler.
    struct Case {
        VARIANT source;
        VARTYPE target;
        HRESULT hr;
        std::string text;
        LONG number;
    };
    VARIANT flag;
    flag.vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, which is why its text is "-1".
    flag.boolVal = VARIANT_TRUE;
    VARIANT null;
    null.vt = VT_NULL;
    // A VARIANT left as made converts to empty text, whereas VT_NULL converts to nothing and is a
    // mismatch. Text becomes a number only as a whole: "12x" is refused, not read as 12.
    const Case cases[] = {
        {MakeLongVariant(-42), VT_BSTR, S_OK, "-42", 0},
        {MakeShortVariant(7), VT_BSTR, S_OK, "7", 0},
        {flag, VT_BSTR, S_OK, "-1", 0},
        {VARIANT{}, VT_BSTR, S_OK, "", 0},
        {null, VT_BSTR, DISP_E_TYPEMISMATCH, "", 0},
        {MakeTextVariant("123"), VT_I4, S_OK, "", 123},
        {MakeTextVariant("12x"), VT_I4, DISP_E_TYPEMISMATCH, "", 0},
        {MakeShortVariant(5), VT_I4, S_OK, "", 5},
    };
    for (const Case& c : cases) {
        VARIANT result;
        EXPECT_EQ(VariantChangeType(&result, &c.source, 0, c.target), c.hr);
        // The result is read after a success alone, and through the member that fits the target
        // type.
        if (c.hr == S_OK && c.target == VT_BSTR) {
            EXPECT_EQ(result.bstrVal, c.text);
        }
        if (c.hr == S_OK && c.target == VT_I4) {
            EXPECT_EQ(result.lVal, c.number);
        }
    }
}

} // namespace
} // namespace pendrake::test
