#pragma once

// CUserProcessesDlg: "Configure User Processes", where the user names the programs that run
// before and after a sample-list run and picks their executables. Internal to the library:
// the start-run dialog copies the four texts in, runs it, and copies them back after OK.

#include "platform/base/CString.h"
#include "platform/window/Dialog.h"

class CUserProcessesDlg : public CDialog {
public:
    explicit CUserProcessesDlg(CWnd* pParent);
    ~CUserProcessesDlg() override;

    CString m_strPostRunName;
    CString m_strPostRunProcess;
    CString m_strPreRunName;
    CString m_strPreRunProcess;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnPreRunBrowse();
    afx_msg void OnPostRunBrowse();

    DECLARE_MESSAGE_MAP()

private:
    // Lets the user pick a program file for `target` (one of the process paths).
    void BrowseProcess(CString& target);
};
