#pragma once

// CRealtimeQCDlg: "Sentrel Setup", the real-time QC monitoring of one sample-list run. The
// user picks the QC method file, or takes the one of the run's batch quantitation setup, and
// edits the run's e-mail addresses, which start from the system-wide list of the QC e-mail
// configuration when the registry holds one. The host constructs it, calls LoadSettings with
// its section, runs DoModal and, after IDOK, calls SaveSettings with the same section.

#include "banner/BannerDialog.h"
#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/UIntArray.h"

class PENDRAKE_API CRealtimeQCDlg : public CBannerDialog {
public:
    // The batch-setup selector (nonzero: the run has a batch quantitation setup), its method
    // file, the banner text and the parent window.
    CRealtimeQCDlg(int bOfferBatchMethod, const CString& strBatchMethodFile,
                   const CString& strBannerText, CWnd* pParent = nullptr);
    ~CRealtimeQCDlg() override;

    INT_PTR DoModal() override;

    // Read "UseBatchRTQC" and "RTQCFile" from the section; nothing without a section or a
    // current application object.
    void LoadSettings(const char* section);
    // Write "UseBatchRTQC", "RTQCFile" and "SentrelEmailAddresses" to the section.
    void SaveSettings(const char* section);

    CString m_strBannerText;
    int m_bOfferBatchMethod;
    CString m_strBatchMethodFile;
    int m_bUseBatchMethod;       // check box 9035
    CString m_strMethodFile;     // edit 9033
    CString m_strEmailAddresses; // edit 9045
    CUIntArray m_aMovedControls; // what moves up when check box 9035 is hidden

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnBrowse();
    afx_msg void OnCheckbox();
    // The method label, edit and "Browse..." are usable only while the batch file is not used.
    void EnableWindows();

    DECLARE_MESSAGE_MAP()

private:
    void TrimToDirectory(CString& text);
    // Closes the gap the hidden check box leaves at the top.
    void RepositionComponents();
    // Takes the system-wide address list from the registry; answers whether it may be edited.
    int ReadEmailSettings();
};
