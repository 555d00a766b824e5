#pragma once

// CPSDInterfaceDialog: "Create PSD Orvi Dataset", where a user completes a PSD command
// document: the MS (precursor) data as a raw data file or a precursor text file, the PSD
// (fragment) data file with the stitch option, the calibration file and the PSD method. The
// host calls ShowDialog with a document, which changes only after OK.
//
// The class also carries a project and sample-list group (choosing the host project, taking its
// current sample list and method, turning a sample list into a sample-range text). The
// template hides that group; its values still travel from the document and back unchanged.

#include "automation/InterfaceBrowse.h"
#include "banner/BannerDialog.h"
#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "xml/PSDXMLInterface.h"

class PENDRAKE_API CPSDInterfaceDialog : public CBannerDialog {
public:
    // Runs the dialog on the document with the library's module state current. True when the
    // user confirmed with OK and the document was updated; false otherwise, the document
    // untouched.
    static bool ShowDialog(CPSDXMLInterface& document, CWnd* parent);

    ~CPSDInterfaceDialog() override;

protected:
    explicit CPSDInterfaceDialog(CWnd* parent = nullptr);

    void SetDlgSetting(const CPSDXMLInterface& document);
    bool GetDlgSetting(CPSDXMLInterface& document) const;

    void SetProject(const CString& value) { m_strProject = value; }
    CString GetProject() const { return m_strProject; }
    void SetMethod(const CString& value) { m_strMethod = value; }
    CString GetMethod() const { return m_strMethod; }
    void SetCalibration(const CString& value) { m_strCalibration = value; }
    CString GetCalibration() const { return m_strCalibration; }
    void SetRawFragment(const CString& value) { m_strRawFragment = value; }
    CString GetRawFragment() const { return m_strRawFragment; }
    void SetRaw(const CString& value) { m_strRaw = value; }
    CString GetRaw() const { return m_strRaw; }
    void SetMSText(const CString& value) { m_strMSText = value; }
    CString GetMSText() const { return m_strMSText; }

    // Opens the sample list and derives the sample-range text; an empty path, or one that does
    // not open, clears the list, the range, the open flag and the count.
    void SetSampleList(const CString& path);
    // Reads the project named by m_strProject: its current sample list and method. A folder
    // without a project file becomes the current directory, and the sample list, method and
    // calibration are cleared.
    void OpenProject();

    afx_msg void OnMethodBrowse();
    afx_msg void OnCalibrationBrowse();
    afx_msg void OnProjectBrowse();
    afx_msg void OnSampleListBrowse();
    afx_msg void OnRawBrowse();
    afx_msg void OnRawfragmentBrowse();
    afx_msg void OnTextBrowse();
    afx_msg void OnRadioRaw();
    afx_msg void OnRadioText();
    afx_msg void OnCheckStitchSpectra();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()

    CString m_strProject;
    CString m_strMethod;
    CString m_strSampleList;
    CString m_strSamples;
    CString m_strCalibration;
    CString m_strRawFragment;
    CString m_strRaw;
    CString m_strMSText;
    int m_nStitchSpectra = 0;  // check box 9028: 1 stitch processed spectra
    int m_nMSFileType = 0;     // radio group from 9029: 0 "Raw File", 1 "Text File"
    int m_bSampleListOpen = 0; // 1 after a sample list was opened; nothing reads it
    int m_nSampleCount = 0;    // samples of the last list opened

private:
    // The shared body of the radio and check handlers: the controls into the fields.
    void StoreControls();

    pendrake::automation::BrowseIcons m_icons;
};
