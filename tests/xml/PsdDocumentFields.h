/*
 * Turns a whole document into one comparable value, so a test can check all the fields in a single
 * expectation and change just the ones it expects to differ. A field is handled in three places
 * that must agree: the members of Fields, the getter list in FieldsOf and the setter calls in
 * FillEveryField.
 */
#pragma once

// The PSD command document's fields as its tests compare them: a new document, every
// field read at once, every field set to a value that must survive a file, and the file a
// new document writes.

#include "xml/PSDXMLInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pendrake::test::psd {

using Document = std::unique_ptr<CPSDXMLInterface>;

inline Document NewDocument() {
    Document document(CPSDXMLInterface::Create());
    // EXPECT is used because a fatal ASSERT cannot return from a function that has a result.
    EXPECT_TRUE(document);
    return document;
}

struct Fields {
    std::string project, method, dataset, samplelist, samples, calibration, msText, raw,
        rawFragment;
    bool showWindow, importSamples, importMethod, importCalibration, openDataset, createDataset,
        saveDataset, closeOnCompletion, stitchSpectra, useMSRawFile;
    bool operator==(const Fields&) const = default;
};

inline Fields FieldsOf(const CPSDXMLInterface& d) {
    // Values are matched to members by position, so this order must follow the declarations in
    // Fields; two neighbours of the same type can be swapped without a compile error.
    return {d.GetProject().str(),     d.GetMethod().str(),      d.GetDataset().str(),
            d.GetSamplelist().str(),  d.GetSamples().str(),     d.GetCalibration().str(),
            d.GetMSText().str(),      d.GetRaw().str(),         d.GetRawFragment().str(),
            d.GetShowWindow(),        d.GetImportSamples(),     d.GetImportMethod(),
            d.GetImportCalibration(), d.GetOpenDataset(),       d.GetCreateDataset(),
            d.GetSaveDataset(),       d.GetCloseOnCompletion(), d.GetStitchSpectra(),
            d.GetUseMSRawFile()};
}

inline void FillEveryField(CPSDXMLInterface& d) {
    d.SetProject("P:\\Caf\xE9 & co");
    d.SetMethod("M:\\<psd>.ppm");
    d.SetDataset("S:\\\"set\"");
    d.SetSamplelist("L:\\list.spl");
    d.SetSamples("1-5,7");
    // A raw tab or line break in an XML attribute is read back as a space, so this tab and the CR
    // LF in the next value survive only if written as character references.
    d.SetCalibration("C:\\cal\ttab.cal");
    d.SetMSText("T:\\ms\r\n.txt");
    d.SetRaw("R:\\ms.raw");
    d.SetRawFragment("F:\\psd.raw");
    d.SetShowWindow(true);
    d.SetImportSamples(true);
    d.SetImportMethod(false);
    d.SetImportCalibration(true);
    d.SetOpenDataset(true);
    d.SetCreateDataset(false);
    d.SetSaveDataset(true);
    d.SetCloseOnCompletion(true);
    d.SetStitchSpectra(1);
    d.SetUseMSRawFile(true);
}

inline constexpr const char* kEmptyDocument =
    "<?xml version=\"1.0\"?>\r\n"
    "<psdinterface ver=\"1\"><samplelist import=\"0\" mstext=\"\" raw=\"\" rawfragment=\"\"/>"
    "<method import=\"0\" path=\"\"/><calibration import=\"0\" path=\"\"/><dataset open=\"0\" "
    "create=\"0\" save=\"0\" stitch=\"0\" useraw=\"0\" path=\"\"/><project path=\"\"/>"
    "<application close=\"0\"/><window show=\"0\"/></psdinterface>\r\n";

} // namespace pendrake::test::psd
