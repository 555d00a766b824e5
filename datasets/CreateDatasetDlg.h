#pragma once

// CCreateDatasetDlg: the quantify dataset dialog. The user chooses which quantification
// operations run over a range of samples and which files they use: the quantify method, the
// calibration (curve), the report layout and the LIMS output file. One class serves three
// variants, chosen by the constructor: plain quantify, the Brantel option and the Morvane
// option. Each operation is offered only to a user who holds its access right, and the
// security services may fix the LIMS output location.
//
// The host constructs it, may set m_strBannerText and m_strLimsSource, calls SetParameters,
// runs DoModal inside a resource scope and, after IDOK, reads it back with GetParameters.

#include "banner/BannerDialog.h"
#include "host/QuantifySamples.h"
#include "platform/base/CString.h"
#include "platform/base/Export.h"

class PENDRAKE_API CCreateDatasetDlg : public CBannerDialog {
public:
    // The Brantel selector, the parent window and the Morvane selector, in that order; the
    // Morvane selector wins over the Brantel one.
    CCreateDatasetDlg(int bBrantel = 0, CWnd* pParent = nullptr, int bMorvane = 0);
    ~CCreateDatasetDlg() override;

    INT_PTR DoModal() override;

    // Loads the range, the flags and the four paths (each split into folder and base name).
    void SetParameters(const CQuantifySamples& parameters);
    // Writes the range, the flags and the four full paths; the record's first member stays.
    void GetParameters(CQuantifySamples& parameters) const;

    int m_bBrantel;
    int m_bMorvane;
    int m_bImport;            // check box 144, "Veltrix Import"
    int m_bUpdateMethodTimes; // 142
    int m_bUpdateIonRatios;   // 143
    int m_bIntegrate;         // 124
    int m_bCalibrate;         // 141
    int m_bQuantify;          // 106
    int m_bBlankSubtract;     // 107
    int m_bPrint;             // 122
    int m_bExportLims;        // 123
    int m_nFromSample;        // edit 1000, 1 to 10000
    int m_nToSample;          // edit 1001, From to 10000
    CString m_strMethodDir;
    CString m_strMethodName; // static 1059
    CString m_strCalDir;
    CString m_strCalName; // static 1060
    CString m_strReportDir;
    CString m_strReportName; // static 1062
    CString m_strLimsDir;
    CString m_strLimsName;  // static 1061
    int m_bLimsLocationSet; // the security services fixed the LIMS location
    int m_nLimsNameType;    // its naming type; -1 until one is given
    int m_bPrintLocked;     // right 8001 refused: the report layout cannot be chosen
    CString m_strBannerText;
    CString m_strLimsSource; // naming type 1: its base name is the LIMS file's name

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void CheckClicked();
    afx_msg void OnMethodBrowse();
    afx_msg void OnCurveBrowse();
    afx_msg void OnReportBrowse();
    afx_msg void OnReportClear();
    afx_msg void OnDumpBrowse();

    DECLARE_MESSAGE_MAP()

private:
    // The shared file-dialog step: label, extension, the folder and name fields it sets, and
    // the file-dialog flags.
    void OnBrowse(const CString& label, const CString& extension, CString& directory, CString& name,
                  DWORD flags);

    void EnableCalibrateOptions();
    void EnablePrintOptions();
    void EnableQuantifyOptions();
    void EnableDumpOptions();

    CString MethodFile() const;
    CString CalFile() const;
    CString ReportFile() const;
    CString DumpFile() const;

    void TrimToBasename(CString& text);
    void TrimToDirectory(CString& text);

    static int m_sbCheckedDuvessa; // 1 once the probe for the identification program has run
    static int m_sbHasDuvessa;     // 1 when the probe found it

    // Lets the tests reach the private operations and run the probe again.
    friend class CCreateDatasetDlgProbe;
};
