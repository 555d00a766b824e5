// The calibration command document: its file described as one table of elements.

#include "xml/CalibrationXMLInterface.h"

#include "xml/CommandDocument.h"

#include <new>

// Ties the settings of a calibration job to XML through one table, kElements, which pairs each
// attribute with a getter and a setter. Save reaches the table through BuildXML, while Load
// streams the file and applies the table itself, without ParseXML, which serves a caller that
// already holds a parser. In both ways of reading, an element that is absent leaves its fields as
// they were, but an attribute missing from an element that is present sets its field to false or
// empty.
CCalibrationXMLInterface* CCalibrationXMLInterface::Create() {
    return new (std::nothrow) CCalibrationXMLInterface();
}

CCalibrationXMLInterface::CCalibrationXMLInterface()
    : m_bShowWindow(false), m_bImportReference(false), m_bImportRaw(false), m_bImportMethod(false),
      m_bOpenDataset(false), m_bCreateDataset(false), m_bSaveDataset(false),
      m_bCloseOnCompletion(false) {}

CCalibrationXMLInterface::~CCalibrationXMLInterface() = default;

namespace {

// The file: its elements in the order they are written; reading takes them in any order.
using Rule = Tarn::ElementRule<CCalibrationXMLInterface>;
using Tarn::Flag;
using Tarn::Text;
// A setting without an entry here is neither written nor read. A row holds at most kMostAttributes
// entries and ends at the first unnamed one; "dataset" uses four of the six.
constexpr Rule kElements[] = {
    {"reference",
     {Flag("import", &CCalibrationXMLInterface::GetImportReference,
           &CCalibrationXMLInterface::SetImportReference),
      Text("path", &CCalibrationXMLInterface::GetReference,
           &CCalibrationXMLInterface::SetReference)}},
    {"method",
     {Flag("import", &CCalibrationXMLInterface::GetImportMethod,
           &CCalibrationXMLInterface::SetImportMethod),
      Text("path", &CCalibrationXMLInterface::GetMethod, &CCalibrationXMLInterface::SetMethod)}},
    {"raw",
     {Flag("import", &CCalibrationXMLInterface::GetImportRaw,
           &CCalibrationXMLInterface::SetImportRaw),
      Text("path", &CCalibrationXMLInterface::GetRaw, &CCalibrationXMLInterface::SetRaw)}},
    {"dataset",
     {Flag("open", &CCalibrationXMLInterface::GetOpenDataset,
           &CCalibrationXMLInterface::SetOpenDataset),
      Flag("create", &CCalibrationXMLInterface::GetCreateDataset,
           &CCalibrationXMLInterface::SetCreateDataset),
      Flag("save", &CCalibrationXMLInterface::GetSaveDataset,
           &CCalibrationXMLInterface::SetSaveDataset),
      Text("path", &CCalibrationXMLInterface::GetDataset, &CCalibrationXMLInterface::SetDataset)}},
    {"project",
     {Text("path", &CCalibrationXMLInterface::GetProject, &CCalibrationXMLInterface::SetProject)}},
    {"application",
     {Flag("close", &CCalibrationXMLInterface::GetCloseOnCompletion,
           &CCalibrationXMLInterface::SetCloseOnCompletion)}},
    {"window",
     {Flag("show", &CCalibrationXMLInterface::GetShowWindow,
           &CCalibrationXMLInterface::SetShowWindow)}},
};

} // namespace

bool CCalibrationXMLInterface::Load(const char* path) {
    // When an element occurs twice the last one decides alone: a second "raw" without a path
    // empties the path the first one gave.
    return Tarn::LoadDocument<CCalibrationXMLInterface>(*this, path, kElements);
}

bool CCalibrationXMLInterface::Save(const char* path) {
    // Calls back into BuildXML with a new builder; the file is written only after that has
    // succeeded.
    return Tarn::SaveDocument(*this, path);
}

bool CCalibrationXMLInterface::BuildXML(Tarn::CXMLBuilderT<256>& builder) {
    // The document type is spelled out because the span parameter cannot be deduced from the array
    // kElements.
    return Tarn::BuildByRules<CCalibrationXMLInterface>(builder, *this, "calibrationinterface",
                                                        kElements);
}

bool CCalibrationXMLInterface::ParseXML(Tarn::CXMLParserT& parser) {
    // False only when the current node has no child, as the walk itself is always true; otherwise
    // the parser is moved back up to the parent afterwards.
    return Tarn::ParseFromFirstChild(parser, [&] { return RecursiveParseXML(parser); });
}

bool CCalibrationXMLInterface::RecursiveParseXML(Tarn::CXMLParserT& parser) {
    return Tarn::WalkWithRules<CCalibrationXMLInterface>(parser, *this, kElements);
}
