#pragma once

// The calibration command document's fields as its tests compare them: a new document, every
// field read at once, every field set to a value that must survive a file, and the file a
// new document writes.

#include "xml/CalibrationXMLInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pendrake::test::calibration {

using Document = std::unique_ptr<CCalibrationXMLInterface>;

inline Document NewDocument() {
    Document document(CCalibrationXMLInterface::Create());
    EXPECT_TRUE(document);
    return document;
}

// Every field, so that a test can compare two documents or a document with what it expects.
struct Fields {
    std::string reference, raw, method, dataset, project;
    bool showWindow, importReference, importRaw, importMethod, openDataset, createDataset,
        saveDataset, closeOnCompletion;
    bool operator==(const Fields&) const = default;
};

inline Fields FieldsOf(const CCalibrationXMLInterface& d) {
    return {d.GetReference().str(),  d.GetRaw().str(),     d.GetMethod().str(),
            d.GetDataset().str(),    d.GetProject().str(), d.GetShowWindow(),
            d.GetImportReference(),  d.GetImportRaw(),     d.GetImportMethod(),
            d.GetOpenDataset(),      d.GetCreateDataset(), d.GetSaveDataset(),
            d.GetCloseOnCompletion()};
}

inline void FillEveryField(CCalibrationXMLInterface& d) {
    d.SetReference("R:\\ref & <one>.ref");
    d.SetRaw("D:\\raw \"quoted\".raw");
    d.SetMethod("M:\\method\ttab.pcm");
    d.SetDataset("S:\\set\r\nlines.dat");
    d.SetProject("P:\\Caf\xE9");
    d.SetShowWindow(true);
    d.SetImportReference(true);
    d.SetImportRaw(false);
    d.SetImportMethod(true);
    d.SetOpenDataset(false);
    d.SetCreateDataset(true);
    d.SetSaveDataset(true);
    d.SetCloseOnCompletion(true);
}

inline constexpr const char* kEmptyDocument =
    "<?xml version=\"1.0\"?>\r\n"
    "<calibrationinterface ver=\"1\"><reference import=\"0\" path=\"\"/><method import=\"0\" "
    "path=\"\"/><raw import=\"0\" path=\"\"/><dataset open=\"0\" create=\"0\" save=\"0\" "
    "path=\"\"/><project path=\"\"/><application close=\"0\"/><window "
    "show=\"0\"/></calibrationinterface>\r\n";

} // namespace pendrake::test::calibration
