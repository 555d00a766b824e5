// The process check list: which processes are offered under rights 2002 and 3402, the
// security state and the host's two availability flags; how the ticks and the fields meet;
// the Sentrel and scheduling check boxes that follow the rights and "Acquire Sample Data".

#include "StartRunTest.h"

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::ControlState;
using pendrake::headless::DialogScript;
using pendrake::headless::Record;
using namespace pendrake::run;

using StartRunProcessList = StartRunTest;

// The labels serve twice, as the expected item texts and as the keys that Toggle uses to pick a
// list item, so they must match what the dialog shows letter for letter.
constexpr const char* kAcquire = "Acquire Sample Data";
constexpr const char* kProcess = "Auto Process Samples";

// One row of the offer table: the rights and availability go in, the expected list comes out. The
// texts and codes run in parallel, so position i in both describes the same list item.
struct OfferCase {
    const char* name;
    // The initialisers stand for security on, right 2002 and right 3402, in that order. A fourth
    // one, for right 2011, is used by the scheduling test below and left out of these rows.
    StartRunSecurity security;
    bool uploadAvailable;
    bool psdAvailable;
    std::vector<std::string> items;
    // The codes follow the display order, not the numeric order: PSD (13) comes before moving
    // samples (12), and Post-Run (4) closes the list.
    std::vector<unsigned long long> codes;
};

