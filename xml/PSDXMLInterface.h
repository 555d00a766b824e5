#pragma once

// The PSD command document: the settings of one PSD dataset job, exchanged with another
// program as a small XML file whose root element is "psdinterface". The sample-list path and
// the sample-range text travel to and from the dialog only; the file does not carry them.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/Object.h"
#include "xml/XMLBuilder.h"
#include "xml/XMLParser.h"

// Derives from the framework's root class and keeps its run-time class ("CObject"),
// serialisation and diagnostics; only the destructor is its own.
class PENDRAKE_API CPSDXMLInterface : public CObject {
public:
    // A new document with empty texts and false flags, owned by the caller (delete it); null
    // only when no memory is left.
    static CPSDXMLInterface* Create();
    ~CPSDXMLInterface() override;
    CPSDXMLInterface(const CPSDXMLInterface&) = delete;
    CPSDXMLInterface& operator=(const CPSDXMLInterface&) = delete;

    // Sets the fields the file carries; false, with no field changed, when the file is
    // missing, unreadable or not well-formed.
    bool Load(const char* path);
    // Writes the file's fields; false when the file could not be written (an earlier file
    // stays).
    bool Save(const char* path);

    bool BuildXML(Tarn::CXMLBuilderT<256>& builder);
    bool ParseXML(Tarn::CXMLParserT& parser);

    void SetProject(const CString& value) { m_strProject = value; }
    CString GetProject() const { return m_strProject; }
    void SetMethod(const CString& value) { m_strMethod = value; }
    CString GetMethod() const { return m_strMethod; }
    void SetDataset(const CString& value) { m_strDataset = value; }
    CString GetDataset() const { return m_strDataset; }
    void SetSamplelist(const CString& value) { m_strSamplelist = value; }
    CString GetSamplelist() const { return m_strSamplelist; }
    void SetSamples(const CString& value) { m_strSamples = value; }
    CString GetSamples() const { return m_strSamples; }
    void SetCalibration(const CString& value) { m_strCalibration = value; }
    CString GetCalibration() const { return m_strCalibration; }
    void SetMSText(const CString& value) { m_strMSText = value; }
    CString GetMSText() const { return m_strMSText; }
    void SetRaw(const CString& value) { m_strRaw = value; }
    CString GetRaw() const { return m_strRaw; }
    void SetRawFragment(const CString& value) { m_strRawFragment = value; }
    CString GetRawFragment() const { return m_strRawFragment; }

    void SetShowWindow(const bool& value) { m_bShowWindow = value; }
    bool GetShowWindow() const { return m_bShowWindow; }
    void SetImportSamples(const bool& value) { m_bImportSamples = value; }
    bool GetImportSamples() const { return m_bImportSamples; }
    void SetImportMethod(const bool& value) { m_bImportMethod = value; }
    bool GetImportMethod() const { return m_bImportMethod; }
    void SetImportCalibration(const bool& value) { m_bImportCalibration = value; }
    bool GetImportCalibration() const { return m_bImportCalibration; }
    void SetOpenDataset(const bool& value) { m_bOpenDataset = value; }
    bool GetOpenDataset() const { return m_bOpenDataset; }
    void SetCreateDataset(const bool& value) { m_bCreateDataset = value; }
    bool GetCreateDataset() const { return m_bCreateDataset; }
    void SetSaveDataset(const bool& value) { m_bSaveDataset = value; }
    bool GetSaveDataset() const { return m_bSaveDataset; }
    void SetCloseOnCompletion(const bool& value) { m_bCloseOnCompletion = value; }
    bool GetCloseOnCompletion() const { return m_bCloseOnCompletion; }
    // Any integer other than 0 sets the flag.
    void SetStitchSpectra(const int& value) { m_bStitchSpectra = value != 0; }
    bool GetStitchSpectra() const { return m_bStitchSpectra; }
    void SetUseMSRawFile(const bool& value) { m_bUseMSRawFile = value; }
    bool GetUseMSRawFile() const { return m_bUseMSRawFile; }

protected:
    CPSDXMLInterface();

    // The walking step of ParseXML: every node from the current one on, in document order.
    bool RecursiveParseXML(Tarn::CXMLParserT& parser);

private:
    void OnSamplelist(Tarn::CXMLParserT& parser);
    void OnMethod(Tarn::CXMLParserT& parser);
    void OnCalibration(Tarn::CXMLParserT& parser);
    void OnDataset(Tarn::CXMLParserT& parser);
    void OnProject(Tarn::CXMLParserT& parser);
    void OnApplication(Tarn::CXMLParserT& parser);
    void OnWindow(Tarn::CXMLParserT& parser);

    CString m_strProject;
    CString m_strMethod;
    CString m_strDataset;
    CString m_strSamplelist;
    CString m_strSamples;
    CString m_strCalibration;
    CString m_strMSText;
    CString m_strRaw;
    CString m_strRawFragment;
    bool m_bShowWindow;
    bool m_bImportSamples;
    bool m_bImportMethod;
    bool m_bImportCalibration;
    bool m_bOpenDataset;
    bool m_bCreateDataset;
    bool m_bSaveDataset;
    bool m_bCloseOnCompletion;
    bool m_bStitchSpectra;
    bool m_bUseMSRawFile;
};
