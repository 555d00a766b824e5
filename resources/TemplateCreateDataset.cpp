// Dialog template 206, the quantify dataset dialog (CCreateDatasetDlg). Its caption is the
// Brantel variant's; the dialog sets the title of its variant as it opens.

#include "datasets/DatasetIds.h"

#include "platform/window/DialogTemplate.h"
#include "resources/DialogResource.h"

namespace {

using pendrake::resources::RegisterDialogTemplate;

using namespace pendrake::datasets;

// Lays out the dialog for creating a quantified dataset and registers it during static
// initialisation. The left column holds a check box for each processing step; the right column
// holds the inputs: sample range, method, curve, report format and LIMS export file. File and
// method names are shown in sunken statics with browse buttons beside them, so they change through
// code and not by typing. Control table, template, resource table and registration build on each
// other in that order, each pointing at the one before.
constexpr DWORD kSunken = SS_SUNKEN;

// WS_GROUP starts a new arrow-key group that lasts until the next control with that style. The
// import box is therefore a group of its own, and the one opened by "Update Method Times" runs on
// to OK. The check boxes sit 14 units apart, from 19 down to 131, so another one needs a taller
// Operations box. The statics with the text "Static" show that word until code sets a name.
const DialogControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, "Operations", 7, 7, 113, 142},
    {kIdImport, ControlKind::AutoCheckBox, "Veltrix Import", 15, 19, 69, 10, WS_GROUP},
    {kIdUpdateMethodTimes, ControlKind::AutoCheckBox, "&Update Method Times", 15, 33, 86, 10,
     WS_GROUP},
    {kIdUpdateIonRatios, ControlKind::AutoCheckBox, "Update Ion &Ratios", 15, 47, 73, 10},
    {kIdIntegrate, ControlKind::AutoCheckBox, "&Integrate Samples", 15, 61, 73, 10},
    {kIdCalibrate, ControlKind::AutoCheckBox, "&Calibrate Standards", 15, 75, 79, 10},
    {kIdQuantify, ControlKind::AutoCheckBox, "&Quantify Samples", 15, 89, 72, 10},
    {kIdBlankSubtract, ControlKind::AutoCheckBox, "&Blank Subtract", 15, 103, 72, 10},
    {kIdPrint, ControlKind::AutoCheckBox, "&Print Quantify Reports", 15, 117, 84, 10},
    {kIdExportLims, ControlKind::AutoCheckBox, "&Export Results to LIMS", 15, 131, 84, 10},
    {IDC_STATIC, ControlKind::GroupBox, "Quantify", 126, 7, 173, 68},
    {IDC_STATIC, ControlKind::Static, "&From Sample", 132, 20, 43, 8},
    {kIdFromSample, ControlKind::Edit, "", 178, 20, 32, 12, ES_AUTOHSCROLL},
    {IDC_STATIC, ControlKind::Static, "&To Sample", 220, 20, 36, 8},
    {kIdToSample, ControlKind::Edit, "", 260, 20, 32, 12, ES_AUTOHSCROLL},
    {IDC_STATIC, ControlKind::Static, "&Method:", 132, 38, 27, 12},
    {kIdMethodName, ControlKind::Static, "Static", 162, 38, 108, 12, kSunken},
    {kIdMethodBrowse, ControlKind::PushButton, "...", 277, 38, 15, 12},
    {IDC_STATIC, ControlKind::Static, "C&urve:", 132, 55, 22, 12},
    {kIdCalName, ControlKind::Static, "Static", 162, 55, 108, 12, kSunken},
    {kIdCurveBrowse, ControlKind::PushButton, "...", 277, 55, 15, 12},
    {IDC_STATIC, ControlKind::GroupBox, "Printing Report Format", 126, 80, 173, 32},
    {IDC_STATIC, ControlKind::Static, "Fi&le:", 132, 93, 14, 12},
    {kIdReportName, ControlKind::Static, "Static", 162, 93, 108, 12, kSunken},
    {kIdReportBrowse, ControlKind::PushButton, "...", 277, 90, 15, 9},
    {kIdReportClear, ControlKind::PushButton, "Clr", 277, 100, 15, 9},
    {IDC_STATIC, ControlKind::GroupBox, "LIMS Export", 126, 117, 173, 32},
    {IDC_STATIC, ControlKind::Static, "Fi&le:", 132, 130, 14, 12},
    {kIdLimsName, ControlKind::Static, "Static", 162, 130, 108, 12, kSunken},
    {kIdDumpBrowse, ControlKind::PushButton, "...", 277, 130, 15, 12},
    {IDOK, ControlKind::DefPushButton, "OK", 194, 161, 49, 14, WS_GROUP},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 250, 161, 49, 14},
};

// WS_VISIBLE makes the window show as soon as it is created, and 46, 32 is its starting position.
// The right column ends at 126 + 173 = 299 and the buttons at 161 + 14 = 175, so a margin of 7
// remains inside 306 by 182.
const DialogTemplate kCreateDataset = {"Create Brantel Dataset",
                                       WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
                                           DS_MODALFRAME,
                                       0,
                                       "MS Sans Serif",
                                       8,
                                       46,
                                       32,
                                       306,
                                       182,
                                       kControls,
                                       std::size(kControls)};

const bool kRegistered = RegisterDialogTemplate(kCreateDatasetTemplate, kCreateDataset);

} // namespace
