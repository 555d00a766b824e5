// Templates 206, 9000 and 9001 as the user sees them: captions, controls in template order with
// their classes, texts, styles and places (dialog units at 6 x 13 pixels per 4 x 8 units),
// 42 pixels below the banner; and the template records themselves.

#include "DatasetTest.h"

#include "datasets/CreateCalibDatasetDlg.h"
#include "datasets/CreateKestruneDatasetDialog.h"

#include "platform/window/DialogTemplate.h"

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::ControlState;
using pendrake::headless::DialogScript;
using pendrake::headless::Record;
using namespace pendrake::datasets;

// Height in pixels of the banner that these dialogs show, added to each control's top and bottom
// after the conversion from dialog units.
constexpr int kBanner = 42;

// Style notes of the templates.
constexpr DWORD kAuto = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kAutoGroup = kAuto | WS_GROUP;
constexpr DWORD kEdit = WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP;
// BS_PUSHBUTTON is zero, as is SS_LEFT below. They name the kind of control without adding a bit,
// so a control that gained another type bit would still fail the exact style comparison.
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// WS_GROUP on the default button ends the group of controls before it, so the arrow keys do not
// move from those into the OK and Cancel pair.
constexpr DWORD kDefault = BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP;
constexpr DWORD kGroupBox = BS_GROUPBOX;
constexpr DWORD kText = SS_LEFT;
constexpr DWORD kSunken = SS_LEFT | SS_SUNKEN;

// One row per control, in the order of the template. Positions are the template's own, before the
// banner moves anything, so a change of banner height touches kBanner and not these rows.
struct ControlCase {
    int id;
    const char* className;
    const char* text; // as the dialog shows it once open
    int x, y, cx, cy; // dialog units
    DWORD style;      // besides WS_CHILD | WS_VISIBLE; no other bit may be set
};

// Compares the two lists by position, so a control that is right in itself but out of order fails.
// The size check comes first because the loop indexes controls by the length of expected.
void ExpectControls(const std::vector<ControlState>& controls,
                    const std::vector<ControlCase>& expected) {
    ASSERT_EQ(controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ControlCase& c = expected[i];
        const ControlState& control = controls[i];
        // All rows fail at the same source lines, so the trace adds the index and text that tell
        // which control is meant.
        SCOPED_TRACE(std::to_string(i) + " " + c.text);
        // IDC_STATIC is -1, while a template keeps ids in 16 bits, where it reads 65535. Masking
        // both sides makes the two forms equal.
        EXPECT_EQ(control.id & 0xFFFF, c.id & 0xFFFF);
        EXPECT_EQ(control.className, c.className);
        EXPECT_EQ(control.text, c.text);
        // Enabled or not is the dialog's state, not the template's.
        EXPECT_EQ(control.style & ~WS_DISABLED, c.style | WS_CHILD | WS_VISIBLE)
            << std::hex << control.style;
        // MulDiv rounds to the nearest pixel where plain integer division would cut off: x = 15
        // gives 22.5 and so 23, and y = 19 gives 30.875, so 31, or 73 with the banner.
        EXPECT_EQ(control.left, MulDiv(c.x, 6, 4));
        EXPECT_EQ(control.top, MulDiv(c.y, 13, 8) + kBanner);
        // The far edge is converted as a whole, not as left plus a converted width, because
        // rounding twice can be a pixel off. For x = 15 and cx = 69 the edge is 84 units, or 126
        // pixels; 23 plus a rounded 104 would give 127.
        EXPECT_EQ(control.right, MulDiv(c.x + c.cx, 6, 4));
        EXPECT_EQ(control.bottom, MulDiv(c.y + c.cy, 13, 8) + kBanner);
    }
}

// The values as they stand in the template record: place and size in dialog units, with no room
// for the banner.
struct TemplateCase {
    int id;
    const char* caption;
    DWORD style;
    int x, y, cx, cy;
};

using DatasetTemplates = DatasetTest;

TEST_F(DatasetTemplates, RecordsGiveCaptionPlaceSizeFontAndStyle) {
    // Only 206 carries WS_VISIBLE and a position of its own; the other two start at (0, 0) without
    // that bit. The style comparison is exact, so a bit added to any record shows here.
    const TemplateCase cases[] = {
        {206, "Create Brantel Dataset",
         WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 46, 32, 306, 182},
        {9000, "Create Kestrune Calibration Dataset",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 284, 122},
        {9001, "Create Kestrune Dataset", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0,
         284, 138},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Looks the record up directly and opens no dialog, so these checks are independent of
        // anything the dialog classes do to caption, size or style.
        const DialogTemplate* found = FindDialogTemplate(MAKEINTRESOURCE(c.id));
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(found->caption, c.caption);
        EXPECT_EQ(found->style, c.style);
        EXPECT_STREQ(found->fontName, "MS Sans Serif");
        EXPECT_EQ(found->pointSize, 8);
        EXPECT_EQ(std::tie(found->x, found->y, found->cx, found->cy),
                  std::tie(c.x, c.y, c.cx, c.cy));
    }
}