// Pre-Run, processing and Post-Run appear in every row. Acquisition needs right 2002. Quantify and
// profile need security off, and PSD needs security off plus its availability flag. Moving samples
// needs right 3402 plus the upload flag, whatever the security state. A new process or rule has to
// be worked through each row here.
TEST_F(StartRunProcessList, OfferedProcessesFollowRightsSecurityAndAvailability) {
    const std::vector<std::string> open = {"Pre-Run",
                                           kAcquire,
                                           kProcess,
                                           "Auto Quantify Samples",
                                           "Auto Profile Samples",
                                           "PSD",
                                           "Auto Move Samples",
                                           "Post-Run"};
    // To derive a row, start from the full list 1, 2, 3, 10, 11, 13, 12, 4 and strike codes out.
    // For "security on, without 2002", security removes 10, 11 and 13, and the missing right
    // removes 2, which leaves 1, 3, 12, 4.
    const OfferCase cases[] = {
        {"security off, every right",
         {false, true, true},
         true,
         true,
         open,
         {1, 2, 3, 10, 11, 13, 12, 4}},
        {"security off, without 2002",
         {false, false, true},
         true,
         true,
         {"Pre-Run", kProcess, "Auto Quantify Samples", "Auto Profile Samples", "PSD",
          "Auto Move Samples", "Post-Run"},
         {1, 3, 10, 11, 13, 12, 4}},
        {"security off, without 3402",
         {false, true, false},
         true,
         true,
         {"Pre-Run", kAcquire, kProcess, "Auto Quantify Samples", "Auto Profile Samples", "PSD",
          "Post-Run"},
         {1, 2, 3, 10, 11, 13, 4}},
        {"security off, without 2002 and 3402",
         {false, false, false},
         true,
         true,
         {"Pre-Run", kProcess, "Auto Quantify Samples", "Auto Profile Samples", "PSD", "Post-Run"},
         {1, 3, 10, 11, 13, 4}},
        {"security on, every right",
         {true, true, true},
         true,
         true,
         {"Pre-Run", kAcquire, kProcess, "Auto Move Samples", "Post-Run"},
         {1, 2, 3, 12, 4}},
        {"security on, without 2002",
         {true, false, true},
         true,
         true,
         {"Pre-Run", kProcess, "Auto Move Samples", "Post-Run"},
         {1, 3, 12, 4}},
        {"security on, without 3402",
         {true, true, false},
         true,
         true,
         {"Pre-Run", kAcquire, kProcess, "Post-Run"},
         {1, 2, 3, 4}},
        {"security on, without 2002 and 3402",
         {true, false, false},
         true,
         true,
         {"Pre-Run", kProcess, "Post-Run"},
         {1, 3, 4}},
        {"security off, nothing available",
         {false, true, true},
         false,
         false,
         {"Pre-Run", kAcquire, kProcess, "Auto Quantify Samples", "Auto Profile Samples",
          "Post-Run"},
         {1, 2, 3, 10, 11, 4}},
        {"security off, only PSD available",
         {false, true, true},
         false,
         true,
         {"Pre-Run", kAcquire, kProcess, "Auto Quantify Samples", "Auto Profile Samples", "PSD",
          "Post-Run"},
         {1, 2, 3, 10, 11, 13, 4}},
        {"security off, only moving available",
         {false, true, true},
         true,
         false,
         {"Pre-Run", kAcquire, kProcess, "Auto Quantify Samples", "Auto Profile Samples",
          "Auto Move Samples", "Post-Run"},
         {1, 2, 3, 10, 11, 12, 4}},
        {"security on, only PSD available",
         {true, true, true},
         false,
         true,
         {"Pre-Run", kAcquire, kProcess, "Post-Run"},
         {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        // The rights are in place before the dialog is constructed and loaded, so no step of its
        // start-up can see the previous row's rights.
        SetSecurity(c.security);
        CSampleExecuteDlg dialog;
        dialog.LoadSettings("Run");
        // The availability flags have to be set after LoadSettings, because loading a section
        // resets both to 0. Set earlier, they would be lost and the rows that expect PSD or moving
        // samples would fail.
        dialog.m_bUploadAvailable = c.uploadAvailable ? 1 : 0;
        dialog.m_bPSDAvailable = c.psdAvailable ? 1 : 0;
        INT_PTR result = 0;
        // Escape ends the dialog straight away. The checks below look at the controls as they
        // stood on opening, so no other input is needed.
        const Record record = Run(dialog, DialogScript(kSampleExecuteTemplate).Escape(), result);
        // The next line indexes the first dialog, so a missing one must stop here. ASSERT leaves
        // the whole test, which means the rows after a failing one are not tried.
        ASSERT_EQ(record.Dialogs().size(), 1u) << c.name;
        const auto& controls = record.Dialogs()[0]->opened;
        EXPECT_EQ(ProcessItemTexts(controls), c.items) << c.name;
        EXPECT_EQ(ProcessItemCodes(controls), c.codes) << c.name;
        // Security decides whether QC monitoring can be chosen.
        EXPECT_EQ(ControlOf(controls, kIdSentrelGroup).enabled, !c.security.enabled) << c.name;
        // The box also depends on acquisition, but that field loads as 1 in each row, even where
        // the right to it is missing. Security is therefore the one thing that changes the result
        // here.
        EXPECT_EQ(ControlOf(controls, kIdRealtimeQC).enabled, !c.security.enabled) << c.name;
    }
}

// The check marks come from the flag fields, and the first and last labels come from the two name
// fields, which is why a loaded name replaces "Pre-Run" in the list.
TEST_F(StartRunProcessList, TicksAndNamesComeFromTheFields) {
    // Acquire and Process are given the opposite of their defaults, so a list built from defaults
    // would fail. DoQuantify and Enable PreRun are absent and fall back to 0, which leaves those
    // two items without a tick.
    WriteSettings("[Run]\nAcquire=0\nProcess=1\nEnable PostRun=1\nDoProfile=1\nDoUpload=1\n"
                  "PreRunName=Wash\nPostRunName=\n");
    CSampleExecuteDlg dialog;
    dialog.LoadSettings("Run");
    // DoUpload=1 sets the tick but does not offer the item; that takes this flag. The PSD flag
    // stays 0 after loading, so the list has seven items instead of eight.
    dialog.m_bUploadAvailable = 1;
    INT_PTR result = 0;
    const Record record = Run(dialog, DialogScript(kSampleExecuteTemplate).Escape(), result);
    const auto& items = ControlOf(record.Dialogs().at(0)->opened, kIdProcessList).items;
    const std::vector<std::pair<std::string, int>> expected = {
        {"Wash", 0},
        {kAcquire, 0},
        {kProcess, 1},
        {"Auto Quantify Samples", 0},
        {"Auto Profile Samples", 1},
        {"Auto Move Samples", 1},
        {"Post-Run", 1}}; // an empty name shows the default
    // The loop indexes both lists by the same i, so their lengths must agree before it starts.
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].text, expected[i].first) << i;
        EXPECT_EQ(items[i].check, expected[i].second) << i;
    }
}

