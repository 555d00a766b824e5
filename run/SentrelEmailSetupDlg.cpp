// CSentrelEmailSetupDlg: "Email Configuration", the system-wide QC e-mail settings.

#include "run/SentrelEmailSetupDlg.h"

#include "platform/base/LastError.h"
#include "platform/storage/Registry.h"
#include "platform/storage/RegistryBatch.h"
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

using pendrake::storage::RegistryBatch;
using pendrake::storage::RegistrySnapshot;

// The whole stored value; false when it is absent.
bool ReadValue(const RegistrySnapshot& key, const char* name, std::string& bytes) {
    DWORD type = REG_NONE;
    return key.QueryValue(name, type, bytes) == ERROR_SUCCESS;
}

void LoadFlag(const RegistrySnapshot& key, const char* name, int& field) {
    std::string bytes;
    if (ReadValue(key, name, bytes))
        field = pendrake::run::FlagFromBytes(bytes);
}

void LoadText(const RegistrySnapshot& key, const char* name, CString& field) {
    std::string bytes;
    if (ReadValue(key, name, bytes))
        field = pendrake::run::TextFromBytes(bytes);
}

void SaveFlag(RegistryBatch& batch, const char* name, int field) {
    const auto value = static_cast<DWORD>(field);
    batch.SetValue(name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// The text's characters without a terminating zero, as the host's e-mail sender reads them.
void SaveText(RegistryBatch& batch, const char* name, const CString& field) {
    const std::string& bytes = field.str();
    batch.SetValue(name, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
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
    // One version of the store for all nine, so the password is decoded with the account
    // that was saved with it even while another process saves.
    const RegistrySnapshot stored(key.Handle());
    LoadFlag(stored, kAllowAddressEdit, m_bAllowAddressEdit);
    LoadText(stored, kAccount, m_strAccount);
    LoadText(stored, kDomain, m_strDomain);
    LoadText(stored, kEmailAddresses, m_strEmailAddresses);
    LoadText(stored, kFromAddress, m_strFromAddress);
    LoadText(stored, kServer, m_strServer);
    LoadText(stored, kSystemName, m_strSystemName);
    LoadFlag(stored, kAllowLogin, m_bAllowLogin);
    // The stored form may hold zero bytes: all of it is decoded, not just up to the first.
    std::string password;
    if (ReadValue(stored, kPassword, password))
        m_strPassword = pendrake::run::DecodePassword(CString(std::move(password)), m_strAccount);
}

void CSentrelEmailSetupDlg::SaveSettings() {
    const pendrake::run::SentrelEmailingKey key;
    if (!key.IsOpen()) {
        ::SetLastError(static_cast<DWORD>(key.Status()));
        return;
    }
    // The nine values are one save: one replacement of the store's file, so the password is
    // never stored beside an account it was not scrambled with, not even by a save that fails
    // or is killed half-way.
    RegistryBatch batch(key.Handle());
    SaveFlag(batch, kAllowAddressEdit, m_bAllowAddressEdit);
    SaveText(batch, kAccount, m_strAccount);
    SaveText(batch, kDomain, m_strDomain);
    SaveText(batch, kEmailAddresses, m_strEmailAddresses);
    SaveText(batch, kFromAddress, m_strFromAddress);
    SaveText(batch, kServer, m_strServer);
    SaveText(batch, kSystemName, m_strSystemName);
    SaveFlag(batch, kAllowLogin, m_bAllowLogin);
    CString scrambled = pendrake::run::EncodePassword(m_strPassword, m_strAccount);
    SaveText(batch, kPassword, scrambled);
    Wipe(scrambled);
    // The caller learns whether it was stored the Win32 way: from the thread's last error.
    ::SetLastError(static_cast<DWORD>(batch.Commit()));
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
