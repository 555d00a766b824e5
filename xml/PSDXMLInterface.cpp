#include "xml/PSDXMLInterface.h"

#include "xml/XMLRules.h"

#include <new>

using Tarn::AddFlagAttribute;
using Tarn::ReadFlagAttribute;
using Tarn::ReadTextAttribute;

CPSDXMLInterface* CPSDXMLInterface::Create() {
    return new (std::nothrow) CPSDXMLInterface();
}

CPSDXMLInterface::CPSDXMLInterface()
    : m_bShowWindow(false), m_bImportSamples(false), m_bImportMethod(false),
      m_bImportCalibration(false), m_bOpenDataset(false), m_bCreateDataset(false),
      m_bSaveDataset(false), m_bCloseOnCompletion(false), m_bStitchSpectra(false),
      m_bUseMSRawFile(false) {}

CPSDXMLInterface::~CPSDXMLInterface() = default;

bool CPSDXMLInterface::Load(const char* path) {
    Tarn::CXMLParserT parser;
    if (!parser.CreateDocument())
        return false;
    if (!parser.LoadFile(path))
        return false;
    return ParseXML(parser);
}

bool CPSDXMLInterface::Save(const char* path) {
    Tarn::CXMLBuilderT<256> builder;
    if (!builder.CreateDocument())
        return false;
    if (!BuildXML(builder))
        return false;
    return builder.SaveFile(path);
}

bool CPSDXMLInterface::BuildXML(Tarn::CXMLBuilderT<256>& builder) {
    builder.AddElement("psdinterface");
    builder.AddAttribute("ver", 1L);

    builder.AddElement("samplelist");
    AddFlagAttribute(builder, "import", m_bImportSamples);
    builder.AddAttribute("mstext", m_strMSText);
    builder.AddAttribute("raw", m_strRaw);
    builder.AddAttribute("rawfragment", m_strRawFragment);
    builder.EndElement();

    builder.AddElement("method");
    AddFlagAttribute(builder, "import", m_bImportMethod);
    builder.AddAttribute("path", m_strMethod);
    builder.EndElement();

    builder.AddElement("calibration");
    AddFlagAttribute(builder, "import", m_bImportCalibration);
    builder.AddAttribute("path", m_strCalibration);
    builder.EndElement();

    builder.AddElement("dataset");
    AddFlagAttribute(builder, "open", m_bOpenDataset);
    AddFlagAttribute(builder, "create", m_bCreateDataset);
    AddFlagAttribute(builder, "save", m_bSaveDataset);
    AddFlagAttribute(builder, "stitch", m_bStitchSpectra);
    AddFlagAttribute(builder, "useraw", m_bUseMSRawFile);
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

bool CPSDXMLInterface::ParseXML(Tarn::CXMLParserT& parser) {
    if (!parser.MoveToFirstChild())
        return false;
    const bool result = RecursiveParseXML(parser);
    parser.MoveToParent();
    return result;
}

bool CPSDXMLInterface::RecursiveParseXML(Tarn::CXMLParserT& parser) {
    using Handler = Tarn::ElementHandler<CPSDXMLInterface>;
    static constexpr Handler kHandlers[] = {
        {"samplelist", &CPSDXMLInterface::OnSamplelist},
        {"method", &CPSDXMLInterface::OnMethod},
        {"calibration", &CPSDXMLInterface::OnCalibration},
        {"dataset", &CPSDXMLInterface::OnDataset},
        {"project", &CPSDXMLInterface::OnProject},
        {"application", &CPSDXMLInterface::OnApplication},
        {"window", &CPSDXMLInterface::OnWindow},
    };
    return Tarn::WalkWithHandlers<CPSDXMLInterface>(parser, *this, kHandlers);
}

void CPSDXMLInterface::OnSamplelist(Tarn::CXMLParserT& parser) {
    SetImportSamples(ReadFlagAttribute(parser, "import"));
    SetMSText(ReadTextAttribute(parser, "mstext"));
    SetRaw(ReadTextAttribute(parser, "raw"));
    SetRawFragment(ReadTextAttribute(parser, "rawfragment"));
}

void CPSDXMLInterface::OnMethod(Tarn::CXMLParserT& parser) {
    SetImportMethod(ReadFlagAttribute(parser, "import"));
    SetMethod(ReadTextAttribute(parser, "path"));
}

void CPSDXMLInterface::OnCalibration(Tarn::CXMLParserT& parser) {
    SetImportCalibration(ReadFlagAttribute(parser, "import"));
    SetCalibration(ReadTextAttribute(parser, "path"));
}

void CPSDXMLInterface::OnDataset(Tarn::CXMLParserT& parser) {
    SetOpenDataset(ReadFlagAttribute(parser, "open"));
    SetCreateDataset(ReadFlagAttribute(parser, "create"));
    SetSaveDataset(ReadFlagAttribute(parser, "save"));
    SetStitchSpectra(ReadFlagAttribute(parser, "stitch") ? 1 : 0);
    SetUseMSRawFile(ReadFlagAttribute(parser, "useraw"));
    SetDataset(ReadTextAttribute(parser, "path"));
}

void CPSDXMLInterface::OnProject(Tarn::CXMLParserT& parser) {
    SetProject(ReadTextAttribute(parser, "path"));
}

void CPSDXMLInterface::OnApplication(Tarn::CXMLParserT& parser) {
    SetCloseOnCompletion(ReadFlagAttribute(parser, "close"));
}

void CPSDXMLInterface::OnWindow(Tarn::CXMLParserT& parser) {
    SetShowWindow(ReadFlagAttribute(parser, "show"));
}
