#pragma once

// Dialogs of the window tests, on templates that this test program carries as its own
// resources: every behaviour of the dialog engine shows on them.

#include "platform/window/Controls.h"
#include "platform/window/DataExchange.h"
#include "platform/window/Dialog.h"
#include "platform/window/FileDialog.h"

#include <vector>

namespace pendrake::test {

// Template ids of this program.
inline constexpr UINT kMainTemplate = 100;    // "Window Test"
inline constexpr UINT kNoCloseTemplate = 101; // "No Close Box": no system menu
inline constexpr const char* kNamedTemplate = "NAMEDTEST";

enum ControlId : int {
    kCount = 101, // edit, int 5..10000
    kName = 102,  // edit, text
    kFlag = 103,  // auto check box
    kOne = 104,   // auto radio, starts the group
    kTwo = 105,
    kThree = 106,
    kOther = 107,  // auto check box that starts the next group
    kList = 108,   // check list box
    kBrowse = 109, // opens a file dialog
    kAsk = 110,    // asks a yes/no question
    kOpenNested = 204,
    kHidden = 202,
    kDisabled = 203,
    kPassword = 205,
};

class CWindowTestDlg : public CDialog {
public:
    enum { IDD = kMainTemplate };
    explicit CWindowTestDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    int m_nCount = 5;
    CString m_strName;
    int m_bFlag = 0;
    int m_nChoice = 0;
    int m_bOther = 0;
    CCheckListBox m_list;

    // What the handlers saw.
    int m_nListChanges = 0;
    std::vector<int> m_listChecksAtChange;
    int m_nFlagClicks = 0;
    int m_nFlagCheckAtClick = -1;
    int m_nAskAnswer = 0;
    int m_nBrowseResult = 0;
    CString m_strBrowsed;
    int m_nSizeMessages = 0;

    // The file dialog that Browse opens.
    BOOL m_bOpen = TRUE;
    CString m_strDefExt;
    CString m_strInitialName;
    DWORD m_dwFlags = OFN_HIDEREADONLY;
    CString m_strFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
    CString m_strTitle;
    CString m_strInitialDir;
    bool m_bRelabel = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnListChange();
    afx_msg void OnFlag();
    afx_msg void OnAsk();
    afx_msg void OnBrowse();
    DECLARE_MESSAGE_MAP()
};

// Chains to CWindowTestDlg's map: Ask is its own, everything else the base's.
class CDerivedTestDlg : public CWindowTestDlg {
public:
    int m_nDerivedAsks = 0;
    int m_nSizes = 0;

protected:
    afx_msg void OnAskDerived();
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

// No system menu; a button opens the main test dialog as a nested one.
class CNoCloseDlg : public CDialog {
public:
    enum { IDD = kNoCloseTemplate };
    CNoCloseDlg() : CDialog(IDD) {}
    INT_PTR m_nNestedResult = 0;
    CString m_strPassword;
    CString m_strNestedName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnOpenNested();
    DECLARE_MESSAGE_MAP()
};

// The file dialog of the process browse: relabels four controls.
class CRelabelFileDialog : public CFileDialog {
public:
    using CFileDialog::CFileDialog;
    BOOL OnInitDialog() override;
};

} // namespace pendrake::test
