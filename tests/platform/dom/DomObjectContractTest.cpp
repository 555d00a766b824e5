// What every object of the document component answers alike: QueryInterface's rules and
// identity, references counted with the owner for the parts of an element, the one answer to
// a failed allocation, and the document properties it takes or refuses.

#include "platform/dom/ComObject.h"
#include "tests/platform/dom/DomTestSupport.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace pendrake::test {
namespace {

// One object of each kind the component hands out, from a document holding
// <root a="1"><?pi data?></root>.
struct Objects {
    ComPtr<IXMLDOMDocument> document = NewDocument();
    ComPtr<IXMLDOMElement> root;
    ComPtr<IXMLDOMNamedNodeMap> attributes;
    ComPtr<IXMLDOMNode> attribute;
    ComPtr<IXMLDOMProcessingInstruction> instruction;

    Objects() {
        ComPtr<IXMLDOMElement> element;
        EXPECT_EQ(document->createElement("root", element.Receive()), S_OK);
        EXPECT_EQ(element->setAttribute("a", MakeTextVariant("1")), S_OK);
        EXPECT_EQ(document->createProcessingInstruction("pi", "data", instruction.Receive()), S_OK);
        EXPECT_EQ(element->appendChild(instruction.get(), nullptr), S_OK);
        EXPECT_EQ(document->appendChild(element.get(), nullptr), S_OK);
        EXPECT_EQ(document->get_documentElement(root.Receive()), S_OK);
        EXPECT_EQ(root->get_attributes(attributes.Receive()), S_OK);
        EXPECT_EQ(attributes->getNamedItem("a", attribute.Receive()), S_OK);
    }
};

// The interfaces each kind has, beside IUnknown.
struct Kind {
    const char* what;
    std::function<IUnknown*(Objects&)> object;
    std::vector<const IID*> has;
};

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"document",
         [](Objects& o) -> IUnknown* { return o.document.get(); },
         {&IID_IXMLDOMNode, &IID_IXMLDOMDocument}},
        {"element",
         [](Objects& o) -> IUnknown* { return o.root.get(); },
         {&IID_IXMLDOMNode, &IID_IXMLDOMElement}},
        {"attribute map",
         [](Objects& o) -> IUnknown* { return o.attributes.get(); },
         {&IID_IXMLDOMNamedNodeMap}},
        {"attribute",
         [](Objects& o) -> IUnknown* { return o.attribute.get(); },
         {&IID_IXMLDOMNode}},
        {"instruction",
         [](Objects& o) -> IUnknown* { return o.instruction.get(); },
         {&IID_IXMLDOMNode, &IID_IXMLDOMProcessingInstruction}},
    };
    return kinds;
}

const IID* const kEveryInterface[] = {&IID_IXMLDOMNode, &IID_IXMLDOMDocument,
                                      &IID_IXMLDOMNamedNodeMap, &IID_IXMLDOMElement,
                                      &IID_IXMLDOMProcessingInstruction};

TEST(DomObjects, QueryInterfaceAnswersAlikeForEveryKind) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.what);
        Objects objects;
        IUnknown* object = kind.object(objects);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

        void* first = nullptr;
        void* second = nullptr;
        ASSERT_EQ(object->QueryInterface(IID_IUnknown, &first), S_OK);
        ASSERT_EQ(object->QueryInterface(IID_IUnknown, &second), S_OK);
        EXPECT_EQ(first, second); // one identity
        static_cast<IUnknown*>(first)->Release();
        static_cast<IUnknown*>(second)->Release();

        for (const IID* iid : kEveryInterface) {
            const bool has = std::find(kind.has.begin(), kind.has.end(), iid) != kind.has.end();
            void* answer = reinterpret_cast<void*>(1);
            EXPECT_EQ(object->QueryInterface(*iid, &answer), has ? S_OK : E_NOINTERFACE);
            if (has) {
                ASSERT_NE(answer, nullptr);
                static_cast<IUnknown*>(answer)->Release();
            } else {
                EXPECT_EQ(answer, nullptr);
            }
        }
    }
}

// An element's attribute map and attribute node count with the element: holding only the
// part keeps the element (and its tree) alive, and the part answers for it.
TEST(DomObjects, AnElementsPartsKeepItAlive) {
    ComPtr<IXMLDOMNamedNodeMap> attributes;
    ComPtr<IXMLDOMNode> attribute;
    {
        Objects objects;
        attributes = objects.attributes;
        attribute = objects.attribute;
    } // every other reference is gone
    LONG length = 0;
    EXPECT_EQ(attributes->get_length(&length), S_OK);
    EXPECT_EQ(length, 1);
    VARIANT value;
    EXPECT_EQ(attribute->get_nodeValue(&value), S_OK);
    EXPECT_EQ(value.bstrVal, "1");
    attribute.Reset();
    ComPtr<IXMLDOMNode> again;
    EXPECT_EQ(attributes->getNamedItem("a", again.Receive()), S_OK);
    EXPECT_EQ(NameOf(again.get()), "a");
}

TEST(DomObjects, AFailedAllocationAnswersOutOfMemoryAndThrowsNothing) {
    const std::function<HRESULT()> failures[] = {
        []() -> HRESULT { throw std::bad_alloc(); },
        []() -> HRESULT { throw std::length_error("too long"); },
        []() -> HRESULT {
            std::string text;
            text.reserve(text.max_size() + 1); // the library's own refusal
            return S_OK;
        },
    };
    for (const auto& failure : failures)
        EXPECT_EQ(pendrake::dom::detail::GuardAllocation(failure), E_OUTOFMEMORY);
    EXPECT_EQ(pendrake::dom::detail::GuardAllocation([] { return S_FALSE; }), S_FALSE);
}

// The component always loads synchronously and never reads external entities: it takes the
// values that say so and refuses the others, rather than keep a setting it never honours.
TEST(DomObjects, DocumentPropertiesTakeWhatTheComponentDoes) {
    auto document = NewDocument();
    const struct {
        const char* what;
        HRESULT (IXMLDOMDocument::*put)(VARIANT_BOOL);
        VARIANT_BOOL value;
        HRESULT hr;
    } cases[] = {
        {"async off", &IXMLDOMDocument::put_async, VARIANT_FALSE, S_OK},
        {"async on", &IXMLDOMDocument::put_async, VARIANT_TRUE, E_INVALIDARG},
        {"externals off", &IXMLDOMDocument::put_resolveExternals, VARIANT_FALSE, S_OK},
        {"externals on", &IXMLDOMDocument::put_resolveExternals, VARIANT_TRUE, E_INVALIDARG},
    };
    for (const auto& c : cases)
        EXPECT_EQ((document.get()->*c.put)(c.value), c.hr) << c.what;
}

} // namespace
} // namespace pendrake::test
