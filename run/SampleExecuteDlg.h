#pragma once

// CSampleExecuteDlg: "Start Sample List Run". The user chooses the processes that run for
// each sample (a check list whose items depend on the user's rights and the security state),
// the sample range, Priority and Night Time Process, and QC monitoring. The host loads the
// dialog with LoadSettings and direct field writes, runs it, and reads the public fields
// back; OnOK saves the choices under the section last given to LoadSettings.

#include "banner/BannerDialog.h"
#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/window/controls/CheckListBox.h"

class PENDRAKE_API CSampleExecuteDlg : public CBannerDialog {
public:
    explicit CSampleExecuteDlg(CWnd* pParent = nullptr);
    ~CSampleExecuteDlg() override;

    INT_PTR DoModal() override;
    // Fills the fields from the settings file's section; nothing without a section or a
    // current application object.
    void LoadSettings(const char* section);
    // Writes the eleven saved fields to the section.
    void SaveSettings(const char* section);
    // Validates the sample range, saves, and ends with IDOK; stays open when a check fails.
    void OnOK() override;

    // Flags are 0 or 1; the host reads and writes them directly.
    int m_nToSample;
    int m_nFromSample;
    CString m_strHostText; // kept for the host, never touched by the dialog
    int m_bAcquire;
    int m_bProcess;
    int m_bPriority;
    int m_bNightTime;
    int m_bRealtimeQC;
    CString m_strBannerText;
    CString m_strPostRunProcess;
    CString m_strPreRunProcess;
    int m_bEnablePostRun;
    int m_bEnablePreRun;
    int m_bQuantify;
    int m_bProfile;
    int m_bUpload;
    int m_bPSDMaldi;
    int m_bUploadAvailable; // offer "Auto Move Samples"; set by the host after LoadSettings
    int m_bPSDAvailable;    // offer "PSD"; set by the host after LoadSettings
    CString m_strPostRunName;
    CString m_strPreRunName;
    CString m_strSection;
    CCheckListBox m_procList;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnCustomProc();
    afx_msg void OnProcListCheckChange();

    DECLARE_MESSAGE_MAP()

private:
    // QC monitoring can run: samples are acquired and security is off.
    bool IsRealtimeQCEnabled();
    void ProcListInit();
    void ProcListRead();
    // Reads (bRead) or writes one item: the item at nIndex, or with a negative nIndex the
    // first whose process code is dwCode. Answers its index, or a negative number when
    // there is no such item.
    int ProcListItemUpdate(int nIndex, DWORD dwCode, bool bRead);
    // The field that holds the tick of a process; null for a code no process has.
    int* ProcessField(DWORD code);

    // Lets the tests reach the list operations.
    friend class CSampleExecuteDlgProbe;
};
