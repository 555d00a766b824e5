// The PSD command document: its file described as one table of elements.

#include "xml/PSDXMLInterface.h"

#include "xml/CommandDocument.h"

#include <new>

// Ties one settings object to its XML form through a single table, kElements, which pairs element
// and attribute names with the getters and setters of the fields. BuildXML and RecursiveParseXML
// both work from that table, so what is written and what is read stay in step. Load passes the
// table too, while Save passes only the object and the path. The settings live in the object
// itself, which Create hands out.
CPSDXMLInterface* CPSDXMLInterface::Create() {
    return new (std::nothrow) CPSDXMLInterface();
}

// The header gives the flags no initial values, so a flag left out of this list would start
// indeterminate. The texts start empty through CString's own constructor.
CPSDXMLInterface::CPSDXMLInterface()
    : m_bShowWindow(false), m_bImportSamples(false), m_bImportMethod(false),
      m_bImportCalibration(false), m_bOpenDataset(false), m_bCreateDataset(false),
      m_bSaveDataset(false), m_bCloseOnCompletion(false), m_bStitchSpectra(false),
      m_bUseMSRawFile(false) {}

CPSDXMLInterface::~CPSDXMLInterface() = default;

namespace {

// The file: its elements in the order they are written; reading takes them in any order.
using Rule = Tarn::ElementRule<CPSDXMLInterface>;
using Tarn::Flag;
using Tarn::Text;
// The names "import" and "path" recur, so an attribute has meaning only within its element: "path"
// under "method" is the method text, under "dataset" the dataset text. Getter and setter of an
// entry must belong to the same field, or a saved value would come back in another one.
constexpr Rule kElements[] = {
    {"samplelist",
     {Flag("import", &CPSDXMLInterface::GetImportSamples, &CPSDXMLInterface::SetImportSamples),
      Text("mstext", &CPSDXMLInterface::GetMSText, &CPSDXMLInterface::SetMSText),
      Text("raw", &CPSDXMLInterface::GetRaw, &CPSDXMLInterface::SetRaw),
      Text("rawfragment", &CPSDXMLInterface::GetRawFragment, &CPSDXMLInterface::SetRawFragment)}},
    {"method",
     {Flag("import", &CPSDXMLInterface::GetImportMethod, &CPSDXMLInterface::SetImportMethod),
      Text("path", &CPSDXMLInterface::GetMethod, &CPSDXMLInterface::SetMethod)}},
    {"calibration",
     {Flag("import", &CPSDXMLInterface::GetImportCalibration,
           &CPSDXMLInterface::SetImportCalibration),
      Text("path", &CPSDXMLInterface::GetCalibration, &CPSDXMLInterface::SetCalibration)}},
    {"dataset",
     {Flag("open", &CPSDXMLInterface::GetOpenDataset, &CPSDXMLInterface::SetOpenDataset),
      Flag("create", &CPSDXMLInterface::GetCreateDataset, &CPSDXMLInterface::SetCreateDataset),
      Flag("save", &CPSDXMLInterface::GetSaveDataset, &CPSDXMLInterface::SetSaveDataset),
      Flag("stitch", &CPSDXMLInterface::GetStitchSpectra, &CPSDXMLInterface::SetStitchSpectra),
      Flag("useraw", &CPSDXMLInterface::GetUseMSRawFile, &CPSDXMLInterface::SetUseMSRawFile),
      Text("path", &CPSDXMLInterface::GetDataset, &CPSDXMLInterface::SetDataset)}},
    {"project", {Text("path", &CPSDXMLInterface::GetProject, &CPSDXMLInterface::SetProject)}},
    {"application",
     {Flag("close", &CPSDXMLInterface::GetCloseOnCompletion,
           &CPSDXMLInterface::SetCloseOnCompletion)}},
    {"window", {Flag("show", &CPSDXMLInterface::GetShowWindow, &CPSDXMLInterface::SetShowWindow)}},
};

} // namespace

bool CPSDXMLInterface::Load(const char* path) {
    return Tarn::LoadDocument<CPSDXMLInterface>(*this, path, kElements);
}

bool CPSDXMLInterface::Save(const char* path) {
    return Tarn::SaveDocument(*this, path);
}

bool CPSDXMLInterface::BuildXML(Tarn::CXMLBuilderT<256>& builder) {
    return Tarn::BuildByRules<CPSDXMLInterface>(builder, *this, "psdinterface", kElements);
}

// The walk is passed as a callable, not run here, because it starts from whatever node is current
// when ParseFromFirstChild calls it.
bool CPSDXMLInterface::ParseXML(Tarn::CXMLParserT& parser) {
    return Tarn::ParseFromFirstChild(parser, [&] { return RecursiveParseXML(parser); });
}

bool CPSDXMLInterface::RecursiveParseXML(Tarn::CXMLParserT& parser) {
    return Tarn::WalkWithRules<CPSDXMLInterface>(parser, *this, kElements);
}
