// CRealtimeQCDlg: "Sentrel Setup", the real-time QC monitoring of one sample-list run.

#include "run/RealtimeQCDlg.h"

#include "host/SecureFileDialog.h"
#include "platform/base/LastError.h"
#include "platform/module/AfxModule.h"
#include "platform/storage/ProfileBatch.h"
#include "platform/window/DataExchange.h"
#include "platform/window/WinUser.h"
#include "run/RealtimeQCIds.h"
#include "run/SentrelEmailingKey.h"
#include "module/TrimToDirectory.h"

namespace {

using namespace pendrake::run::qc;

// Lets the user settle which QC method file and which e-mail addresses a run uses. LoadSettings
// takes the check box and the method file from the profile section before the dialog is shown;
// OnInitDialog then takes the address list, and whether it may be edited, from the registry. The
// button handlers read the controls into the fields, change the fields and fill the controls
// again. SaveSettings works from the fields alone, so it can run after the window is gone.
constexpr const char* kUseBatchKey = "UseBatchRTQC";
constexpr const char* kMethodFileKey = "RTQCFile";
constexpr const char* kAddressesKey = "SentrelEmailAddresses";

constexpr unsigned long kBannerBitmap = 9024;
// OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | bit 24 (the location check).
constexpr DWORD kBrowseFlags = 16781324;
constexpr const char* kMethodFilter = "Morvane Method Files (*.mdb) | *.mdb||";
constexpr const char* kBrowseTitle = "Select Sentrel Method File";
constexpr const char* kEditableAddressLabel = "Default Email Addresses:";

// The settings file holds one line per key, so a list typed on several lines is written with
// "; " between its lines (empty lines left out); written as typed, its later lines would be
// refused by the store or, on a store that took them, become lines of their own.
CString OneLineAddressList(const CString& addresses) {
    // A carriage return and a line feed each end a line, and a line that is empty after trimming
    // adds nothing. "a\r\n\r\n b" therefore becomes "a; b": the first break adds "a", the next
    // three find nothing to add.
    CString line;
    CString current;
    const auto flush = [&] {
        current.Trim();
        if (!current.IsEmpty()) {
            if (!line.IsEmpty())
                line += "; ";
            line += current;
        }
        current.Empty();
    };
    for (const char c : addresses.str()) {
        if (c == '\r' || c == '\n')
            flush();
        else
            current += c;
    }
    // The last line need not end in a break, so it is added here.
    flush();
    return line;
}

void EnableIfPresent(CWnd* window, BOOL enable) {
    if (window != nullptr)
        window->EnableWindow(enable);
}

} // namespace

BEGIN_MESSAGE_MAP(CRealtimeQCDlg, CBannerDialog)
ON_BN_CLICKED(IDC_QC_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_QC_USE_BATCH, OnCheckbox)
END_MESSAGE_MAP()

CRealtimeQCDlg::CRealtimeQCDlg(int bOfferBatchMethod, const CString& strBatchMethodFile,
                               const CString& strBannerText, CWnd* pParent)
    : CBannerDialog(IDD_REALTIME_QC, pParent), m_strBannerText(strBannerText),
      m_bOfferBatchMethod(bOfferBatchMethod), m_strBatchMethodFile(strBatchMethodFile),
      m_bUseBatchMethod(0) {
    // IDOK and IDCANCEL are converted to UINT because the elements of the braced list must share
    // one type.
    for (const UINT id : {IDC_QC_BROWSE, IDC_QC_METHOD_FILE, IDC_QC_METHOD_LABEL,
                          IDC_QC_ADDRESS_LABEL, IDC_QC_ADDRESSES, UINT{IDOK}, UINT{IDCANCEL}})
        m_aMovedControls.Add(id);
}

CRealtimeQCDlg::~CRealtimeQCDlg() = default;

INT_PTR CRealtimeQCDlg::DoModal() {
    return CDialog::DoModal();
}

void CRealtimeQCDlg::LoadSettings(const char* section) {
    CWinApp* app = AfxGetApp();
    if (section == nullptr || app == nullptr)
        return;
    m_bUseBatchMethod = static_cast<int>(app->GetProfileInt(section, kUseBatchKey, 0));
    // The addresses that SaveSettings writes are not read back here; ReadEmailSettings supplies
    // them.
    m_strMethodFile = app->GetProfileString(section, kMethodFileKey, "");
}

void CRealtimeQCDlg::SaveSettings(const char* section) {
    CWinApp* app = AfxGetApp();
    if (section == nullptr || app == nullptr)
        return;
    // The three keys are one save: one replacement of the settings file.
    pendrake::storage::ProfileBatch batch;
    batch.WriteInt(section, kUseBatchKey, m_bUseBatchMethod);
    if (m_bUseBatchMethod == 1)
        m_strMethodFile = m_strBatchMethodFile;
    batch.WriteString(section, kMethodFileKey, m_strMethodFile);
    batch.WriteString(section, kAddressesKey, OneLineAddressList(m_strEmailAddresses));
    // The caller learns whether it was stored the Win32 way: from the thread's last error.
    ::SetLastError(app->WriteProfileBatch(batch) ? ERROR_SUCCESS : ::GetLastError());
}