// A toggle passes through the same transfer of controls to fields as OK does, range check
// included, so the fields are current while the dialog is still open.
TEST_F(StartRunProcessList, ATickReachesTheFieldsAtOnce) {
    CSampleExecuteDlg dialog;
    dialog.LoadSettings("Run");
    // Without this flag the list would hold no "PSD" item for the script to toggle.
    dialog.m_bPSDAvailable = 1;
    // Both ends start at 0, which is below the minimum of 1. Left so, the first toggle would raise
    // the range message and its tick would not reach the field.
    dialog.m_nFromSample = 1; // a tick reads the range too
    dialog.m_nToSample = 1;
    INT_PTR result = 0;
    // Cancel reads no control, so what the fields hold afterwards came with the ticks.
    const Record record = Run(dialog,
                              DialogScript(kSampleExecuteTemplate)
                                  .Toggle(kIdProcessList, kProcess)
                                  .Toggle(kIdProcessList, "PSD")
                                  .Toggle(kIdProcessList, kAcquire)
                                  .Toggle(kIdProcessList, "Pre-Run")
                                  .Escape(),
                              result);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(record.HasErrors());
    EXPECT_EQ(dialog.m_bProcess, 1);
    EXPECT_EQ(dialog.m_bPSDMaldi, 1);
    // Acquisition loads as 1, so its single toggle clears it, while the other three toggled items
    // go from 0 to 1. Quantify was not touched and must stay 0.
    EXPECT_EQ(dialog.m_bAcquire, 0);
    EXPECT_EQ(dialog.m_bEnablePreRun, 1);
    EXPECT_EQ(dialog.m_bQuantify, 0);
    // Changing a field does not save it. Writing the settings is left to OK.
    EXPECT_FALSE(SettingsFileExists());
}

// Acquisition starts ticked, so three toggles take it through 0 and 1 to 0. The odd number
// matters: the dialog closes with acquisition off, after the box has been disabled, enabled and
// disabled again.
TEST_F(StartRunProcessList, QcCheckBoxFollowsAcquireSampleData) {
    CSampleExecuteDlg dialog;
    dialog.LoadSettings("Run");
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 4;
    dialog.m_bRealtimeQC = 1;
    INT_PTR result = 0;
    Record record = Run(dialog,
                        DialogScript(kSampleExecuteTemplate)
                            .Toggle(kIdProcessList, kAcquire)
                            .Toggle(kIdProcessList, kAcquire)
                            .Toggle(kIdProcessList, kAcquire)
                            .Click(IDOK),
                        result);
    ASSERT_EQ(result, IDOK);
    EXPECT_FALSE(record.HasErrors());
    // On opening the box is usable because acquisition defaults to 1 and security is off.
    EXPECT_TRUE(ControlOf(record.Dialogs()[0]->opened, kIdRealtimeQC).enabled);
    const ControlState& qc = ControlOf(record.Dialogs()[0]->closed, kIdRealtimeQC);
    EXPECT_FALSE(qc.enabled); // unticking acquisition disabled it at once ...
    EXPECT_EQ(qc.check, 1);   // ... and left its tick
    // The file keeps the tick; the host learns that monitoring cannot run.
    EXPECT_EQ(SettingsValue("Run", "DoRealtimeQC"), "1");
    EXPECT_EQ(SettingsValue("Run", "Acquire"), "0");
    EXPECT_EQ(dialog.m_bRealtimeQC, 0);

    // Ticking acquisition again enables the box again.
    CSampleExecuteDlg again;
    // The second dialog relies on the first one's OK: it loads the saved Acquire=0 and so opens
    // with the box disabled. One toggle then brings acquisition to 1 and enables the box.
    again.LoadSettings("Run");
    again.m_nFromSample = 1;
    again.m_nToSample = 1;
    INT_PTR second = 0;
    record =
        Run(again, DialogScript(kSampleExecuteTemplate).Toggle(kIdProcessList, kAcquire).Escape(),
            second);
    EXPECT_FALSE(ControlOf(record.Dialogs()[0]->opened, kIdRealtimeQC).enabled);
    EXPECT_TRUE(ControlOf(record.Dialogs()[0]->closed, kIdRealtimeQC).enabled);
    EXPECT_EQ(again.m_bAcquire, 1);
}

