// The test program's dialog templates and dialog classes.

#include "TestDialogs.h"

#include "platform/module/Resources.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/MessageBox.h"
#include "tests/support/TestResources.h"

namespace pendrake::test {

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// The radio group runs from kOne, which carries WS_GROUP, up to the next control that carries it,
// kOther. Moving a row or dropping one of these flags changes which buttons exclude each other and
// what DDX_Radio counts. kDisabled gives its flag in the style place, while kHidden gives
// WS_VISIBLE in the place after the extended style.
const DialogControlTemplate kMainControls[] = {
    {kCount, ControlKind::Edit, "", 10, 10, 40, 12, ES_AUTOHSCROLL},
    {kName, ControlKind::Edit, "", 60, 10, 80, 12, ES_AUTOHSCROLL},
    {kFlag, ControlKind::AutoCheckBox, "Flag", 10, 30, 60, 10},
    {kOne, ControlKind::AutoRadioButton, "One", 10, 45, 40, 10, WS_GROUP | WS_TABSTOP},
    {kTwo, ControlKind::AutoRadioButton, "Two", 10, 57, 40, 10},
    {kThree, ControlKind::AutoRadioButton, "Three", 10, 69, 40, 10},
    {kOther, ControlKind::AutoCheckBox, "Other", 60, 45, 60, 10, WS_GROUP},
    {kList, ControlKind::ListBox, nullptr, 10, 85, 100, 40,
     LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOSEL | WS_VSCROLL, WS_EX_STATICEDGE},
    {kBrowse, ControlKind::PushButton, "Browse...", 120, 85, 50, 14},
    {kAsk, ControlKind::PushButton, "Ask", 120, 102, 50, 14},
    {kHidden, ControlKind::PushButton, "Hidden", 120, 60, 50, 14, 0, 0, WS_VISIBLE},
    {kDisabled, ControlKind::PushButton, "Disabled", 120, 40, 50, 14, WS_DISABLED},
    {IDOK, ControlKind::DefPushButton, "OK", 90, 130, 50, 14, WS_GROUP},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 145, 130, 50, 14},
};

const DialogTemplate kMain = {
    "Window Test",           kDialogStyle, 0, "MS Sans Serif", 8, 10, 10, 200, 150, kMainControls,
    std::size(kMainControls)};

const DialogControlTemplate kNoCloseControls[] = {
    {kPassword, ControlKind::Edit, "", 10, 10, 80, 12, ES_PASSWORD | ES_AUTOHSCROLL},
    {kOpenNested, ControlKind::PushButton, "Open...", 10, 30, 50, 14},
    {IDOK, ControlKind::DefPushButton, "OK", 70, 50, 50, 14},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 125, 50, 50, 14},
};

// The style is spelled out because kDialogStyle would bring in WS_SYSMENU, which this dialog must
// not have.
const DialogTemplate kNoClose = {"No Close Box",
                                 WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                 0,
                                 "MS Sans Serif",
                                 8,
                                 0,
                                 0,
                                 180,
                                 70,
                                 kNoCloseControls,
                                 std::size(kNoCloseControls)};

const DialogControlTemplate kNamedControls[] = {
    {IDOK, ControlKind::DefPushButton, "OK", 10, 10, 50, 14},
};

const DialogTemplate kNamed = {"Named",
                               kDialogStyle,
                               0,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               70,
                               30,
                               kNamedControls,
                               std::size(kNamedControls)};

// Two templates are found by number and the last by its string name, so both forms of lookup have
// an entry. Each size is that of the DialogTemplate struct alone; the control rows are reached
// through its pointer.
const ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(kMainTemplate), &kMain, sizeof(kMain)},
    {RT_DIALOG, MAKEINTRESOURCE(kNoCloseTemplate), &kNoClose, sizeof(kNoClose)},
    {RT_DIALOG, kNamedTemplate, &kNamed, sizeof(kNamed)},
};

// The initializer does the work: registration happens while the program's globals are set up. It
// has to stay below kResources and the templates that table points to.
const bool kRegistered = pendrake::test::RegisterResources(kResources);

} // namespace

BEGIN_MESSAGE_MAP(CWindowTestDlg, CDialog)
ON_CLBN_CHKCHANGE(kList, OnListChange)
ON_BN_CLICKED(kFlag, OnFlag)
ON_BN_CLICKED(kAsk, OnAsk)
ON_BN_CLICKED(kBrowse, OnBrowse)
END_MESSAGE_MAP()

void CWindowTestDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // Each line moves one value in the direction pDX asks for: from member to control when the
    // dialog opens, from control to member when it saves.
    DDX_Text(pDX, kCount, m_nCount);
    // The range check directly follows the exchange of the same field, so when saving it judges
    // the number just read. Both limits are allowed: 5 passes, 4 does not.
    DDV_MinMaxInt(pDX, m_nCount, 5, 10000);
    DDX_Text(pDX, kName, m_strName);
    DDX_Check(pDX, kFlag, m_bFlag);
    // m_nChoice is a position in the group, not a control id: kOne is 0, kTwo 1, kThree 2.
    DDX_Radio(pDX, kOne, m_nChoice);
    DDX_Check(pDX, kOther, m_bOther);
    DDX_Control(pDX, kList, m_list);
}

