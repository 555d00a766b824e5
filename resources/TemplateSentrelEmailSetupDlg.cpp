// Dialog template 9025, "Email Configuration" (CSentrelEmailSetupDlg). A pop-up with a caption
// but neither system menu nor modal frame, so it has no close box.

#include "platform/window/DialogTemplate.h"
#include "platform/window/WinUser.h"
#include "run/SentrelEmailSetupIds.h"
#include "resources/DialogResource.h"

#include <iterator>

namespace pendrake::resources {
namespace {


using namespace pendrake::run::email;

// Lays out the dialog for the mail settings: system name, server, domain, account, password,
// sender and recipients. It is registered during static initialisation, through a control table, a
// template and a one-entry resource table that each refer to the one before. Single-line edits
// share kTextEdit, which lets text scroll past the width of the box; the recipients box is
// multi-line and scrolls vertically instead.
constexpr DWORD kTextEdit = ES_AUTOHSCROLL;

// Tab order follows this table and not the screen: the login check box is drawn above the account
// field, at 102 against 116, yet comes after Cancel. The password edit spells out its styles
// because it needs ES_PASSWORD, which masks what is typed, besides the scrolling. The recipients
// and sender captions have ids of their own, so code can reach them one by one.
const DialogControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, "System Configuration", 7, 7, 232, 37},
    {IDC_STATIC, ControlKind::Label, "System Name", 14, 23, 44, 8},
    {IDC_EMAIL_SYSTEM_NAME, ControlKind::Edit, "", 80, 20, 151, 14, kTextEdit},
    {IDC_STATIC, ControlKind::GroupBox, "Email Configuration", 7, 44, 232, 112},
    {IDC_STATIC, ControlKind::Label, "Server", 14, 60, 22, 8},
    {IDC_EMAIL_SERVER, ControlKind::Edit, "", 80, 57, 151, 14, kTextEdit},
    {IDC_STATIC, ControlKind::Label, "Domain", 13, 79, 25, 8},
    {IDC_EMAIL_DOMAIN, ControlKind::Edit, "", 79, 76, 152, 14, kTextEdit},
    {IDC_STATIC, ControlKind::Label, "Account", 13, 119, 28, 8},
    {IDC_EMAIL_ACCOUNT, ControlKind::Edit, "", 79, 116, 151, 14, kTextEdit},
    {IDC_STATIC, ControlKind::Label, "Password", 13, 137, 32, 8},
    {IDC_EMAIL_PASSWORD, ControlKind::Edit, "", 79, 135, 151, 14, ES_PASSWORD | ES_AUTOHSCROLL},
    {IDC_STATIC, ControlKind::GroupBox, "Email Addresses", 7, 158, 232, 103},
    {IDC_EMAIL_ADDRESSES, ControlKind::Edit, "", 13, 209, 217, 34, ES_MULTILINE | ES_AUTOVSCROLL},
    {IDC_EMAIL_ALLOW_ADDRESS_EDIT, ControlKind::AutoCheckBox, "Allow editing of addresses", 14, 247,
     138, 10},
    {IDOK, ControlKind::DefPushButton, "OK", 7, 266, 50, 14},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 189, 266, 50, 14},
    {IDC_EMAIL_LOGIN_REQUIRED, ControlKind::AutoCheckBox, "Username and Password Login required?",
     12, 102, 143, 10},
    {IDC_EMAIL_RECIPIENTS_LABEL, ControlKind::Label, "Email Recipients:", 14, 198, 114, 8},
    {IDC_EMAIL_FROM_LABEL, ControlKind::Label, "From Address:", 13, 168, 137, 8},
    {IDC_EMAIL_FROM_ADDRESS, ControlKind::Edit, "", 13, 178, 218, 14, kTextEdit},
};

// The boxes end at 7 + 232 = 239 and the buttons at 266 + 14 = 280, leaving a margin of 7 inside
// 246 by 287.
const DialogTemplate kTemplate = {
    "Email Configuration", WS_POPUP | WS_CAPTION, 0, "MS Sans Serif", 8, 0, 0, 246, 287, kControls,
    std::size(kControls)};

const bool kRegistered =
    RegisterDialogTemplate(static_cast<int>(IDD_SENTREL_EMAIL_SETUP), kTemplate);

} // namespace
} // namespace pendrake::resources
