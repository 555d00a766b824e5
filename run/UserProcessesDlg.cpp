// The user-process dialog: names and program paths of the pre-run and post-run processes.

#include "run/UserProcessesDlg.h"

#include "run/ProcessFileDialog.h"
#include "run/StartRunIds.h"

#include "host/HostUtility.h"
#include "platform/window/DataExchange.h"

using namespace pendrake::run;

// Clicks not mapped here, OK and Cancel among them, fall through to CDialog.
BEGIN_MESSAGE_MAP(CUserProcessesDlg, CDialog)
ON_BN_CLICKED(kIdPreRunBrowse, OnPreRunBrowse)
ON_BN_CLICKED(kIdPostRunBrowse, OnPostRunBrowse)
END_MESSAGE_MAP()

CUserProcessesDlg::CUserProcessesDlg(CWnd* pParent)
    : CDialog(static_cast<UINT>(kUserProcessesTemplate), pParent) {}

CUserProcessesDlg::~CUserProcessesDlg() = default;

// pDX decides the direction: UpdateData(TRUE) moves the edits into the four strings,
// UpdateData(FALSE) moves the strings back into the edits.
void CUserProcessesDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdPostRunName, m_strPostRunName);
    DDX_Text(pDX, kIdPostRunProcess, m_strPostRunProcess);
    DDX_Text(pDX, kIdPreRunName, m_strPreRunName);
    DDX_Text(pDX, kIdPreRunProcess, m_strPreRunProcess);
}

void CUserProcessesDlg::OnPreRunBrowse() {
    BrowseProcess(m_strPreRunProcess);
}

void CUserProcessesDlg::OnPostRunBrowse() {
    BrowseProcess(m_strPostRunProcess);
}

void CUserProcessesDlg::BrowseProcess(CString& target) {
    // Keep what has been typed so far: the edits are refilled after a choice.
    UpdateData(TRUE);

    CString start = target;
    // An empty path starts the browse in the working directory with a pattern as its name: D:\Work
    // gives D:\Work\*.exe.
    if (start.IsEmpty()) {
        char directory[MAX_PATH] = {};
        GetCorvantaWorkingDir(directory);
        start = directory;
        start += "\\*.exe";
    }

    // OFN_NOCHANGEDIR keeps the process's current directory as it was, wherever the user browses.
    CProcessFileDialog dialog(TRUE, "exe", start,
                              OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                                  OFN_FILEMUSTEXIST,
                              "Process Files (*.EXE)|*.exe|", this);
    dialog.m_ofn.lpstrTitle = "Select Process File";
    if (dialog.DoModal() != IDOK)
        return;
    // target refers to one of the members DoDataExchange handles, so the refresh shows the choice
    // in its edit; a cancelled browse never gets here.
    target = dialog.GetPathName();
    UpdateData(FALSE);
}