BOOL CWindowTestDlg::OnInitDialog() {
    // The base call comes first because its data exchange attaches m_list to the list control; the
    // AddString calls below need that.
    CDialog::OnInitDialog();
    const char* texts[] = {"Alpha", "Beta", "Gamma"};
    for (DWORD i = 0; i < 3; ++i) {
        const int index = m_list.AddString(texts[i]);
        // Item data is 1, 2 and 3, so even the first item differs from the 0 of an item whose data
        // was never set.
        m_list.SetItemData(index, i + 1);
    }
    // Position 1 is "Beta", the one item that starts checked.
    m_list.SetCheck(1, 1);
    return TRUE;
}

void CWindowTestDlg::OnListChange() {
    ++m_nListChanges;
    // The record is emptied first, so it holds the checks at the latest change only, one entry per
    // item.
    m_listChecksAtChange.clear();
    for (int i = 0; i < m_list.GetCount(); ++i)
        m_listChecksAtChange.push_back(m_list.GetCheck(i));
}

void CWindowTestDlg::OnFlag() {
    ++m_nFlagClicks;
    // An automatic check box has switched before its click is reported, so this reads the new
    // state.
    m_nFlagCheckAtClick = static_cast<int>(IsDlgButtonChecked(kFlag));
}

void CWindowTestDlg::OnAsk() {
    m_nAskAnswer = AfxMessageBox("Proceed?", MB_YESNO);
}

void CWindowTestDlg::OnBrowse() {
    UpdateData(TRUE);
    // An empty member stands for an argument not given and is passed as a null pointer. The
    // pointers lead into the members' own buffers, so those strings must not change while the file
    // dialog uses them.
    const char* defExt = m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString();
    const char* name = m_strInitialName.IsEmpty() ? nullptr : m_strInitialName.GetString();
    // The relabelled dialog stores its path whatever DoModal answered and does not use
    // m_strInitialDir. The plain one below applies that folder and stores a path only on IDOK.
    if (m_bRelabel) {
        CRelabelFileDialog dialog(m_bOpen, defExt, name, m_dwFlags, m_strFilter, this);
        if (!m_strTitle.IsEmpty())
            dialog.m_ofn.lpstrTitle = m_strTitle;
        m_nBrowseResult = static_cast<int>(dialog.DoModal());
        m_strBrowsed = dialog.GetPathName();
        return;
    }
    CFileDialog dialog(m_bOpen, defExt, name, m_dwFlags, m_strFilter, this);
    if (!m_strTitle.IsEmpty())
        dialog.m_ofn.lpstrTitle = m_strTitle;
    if (!m_strInitialDir.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = m_strInitialDir;
    m_nBrowseResult = static_cast<int>(dialog.DoModal());
    // After a cancel m_strBrowsed keeps what an earlier browse left there.
    if (m_nBrowseResult == IDOK)
        m_strBrowsed = dialog.GetPathName();
}

// This map is searched before the base's, so a click on kAsk runs OnAskDerived and not OnAsk.
BEGIN_MESSAGE_MAP(CDerivedTestDlg, CWindowTestDlg)
ON_BN_CLICKED(kAsk, OnAskDerived)
ON_WM_SIZE()
END_MESSAGE_MAP()

void CDerivedTestDlg::OnAskDerived() {
    ++m_nDerivedAsks;
}

void CDerivedTestDlg::OnSize(UINT type, int cx, int cy) {
    CWindowTestDlg::OnSize(type, cx, cy);
    ++m_nSizes;
}

BEGIN_MESSAGE_MAP(CNoCloseDlg, CDialog)
ON_BN_CLICKED(kOpenNested, OnOpenNested)
END_MESSAGE_MAP()

void CNoCloseDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, kPassword, m_strPassword);
}

// The nested dialog runs to its end inside this click handler. Its window is gone when DoModal
// returns, but the object still lives, so the name can be read from its member.
void CNoCloseDlg::OnOpenNested() {
    CWindowTestDlg nested(this);
    m_nNestedResult = nested.DoModal();
    m_strNestedName = nested.m_strName;
}

BOOL CRelabelFileDialog::OnInitDialog() {
    // The base sets the dialog up first, and its answer is passed on unchanged after the labels
    // are replaced.
    const BOOL result = CFileDialog::OnInitDialog();
    SetControlText(stc4, "D&irectory:");
    SetControlText(stc3, "Process:");
    SetControlText(stc2, "");
    SetControlText(IDOK, "Select");
    return result;
}

} // namespace pendrake::test
