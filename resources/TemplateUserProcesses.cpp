// Dialog template 9004, "Configure User Processes" (CUserProcessesDlg).

#include "run/StartRunIds.h"

#include "platform/window/DialogTemplate.h"
#include "resources/DialogResource.h"

namespace {

using pendrake::resources::RegisterDialogTemplate;

using namespace pendrake::run;

// Describes the user-process dialog as constant data and hands it to the module's resource list
// during static initialisation. The control table goes into the dialog template, the template into
// a one-entry resource list, and the initialiser at the end registers that list under the module's
// handle. The entry's type and id are what the template is found by, so no function here has to be
// called by name.
const DialogControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, "P&re-Run Process", 7, 7, 237, 50},
    {IDC_STATIC, ControlKind::Label, "Name:", 15, 20, 36, 10},
    {kIdPreRunName, ControlKind::Edit, "", 65, 20, 100, 12},
    {kIdPreRunBrowse, ControlKind::PushButton, "Browse...", 182, 20, 39, 12},
    {IDC_STATIC, ControlKind::Label, "Process:", 15, 37, 36, 10},
    {kIdPreRunProcess, ControlKind::Edit, "", 65, 37, 170, 12, ES_AUTOHSCROLL},
    {IDC_STATIC, ControlKind::GroupBox, "P&ost-Run Process", 7, 65, 237, 49},
    {kIdPostRunName, ControlKind::Edit, "", 65, 78, 100, 12},
    {kIdPostRunBrowse, ControlKind::PushButton, "Browse...", 182, 78, 39, 12},
    {IDC_STATIC, ControlKind::Label, "Process:", 15, 95, 36, 10},
    {kIdPostRunProcess, ControlKind::Edit, "", 65, 95, 170, 12, ES_AUTOHSCROLL},
    {IDC_STATIC, ControlKind::Label, "Name:", 15, 78, 36, 10},
    {IDOK, ControlKind::DefPushButton, "OK", 137, 119, 50, 14},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 194, 119, 50, 14},
};

// No system menu, so no close box: the dialog ends with OK or Cancel.
const DialogTemplate kUserProcesses = {"Configure User Processes",
                                       WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                       0,
                                       "MS Sans Serif",
                                       8,
                                       0,
                                       0,
                                       251,
                                       140,
                                       kControls,
                                       std::size(kControls)};

const bool kRegistered = RegisterDialogTemplate(kUserProcessesTemplate, kUserProcesses);

} // namespace
