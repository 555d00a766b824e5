#pragma once

// Loading a command document both ways: `Load`, which reads the file as a stream, and the
// walk of the loaded tree that ParseXML makes for callers holding the parser. Both start from
// the same fields (a field no element sets keeps its value), and must end with the same
// fields and the same answer.

#include "tests/xml/DocumentFields.h"
#include "xml/CalibrationXMLInterface.h"
#include "xml/PSDXMLInterface.h"
#include "xml/XMLParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pendrake::test {

inline void CopyFields(const CCalibrationXMLInterface& from, CCalibrationXMLInterface& to) {
    to.SetReference(from.GetReference());
    to.SetRaw(from.GetRaw());
    to.SetMethod(from.GetMethod());
    to.SetDataset(from.GetDataset());
    to.SetProject(from.GetProject());
    to.SetShowWindow(from.GetShowWindow());
    to.SetImportReference(from.GetImportReference());
    to.SetImportRaw(from.GetImportRaw());
    to.SetImportMethod(from.GetImportMethod());
    to.SetOpenDataset(from.GetOpenDataset());
    to.SetCreateDataset(from.GetCreateDataset());
    to.SetSaveDataset(from.GetSaveDataset());
    to.SetCloseOnCompletion(from.GetCloseOnCompletion());
}

inline void CopyFields(const CPSDXMLInterface& from, CPSDXMLInterface& to) {
    to.SetProject(from.GetProject());
    to.SetMethod(from.GetMethod());
    to.SetDataset(from.GetDataset());
    to.SetSamplelist(from.GetSamplelist());
    to.SetSamples(from.GetSamples());
    to.SetCalibration(from.GetCalibration());
    to.SetMSText(from.GetMSText());
    to.SetRaw(from.GetRaw());
    to.SetRawFragment(from.GetRawFragment());
    to.SetShowWindow(from.GetShowWindow());
    to.SetImportSamples(from.GetImportSamples());
    to.SetImportMethod(from.GetImportMethod());
    to.SetImportCalibration(from.GetImportCalibration());
    to.SetOpenDataset(from.GetOpenDataset());
    to.SetCreateDataset(from.GetCreateDataset());
    to.SetSaveDataset(from.GetSaveDataset());
    to.SetCloseOnCompletion(from.GetCloseOnCompletion());
    to.SetStitchSpectra(from.GetStitchSpectra() ? 1 : 0);
    to.SetUseMSRawFile(from.GetUseMSRawFile());
}

// The walk of the loaded tree, as a caller holding the parser makes it.
template <class Document> bool LoadThroughTree(Document& document, const char* path) {
    Tarn::CXMLParserT parser;
    if (!parser.CreateDocument() || !parser.LoadFile(path))
        return false;
    return document.ParseXML(parser);
}

// `document.Load(path)`, checked against the walk of the tree on a copy of its fields.
template <class Document> bool LoadBothWays(Document& document, const std::string& path) {
    const std::unique_ptr<Document> walked(Document::Create());
    CopyFields(document, *walked);
    const bool throughTree = LoadThroughTree(*walked, path.c_str());
    const bool streamed = document.Load(path.c_str());
    EXPECT_EQ(streamed, throughTree) << path;
    EXPECT_EQ(Fields(document), Fields(*walked)) << path;
    return streamed;
}

} // namespace pendrake::test