void CRealtimeQCDlg::DoDataExchange(CDataExchange* pDX) {
    CBannerDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_QC_USE_BATCH, m_bUseBatchMethod);
    DDX_Text(pDX, IDC_QC_METHOD_FILE, m_strMethodFile);
    DDX_Text(pDX, IDC_QC_ADDRESSES, m_strEmailAddresses);
    // When reading, the field has just taken the state of the check box; when filling,
    // OnInitDialog and OnCheckbox do the enabling themselves.
    if (pDX->m_bSaveAndValidate)
        EnableWindows();
}

BOOL CRealtimeQCDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Initialise(AfxGetResourceHandle(), m_strBannerText, kBannerBitmap, 1);
    CWnd* useBatch = GetDlgItem(IDC_QC_USE_BATCH);
    if (m_bOfferBatchMethod == 0 && useBatch != nullptr) {
        useBatch->ShowWindow(SW_HIDE);
        // A tick loaded from the settings would otherwise stay in force with no visible box to
        // clear it, and SaveSettings would store the batch file's name.
        m_bUseBatchMethod = 0;
        RepositionComponents();
    }
    RepositionControls();
    if (ReadEmailSettings() != 0) {
        if (CWnd* label = GetDlgItem(IDC_QC_ADDRESS_LABEL))
            label->SetWindowText(kEditableAddressLabel);
        EnableIfPresent(GetDlgItem(IDC_QC_ADDRESSES), TRUE);
    }
    EnableWindows();
    // The base class filled the controls before the tick was cleared and the addresses were read,
    // so they are filled again.
    UpdateData(FALSE);
    return TRUE;
}

void CRealtimeQCDlg::EnableWindows() {
    const BOOL enable = m_bUseBatchMethod == 0;
    EnableIfPresent(GetDlgItem(IDC_QC_METHOD_LABEL), enable);
    EnableIfPresent(GetDlgItem(IDC_QC_METHOD_FILE), enable);
    EnableIfPresent(GetDlgItem(IDC_QC_BROWSE), enable);
}

void CRealtimeQCDlg::OnCheckbox() {
    UpdateData(TRUE);
    // Ticking shows the batch file's name in the disabled edit. Unticking leaves that name there;
    // the earlier one is not restored.
    if (m_bUseBatchMethod != 0)
        m_strMethodFile = m_strBatchMethodFile;
    EnableWindows();
    UpdateData(FALSE);
}

void CRealtimeQCDlg::OnBrowse() {
    // Takes the typed texts first: the file dialog starts from the current path, and the later
    // fill would otherwise overwrite unsaved edits.
    UpdateData(TRUE);
    CFileDialogS dialog(TRUE, "mdb", m_strMethodFile, kBrowseFlags, kMethodFilter, this);
    CString initialDirectory = m_strMethodFile;
    TrimToDirectory(initialDirectory);
    dialog.m_ofn.lpstrTitle = kBrowseTitle;
    // The structure holds only a pointer, so initialDirectory must live until DoModal returns.
    dialog.m_ofn.lpstrInitialDir = initialDirectory;
    if (dialog.DoModal() == IDOK) {
        m_strMethodFile = dialog.GetPathName();
        UpdateData(FALSE);
    }
}

void CRealtimeQCDlg::TrimToDirectory(CString& text) {
    pendrake::TrimPathToDirectory(text);
}

void CRealtimeQCDlg::RepositionComponents() {
    CWnd* useBatch = GetDlgItem(IDC_QC_USE_BATCH);
    if (useBatch == nullptr)
        return;
    CRect box;
    useBatch->GetWindowRect(&box);
    ScreenToClient(&box);
    // Everything from the top of the client area to the bottom of the box is given up. With the
    // bottom at 30, a control at 40 moves to 10 and the window becomes 30 shorter.
    const int offset = box.bottom;
    for (INT_PTR i = 0; i < m_aMovedControls.GetSize(); ++i) {
        CWnd* control = GetDlgItem(static_cast<int>(m_aMovedControls[i]));
        if (control == nullptr)
            continue;
        CRect rect;
        control->GetWindowRect(&rect);
        ScreenToClient(&rect);
        rect.OffsetRect(0, -offset);
        control->MoveWindow(&rect, FALSE);
    }
    CRect window;
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, window.Width(), window.Height() - offset, FALSE);
}

int CRealtimeQCDlg::ReadEmailSettings() {
    const pendrake::run::SentrelEmailingKey key;
    if (!key.IsOpen())
        return 0;
    // Editing stays off unless the registry holds a value that allows it.
    int allowEdit = 0;
    std::string bytes;
    if (pendrake::run::ReadValueBytes(key.Handle(), "AllowAddressEdit", bytes))
        allowEdit = pendrake::run::FlagFromBytes(bytes);
    // Without a stored list the field keeps what it held before.
    if (pendrake::run::ReadValueBytes(key.Handle(), "EmailAddresses", bytes))
        m_strEmailAddresses = pendrake::run::TextFromBytes(bytes);
    return allowEdit;
}
