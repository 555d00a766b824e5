// The calibration command document: fields, file, handlers and failures.

#include "tests/xml/BothWays.h"
#include "tests/xml/XmlFileTest.h"

#include "tests/xml/CalibrationDocumentFields.h"

#include <memory>

namespace pendrake::test {
namespace {

using calibration::Fields;
using calibration::FieldsOf;
using calibration::FillEveryField;
using calibration::NewDocument;

using CalibrationDocument = XmlFileTest;

// Compares the whole file, so element order, attribute order, quoting and the closing CRLF are all
// part of the format this test fixes. The dataset path and the open, save, close and show flags
// are left unset, and must still be written, as an empty path and as "0", rather than dropped.
TEST_F(CalibrationDocument, WorkedExampleIsWrittenByteForByte) {
    auto document = NewDocument();
    document->SetProject("D:\\Projects\\Demo");
    document->SetReference("D:\\Projects\\Demo\\Ref\\Std.ref");
    document->SetMethod("D:\\Projects\\Demo\\Methdb\\Cal.pcm");
    document->SetRaw("D:\\Projects\\Demo\\Data\\Run01.raw");
    document->SetImportReference(true);
    document->SetImportMethod(true);
    document->SetImportRaw(true);
    document->SetCreateDataset(true);
    ASSERT_TRUE(document->Save(Windows("example.xml").c_str()));
    EXPECT_EQ(Read("example.xml"),
              "<?xml version=\"1.0\"?>\r\n"
              "<calibrationinterface ver=\"1\"><reference import=\"1\" "
              "path=\"D:\\Projects\\Demo\\Ref\\Std.ref\"/><method import=\"1\" "
              "path=\"D:\\Projects\\Demo\\Methdb\\Cal.pcm\"/><raw import=\"1\" "
              "path=\"D:\\Projects\\Demo\\Data\\Run01.raw\"/><dataset open=\"0\" create=\"1\" "
              "save=\"0\" path=\"\"/><project path=\"D:\\Projects\\Demo\"/><application "
              "close=\"0\"/><window show=\"0\"/></calibrationinterface>\r\n");
}

// The values from FillEveryField hold what XML would otherwise alter: markup characters, quotes, a
// tab, a CRLF and a byte above 0x7F. An XML reader turns a raw tab or line break in an attribute
// into a space, so they only come back intact if Save writes them as character references.
TEST_F(CalibrationDocument, SaveThenLoadRestoresEveryField) {
    auto saved = NewDocument();
    FillEveryField(*saved);
    const Fields before = FieldsOf(*saved);
    ASSERT_TRUE(saved->Save(Windows("all.xml").c_str()));
    EXPECT_EQ(FieldsOf(*saved), before); // Save changes nothing

    auto loaded = NewDocument();
    ASSERT_TRUE(LoadBothWays(*loaded, Windows("all.xml")));
    EXPECT_EQ(FieldsOf(*loaded), before);

    // Each flag on its own, so that no two flags can be swapped unnoticed.
    using Setter = void (CCalibrationXMLInterface::*)(const bool&);
    // The round trip above cannot tell two flags apart when FillEveryField gives both the same
    // value; for example, show and close are both true there. Here exactly one flag is true in
    // each document, so a swapped pair shows up as the wrong flag set. A new flag needs its setter
    // in this list.
    const Setter setters[] = {
        &CCalibrationXMLInterface::SetShowWindow,  &CCalibrationXMLInterface::SetImportReference,
        &CCalibrationXMLInterface::SetImportRaw,   &CCalibrationXMLInterface::SetImportMethod,
        &CCalibrationXMLInterface::SetOpenDataset, &CCalibrationXMLInterface::SetCreateDataset,
        &CCalibrationXMLInterface::SetSaveDataset, &CCalibrationXMLInterface::SetCloseOnCompletion,
    };
    for (Setter setter : setters) {
        auto one = NewDocument();
        (one.get()->*setter)(true);
        ASSERT_TRUE(one->Save(Windows("one.xml").c_str()));
        // A fresh document starts with every flag false, so a true flag in it can only come from
        // one.xml, which each pass overwrites.
        auto back = NewDocument();
        ASSERT_TRUE(LoadBothWays(*back, Windows("one.xml")));
        EXPECT_EQ(FieldsOf(*back), FieldsOf(*one));
    }
}

// Loading does not reset the document. M1 and its import flag survive because second.xml has no
// method element, P2 replaces P1 because both files have a project, and the dataset that neither
// file mentions keeps the host's value. LoadBothWays copies the current fields before each load,
// so the tree walk of the second file also starts from the first file's result.
TEST_F(CalibrationDocument, SecondLoadOverlaysOnlyWhatItsFileCarries) {
    Write("first.xml", "<calibrationinterface><method import=\"1\" path=\"M1\"/>"
                       "<project path=\"P1\"/></calibrationinterface>");
    Write("second.xml", "<calibrationinterface><raw import=\"1\" path=\"R2\"/>"
                        "<project path=\"P2\"/></calibrationinterface>");
    auto document = NewDocument();
    document->SetDataset("set by host");
    ASSERT_TRUE(LoadBothWays(*document, Windows("first.xml")));
    ASSERT_TRUE(LoadBothWays(*document, Windows("second.xml")));
    EXPECT_EQ(document->GetMethod(), "M1");
    EXPECT_TRUE(document->GetImportMethod());
    EXPECT_EQ(document->GetRaw(), "R2");
    EXPECT_TRUE(document->GetImportRaw());
    EXPECT_EQ(document->GetProject(), "P2");
    EXPECT_EQ(document->GetDataset(), "set by host");
}

// Each expectation is the preset plus what the case's file changes, so a field written by mistake
// is caught as well as one that was missed.
TEST_F(CalibrationDocument, ElementsAreMatchedByNameAnywhereAndTheLastOneWins) {
    struct Case {
        const char* name;
        const char* xml;
        Fields expected;
    };
    // Must stay equal to the four setter calls in the loop below. The braces make every other flag
    // false and every other text empty, as in a new document.
    Fields preset{};
    preset.project = "preset";
    preset.showWindow = true;
    preset.importMethod = true;
    preset.method = "preset method";
    Fields lastWins = preset;
    lastWins.reference = "B";
    Fields upper = preset;
    upper.openDataset = true;
    upper.dataset = "X";
    // The root's name and version are not checked, and the raw element is found two levels below
    // the root. The close value "01" counts as set, whereas "true" in exact.xml does not.
    Fields anyRoot = preset;
    anyRoot.closeOnCompletion = true;
    anyRoot.raw = "deep";
    // An element that is present sets all its fields: without a show attribute the window flag
    // becomes false instead of keeping its preset true. Only an absent element leaves fields
    // alone.
    Fields bareWindow = preset;
    bareWindow.showWindow = false;
    Fields methodNoPath = preset;
    methodNoPath.method = "";
    Fields fromEntity = preset;
    fromEntity.method = "ENT";
    // Trace: &m; brings in &r;, which sets raw to "inner", and then the reference "after". The
    // literal raw element sets "last" with import 1, and the final &r; sets "inner" again. That
    // last element has no import attribute, so importRaw ends false.
    Fields throughEntities = preset;
    throughEntities.reference = "after";
    throughEntities.raw = "inner";
    // Element names match without regard to case but attribute names do not. Project is found
    // while its Path is ignored, so the project becomes empty, and PATH leaves the method empty in
    // the same way.
    Fields exactAttributes = preset;
    exactAttributes.project = "";
    exactAttributes.importMethod = false;
    exactAttributes.method = "";
    const Case cases[] = {
        {"last.xml",
         "<calibrationinterface><reference path=\"A\"/><reference path=\"B\"/>"
         "</calibrationinterface>",
         lastWins},
        {"upper.xml", "<x><DATASET open=\"1\" path=\"X\"/><Unknown path=\"u\"/></x>", upper},
        {"root.xml",
         "<psdinterface ver=\"7\"><a><b><raw path=\"deep\"/></b></a><application "
         "close=\"01\"/><!-- comment --><?pi?></psdinterface>",
         anyRoot},
        {"window.xml", "<calibrationinterface><window/></calibrationinterface>", bareWindow},
        {"method.xml", "<r><method import=\"1\"/></r>", methodNoPath},
        {"exact.xml", "<r><Project Path=\"no\"/><method import=\"true\" PATH=\"no\"/></r>",
         exactAttributes},
        {"other.xml", "<other><nothing here=\"1\"/></other>", preset},
        // Elements an internal entity brings in are walked where the reference stands.
        {"entity.xml", "<!DOCTYPE x [<!ENTITY m \"<method import='1' path='ENT'/>\">]><x>&m;</x>",
         fromEntity},
        {"nested-entities.xml",
         "<!DOCTYPE x [<!ENTITY r \"<raw path='inner'/>\">"
         "<!ENTITY m \"<a>&r;</a><reference path='after'/>\">]>"
         "<x>&m;<raw import='1' path='last'/>&r;</x>",
         throughEntities},
    };
    for (const Case& c : cases) {
        Write(c.name, c.xml);
        auto document = NewDocument();
        document->SetProject("preset");
        document->SetShowWindow(true);
        document->SetImportMethod(true);
        document->SetMethod("preset method");
        EXPECT_TRUE(LoadBothWays(*document, Windows(c.name))) << c.name;
        EXPECT_EQ(FieldsOf(*document), c.expected) << c.name;
    }
}

TEST_F(CalibrationDocument, ValuesReadInEveryFormAndCodePage) {
    struct Case {
        const char* name;
        const char* codePage;
        std::string xml;
        Fields expected;
    };
    // 303 and 403 characters long. The long, short, absent and longer order of the case matters: a
    // length or text left over from one value would show in the next.
    const std::string longPath = "D:\\" + std::string(300, 'L');
    const std::string longerPath = "E:\\" + std::string(400, 'M');
    Fields oneString{};
    oneString.reference = longPath;
    oneString.importReference = true;
    oneString.method = "short";
    oneString.importMethod = true;
    oneString.importRaw = true; // and its absent path reads as empty after the others
    oneString.dataset = longerPath;
    oneString.openDataset = true;
    oneString.saveDataset = true;
    Fields indented{};
    indented.method = "M";
    indented.importMethod = true;
    indented.raw = "R";
    indented.importRaw = true;
    // The entity supplies the first part of the path and the literal text the rest, giving
    // D:\Projects\Demo. Both character references stand for the digit 1, so a flag must be read
    // after references are resolved.
    Fields entities{};
    entities.project = "D:\\Projects\\Demo";
    entities.showWindow = true;
    entities.closeOnCompletion = true;
    Fields latin{};
    latin.project = "C:\\Caf\xE9\\\x80";
    latin.raw = "\x93q\x94 ??";
    // Under Shift_JIS the three characters of the project take two bytes each, six in all, while
    // the accented letter that Windows-1252 could hold becomes a question mark.
    Fields japanese{};
    japanese.project = "\x93\xFA\x96\x7B\x8C\xEA";
    japanese.raw = "Caf?";
    const Case cases[] = {
        // Every value is read through one string: long, short, absent and longer again.
        {"one-string.xml", "WINDOWS-1252",
         "<r><reference import=\"1\" path=\"" + longPath +
             "\"/><method import=\"1\" path=\"short\"/><raw import=\"1\"/><dataset open=\"1\" "
             "save=\"1\" path=\"" +
             longerPath + "\"/></r>",
         oneString},
        {"indented.xml", "WINDOWS-1252",
         "<r>\r\n\t<method import=\"1\" path=\"M\"/>\r\n\t<![CDATA[<raw path=\"no\"/>]]>"
         "\r\n\t<!-- <raw path=\"no\"/> -->\r\n\t<raw import=\"1\" path=\"R\"/>\r\n</r>\r\n",
         indented},
        {"attribute-entities.xml", "WINDOWS-1252",
         "<!DOCTYPE r [<!ENTITY base \"D:\\Projects\">]><r><project path=\"&base;\\Demo\"/>"
         "<window show=\"&#49;\"/><application close=\"&#x31;\"/></r>",
         entities},
        {"latin.xml", "WINDOWS-1252",
         "<r><project path=\"C:\\Caf\xC3\xA9\\\xE2\x82\xAC\"/>"
         "<raw path=\"\xE2\x80\x9Cq\xE2\x80\x9D \xE6\x97\xA5\xE6\x9C\xAC\"/></r>",
         latin},
        {"japanese.xml", "SHIFT_JIS",
         "<r><project path=\"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\"/>"
         "<raw path=\"Caf\xC3\xA9\"/></r>",
         japanese},
    };
    for (const Case& c : cases) {
        // Declared inside the loop and before the load, so that each case converts its text under
        // its own code page.
        ScopedCodePage codePage(c.codePage);
        Write(c.name, c.xml);
        auto document = NewDocument();
        EXPECT_TRUE(LoadBothWays(*document, Windows(c.name))) << c.name;
        EXPECT_EQ(FieldsOf(*document), c.expected) << c.name;
    }
}

TEST_F(CalibrationDocument, NestingAndSizeLimitsHoldAtTheirBoundaries) {
    using pendrake::dom::kMaxDocumentDepth;
    using pendrake::dom::kMaxDocumentFileSize;
    // The innermost element of `levels` nested ones is a method.
    const auto nested = [](std::size_t levels) {
        // The method is itself a level, hence levels - 1 wrappers: nested(257) has 256 <a>
        // elements around it.
        return Repeat("<a>", levels - 1) + "<method import=\"1\" path=\"deep\"/>" +
               Repeat("</a>", levels - 1);
    };
    // A method in a file of exactly `size` bytes, filled up with comments of 1 MiB after the
    // root (one run of white space that long would be refused by itself: see the docs).
    const auto sized = [](std::size_t size) {
        std::string bytes = "<r><method import=\"1\" path=\"big\"/></r>";
        bytes.reserve(size);
        while (bytes.size() < size) {
            const std::size_t room = size - bytes.size();
            // A comment's delimiters take 7 bytes, so 8 is the least room for one with any
            // content. A smaller remainder is filled with spaces, which XML allows after the root.
            if (room < 8) {
                bytes.append(room, ' ');
                break;
            }
            bytes += "<!--";
            // Subtracting the 7 delimiter bytes makes each full comment exactly 1 MiB and lets the
            // last one end on the requested size. For 64 MiB, the 38 bytes of the root and 63 full
            // comments leave 1048538 bytes, so the last comment holds 1048531 characters.
            bytes.append(std::min<std::size_t>(room, std::size_t{1} << 20) - 7, 'c');
            bytes += "-->";
        }
        return bytes;
    };
    // Pins the limits themselves, since the cases below are derived from the constants and would
    // move silently with them.
    ASSERT_EQ(kMaxDocumentDepth, 257u);
    ASSERT_EQ(kMaxDocumentFileSize, 64u * 1024 * 1024);
    const struct {
        const char* name;
        std::string bytes;
        const char* method; // null: the file does not load
    } cases[] = {
        {"deepest.xml", nested(kMaxDocumentDepth), "deep"},
        {"too-deep.xml", nested(kMaxDocumentDepth + 1), nullptr},
        {"largest.xml", sized(kMaxDocumentFileSize), "big"},
        {"too-large.xml", sized(kMaxDocumentFileSize + 1), nullptr},
    };
    for (const auto& c : cases) {
        Write(c.name, c.bytes);
        auto document = NewDocument();
        document->SetMethod("before");
        EXPECT_EQ(LoadBothWays(*document, Windows(c.name)), c.method != nullptr) << c.name;
        EXPECT_EQ(document->GetMethod(), c.method ? c.method : "before") << c.name;
        EXPECT_EQ(document->GetImportMethod(), c.method != nullptr) << c.name;
        // Two of these files are about 64 MiB, so each is removed before the next is written.
        std::filesystem::remove(Native(c.name));
    }
}

// A walk that gave up early would leave "early" and a false import flag. The million siblings make
// about 4 MB at a depth of two, well within both limits, so the load has no reason to refuse the
// file.
TEST_F(CalibrationDocument, WideFileIsWalkedToItsLastElement) {
    Write("wide.xml", "<calibrationinterface><raw path=\"early\"/>" + Repeat("<x/>", 1000000) +
                          "<raw import=\"1\" path=\"last\"/></calibrationinterface>");
    auto document = NewDocument();
    ASSERT_TRUE(LoadBothWays(*document, Windows("wide.xml")));
    EXPECT_EQ(document->GetRaw(), "last");
    EXPECT_TRUE(document->GetImportRaw());
}

TEST_F(CalibrationDocument, ComponentThatCannotBeCreatedFailsLoadAndSave) {
    auto document = NewDocument();
    // Saved before the failure is put in place, so that the file exists and the load below can
    // fail only because the component is unavailable.
    ASSERT_TRUE(document->Save(Windows("doc.xml").c_str()));
    pendrake::dom::ScopedCreationFailure unavailable(REGDB_E_CLASSNOTREG);
    document->SetProject("kept");
    EXPECT_FALSE(LoadBothWays(*document, Windows("doc.xml")));
    EXPECT_EQ(document->GetProject(), "kept");
    EXPECT_FALSE(document->Save(Windows("other.xml").c_str()));
    // The failed save must not leave even an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(Native("other.xml")));
}

} // namespace
} // namespace pendrake::test
