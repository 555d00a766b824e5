// Dialog template 106, "Create PSD Orvi Dataset" (CPSDInterfaceDialog). The project and
// sample-list group at the bottom is hidden.

#include "automation/AutomationIds.h"

#include "platform/window/DialogTemplate.h"
#include "resources/DialogResource.h"

namespace {

using pendrake::resources::RegisterDialogTemplate;

using namespace pendrake::automation::psd;

// Lays out the dialog that gathers the input files, calibration and method for a PSD dataset, and
// registers it during static initialisation. Two radio buttons choose between a raw and a text
// data file, and each path is a read-only edit with a browse button beside it. The project and
// sample-list controls are created along with the rest but not shown, so code can still reach them
// by id. The ids and kTemplate come from the psd namespace, which shares names with the
// calibration one.
constexpr DWORD kPathEdit = ES_READONLY | ES_AUTOHSCROLL;
// Styles to take away, not to add: it goes in the last field of a control. Hidden edits and
// buttons lose WS_TABSTOP too, so that Tab does not stop on something unseen; labels and group
// boxes need only lose WS_VISIBLE.
constexpr DWORD kHidden = WS_VISIBLE | WS_TABSTOP;

// Only the first radio button has WS_GROUP, so the second joins its group and checking one clears
// the other; WS_GROUP on both would part them. The browse buttons stand before the edits in the
// table and so come first in tab order. The hidden controls overlap one another near the bottom
// left and would need new positions before being shown.
const DialogControlTemplate kControls[] = {
    {kIdRadioRaw, ControlKind::AutoRadioButton, "Raw File", 16, 17, 43, 10, WS_GROUP | WS_TABSTOP},
    {kIdRadioText, ControlKind::AutoRadioButton, "Text File", 16, 48, 43, 10},
    {kIdRawBrowse, ControlKind::PushButton, "...", 251, 29, 17, 14, BS_ICON},
    {kIdTextBrowse, ControlKind::PushButton, "...", 251, 60, 17, 14, BS_ICON},
    {kIdRawFragmentBrowse, ControlKind::PushButton, "...", 251, 98, 17, 14, BS_ICON},
    {kIdStitchSpectra, ControlKind::AutoCheckBox, "Stitch processed spectra", 16, 116, 94, 10},
    {kIdCalibrationBrowse, ControlKind::PushButton, "...", 251, 148, 17, 14, BS_ICON},
    {kIdMethodBrowse, ControlKind::PushButton, "...", 251, 183, 17, 14, BS_ICON},
    {IDOK, ControlKind::DefPushButton, "OK", 76, 211, 50, 14},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 156, 211, 50, 14},
    {kIdRaw, ControlKind::Edit, "", 16, 28, 228, 14, kPathEdit},
    {kIdMSText, ControlKind::Edit, "", 16, 59, 228, 14, kPathEdit},
    {kIdRawFragment, ControlKind::Edit, "", 16, 97, 228, 14, kPathEdit},
    {kIdCalibration, ControlKind::Edit, "", 16, 147, 228, 14, kPathEdit},
    {kIdMethod, ControlKind::Edit, "", 16, 183, 228, 14, kPathEdit},
    {IDC_STATIC, ControlKind::GroupBox, "MS Data File", 7, 7, 270, 73},
    {IDC_STATIC, ControlKind::GroupBox, "PSD Orvi Data File", 7, 85, 270, 48},
    {IDC_STATIC, ControlKind::GroupBox, "Calibration File", 7, 137, 270, 30},
    {IDC_STATIC, ControlKind::GroupBox, "PSD Orvi Method", 7, 173, 270, 30},
    {kIdProject, ControlKind::Edit, "", 7, 213, 32, 12, ES_READONLY, 0, kHidden},
    {kIdProjectBrowse, ControlKind::PushButton, "...", 7, 210, 32, 8, BS_ICON, 0, kHidden},
    {IDC_STATIC, ControlKind::GroupBox, "Project", 23, 209, 8, 10, 0, 0, WS_VISIBLE},
    {kIdSampleList, ControlKind::Edit, "", 7, 205, 32, 12, ES_READONLY, 0, kHidden},
    {kIdSampleListBrowse, ControlKind::PushButton, "...", 7, 211, 32, 8, BS_ICON, 0, kHidden},
    {IDC_STATIC, ControlKind::Label, "Samples", 16, 212, 32, 8, 0, 0, WS_VISIBLE},
    {kIdSamples, ControlKind::Edit, "", 16, 206, 6, 14, 0, 0, kHidden},
    {IDC_STATIC, ControlKind::GroupBox, "Sample List", 7, 212, 32, 9, 0, 0, WS_VISIBLE},
};

// kTemplate in the resource table below is the dialog's id; this object is its content.
const DialogTemplate kDialog = {"Create PSD Orvi Dataset",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                0,
                                "MS Sans Serif",
                                8,
                                0,
                                0,
                                284,
                                233,
                                kControls,
                                std::size(kControls)};

const bool kRegistered = RegisterDialogTemplate(kTemplate, kDialog);

} // namespace
