#pragma once

// CSentrelEmailSetupDlg: "Email Configuration", the system-wide e-mail settings of the QC
// monitoring, kept under HKEY_LOCAL_MACHINE\Software\Halvern\SentrelEmailing. The host
// constructs it, calls LoadSettings, runs DoModal and, after IDOK, calls SaveSettings. The
// names, types and stored forms of the nine values are what the host's e-mail sender and the
// real-time QC setup read. The dialog shows no banner.

#include "banner/BannerDialog.h"
#include "platform/base/CString.h"
#include "platform/base/Export.h"

class PENDRAKE_API CSentrelEmailSetupDlg : public CBannerDialog {
public:
    explicit CSentrelEmailSetupDlg(CWnd* pParent = nullptr);
    // Overwrites the plain password before its memory goes back to the heap.
    ~CSentrelEmailSetupDlg() override;

    // Fills the fields from the registry key; a value that is absent keeps its field.
    void LoadSettings();
    // Writes all nine values from the fields, as one replacement of the store: all of them or
    // none. Afterwards GetLastError() is ERROR_SUCCESS, or says why nothing was stored.
    void SaveSettings();

    int m_bAllowAddressEdit;     // check box 9041, "AllowAddressEdit"
    int m_bAllowLogin;           // check box 9046, "AllowLogin"
    CString m_strEmailAddresses; // edit 9039, "EmailAddresses"
    CString m_strFromAddress;    // edit 9049, "SMTPFromAddress"
    CString m_strAccount;        // edit 9042, "Account"; also the password's scrambling key
    CString m_strDomain;         // edit 9038, "Domain"
    CString m_strPassword;       // edit 9043, "Password" (stored scrambled)
    CString m_strServer;         // edit 9037, "Server"
    CString m_strSystemName;     // edit 9040, "SystemName"

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnCBServerLoginClicked();
    // Account and password are usable only while a login is required.
    void EnableEmailWindows();

    DECLARE_MESSAGE_MAP()
};