// Security treats the tick differently from unticked acquisition. There the saved setting survives
// and the field alone becomes 0; here the check mark, the field and the saved value all end up 0,
// so a later run with security off would load 0 too.
TEST_F(StartRunProcessList, WithSecurityOnQcMonitoringIsClearedAndSavedAsOff) {
    SetSecurity({true, true, true});
    WriteSettings("[Run]\nDoRealtimeQC=1\n");
    CSampleExecuteDlg dialog;
    dialog.LoadSettings("Run");
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 1;
    // The loaded 1 is still present at this point, which shows that LoadSettings does not apply
    // security. The clearing happens when the dialog runs.
    ASSERT_EQ(dialog.m_bRealtimeQC, 1);
    INT_PTR result = 0;
    const Record record = Run(dialog, DialogScript(kSampleExecuteTemplate).Click(IDOK), result);
    ASSERT_EQ(result, IDOK);
    const ControlState& qc = ControlOf(record.Dialogs()[0]->opened, kIdRealtimeQC);
    // The opening state is checked, so the tick is already gone before OK is clicked.
    EXPECT_EQ(qc.check, 0);
    EXPECT_EQ(dialog.m_bRealtimeQC, 0);
    EXPECT_EQ(SettingsValue("Run", "DoRealtimeQC"), "0");
}

TEST_F(StartRunProcessList, AProcessNotOfferedKeepsItsLoadedField) {
    // Without right 2002 acquisition is not offered, yet its loaded 1 is saved back and still
    // lets QC monitoring run.
    SetSecurity({false, false, true});
    // Acquire is not listed and takes its default of 1. DoUpload is loaded as 1, but the
    // availability flag stays 0, so moving samples is missing from the list just as acquisition
    // is.
    WriteSettings("[Run]\nDoQuantify=1\nDoRealtimeQC=1\nDoUpload=1\n");
    CSampleExecuteDlg dialog;
    dialog.LoadSettings("Run"); // moving samples not made available by the host
    dialog.m_nFromSample = 2;
    dialog.m_nToSample = 3;
    INT_PTR result = 0;
    const Record record = Run(dialog, DialogScript(kSampleExecuteTemplate).Click(IDOK), result);
    ASSERT_EQ(result, IDOK);
    // The box follows the acquisition field, not the presence of an acquisition item in the list.
    EXPECT_TRUE(ControlOf(record.Dialogs()[0]->opened, kIdRealtimeQC).enabled);
    EXPECT_EQ(dialog.m_bAcquire, 1);
    EXPECT_EQ(dialog.m_bUpload, 1);
    EXPECT_EQ(dialog.m_bRealtimeQC, 1);
    // Fields are updated from items that exist. If OK treated a missing item as unticked, both of
    // these settings would be overwritten with 0 by a user who never saw them.
    EXPECT_EQ(SettingsValue("Run", "Acquire"), "1");
    EXPECT_EQ(SettingsValue("Run", "DoUpload"), "1");
    EXPECT_EQ(SettingsValue("Run", "DoQuantify"), "1");
}

