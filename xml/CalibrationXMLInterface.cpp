#include "xml/CalibrationXMLInterface.h"

#include "xml/XMLRules.h"

#include <new>

using Tarn::AddFlagAttribute;
using Tarn::ReadFlagAttribute;
using Tarn::ReadTextAttribute;

CCalibrationXMLInterface* CCalibrationXMLInterface::Create() {
    return new (std::nothrow) CCalibrationXMLInterface();
}

CCalibrationXMLInterface::CCalibrationXMLInterface()
    : m_bShowWindow(false), m_bImportReference(false), m_bImportRaw(false), m_bImportMethod(false),
      m_bOpenDataset(false), m_bCreateDataset(false), m_bSaveDataset(false),
      m_bCloseOnCompletion(false) {}

CCalibrationXMLInterface::~CCalibrationXMLInterface() = default;

bool CCalibrationXMLInterface::Load(const char* path) {
    Tarn::CXMLParserT parser;
    if (!parser.CreateDocument())
        return false;
    if (!parser.LoadFile(path))
        return false;
    return ParseXML(parser);
}

bool CCalibrationXMLInterface::Save(const char* path) {
    Tarn::CXMLBuilderT<256> builder;
    if (!builder.CreateDocument())
        return false;
    if (!BuildXML(builder))
        return false;
    return builder.SaveFile(path);
}

bool CCalibrationXMLInterface::BuildXML(Tarn::CXMLBuilderT<256>& builder) {
    builder.AddElement("calibrationinterface");
    builder.AddAttribute("ver", 1L);

    builder.AddElement("reference");
    AddFlagAttribute(builder, "import", m_bImportReference);
    builder.AddAttribute("path", m_strReference);
    builder.EndElement();

    builder.AddElement("method");
    AddFlagAttribute(builder, "import", m_bImportMethod);
    builder.AddAttribute("path", m_strMethod);
    builder.EndElement();

    builder.AddElement("raw");
    AddFlagAttribute(builder, "import", m_bImportRaw);
    builder.AddAttribute("path", m_strRaw);
    builder.EndElement();

    builder.AddElement("dataset");
    AddFlagAttribute(builder, "open", m_bOpenDataset);
    AddFlagAttribute(builder, "create", m_bCreateDataset);
    AddFlagAttribute(builder, "save", m_bSaveDataset);
    builder.AddAttribute("path", m_strDataset);
    builder.EndElement();

    builder.AddElement("project");
    builder.AddAttribute("path", m_strProject);
    builder.EndElement();

    builder.AddElement("application");
    AddFlagAttribute(builder, "close", m_bCloseOnCompletion);
    builder.EndElement();

    builder.AddElement("window");
    AddFlagAttribute(builder, "show", m_bShowWindow);
    builder.EndElement();

    builder.EndElement();
    return true;
}

bool CCalibrationXMLInterface::ParseXML(Tarn::CXMLParserT& parser) {
    if (!parser.MoveToFirstChild())
        return false;
    const bool result = RecursiveParseXML(parser);
    parser.MoveToParent();
    return result;
}

bool CCalibrationXMLInterface::RecursiveParseXML(Tarn::CXMLParserT& parser) {
    using Handler = Tarn::ElementHandler<CCalibrationXMLInterface>;
    static constexpr Handler kHandlers[] = {
        {"method", &CCalibrationXMLInterface::OnMethod},
        {"raw", &CCalibrationXMLInterface::OnRaw},
        {"reference", &CCalibrationXMLInterface::OnReference},
        {"dataset", &CCalibrationXMLInterface::OnDataset},
        {"project", &CCalibrationXMLInterface::OnProject},
        {"application", &CCalibrationXMLInterface::OnApplication},
        {"window", &CCalibrationXMLInterface::OnWindow},
    };
    return Tarn::WalkWithHandlers<CCalibrationXMLInterface>(parser, *this, kHandlers);
}

void CCalibrationXMLInterface::OnMethod(Tarn::CXMLParserT& parser) {
    SetImportMethod(ReadFlagAttribute(parser, "import"));
    SetMethod(ReadTextAttribute(parser, "path"));
}

void CCalibrationXMLInterface::OnRaw(Tarn::CXMLParserT& parser) {
    SetImportRaw(ReadFlagAttribute(parser, "import"));
    SetRaw(ReadTextAttribute(parser, "path"));
}

void CCalibrationXMLInterface::OnReference(Tarn::CXMLParserT& parser) {
    SetImportReference(ReadFlagAttribute(parser, "import"));
    SetReference(ReadTextAttribute(parser, "path"));
}

void CCalibrationXMLInterface::OnDataset(Tarn::CXMLParserT& parser) {
    SetOpenDataset(ReadFlagAttribute(parser, "open"));
    SetCreateDataset(ReadFlagAttribute(parser, "create"));
    SetSaveDataset(ReadFlagAttribute(parser, "save"));
    SetDataset(ReadTextAttribute(parser, "path"));
}

void CCalibrationXMLInterface::OnProject(Tarn::CXMLParserT& parser) {
    SetProject(ReadTextAttribute(parser, "path"));
}

void CCalibrationXMLInterface::OnApplication(Tarn::CXMLParserT& parser) {
    SetCloseOnCompletion(ReadFlagAttribute(parser, "close"));
}

void CCalibrationXMLInterface::OnWindow(Tarn::CXMLParserT& parser) {
    SetShowWindow(ReadFlagAttribute(parser, "show"));
}
