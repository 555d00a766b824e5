// CSentrelEmailSetupDlg: "Email Configuration", the system-wide QC e-mail settings.

#include "run/SentrelEmailSetupDlg.h"

#include "platform/storage/Registry.h"
#include "platform/window/DataExchange.h"
#include "run/PasswordScrambling.h"
#include "run/SentrelEmailSetupIds.h"
#include "run/SentrelEmailingKey.h"

#include <string>

namespace {

using namespace pendrake::run::email;

constexpr const char* kAllowAddressEdit = "AllowAddressEdit";
constexpr const char* kAccount = "Account";
constexpr const char* kDomain = "Domain";
constexpr const char* kEmailAddresses = "EmailAddresses";
constexpr const char* kFromAddress = "SMTPFromAddress";
constexpr const char* kServer = "Server";
constexpr const char* kSystemName = "SystemName";
constexpr const char* kAllowLogin = "AllowLogin";
constexpr const char* kPassword = "Password";

void LoadFlag(HKEY key, const char* name, int& field) {
    std::string bytes;
    if (pendrake::run::ReadValueBytes(key, name, bytes))
        field = pendrake::run::FlagFromBytes(bytes);
}

void LoadText(HKEY key, const char* name, CString& field) {
    std::string bytes;
    if (pendrake::run::ReadValueBytes(key, name, bytes))
        field = pendrake::run::TextFromBytes(bytes);
}

void SaveFlag(HKEY key, const char* name, int field) {
    const auto value = static_cast<DWORD>(field);
    RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// The text's characters without a terminating zero, as the host's e-mail sender reads them.
void SaveText(HKEY key, const char* name, const CString& field) {
    const std::string& bytes = field.str();
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                  static_cast<DWORD>(bytes.size()));
}

void Wipe(CString& secret) {
    const int length = secret.GetLength();
    volatile char* bytes = secret.GetBuffer(length);
    for (int i = 0; i < length; ++i)
        bytes[i] = '\0';
    secret.ReleaseBuffer(0);
}

void EnableIfPresent(CWnd* window, BOOL enable) {
    if (window != nullptr)
        window->EnableWindow(enable);
}

} // namespace

// The dialog shows no banner, so the banner's painting handlers are left out of the chain.
BEGIN_MESSAGE_MAP(CSentrelEmailSetupDlg, CDialog)
ON_BN_CLICKED(IDC_EMAIL_LOGIN_REQUIRED, OnCBServerLoginClicked)
END_MESSAGE_MAP()

CSentrelEmailSetupDlg::CSentrelEmailSetupDlg(CWnd* pParent)
    : CBannerDialog(IDD_SENTREL_EMAIL_SETUP, pParent), m_bAllowAddressEdit(0), m_bAllowLogin(0) {}

CSentrelEmailSetupDlg::~CSentrelEmailSetupDlg() {
    Wipe(m_strPassword);
}

void CSentrelEmailSetupDlg::LoadSettings() {
    const pendrake::run::SentrelEmailingKey key;
    if (!key.IsOpen())
        return;
    const HKEY handle = key.Handle();
    LoadFlag(handle, kAllowAddressEdit, m_bAllowAddressEdit);
    LoadText(handle, kAccount, m_strAccount);
    LoadText(handle, kDomain, m_strDomain);
    LoadText(handle, kEmailAddresses, m_strEmailAddresses);
    LoadText(handle, kFromAddress, m_strFromAddress);
    LoadText(handle, kServer, m_strServer);
    LoadText(handle, kSystemName, m_strSystemName);
    LoadFlag(handle, kAllowLogin, m_bAllowLogin);
    // The stored form may hold zero bytes: all of it is decoded, not just up to the first.
    std::string stored;
    if (pendrake::run::ReadValueBytes(handle, kPassword, stored))
        m_strPassword = pendrake::run::DecodePassword(CString(std::move(stored)), m_strAccount);
}

void CSentrelEmailSetupDlg::SaveSettings() {
    const pendrake::run::SentrelEmailingKey key;
    if (!key.IsOpen())
        return;
    const HKEY handle = key.Handle();
    SaveFlag(handle, kAllowAddressEdit, m_bAllowAddressEdit);
    SaveText(handle, kAccount, m_strAccount);
    SaveText(handle, kDomain, m_strDomain);
    SaveText(handle, kEmailAddresses, m_strEmailAddresses);
    SaveText(handle, kFromAddress, m_strFromAddress);
    SaveText(handle, kServer, m_strServer);
    SaveText(handle, kSystemName, m_strSystemName);
    SaveFlag(handle, kAllowLogin, m_bAllowLogin);
    SaveText(handle, kPassword, pendrake::run::EncodePassword(m_strPassword, m_strAccount));
}

void CSentrelEmailSetupDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, IDC_EMAIL_ALLOW_ADDRESS_EDIT, m_bAllowAddressEdit);
    DDX_Text(pDX, IDC_EMAIL_ADDRESSES, m_strEmailAddresses);
    DDX_Text(pDX, IDC_EMAIL_ACCOUNT, m_strAccount);
    DDX_Text(pDX, IDC_EMAIL_DOMAIN, m_strDomain);
    DDX_Text(pDX, IDC_EMAIL_PASSWORD, m_strPassword);
    DDX_Text(pDX, IDC_EMAIL_SERVER, m_strServer);
    DDX_Text(pDX, IDC_EMAIL_SYSTEM_NAME, m_strSystemName);
    DDX_Check(pDX, IDC_EMAIL_LOGIN_REQUIRED, m_bAllowLogin);
    DDX_Text(pDX, IDC_EMAIL_FROM_ADDRESS, m_strFromAddress);
    if (pDX->m_bSaveAndValidate)
        EnableEmailWindows();
}

BOOL CSentrelEmailSetupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    EnableEmailWindows();
    UpdateData(FALSE);
    return TRUE;
}

void CSentrelEmailSetupDlg::OnCBServerLoginClicked() {
    UpdateData(TRUE);
    EnableEmailWindows();
    UpdateData(FALSE);
}

void CSentrelEmailSetupDlg::EnableEmailWindows() {
    const BOOL enable = m_bAllowLogin == 1;
    EnableIfPresent(GetDlgItem(IDC_EMAIL_PASSWORD), enable);
    EnableIfPresent(GetDlgItem(IDC_EMAIL_ACCOUNT), enable);
}
