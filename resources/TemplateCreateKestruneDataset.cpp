// Dialog template 9001, "Create Kestrune Dataset" (CCreateKestruneDatasetDialog).

#include "datasets/DatasetIds.h"

#include "platform/window/DialogTemplate.h"
#include "resources/DialogResource.h"

namespace {

using pendrake::resources::RegisterDialogTemplate;

using namespace pendrake::datasets;

// Lays out the dialog that takes a sample range, a method and a calibration for a new dataset, and
// registers it during static initialisation. It follows the layout of the calibration dataset
// dialog, template 9000, with one more row for the calibration, but has its own control ids.
// Sample list, method and calibration are sunken labels filled by code; the user types only the
// two sample numbers. The control table feeds the template, which feeds the resource table that
// the closing lambda registers.
const DialogControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::Static, "&From Sample", 15, 59, 43, 8},
    {kIdKestruneFromSample, ControlKind::Edit, "", 66, 59, 32, 12, ES_AUTOHSCROLL},
    {IDC_STATIC, ControlKind::Static, "&To Sample", 118, 59, 36, 8},
    {kIdKestruneToSample, ControlKind::Edit, "", 157, 59, 32, 12, ES_AUTOHSCROLL},
    {IDC_STATIC, ControlKind::Label, "&Method:", 15, 76, 27, 8},
    {kIdKestruneMethod, ControlKind::Label, "", 66, 76, 181, 12, SS_SUNKEN},
    {kIdKestruneMethodBrowse, ControlKind::PushButton, "...", 253, 76, 15, 12},
    {IDOK, ControlKind::DefPushButton, "OK", 172, 117, 49, 14, WS_GROUP},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 228, 117, 49, 14},
    {kIdKestruneSampleList, ControlKind::Label, "", 15, 20, 253, 12, SS_SUNKEN},
    {IDC_STATIC, ControlKind::Label, "&Calibration", 15, 93, 34, 8},
    {kIdKestruneCalibration, ControlKind::Label, "", 66, 93, 181, 12, SS_SUNKEN},
    {kIdKestruneCalibrationBrowse, ControlKind::PushButton, "...", 253, 93, 15, 12},
    {IDC_STATIC, ControlKind::GroupBox, "Sample List", 7, 7, 270, 34},
    {IDC_STATIC, ControlKind::GroupBox, "Processing", 7, 46, 270, 66},
};

// The calibration row sits 17 units below the method row (76 + 17 = 93), and the Processing box is
// 66 high to hold it. The buttons end at 117 + 14 = 131, 7 above the bottom edge of 138.
const DialogTemplate kCreateKestruneDataset = {"Create Kestrune Dataset",
                                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                               0,
                                               "MS Sans Serif",
                                               8,
                                               0,
                                               0,
                                               284,
                                               138,
                                               kControls,
                                               std::size(kControls)};

const bool kRegistered =
    RegisterDialogTemplate(kCreateKestruneDatasetTemplate, kCreateKestruneDataset);

} // namespace
