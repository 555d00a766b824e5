// Dialog template 9000, "Create Kestrune Calibration Dataset" (CCreateCalibDatasetDlg).

#include "datasets/DatasetIds.h"

#include "platform/window/DialogTemplate.h"
#include "resources/DialogResource.h"

namespace {

using pendrake::resources::RegisterDialogTemplate;

using namespace pendrake::datasets;

// Lays out a dialog that takes a sample range and a method, and registers it during static
// initialization. Order in the table matters: "&From Sample" and "&To Sample" each stand just
// before their edit, which their mnemonics reach. The method and the sample list are sunken
// labels, so they show text but take no typing.
const DialogControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::Static, "&From Sample", 15, 59, 43, 12},
    {kIdCalibFromSample, ControlKind::Edit, "", 66, 59, 32, 12, ES_AUTOHSCROLL},
    {IDC_STATIC, ControlKind::Static, "&To Sample", 118, 59, 36, 8},
    {kIdCalibToSample, ControlKind::Edit, "", 157, 59, 32, 12, ES_AUTOHSCROLL},
    {IDC_STATIC, ControlKind::Label, "&Method:", 15, 76, 27, 12},
    {kIdCalibMethod, ControlKind::Label, "", 66, 76, 181, 12, SS_SUNKEN},
    {kIdCalibMethodBrowse, ControlKind::PushButton, "...", 253, 76, 15, 12},
    {IDOK, ControlKind::DefPushButton, "OK", 172, 101, 49, 14, WS_GROUP},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 228, 101, 49, 14},
    {kIdCalibSampleList, ControlKind::Label, "", 15, 20, 253, 12, SS_SUNKEN},
    {IDC_STATIC, ControlKind::GroupBox, "Sample List", 7, 7, 270, 34},
    {IDC_STATIC, ControlKind::GroupBox, "Processing", 7, 46, 270, 49},
};

// Must have static lifetime, because registration passes on its address. The Processing box spans
// y 46 to 95, around the rows at 59 and 76, and the buttons at 101 fall below it.
const DialogTemplate kCreateCalibDataset = {"Create Kestrune Calibration Dataset",
                                            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                            0,
                                            "MS Sans Serif",
                                            8,
                                            0,
                                            0,
                                            284,
                                            122,
                                            kControls,
                                            std::size(kControls)};

// Stays below the template so that it is initialized first.
const bool kRegistered = RegisterDialogTemplate(kCreateCalibDatasetTemplate, kCreateCalibDataset);

} // namespace