// Both flags start at 1 in each row, so a 0 afterwards can only come from the missing right. They
// are set directly because LoadSettings does not read them.
TEST_F(StartRunProcessList, WithoutRight2011SchedulingIsClearedAndDisabled) {
    const struct {
        bool scheduling;
        bool enabled;
        // One number serves as the expected check mark and the expected field value, for both the
        // priority and the night-time box.
        int priority;
    } cases[] = {{true, true, 1}, {false, false, 0}};
    for (const auto& c : cases) {
        SetSecurity({false, true, true, c.scheduling});
        CSampleExecuteDlg dialog;
        dialog.m_nFromSample = 1;
        dialog.m_nToSample = 1;
        dialog.m_bPriority = 1;
        dialog.m_bNightTime = 1;
        INT_PTR result = 0;
        // The toggle comes before OK so that the boxes are filled a second time. Clearing and
        // disabling them must hold after that refill, not just on opening.
        const Record record = Run(dialog,
                                  DialogScript(kSampleExecuteTemplate)
                                      .Toggle(kIdProcessList, kProcess) // refills the controls
                                      .Click(IDOK),
                                  result);
        ASSERT_EQ(result, IDOK) << c.scheduling;
        for (const int id : {kIdPriority, kIdNightTime}) {
            const ControlState& box = ControlOf(record.Dialogs()[0]->closed, id);
            EXPECT_EQ(box.enabled, c.enabled) << id;
            EXPECT_EQ(box.check, c.priority) << id;
        }
        EXPECT_EQ(dialog.m_bPriority, c.priority);
        EXPECT_EQ(dialog.m_bNightTime, c.priority);
    }
}

// A negative index asks for a search by code, and the answer is the position found or, failing
// that, the index passed in. With the list 1, 2, 3, 10, 11, 4, code 3 gives 2 and code 4 gives 5,
// while the unused code 5 called with -3 gives -3 back. Index 99 is past the end and gives -1.
TEST_F(StartRunProcessList, ItemUpdateWithAnUnusedCodeFindsNothing) {
    CSampleExecuteDlg dialog;
    dialog.LoadSettings("Run");
    // Processing is ticked in advance so that the later call with code 3 and true sets what is
    // already set. The call with code 4 and false likewise matches Post-Run's default, so the list
    // can be compared as unchanged.
    dialog.m_bProcess = 1;
    std::vector<int> answers;
    // The start value is neither 0 nor 1, so the comparison after the run fails if the callback
    // was never called.
    int acquireBefore = -1;
    INT_PTR result = 0;
    const Record record =
        Run(dialog, DialogScript(kSampleExecuteTemplate).Escape(), result, [&](HWND) {
            acquireBefore = dialog.m_bAcquire;
            answers.push_back(CSampleExecuteDlgProbe::ItemUpdate(dialog, -1, 7, true));
            answers.push_back(CSampleExecuteDlgProbe::ItemUpdate(dialog, -1, 7, false));
            answers.push_back(CSampleExecuteDlgProbe::ItemUpdate(dialog, -3, 5, true));
            // Codes in use are found where the list holds them.
            answers.push_back(CSampleExecuteDlgProbe::ItemUpdate(dialog, -1, 3, true));
            answers.push_back(CSampleExecuteDlgProbe::ItemUpdate(dialog, -1, 4, false));
            // An index past the last item names no item.
            answers.push_back(CSampleExecuteDlgProbe::ItemUpdate(dialog, 99, 0, true));
        });
    EXPECT_EQ(answers, (std::vector<int>{-1, -1, -3, 2, 5, -1}));
    EXPECT_EQ(dialog.m_bAcquire, acquireBefore);
    EXPECT_EQ(dialog.m_bProcess, 1);
    // The list is as it was built: nothing was added, removed or re-ticked.
    const auto& controls = record.Dialogs().at(0)->opened;
    // PSD and moving samples are absent because LoadSettings left both availability flags at 0.
    // The positions expected above depend on that.
    EXPECT_EQ(ProcessItemCodes(controls), (std::vector<unsigned long long>{1, 2, 3, 10, 11, 4}));
    EXPECT_EQ(ControlOf(controls, kIdProcessList).items.at(1).check, 1);
    EXPECT_EQ(ControlOf(controls, kIdProcessList).items.at(2).check, 1);
}

} // namespace
} // namespace pendrake::test
