// Dialog template 9019, "Create Calibration Dataset" (CCalibrationInterfaceDialog).

#include "automation/AutomationIds.h"

#include "platform/window/DialogTemplate.h"
#include "resources/DialogResource.h"

namespace {

using pendrake::resources::RegisterDialogTemplate;

using namespace pendrake::automation::calibration;

// Lays out a dialog with three path fields, each with a browse button, and registers it during
// static initialization. The path edits are read-only, so the user cannot type into them, and they
// scroll sideways for long paths.
constexpr DWORD kPathEdit = ES_READONLY | ES_AUTOHSCROLL;

// A group box surrounds its controls by position, not by order here: the first box spans y 14 to
// 44 and so holds the edit at 25 to 39.
const DialogControlTemplate kControls[] = {
    {kIdRaw, ControlKind::Edit, "", 14, 25, 230, 14, kPathEdit},
    {kIdRawBrowse, ControlKind::PushButton, "...", 251, 25, 17, 14, BS_ICON},
    {IDC_STATIC, ControlKind::GroupBox, "PSD Orvi Data File", 7, 14, 270, 30},
    {kIdReference, ControlKind::Edit, "", 14, 63, 230, 14, kPathEdit},
    {kIdReferenceBrowse, ControlKind::PushButton, "...", 251, 63, 17, 14, BS_ICON},
    {IDC_STATIC, ControlKind::Label, "Samples", 7, 135, 32, 8, 0, 0, WS_VISIBLE},
    {kIdSamples, ControlKind::Edit, "", 27, 129, 21, 14, 0, 0, WS_VISIBLE | WS_TABSTOP},
    {IDC_STATIC, ControlKind::GroupBox, "Calibration Method", 7, 89, 270, 30},
    {kIdMethod, ControlKind::Edit, "", 14, 99, 230, 14, kPathEdit},
    {kIdMethodBrowse, ControlKind::PushButton, "...", 251, 99, 17, 14, BS_ICON},
    {IDC_STATIC, ControlKind::GroupBox, "Reference File", 7, 52, 270, 30},
    {IDOK, ControlKind::DefPushButton, "OK", 77, 129, 50, 14},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 156, 129, 50, 14},
};

// Registration passes on this object's address, so it must have static lifetime. The width of 284
// leaves 7 units beside the boxes, which end at 277.
const DialogTemplate kDialog = {"Create Calibration Dataset",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                0,
                                "MS Sans Serif",
                                8,
                                0,
                                0,
                                284,
                                150,
                                kControls,
                                std::size(kControls)};

// Stays below kDialog, so that the template is initialized before it is registered.
const bool kRegistered = RegisterDialogTemplate(kTemplate, kDialog);

} // namespace
