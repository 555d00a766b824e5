// The PSD command document: fields, file, handlers and failures.

#include "tests/xml/BothWays.h"
#include "tests/xml/XmlFileTest.h"

#include "tests/xml/PsdDocumentFields.h"

#include <memory>

namespace pendrake::test {
namespace {

using psd::Fields;
using psd::FieldsOf;
using psd::FillEveryField;
using psd::NewDocument;

using PsdDocument = XmlFileTest;

// Drives the PSD command document through its setters, Save and Load, and compares what comes out
// with exact file text or with a Fields snapshot. Documents start from NewDocument, and tests that
// need values in every field call FillEveryField first. What one document saves is loaded into a
// second one, so the writer and the reader are checked against each other as well as against
// literal XML.
TEST_F(PsdDocument, WorkedExampleIsWrittenByteForByte) {
    auto document = NewDocument();
    document->SetProject("D:\\Projects\\Demo");
    document->SetRaw("D:\\Projects\\Demo\\Data\\MS01.raw");
    document->SetMSText("D:\\Projects\\Demo\\Data\\MS01.txt");
    document->SetRawFragment("D:\\Projects\\Demo\\Data\\PSD01.raw");
    document->SetMethod("D:\\Projects\\Demo\\Methdb\\Psd.ppm");
    document->SetCalibration("D:\\Projects\\Demo\\Acqudb\\Cal01.cal");
    document->SetCreateDataset(true);
    document->SetImportSamples(true);
    document->SetImportMethod(true);
    document->SetImportCalibration(true);
    document->SetUseMSRawFile(true);
    document->SetStitchSpectra(0);
    ASSERT_TRUE(document->Save(Windows("example.xml").c_str()));
    // The order of elements and attributes belongs to the writer, not to the calls: mstext comes
    // before raw although SetRaw ran first. Dataset fields that were not set are written too, as
    // open 0, save 0 and an empty path.
    EXPECT_EQ(Read("example.xml"),
              "<?xml version=\"1.0\"?>\r\n"
              "<psdinterface ver=\"1\"><samplelist import=\"1\" "
              "mstext=\"D:\\Projects\\Demo\\Data\\MS01.txt\" "
              "raw=\"D:\\Projects\\Demo\\Data\\MS01.raw\" "
              "rawfragment=\"D:\\Projects\\Demo\\Data\\PSD01.raw\"/><method import=\"1\" "
              "path=\"D:\\Projects\\Demo\\Methdb\\Psd.ppm\"/><calibration import=\"1\" "
              "path=\"D:\\Projects\\Demo\\Acqudb\\Cal01.cal\"/><dataset open=\"0\" create=\"1\" "
              "save=\"0\" stitch=\"0\" useraw=\"1\" path=\"\"/><project "
              "path=\"D:\\Projects\\Demo\"/><application close=\"0\"/><window "
              "show=\"0\"/></psdinterface>\r\n");
}

TEST_F(PsdDocument, SaveThenLoadRestoresTheWrittenFieldsOnly) {
    auto saved = NewDocument();
    FillEveryField(*saved);
    ASSERT_TRUE(saved->Save(Windows("all.xml").c_str()));
    auto loaded = NewDocument();
    ASSERT_TRUE(LoadBothWays(*loaded, Windows("all.xml")));
    Fields expected = FieldsOf(*saved);
    expected.samplelist.clear(); // neither of these is part of the file
    expected.samples.clear();
    EXPECT_EQ(FieldsOf(*loaded), expected);
    // Comparing documents alone would miss a writer that puts these values in the file and a
    // reader that skips them, so the text itself is searched for what FillEveryField set.
    EXPECT_EQ(Read("all.xml").find("list.spl"), std::string::npos);
    EXPECT_EQ(Read("all.xml").find("1-5,7"), std::string::npos);

    // Load never touches them either.
    loaded->SetSamplelist("host list");
    loaded->SetSamples("3");
    ASSERT_TRUE(LoadBothWays(*loaded, Windows("all.xml")));
    EXPECT_EQ(loaded->GetSamplelist(), "host list");
    EXPECT_EQ(loaded->GetSamples(), "3");

    using Setter = void (CPSDXMLInterface::*)(const bool&);
    const Setter setters[] = {
        &CPSDXMLInterface::SetShowWindow,   &CPSDXMLInterface::SetImportSamples,
        &CPSDXMLInterface::SetImportMethod, &CPSDXMLInterface::SetImportCalibration,
        &CPSDXMLInterface::SetOpenDataset,  &CPSDXMLInterface::SetCreateDataset,
        &CPSDXMLInterface::SetSaveDataset,  &CPSDXMLInterface::SetCloseOnCompletion,
        &CPSDXMLInterface::SetUseMSRawFile,
    };
    for (Setter setter : setters) {
        // A fresh document has one flag set at a time, so a flag that lands in another one's place
        // shows up. FillEveryField sets eight of the ten flags, which could hide such a swap.
        auto one = NewDocument();
        (one.get()->*setter)(true);
        ASSERT_TRUE(one->Save(Windows("one.xml").c_str()));
        auto back = NewDocument();
        ASSERT_TRUE(LoadBothWays(*back, Windows("one.xml")));
        EXPECT_EQ(FieldsOf(*back), FieldsOf(*one));
    }
}

TEST_F(PsdDocument, StitchTakesAnyNonZeroInteger) {
    auto document = NewDocument();
    document->SetStitchSpectra(5);
    EXPECT_TRUE(document->GetStitchSpectra());
    ASSERT_TRUE(document->Save(Windows("stitch.xml").c_str()));
    // The number is reduced to yes or no: 5 is saved as 1.
    EXPECT_NE(Read("stitch.xml").find("stitch=\"1\""), std::string::npos);
    document->SetStitchSpectra(-1);
    EXPECT_TRUE(document->GetStitchSpectra());
    document->SetStitchSpectra(0);
    EXPECT_FALSE(document->GetStitchSpectra());
}

TEST_F(PsdDocument, PresentElementsSetTheirWholeRow) {
    struct Case {
        const char* name;
        const char* xml;
        void (*adjust)(Fields&);
    };
    const Case cases[] = {
        {"stitch.xml", "<psdinterface><dataset stitch=\"1\"/></psdinterface>",
         [](Fields& f) {
             // An element that is present resets the attributes it lacks: only stitch is given, so
             // the other dataset flags become false and the path empty, while showWindow and the
             // rest keep their filled values.
             f.stitchSpectra = true;
             f.openDataset = f.createDataset = f.saveDataset = f.useMSRawFile = false;
             f.dataset = "";
         }},
        {"samplelist.xml", "<psdinterface><SampleList/></psdinterface>",
         [](Fields& f) {
             // Element names match whatever their letter case, and an element with no attributes
             // clears its whole row.
             f.importSamples = false;
             f.msText = f.raw = f.rawFragment = "";
         }},
        {"calibration-root.xml",
         "<calibrationinterface><method import=\"1\" path=\"M\"/><SAMPLELIST raw=\"R\"/>"
         "<reference path=\"not a psd field\"/></calibrationinterface>",
         [](Fields& f) {
             // The root's name does not matter, and an element with no PSD field, such as
             // reference, changes nothing.
             f.importMethod = true;
             f.method = "M";
             f.importSamples = false;
             f.msText = f.rawFragment = "";
             f.raw = "R";
         }},
        {"last.xml",
         "<r><calibration path=\"A\"/><x><calibration import=\"1\" path=\"B\"/></x></r>",
         [](Fields& f) {
             // The walk goes deeper than the root's children and the last element wins: the first
             // calibration gives A and import false, then the nested one gives B and import true.
             f.importCalibration = true;
             f.calibration = "B";
         }},
    };
    for (const Case& c : cases) {
        Write(c.name, c.xml);
        auto document = NewDocument();
        FillEveryField(*document);
        Fields expected = FieldsOf(*document);
        c.adjust(expected);
        EXPECT_TRUE(LoadBothWays(*document, Windows(c.name))) << c.name;
        EXPECT_EQ(FieldsOf(*document), expected) << c.name;
    }
}

} // namespace
} // namespace pendrake::test