TEST_F(DatasetTemplates, QuantifyDatasetControlsInTemplateOrder) {
    CQuantifySamples record;
    record.m_nFromSample = 3;
    record.m_nToSample = 40;
    // The dialog shows this path as "Assay", without folder and extension. The record is given no
    // curve, report or export file, and those three fields are expected empty.
    record.m_strMethodFile = "C:\\Q\\Assay.mdb";
    CCreateDatasetDlg dialog;
    // The record has to be handed over before Run, since the comparison uses the controls as they
    // were when the dialog opened.
    dialog.SetParameters(record);
    INT_PTR result = 0;
    // Escape is the whole script: it closes the dialog so that the modal run returns. The result
    // is of no interest here.
    const Record run = Run(dialog, DialogScript(kCreateDatasetTemplate).Escape(), result);
    // Guards the [0] below, and also shows that opening and cancelling brought up no second
    // dialog.
    ASSERT_EQ(run.Dialogs().size(), 1u);
    // The numbers 3 and 40 appear as edit texts, and the ampersands of the access keys stay in the
    // control texts. The report's browse and clear buttons are 9 units high and stacked at y = 90
    // and 100, unlike the 12-unit browse buttons of the other rows.
    ExpectControls(
        run.Dialogs()[0]->opened,
        {{IDC_STATIC, "Button", "Operations", 7, 7, 113, 142, kGroupBox},
         {kIdImport, "Button", "Veltrix Import", 15, 19, 69, 10, kAutoGroup},
         {kIdUpdateMethodTimes, "Button", "&Update Method Times", 15, 33, 86, 10, kAutoGroup},
         {kIdUpdateIonRatios, "Button", "Update Ion &Ratios", 15, 47, 73, 10, kAuto},
         {kIdIntegrate, "Button", "&Integrate Samples", 15, 61, 73, 10, kAuto},
         {kIdCalibrate, "Button", "&Calibrate Standards", 15, 75, 79, 10, kAuto},
         {kIdQuantify, "Button", "&Quantify Samples", 15, 89, 72, 10, kAuto},
         {kIdBlankSubtract, "Button", "&Blank Subtract", 15, 103, 72, 10, kAuto},
         {kIdPrint, "Button", "&Print Quantify Reports", 15, 117, 84, 10, kAuto},
         {kIdExportLims, "Button", "&Export Results to LIMS", 15, 131, 84, 10, kAuto},
         {IDC_STATIC, "Button", "Quantify", 126, 7, 173, 68, kGroupBox},
         {IDC_STATIC, "Static", "&From Sample", 132, 20, 43, 8, kText},
         {kIdFromSample, "Edit", "3", 178, 20, 32, 12, kEdit},
         {IDC_STATIC, "Static", "&To Sample", 220, 20, 36, 8, kText},
         {kIdToSample, "Edit", "40", 260, 20, 32, 12, kEdit},
         {IDC_STATIC, "Static", "&Method:", 132, 38, 27, 12, kText},
         {kIdMethodName, "Static", "Assay", 162, 38, 108, 12, kSunken},
         {kIdMethodBrowse, "Button", "...", 277, 38, 15, 12, kButton},
         {IDC_STATIC, "Static", "C&urve:", 132, 55, 22, 12, kText},
         {kIdCalName, "Static", "", 162, 55, 108, 12, kSunken},
         {kIdCurveBrowse, "Button", "...", 277, 55, 15, 12, kButton},
         {IDC_STATIC, "Button", "Printing Report Format", 126, 80, 173, 32, kGroupBox},
         {IDC_STATIC, "Static", "Fi&le:", 132, 93, 14, 12, kText},
         {kIdReportName, "Static", "", 162, 93, 108, 12, kSunken},
         {kIdReportBrowse, "Button", "...", 277, 90, 15, 9, kButton},
         {kIdReportClear, "Button", "Clr", 277, 100, 15, 9, kButton},
         {IDC_STATIC, "Button", "LIMS Export", 126, 117, 173, 32, kGroupBox},
         {IDC_STATIC, "Static", "Fi&le:", 132, 130, 14, 12, kText},
         {kIdLimsName, "Static", "", 162, 130, 108, 12, kSunken},
         {kIdDumpBrowse, "Button", "...", 277, 130, 15, 12, kButton},
         {IDOK, "Button", "OK", 194, 161, 49, 14, kDefault},
         {IDCANCEL, "Button", "Cancel", 250, 161, 49, 14, kButton}});
}

