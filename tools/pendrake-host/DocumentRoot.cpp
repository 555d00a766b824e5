// A command file's root element, read through the XML document component.

#include "tools/pendrake-host/DocumentRoot.h"

#include "tools/pendrake-host/CommandLine.h"

#include "platform/dom/XmlDom.h"
#include "xml/XMLParser.h"

#include <algorithm>
#include <cctype>

namespace pendrake::host {
namespace {

// Reads the name of a file's root element and turns a mismatch into a refusal message.
// ForeignRootProblem asks RootElementName, which parses the file with a fresh RootReader on each
// call, so no parsed document outlives the answer.
class RootReader : public Tarn::CXMLParserT {
public:
    std::optional<std::string> Root(const std::string& path) {
        if (!CreateDocument() || !LoadFile(path.c_str()) || m_pDocument == nullptr)
            return std::nullopt;
        IXMLDOMElement* root = nullptr;
        // A document without a root answers S_FALSE, which SUCCEEDED would accept, hence the exact
        // test.
        if (m_pDocument->get_documentElement(&root) != S_OK || root == nullptr)
            return std::nullopt;
        DOMString name;
        const HRESULT hr = root->get_nodeName(&name);
        root->Release();
        return SUCCEEDED(hr) ? std::optional<std::string>(name) : std::nullopt;
    }
};

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // The four-iterator form makes names of different length unequal. The casts keep UTF-8 bytes
    // above 127 from reaching tolower as negative values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

std::optional<std::string> RootElementName(const std::string& windowsPath) {
    RootReader reader;
    return reader.Root(windowsPath);
}

std::string ForeignRootProblem(const std::string& windowsPath, const std::string& shown,
                               const char* expected) {
    const std::optional<std::string> root = RootElementName(windowsPath);
    // An unknown root is no refusal: Edit goes on to Load, which reports the unreadable file.
    if (!root || SameIgnoringCase(*root, expected))
        return std::string();
    return "'" + shown + "' is not a " + expected + " file: its root element is '" + *root +
           "', not '" + expected + "'; it is left as it is";
}

} // namespace pendrake::host
