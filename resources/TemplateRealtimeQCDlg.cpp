// Dialog template 9024, "Sentrel Setup" (CRealtimeQCDlg).

#include "platform/window/DialogTemplate.h"
#include "platform/window/WinUser.h"
#include "run/RealtimeQCIds.h"
#include "resources/DialogResource.h"

#include <iterator>

namespace pendrake::resources {
namespace {


using namespace pendrake::run::qc;

// Lays out the Sentrel setup dialog, which takes a method file and a list of email addresses, and
// registers it during static initialisation. The path is read-only and meets its Browse button on
// the same row, while a check box offers the method file of the batch setup instead. The address
// box starts disabled, so it accepts no typing until code enables it. Both captions are
// right-aligned by WS_EX_RIGHT and end at 86 (9 + 77 and 7 + 79), 5 units before the edits.
const DialogControlTemplate kControls[] = {
    {IDOK, ControlKind::DefPushButton, "OK", 213, 102, 50, 14},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 271, 102, 50, 14},
    {IDC_QC_METHOD_LABEL, ControlKind::Label, "Morvane Method File:", 9, 38, 77, 8, 0, WS_EX_RIGHT},
    {IDC_QC_METHOD_FILE, ControlKind::Edit, "", 91, 36, 172, 14, ES_READONLY | ES_AUTOHSCROLL},
    {IDC_QC_BROWSE, ControlKind::PushButton, "Browse...", 271, 35, 50, 14},
    {IDC_QC_USE_BATCH, ControlKind::AutoCheckBox, "Use Method File from Batch Quantitation Setup",
     7, 15, 174, 10},
    {IDC_QC_ADDRESS_LABEL, ControlKind::Label, "Email Addresses:", 7, 59, 79, 9, 0, WS_EX_RIGHT},
    {IDC_QC_ADDRESSES, ControlKind::Edit, "", 91, 58, 172, 37,
     WS_DISABLED | ES_MULTILINE | ES_AUTOVSCROLL},
};

// Here kTemplate is the dialog's content; its id is IDD_REALTIME_QC.
const DialogTemplate kTemplate = {"Sentrel Setup",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                  0,
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  328,
                                  123,
                                  kControls,
                                  std::size(kControls)};

const bool kRegistered = RegisterDialogTemplate(static_cast<int>(IDD_REALTIME_QC), kTemplate);

} // namespace
} // namespace pendrake::resources