TEST_F(DatasetTemplates, KestruneCalibrationDatasetControlsInTemplateOrder) {
    CCreateCalibDatasetDlg dialog;
    // Unlike the method name in the dialog of template 206, this field shows the full path, folder
    // and extension included.
    dialog.m_strMethod = "C:\\P\\MethDB\\cal.cbp";
    dialog.m_nFromSample = 2;
    dialog.m_nToSample = 9;
    dialog.m_strSampleList = "Plate 7";
    INT_PTR result = 0;
    const Record run = Run(dialog, DialogScript(kCreateCalibDatasetTemplate).Escape(), result);
    ASSERT_EQ(run.Dialogs().size(), 1u);
    EXPECT_EQ(run.Dialogs()[0]->caption, "Create Kestrune Calibration Dataset");
    // The order follows the template and not the screen: the sample list at the top of the dialog
    // comes after OK and Cancel, and the group boxes come last. The labels also differ, From
    // Sample being 12 units high and To Sample 8, so rows cannot be copied from one to the other
    // or from template 9001.
    ExpectControls(
        run.Dialogs()[0]->opened,
        {{IDC_STATIC, "Static", "&From Sample", 15, 59, 43, 12, kText},
         {kIdCalibFromSample, "Edit", "2", 66, 59, 32, 12, kEdit},
         {IDC_STATIC, "Static", "&To Sample", 118, 59, 36, 8, kText},
         {kIdCalibToSample, "Edit", "9", 157, 59, 32, 12, kEdit},
         {IDC_STATIC, "Static", "&Method:", 15, 76, 27, 12, kText | WS_GROUP},
         {kIdCalibMethod, "Static", "C:\\P\\MethDB\\cal.cbp", 66, 76, 181, 12, kSunken | WS_GROUP},
         {kIdCalibMethodBrowse, "Button", "...", 253, 76, 15, 12, kButton},
         {IDOK, "Button", "OK", 172, 101, 49, 14, kDefault},
         {IDCANCEL, "Button", "Cancel", 228, 101, 49, 14, kButton},
         {kIdCalibSampleList, "Static", "Plate 7", 15, 20, 253, 12, kSunken | WS_GROUP},
         {IDC_STATIC, "Button", "Sample List", 7, 7, 270, 34, kGroupBox},
         {IDC_STATIC, "Button", "Processing", 7, 46, 270, 49, kGroupBox}});
}

TEST_F(DatasetTemplates, KestruneDatasetControlsInTemplateOrder) {
    CCreateKestruneDatasetDialog dialog;
    dialog.m_strMethod = "C:\\P\\MethDB\\m.kem";
    dialog.m_strCalibration = "C:\\P\\CurveDB\\c.kec";
    // The range runs backwards on purpose: opening the dialog must show 20 and 10 as given,
    // without swapping or correcting them.
    dialog.m_nFromSample = 20;
    dialog.m_nToSample = 10;
    dialog.m_strSampleList = "Plate 8";
    INT_PTR result = 0;
    const Record run = Run(dialog, DialogScript(kCreateKestruneDatasetTemplate).Escape(), result);
    ASSERT_EQ(run.Dialogs().size(), 1u);
    EXPECT_EQ(run.Dialogs()[0]->caption, "Create Kestrune Dataset");
    // Against template 9000 there is one more row, the calibration at y = 93. It makes the
    // Processing box 17 units taller (49 to 66) and puts OK and Cancel 16 units lower (101 to
    // 117), in step with the record's height of 138 instead of 122.
    ExpectControls(
        run.Dialogs()[0]->opened,
        {{IDC_STATIC, "Static", "&From Sample", 15, 59, 43, 8, kText},
         {kIdKestruneFromSample, "Edit", "20", 66, 59, 32, 12, kEdit},
         {IDC_STATIC, "Static", "&To Sample", 118, 59, 36, 8, kText},
         {kIdKestruneToSample, "Edit", "10", 157, 59, 32, 12, kEdit},
         {IDC_STATIC, "Static", "&Method:", 15, 76, 27, 8, kText | WS_GROUP},
         {kIdKestruneMethod, "Static", "C:\\P\\MethDB\\m.kem", 66, 76, 181, 12, kSunken | WS_GROUP},
         {kIdKestruneMethodBrowse, "Button", "...", 253, 76, 15, 12, kButton},
         {IDOK, "Button", "OK", 172, 117, 49, 14, kDefault},
         {IDCANCEL, "Button", "Cancel", 228, 117, 49, 14, kButton},
         {kIdKestruneSampleList, "Static", "Plate 8", 15, 20, 253, 12, kSunken | WS_GROUP},
         {IDC_STATIC, "Static", "&Calibration", 15, 93, 34, 8, kText | WS_GROUP},
         {kIdKestruneCalibration, "Static", "C:\\P\\CurveDB\\c.kec", 66, 93, 181, 12,
          kSunken | WS_GROUP},
         {kIdKestruneCalibrationBrowse, "Button", "...", 253, 93, 15, 12, kButton},
         {IDC_STATIC, "Button", "Sample List", 7, 7, 270, 34, kGroupBox},
         {IDC_STATIC, "Button", "Processing", 7, 46, 270, 66, kGroupBox}});
}

} // namespace
} // namespace pendrake::test
