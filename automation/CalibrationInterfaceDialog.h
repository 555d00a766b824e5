#pragma once

// CCalibrationInterfaceDialog: "Create Calibration Dataset", where a user completes a
// calibration command document: the PSD data file to calibrate (through the host's data
// browser), the reference file and the calibration method. The host never constructs it: it
// calls ShowDialog with a document, which changes only after OK. The document's project is
// the banner text and the base of the default browse locations.

#include "automation/InterfaceBrowse.h"
#include "banner/BannerDialog.h"
#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "xml/CalibrationXMLInterface.h"

class PENDRAKE_API CCalibrationInterfaceDialog : public CBannerDialog {
public:
    // Runs the dialog on the document with the library's module state current. True when the
    // user confirmed with OK and the document was updated; false otherwise, the document
    // untouched.
    static bool ShowDialog(CCalibrationXMLInterface& document, CWnd* parent);

    ~CCalibrationInterfaceDialog() override;

protected:
    explicit CCalibrationInterfaceDialog(CWnd* parent = nullptr);

    void SetDlgSetting(const CCalibrationXMLInterface& document);
    bool GetDlgSetting(CCalibrationXMLInterface& document) const;

    void SetMethod(const CString& value) { m_strMethod = value; }
    CString GetMethod() const { return m_strMethod; }
    void SetRaw(const CString& value) { m_strRaw = value; }
    CString GetRaw() const { return m_strRaw; }
    void SetReference(const CString& value) { m_strReference = value; }
    CString GetReference() const { return m_strReference; }
    void SetProject(const CString& value) { m_strProject = value; }
    CString GetProject() const { return m_strProject; }

    afx_msg void OnRawBrowse();
    afx_msg void OnMethodBrowse();
    afx_msg void OnRefBrowse();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()

    CString m_strMethod;
    CString m_strRaw;
    CString m_strReference;
    CString m_strProject;

private:
    pendrake::automation::BrowseIcons m_icons;
};
