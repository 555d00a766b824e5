// Load reads a command file as a stream; the walk of the loaded tree (ParseXML) stays for
// callers holding the parser. On files that use every rule of the walk (names without case,
// any depth, the last element winning, entity references and what they show, the kinds of
// node named like an element, the bounds of a load) and on the fuzz targets' seed files, both
// ways give the same answer and the same fields, for both documents.

#include "tests/xml/BothWays.h"
#include "tests/xml/XmlFileTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pendrake::test {
namespace {

using LoadBothWaysTest = XmlFileTest;

// Every field set to something a file would change, so that what a file leaves alone shows.
void Preset(CCalibrationXMLInterface& d) {
    // Texts and flags need separate loops because the member pointers in one braced list must all
    // have the same type for auto to deduce it.
    for (auto set : {&CCalibrationXMLInterface::SetReference, &CCalibrationXMLInterface::SetRaw,
                     &CCalibrationXMLInterface::SetMethod, &CCalibrationXMLInterface::SetDataset,
                     &CCalibrationXMLInterface::SetProject})
        (d.*set)("old");
    for (auto set :
         {&CCalibrationXMLInterface::SetShowWindow, &CCalibrationXMLInterface::SetImportReference,
          &CCalibrationXMLInterface::SetImportRaw, &CCalibrationXMLInterface::SetImportMethod,
          &CCalibrationXMLInterface::SetOpenDataset, &CCalibrationXMLInterface::SetCreateDataset,
          &CCalibrationXMLInterface::SetSaveDataset,
          &CCalibrationXMLInterface::SetCloseOnCompletion})
        (d.*set)(true);
}

void Preset(CPSDXMLInterface& d) {
    for (auto set : {&CPSDXMLInterface::SetProject, &CPSDXMLInterface::SetMethod,
                     &CPSDXMLInterface::SetDataset, &CPSDXMLInterface::SetSamplelist,
                     &CPSDXMLInterface::SetSamples, &CPSDXMLInterface::SetCalibration,
                     &CPSDXMLInterface::SetMSText, &CPSDXMLInterface::SetRaw,
                     &CPSDXMLInterface::SetRawFragment})
        (d.*set)("old");
    for (auto set : {&CPSDXMLInterface::SetShowWindow, &CPSDXMLInterface::SetImportSamples,
                     &CPSDXMLInterface::SetImportMethod, &CPSDXMLInterface::SetImportCalibration,
                     &CPSDXMLInterface::SetOpenDataset, &CPSDXMLInterface::SetCreateDataset,
                     &CPSDXMLInterface::SetSaveDataset, &CPSDXMLInterface::SetCloseOnCompletion,
                     &CPSDXMLInterface::SetUseMSRawFile})
        (d.*set)(true);
    // Set apart from the flags above because its setter is given a number and not a bool.
    d.SetStitchSpectra(1);
}

// The comparison of stream and tree happens inside LoadBothWays, which reports a difference
// itself. The answer comes back through loaded so that callers can also check it against what they
// expect. Each call starts from a new preset document, so nothing carries over between cases.
template <class Document> std::string LoadedFields(const std::string& path, bool& loaded) {
    const std::unique_ptr<Document> document(Document::Create());
    Preset(*document);
    loaded = LoadBothWays(*document, path);
    return Fields(*document);
}

// Latin-1 text as UTF-16 (little-endian) with its byte-order mark.
std::string Utf16(const std::string& latin1) {
    // Latin-1 codes equal the first 256 Unicode code points, so each character is its own byte
    // followed by a zero high byte: '<' becomes 3C 00.
    std::string out = "\xFF\xFE";
    for (const char c : latin1) {
        out += c;
        out += '\0';
    }
    return out;
}

// Dtd("<!ENTITY t \"hello\">") gives <!DOCTYPE x [<!ENTITY t "hello">]>, to be placed before the
// root element.
std::string Dtd(const std::string& declarations, const char* root = "x") {
    return std::string("<!DOCTYPE ") + root + " [" + declarations + "]>";
}

TEST_F(LoadBothWaysTest, EveryRuleOfTheWalkGivesTheSameFields) {
    const std::string method = "<method import='1' path='M'/>";
    // The method counts as a level and the cases add an outer <x>, so "<x>" + nested(256) is 257
    // levels deep, the deepest that loads.
    const auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels - 1; ++i)
            text += "<n>";
        text += "<method import='1' path='deep'/>";
        for (int i = 0; i < levels - 1; ++i)
            text += "</n>";
        return text;
    };
    // Each &e1; expands to 1000 uses of e0, so a short file yields a great many elements: 500 uses
    // give 500,000 methods and still load, while 501 give 501,000 and are refused. The limit on
    // expanded entities therefore lies between the two, far below the limit on file size.
    const auto bounded = [](int uses) {
        return Dtd("<!ENTITY e0 \"<method path='e'/>\"><!ENTITY e1 \"" + Repeat("&e0;", 1000) +
                   "\">") +
               "<x>" + Repeat("&e1;", static_cast<std::size_t>(uses)) + "</x>";
    };
    const struct {
        const char* what;
        std::string bytes;
        // Stated for each case because LoadBothWays only checks that the two ways agree; without
        // it, both refusing a valid file, or both accepting a broken one, would pass.
        bool loads;
    } cases[] = {
        {"the root itself", method, true},
        {"names without case, attribute names exactly",
         "<X><METHOD Path='no' path='yes' IMPORT='1' import='0'/><Raw import='01'/></X>", true},
        {"the last element wins, at any depth",
         "<x><method path='a' import='1'/><q><method path='b'/></q><dataset open='1'/>"
         "<q><r><dataset create='1' path='d'/></r></q></x>",
         true},
        {"text, CDATA and comments are not elements",
         "<x>t<![CDATA[<method path='no'/>]]><!-- <method path='no'/> --><method "
         "path='yes'/></x>",
         true},
        {"processing instructions named like an element",
         "<?method path='pi'?><x><method path='a' import='1'/><?method?></x><?raw?>", true},
        {"the document type named like an element", "<!DOCTYPE raw><x>" + method + "</x>", true},
        {"an entity's elements", Dtd("<!ENTITY m \"" + method + "\">") + "<x>&m;</x>", true},
        {"an entity named like an element, before its content",
         Dtd("<!ENTITY method \"<method import='1' path='in'/>\">") + "<x>&method;</x>", true},
        {"an entity named like an element, after the element",
         Dtd("<!ENTITY method \"text\">") + "<x>" + method + "&method;</x>", true},
        {"entities inside entities, used twice",
         Dtd("<!ENTITY a \"<raw import='1' path='&b;'/>&c;\"><!ENTITY b \"B\">"
             "<!ENTITY c \"<dataset save='1' path='C'/>\">") +
             "<x>&a;<q>&a;</q></x>",
         true},
        {"references and escapes in attribute values",
         Dtd("<!ENTITY p \"D:\\Path\">") +
             "<x><method import='&#49;' path='&p;\\x&amp;y&lt;&#9;&#10;'/></x>",
         true},
        {"escapes in attribute values without a document type",
         "<x><method path='a&amp;b&#38;c&lt;&#x26;' import='&#x31;'/><raw path='&quot;'/></x>",
         true},
        {"an entity of text in content, a predefined one",
         Dtd("<!ENTITY t \"hello\">") + "<x>&t;&amp;" + method + "</x>", true},
        {"a reference to an external entity, never read",
         Dtd("<!ENTITY e SYSTEM \"file:///etc/hostname\">") + "<x>&e;" + method + "</x>", true},
        {"attributes defaulted by the document type",
         Dtd("<!ATTLIST method import CDATA '1' path CDATA 'default'>") + "<x><method/></x>", true},
        {"prefixes and namespaces",
         "<x xmlns:p='urn:p' xmlns='urn:d'><p:method path='P'/><method p:path='Q' path='R'/>"
         "<raw xmlns:r='urn:r' r:import='1' import='1'/></x>",
         true},
        // Not namespace-well-formed: neither way loads it.
        {"undeclared prefixes", "<x><q:method path='Q'/><method u:path='U' import='1'/></x>",
         false},
        {"UTF-16 with a byte-order mark", Utf16("<x><raw import='1' path='\xE9'/></x>"), true},
        {"a declared ISO-8859-1 text",
         "<?xml version='1.0' encoding='ISO-8859-1'?><x><method path='caf\xE9'/></x>", true},
        {"non-ASCII names", "<x><m\xC3\xA9thod path='no'/><method path='\xE2\x82\xAC'/></x>", true},
        {"257 levels", "<x>" + nested(256) + "</x>", true},
        {"258 levels", "<x>" + nested(257) + "</x>", false},
        {"entity content at its bound", bounded(500), true},
        {"entity content beyond its bound", bounded(501), false},
        {"not well-formed after elements", "<x>" + method + "<raw path='r'/>", false},
        {"an entity loop", Dtd("<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">") + "<x>&a;</x>", false},
        {"an undeclared entity", "<x>" + method + "&nowhere;</x>", false},
        {"empty", "", false},
        {"binary", std::string("\0\x01\x02<x/>", 7), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file is rewritten for each case, and both document types read it, so every rule
        // is tried on both sets of element names. SCOPED_TRACE adds the case's description to
        // failures reported from inside LoadBothWays.
        Write("case.xml", c.bytes);
        bool calibrationLoaded = false;
        bool psdLoaded = false;
        LoadedFields<CCalibrationXMLInterface>(Windows("case.xml"), calibrationLoaded);
        LoadedFields<CPSDXMLInterface>(Windows("case.xml"), psdLoaded);
        EXPECT_EQ(calibrationLoaded, c.loads);
        EXPECT_EQ(psdLoaded, c.loads);
    }
}

// A missing file and a folder in place of a file must be refused by both ways, with the preset
// fields still in agreement.
TEST_F(LoadBothWaysTest, FilesThatAreNoFilesGiveTheSameAnswer) {
    std::filesystem::create_directories(Native("folder.xml"));
    for (const char* name : {"missing.xml", "folder.xml"}) {
        // Starts true so that the expectation fails if the helper does not set it.
        bool loaded = true;
        LoadedFields<CCalibrationXMLInterface>(Windows(name), loaded);
        EXPECT_FALSE(loaded) << name;
    }
}

TEST_F(LoadBothWaysTest, TheFuzzTargetsSeedFilesGiveTheSameFields) {
    const std::filesystem::path seeds =
        std::filesystem::path(PENDRAKE_SOURCE_DIR) / "fuzz" / "corpus" / "xml_command";
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        SCOPED_TRACE(entry.path().filename().string());
        // Opened as binary so that line ends and control bytes reach the test file unchanged.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // The fuzz target's first byte chooses the document; both read every file here.
        Write("seed.xml", bytes.str());
        // Not checked afterwards: a seed may or may not load, and what matters is that both ways
        // agree, which LoadBothWays checks.
        bool loaded = false;
        LoadedFields<CCalibrationXMLInterface>(Windows("seed.xml"), loaded);
        LoadedFields<CPSDXMLInterface>(Windows("seed.xml"), loaded);
        ++files;
    }
    // An empty folder would otherwise pass without comparing anything. A folder that does not
    // exist makes directory_iterator throw, which also fails the test.
    EXPECT_GT(files, 0u);
}

} // namespace
} // namespace pendrake::test
