// Dialog template 6000, "Start Sample List Run" (CSampleExecuteDlg).

#include "run/StartRunIds.h"

#include "platform/window/DialogTemplate.h"
#include "resources/DialogResource.h"

namespace {

using pendrake::resources::RegisterDialogTemplate;

using namespace pendrake::run;

// Lays out the dialog that starts a run of a sample list, and registers it during static
// initialisation. The left side lists processes; the right side takes the sample range, the
// Sentrel switch and the scheduling options. The template points at the control table and the
// resource entry at the template, so the closing lambda passes on the whole dialog with one entry.
constexpr DWORD kListStyle =
    LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL;

// The list is for display: LBS_NOSEL forbids selection. With LBS_OWNERDRAWFIXED its owner must
// paint the rows, all of one height, and LBS_HASSTRINGS keeps their texts in the list for that.
// LBS_NOINTEGRALHEIGHT holds the box at its full height even if the last row is cut off. The
// Sentrel group box has an id of its own, so code can address it, unlike those sharing IDC_STATIC.
const DialogControlTemplate kControls[] = {
    {kIdProcessList, ControlKind::ListBox, nullptr, 7, 7, 122, 93, kListStyle, WS_EX_STATICEDGE},
    {kIdUserProcesses, ControlKind::PushButton, "User Processes...", 64, 106, 65, 14},
    {IDC_STATIC, ControlKind::GroupBox, "Samples", 139, 3, 154, 30},
    {IDC_STATIC, ControlKind::Label, "&From", 144, 15, 30, 10},
    {kIdFromSample, ControlKind::Edit, "", 175, 15, 35, 12, ES_AUTOHSCROLL, WS_EX_STATICEDGE},
    {IDC_STATIC, ControlKind::Label, "&To", 225, 15, 21, 10},
    {kIdToSample, ControlKind::Edit, "", 248, 15, 35, 12, ES_AUTOHSCROLL, WS_EX_STATICEDGE},
    {kIdSentrelGroup, ControlKind::GroupBox, "Sentrel", 139, 35, 154, 25},
    {kIdRealtimeQC, ControlKind::AutoCheckBox, "Enabled", 144, 46, 143, 10},
    {IDC_STATIC, ControlKind::GroupBox, "Scheduling", 139, 62, 154, 39},
    {kIdPriority, ControlKind::AutoCheckBox, "Pr&iority", 144, 74, 39, 10},
    {kIdNightTime, ControlKind::AutoCheckBox, "&Night Time Process", 144, 87, 87, 10},
    {IDOK, ControlKind::DefPushButton, "OK", 185, 106, 50, 14},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 243, 106, 50, 14},
};

// The right column ends at 139 + 154 = 293, in line with Cancel (243 + 50), 5 units inside the
// width of 298.
const DialogTemplate kSampleExecute = {"Start Sample List Run",
                                       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                       0,
                                       "MS Sans Serif",
                                       8,
                                       0,
                                       0,
                                       298,
                                       127,
                                       kControls,
                                       std::size(kControls)};

const bool kRegistered = RegisterDialogTemplate(kSampleExecuteTemplate, kSampleExecute);

} // namespace
