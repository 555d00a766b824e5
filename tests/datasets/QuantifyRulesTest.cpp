// The quantify dataset dialog's dependency rules, through the scripted user: which controls a
// tick enables or disables, what the dialog shows at the start, and the LIMS controls for
// each state of the LIMS location.

#include "DatasetTest.h"
#include "tests/support/SampleRangeCases.h"

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::ControlState;
using pendrake::headless::DialogScript;
using pendrake::headless::Record;
using namespace pendrake::datasets;

using QuantifyRules = DatasetTest;

// One row is one run of the dialog: the record sets the flag, the script clicks the box, and the
// governed controls are compared at opening and at closing.
struct TickCase {
    const char* name;
    // A pointer to member lets one loop set a different flag of the record in each row.
    int CQuantifySamples::*flag; // the flag as the record gives it
    int start;                   // its value in the record
    int box;                     // the check box clicked (none when 0)
    int clicks;
    std::vector<int> controls; // the controls the rule governs
    bool enabledAtOpen;
    bool enabledAtClose;
};

TEST_F(QuantifyRules, ATickEnablesOrDisablesWhatDependsOnIt) {
    // Calibrate works the other way round from Print and LIMS export: ticking it disables the
    // curve's controls, while ticking those enables theirs. In "quantify ticked and unticked" the
    // flag goes 0, 1, 0, yet Blank Subtract opens enabled and closes disabled, because the rule is
    // first applied by a tick and not at opening.
    const TickCase cases[] = {
        {"calibrate ticked",
         &CQuantifySamples::m_bCalibrate,
         0,
         kIdCalibrate,
         1,
         {kIdCalName, kIdCurveBrowse},
         true,
         false},
        {"calibrate unticked",
         &CQuantifySamples::m_bCalibrate,
         1,
         kIdCalibrate,
         1,
         {kIdCalName, kIdCurveBrowse},
         false,
         true},
        {"print ticked",
         &CQuantifySamples::m_bPrint,
         0,
         kIdPrint,
         1,
         {kIdReportName, kIdReportBrowse, kIdReportClear},
         false,
         true},
        {"print unticked",
         &CQuantifySamples::m_bPrint,
         1,
         kIdPrint,
         1,
         {kIdReportName, kIdReportBrowse, kIdReportClear},
         true,
         false},
        // Blank Subtract starts enabled whatever Quantify Samples says ...
        {"quantify off at the start",
         &CQuantifySamples::m_bQuantify,
         0,
         0,
         0,
         {kIdBlankSubtract},
         true,
         true},
        // ... and follows it from the first tick on.
        {"quantify ticked and unticked",
         &CQuantifySamples::m_bQuantify,
         0,
         kIdQuantify,
         2,
         {kIdBlankSubtract},
         true,
         false},
        {"quantify ticked",
         &CQuantifySamples::m_bQuantify,
         0,
         kIdQuantify,
         1,
         {kIdBlankSubtract},
         true,
         true},
        {"quantify unticked",
         &CQuantifySamples::m_bQuantify,
         1,
         kIdQuantify,
         1,
         {kIdBlankSubtract},
         true,
         false},
        {"LIMS export ticked",
         &CQuantifySamples::m_bExportLims,
         0,
         kIdExportLims,
         1,
         {kIdLimsName, kIdDumpBrowse},
         false,
         true},
        {"LIMS export unticked",
         &CQuantifySamples::m_bExportLims,
         1,
         kIdExportLims,
         1,
         {kIdLimsName, kIdDumpBrowse},
         true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQuantifySamples record;
        // A tick reads the edits too, and a bad range would stop its rules, so the range has to be
        // good.
        record.m_nFromSample = 1;
        record.m_nToSample = 5;
        // This gives the curve the name "Curve", which the checks at the end of the loop expect to
        // find unchanged.
        record.m_strCalFile = "C:\\Q\\Curve.cdb";
        record.*c.flag = c.start;
        CCreateDatasetDlg dialog;
        dialog.SetParameters(record);
        DialogScript script(kCreateDatasetTemplate);
        // With no clicks the script holds only the Escape, so the row whose box is 0 never looks
        // for such a control.
        for (int i = 0; i < c.clicks; ++i)
            script.Click(c.box);
        INT_PTR result = 0;
        const Record run = Run(dialog, script.Escape(), result);
        // This stops the test here, since the snapshots of a run whose script went wrong would
        // prove nothing about the rules.
        ASSERT_FALSE(run.HasErrors()) << testing::PrintToString(run.Errors());
        EXPECT_TRUE(run.MessageBoxes().empty());
        for (const int id : c.controls) {
            EXPECT_EQ(ControlOf(run.Dialogs()[0]->opened, id).enabled, c.enabledAtOpen) << id;
            EXPECT_EQ(ControlOf(run.Dialogs()[0]->closed, id).enabled, c.enabledAtClose) << id;
        }
        // The rules change controls only: the curve keeps its name whatever the tick.
        EXPECT_EQ(ControlOf(run.Dialogs()[0]->closed, kIdCalName).text, "Curve");
        EXPECT_EQ(dialog.m_strCalName, "Curve");
    }
}

TEST_F(QuantifyRules, WithoutRight8001TheReportStaysLockedWhateverTheTick) {
    // The right is taken away before the dialog is constructed, so the dialog never sees it
    // granted.
    DenyRights({8001});
    CQuantifySamples record;
    record.m_nFromSample = 1;
    record.m_nToSample = 5;
    CCreateDatasetDlg dialog;
    dialog.SetParameters(record);
    INT_PTR result = 0;
    // With the right, this same click enables the three report controls, as the "print ticked" row
    // above shows. Here they must still be disabled when OK closes the dialog.
    const Record run =
        Run(dialog, DialogScript(kCreateDatasetTemplate).Click(kIdPrint).Click(IDOK), result);
    ASSERT_EQ(result, IDOK);
    for (const int id : {kIdReportName, kIdReportBrowse, kIdReportClear})
        EXPECT_FALSE(ControlOf(run.Dialogs()[0]->closed, id).enabled) << id;
    // The right locks the choice of report and not the Print box itself.
    EXPECT_TRUE(ControlOf(run.Dialogs()[0]->closed, kIdPrint).enabled);
    EXPECT_EQ(dialog.m_bPrint, 1) << "printing itself is allowed";
}

TEST_F(QuantifyRules, ABadRangeStopsTheTicksRulesButNotTheTick) {
    CQuantifySamples record;
    record.m_nToSample = 5;
    CCreateDatasetDlg dialog;
    dialog.SetParameters(record);
    INT_PTR result = 0;
    // The click makes the dialog read its edits, and the empty From edit raises the message box.
    // Its answer therefore stands right after the click in the script, and Escape then leaves
    // without OK's checks.
    const Record run = Run(dialog,
                           DialogScript(kCreateDatasetTemplate)
                               .Type(kIdFromSample, "")
                               .Click(kIdCalibrate)
                               .AnswerMessageBox(IDOK)
                               .Escape(),
                           result);
    ASSERT_FALSE(run.HasErrors()) << testing::PrintToString(run.Errors());
    ASSERT_EQ(run.MessageBoxes().size(), 1u);
    EXPECT_EQ(run.MessageBoxes()[0]->text, "Please enter an integer.");
    const auto& closed = run.Dialogs()[0]->closed;
    // A tick that went through would have disabled both curve controls. That they are still
    // enabled shows that the rules were not applied, although the box and m_bCalibrate already
    // hold 1.
    EXPECT_TRUE(ControlOf(closed, kIdCalName).enabled);
    EXPECT_TRUE(ControlOf(closed, kIdCurveBrowse).enabled);
    EXPECT_TRUE(ControlOf(closed, kIdFromSample).focused);
    EXPECT_EQ(ControlOf(closed, kIdCalibrate).check, 1);
    EXPECT_EQ(dialog.m_bCalibrate, 1);
    EXPECT_EQ(result, IDCANCEL);
}

// The naming type counts only when a location is given; without one the row's value is not passed
// on.
struct DumpCase {
    const char* name;
    int exportLims;
    const char* location; // null: none configured
    int namingType;
    bool nameEnabled;
    bool browseEnabled;
};

TEST_F(QuantifyRules, LimsControlsFollowExportAndTheConfiguredLocation) {
    // Export decides first: when it is off, both controls are disabled whatever the location. With
    // export on, a configured location locks the browse button, and the name stays editable only
    // for type 2. Without a location both are enabled.
    const DumpCase cases[] = {
        {"export off", 0, nullptr, 0, false, false},
        {"export off, location of type 2", 0, "C:\\Lims", 2, false, false},
        {"export on, no location", 1, nullptr, 0, true, true},
        {"export on, type 2", 1, "C:\\Lims", 2, true, false},
        {"export on, type 0", 1, "C:\\Lims", 0, false, false},
        {"export on, type 1", 1, "C:\\Lims", 1, false, false},
        {"export on, type 5", 1, "C:\\Lims", 5, false, false},
        {"export on, type -3", 1, "C:\\Lims", -3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DatasetSecurity security;
        // For a null location the security object keeps its defaults, which is how a host without
        // the setting is represented here.
        if (c.location != nullptr) {
            security.limsLocation = c.location;
            security.limsNamingType = c.namingType;
        }
        SetSecurity(security);
        CQuantifySamples record;
        record.m_nFromSample = 1;
        record.m_nToSample = 5;
        record.m_bExportLims = c.exportLims;
        CCreateDatasetDlg dialog;
        dialog.SetParameters(record);
        INT_PTR result = 0;
        const Record run = Run(dialog, DialogScript(kCreateDatasetTemplate).Escape(), result);
        const auto& opened = run.Dialogs()[0]->opened;
        EXPECT_EQ(ControlOf(opened, kIdLimsName).enabled, c.nameEnabled);
        EXPECT_EQ(ControlOf(opened, kIdDumpBrowse).enabled, c.browseEnabled);
        EXPECT_EQ(dialog.m_bLimsLocationSet, c.location != nullptr ? 1 : 0);
        // Without a location the type reads -1, because 0 is a type that can be configured. A
        // configured type arrives unchanged, even -3.
        EXPECT_EQ(dialog.m_nLimsNameType, c.location != nullptr ? c.namingType : -1);
    }
}

TEST_F(QuantifyRules, FromAndToAreCheckedInOrderWithTheFrameworksMessages) {
    std::vector<RangeCase> cases = SampleRangeCases();
    // These rows add text that is not an integer to the shared ones. In the second, From holds a
    // valid 2, so the message and the focus must come from To.
    cases.insert(cases.end(), {
                                  {"", "3", "Please enter an integer.", RangeEdit::From},
                                  {"2", "x2", "Please enter an integer.", RangeEdit::To},
                              });
    for (const auto& c : cases) {
        const std::string name = std::string("'") + c.from + "' to '" + c.to + "'";
        SCOPED_TRACE(name);
        // SetParameters is not called, since both edits are typed by the script.
        CCreateDatasetDlg dialog;
        const Record run = PressOk(dialog,
                                   DialogScript(kCreateDatasetTemplate)
                                       .Type(kIdFromSample, c.from)
                                       .Type(kIdToSample, c.to),
                                   c.message);
        if (c.message != nullptr && !run.Dialogs().empty()) {
            // The shared cases name the failing edit in general terms, and here it becomes this
            // dialog's own control. The focus tells the two edits apart where the message is the
            // same for both.
            const int failing = c.failing == RangeEdit::From ? kIdFromSample : kIdToSample;
            EXPECT_TRUE(ControlOf(run.Dialogs()[0]->closed, failing).focused);
        }
    }
}

// The failing control is where the focus must be after the refusal. It is 0 in the rows that
// succeed, where it is not looked at.
struct LocationCase {
    const char* name;
    const char* methodFile;
    const char* calFile;
    const char* message; // null: OK succeeds
    int failingControl;
};

TEST_F(QuantifyRules, FilesOutsideTheAllowedFoldersAreRefusedOnEveryRead) {
    constexpr const char* kMethodRefused =
        "The selected method file is in a location that is not currently allowed\n"
        "Please see your Corvanta administrator";
    constexpr const char* kCalibrationRefused =
        "The selected calibration file is in a location that is not currently allowed\n"
        "Please see your Corvanta administrator";
    // Empty names pass although they lie in no allowed folder, since there is no file to check. In
    // "both refused" the method is tested first and ends the read, so the focus is on the method's
    // name.
    const LocationCase cases[] = {
        {"both allowed", "C:\\Allowed\\m.mdb", "C:\\Allowed\\c.cdb", nullptr, 0},
        {"no names at all", "", "", nullptr, 0},
        {"method refused", "C:\\Other\\m.mdb", "C:\\Allowed\\c.cdb", kMethodRefused, kIdMethodName},
        {"calibration refused", "C:\\Allowed\\m.mdb", "C:\\Other\\c.cdb", kCalibrationRefused,
         kIdCalName},
        // The calibration is not looked at once the method was refused: one message.
        {"both refused", "C:\\Other\\m.mdb", "C:\\Other\\c.cdb", kMethodRefused, kIdMethodName},
    };
    DatasetSecurity security;
    // Setting a single folder makes "C:\Other" forbidden for both kinds of file.
    security.allowed = {"C:\\Allowed"};
    SetSecurity(security);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQuantifySamples record;
        record.m_nFromSample = 1;
        record.m_nToSample = 5;
        record.m_strMethodFile = c.methodFile;
        record.m_strCalFile = c.calFile;
        CCreateDatasetDlg dialog;
        dialog.SetParameters(record);
        const Record run = PressOk(dialog, DialogScript(kCreateDatasetTemplate), c.message);
        // Rows that succeed have no box to inspect. A wrong number of boxes also ends the row
        // here, before index 0 is used.
        if (c.message == nullptr || run.MessageBoxes().size() != 1)
            continue;
        EXPECT_EQ(run.MessageBoxes()[0]->caption, "Corvanta Security");
        EXPECT_EQ(run.MessageBoxes()[0]->style, static_cast<unsigned>(MB_OK | MB_ICONSTOP));
        EXPECT_TRUE(ControlOf(run.Dialogs()[0]->closed, c.failingControl).focused);

        // A tick reads the controls too, and so meets the same check before OK does.
        CCreateDatasetDlg ticked;
        // A second dialog starts from the same record, so nothing left over from the first run can
        // influence the result.
        ticked.SetParameters(record);
        INT_PTR result = 0;
        // Integrate has nothing to do with either file, so the message can only come from reading
        // the controls. The answer to the box must follow the click that raises it.
        const Record tick = Run(ticked,
                                DialogScript(kCreateDatasetTemplate)
                                    .Click(kIdIntegrate)
                                    .AnswerMessageBox(IDOK)
                                    .Escape(),
                                result);
        EXPECT_FALSE(tick.HasErrors()) << testing::PrintToString(tick.Errors());
        // Exactly one box shows that the tick made the check once and that leaving with Escape
        // does not make it again.
        ASSERT_EQ(tick.MessageBoxes().size(), 1u);
        EXPECT_EQ(tick.MessageBoxes()[0]->text, c.message);
    }
}

} // namespace
} // namespace pendrake::test
