#pragma once

// The calibration command document: the settings of one calibration-dataset job, exchanged
// with another program as a small XML file whose root element is "calibrationinterface".
// It holds the values, converts them to and from the file, and offers them by accessors.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/Object.h"
#include "xml/XMLBuilder.h"
#include "xml/XMLParser.h"

// Derives from the framework's root class and keeps its run-time class ("CObject"),
// serialisation and diagnostics; only the destructor is its own.
class PENDRAKE_API CCalibrationXMLInterface : public CObject {
public:
    // A new document with empty texts and false flags, owned by the caller (delete it); null
    // only when no memory is left.
    static CCalibrationXMLInterface* Create();
    ~CCalibrationXMLInterface() override;
    CCalibrationXMLInterface(const CCalibrationXMLInterface&) = delete;
    CCalibrationXMLInterface& operator=(const CCalibrationXMLInterface&) = delete;

    // Sets the fields the file carries; false, with no field changed, when the file is
    // missing, unreadable or not well-formed.
    bool Load(const char* path);
    // Writes every field; false when the file could not be written (an earlier file stays).
    bool Save(const char* path);

    bool BuildXML(Tarn::CXMLBuilderT<256>& builder);
    bool ParseXML(Tarn::CXMLParserT& parser);

    void SetReference(const CString& value) { m_strReference = value; }
    CString GetReference() const { return m_strReference; }
    void SetRaw(const CString& value) { m_strRaw = value; }
    CString GetRaw() const { return m_strRaw; }
    void SetMethod(const CString& value) { m_strMethod = value; }
    CString GetMethod() const { return m_strMethod; }
    void SetDataset(const CString& value) { m_strDataset = value; }
    CString GetDataset() const { return m_strDataset; }
    void SetProject(const CString& value) { m_strProject = value; }
    CString GetProject() const { return m_strProject; }

    void SetShowWindow(const bool& value) { m_bShowWindow = value; }
    bool GetShowWindow() const { return m_bShowWindow; }
    void SetImportReference(const bool& value) { m_bImportReference = value; }
    bool GetImportReference() const { return m_bImportReference; }
    void SetImportRaw(const bool& value) { m_bImportRaw = value; }
    bool GetImportRaw() const { return m_bImportRaw; }
    void SetImportMethod(const bool& value) { m_bImportMethod = value; }
    bool GetImportMethod() const { return m_bImportMethod; }
    void SetOpenDataset(const bool& value) { m_bOpenDataset = value; }
    bool GetOpenDataset() const { return m_bOpenDataset; }
    void SetCreateDataset(const bool& value) { m_bCreateDataset = value; }
    bool GetCreateDataset() const { return m_bCreateDataset; }
    void SetSaveDataset(const bool& value) { m_bSaveDataset = value; }
    bool GetSaveDataset() const { return m_bSaveDataset; }
    void SetCloseOnCompletion(const bool& value) { m_bCloseOnCompletion = value; }
    bool GetCloseOnCompletion() const { return m_bCloseOnCompletion; }

protected:
    CCalibrationXMLInterface();

    // The walking step of ParseXML: every node from the current one on, in document order.
    bool RecursiveParseXML(Tarn::CXMLParserT& parser);

private:
    void OnMethod(Tarn::CXMLParserT& parser);
    void OnRaw(Tarn::CXMLParserT& parser);
    void OnReference(Tarn::CXMLParserT& parser);
    void OnDataset(Tarn::CXMLParserT& parser);
    void OnProject(Tarn::CXMLParserT& parser);
    void OnApplication(Tarn::CXMLParserT& parser);
    void OnWindow(Tarn::CXMLParserT& parser);

    CString m_strReference;
    CString m_strRaw;
    CString m_strMethod;
    CString m_strDataset;
    CString m_strProject;
    bool m_bShowWindow;
    bool m_bImportReference;
    bool m_bImportRaw;
    bool m_bImportMethod;
    bool m_bOpenDataset;
    bool m_bCreateDataset;
    bool m_bSaveDataset;
    bool m_bCloseOnCompletion;
};
