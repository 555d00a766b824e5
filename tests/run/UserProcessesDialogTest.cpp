// The user-process dialog, reached as the host reaches it: through "User Processes..." of the
// start-run dialog. The four texts go in and come back after OK only; the Browse buttons open
// the relabelled program-file dialog.

#include "StartRunTest.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::Record;
using pendrake::headless::RecordEntry;
using namespace pendrake::run;

// Starts each test with the same program files on drive C and a valid sample range, so that
// ticking a process raises no range message unless a test clears the range.
class UserProcesses : public StartRunTest {
protected:
    UserProcesses() {
        // The mix is deliberate: an upper-case extension, a text file and a second folder let the
        // browse tests check the filter and the starting folder.
        for (const char* name : {"Corvanta/wash.exe", "Corvanta/Report.EXE", "Corvanta/notes.txt",
                                 "Tools/clean.exe"}) {
            std::filesystem::create_directories(prefix.OnDriveC(name).parent_path());
            std::ofstream(prefix.OnDriveC(name)) << "x";
        }
        dialog.LoadSettings("Run");
        // Set after loading, so the range is 1 to 1 whatever the load did to these fields.
        dialog.m_nFromSample = 1;
        dialog.m_nToSample = 1;
    }

    // Runs the start-run dialog: `inner` in the user-process dialog, then `after` there.
    Record RunWith(DialogScript inner, DialogScript after) {
        // Only the steps of `after` are used, copied one by one behind the inner dialog, so
        // callers build it without a template. The dialog's answer lands in `result`.
        DialogScript outer(kSampleExecuteTemplate);
        outer.Click(kIdUserProcesses).Dialog(std::move(inner));
        for (const auto& step : after.Steps())
            outer.Add(step);
        return Run(dialog, outer, result);
    }

    // Built after the base class, so the prefix and the resource scope are already in place, and
    // destroyed before them.
    CSampleExecuteDlg dialog;
    INT_PTR result = 0;
};

TEST_F(UserProcesses, TheTemplateAndTheTextsCopiedIn) {
    dialog.m_strPreRunName = "Wash";
    dialog.m_strPreRunProcess = "C:\\Corvanta\\wash.exe";
    dialog.m_strPostRunName = "Report";
    dialog.m_strPostRunProcess = "C:\\Corvanta\\Report.EXE";
    // The inner dialog is cancelled, because only the texts it held at opening matter here.
    const Record record = RunWith(DialogScript(kUserProcessesTemplate)
                                      .ExpectCaption("Configure User Processes")
                                      .Click(IDCANCEL),
                                  DialogScript().Escape());
    EXPECT_FALSE(record.HasErrors());
    ASSERT_EQ(record.Dialogs().size(), 2u);
    const auto& controls = record.Dialogs()[1]->opened;
    EXPECT_EQ(ControlOf(controls, kIdPreRunName).text, "Wash");
    EXPECT_EQ(ControlOf(controls, kIdPreRunProcess).text, "C:\\Corvanta\\wash.exe");
    EXPECT_EQ(ControlOf(controls, kIdPostRunName).text, "Report");
    EXPECT_EQ(ControlOf(controls, kIdPostRunProcess).text, "C:\\Corvanta\\Report.EXE");
    // Dialog units at 6 x 13 pixels: the pre-run path edit at (65, 37), 170 x 12.
    const auto& path = ControlOf(controls, kIdPreRunProcess);
    // 65 units give 97.5, rounded to 98, and 37 give 60.125, rounded to 60. The far edges are 235
    // units, 353 pixels, and 49 units, 80 pixels, which leaves 255 by 20.
    EXPECT_EQ(path.left, 98);
    EXPECT_EQ(path.top, 60);
    EXPECT_EQ(path.right - path.left, 255);
    EXPECT_EQ(path.bottom - path.top, 20);
}

// Three of the four texts are typed; the pre-run path is left alone and must come back as it was
// loaded.
TEST_F(UserProcesses, RoundTripShowsTheNewNamesAndKeepsTheTicks) {
    WriteSettings("[Run]\nEnable PreRun=1\nPreRun=C:\\Old\\pre.exe\n");
    // The constructor loaded its settings before this file was written, so they have to be loaded
    // again.
    dialog.LoadSettings("Run");
    const Record record = RunWith(DialogScript(kUserProcessesTemplate)
                                      .Type(kIdPreRunName, "Wash")
                                      .Type(kIdPostRunName, "Report")
                                      .Type(kIdPostRunProcess, "C:\\Corvanta\\Report.EXE")
                                      .Click(IDOK),
                                  DialogScript().Click(IDOK));
    ASSERT_EQ(result, IDOK);
    EXPECT_FALSE(record.HasErrors());
    // The closing snapshot is used because the names change during the run. The pre-run item
    // stands first with code 1 and the post-run item last with code 4, whatever their names.
    const auto& items = ControlOf(record.Dialogs()[0]->closed, kIdProcessList).items;
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items.front().text, "Wash");
    // The tick comes from "Enable PreRun=1" in the settings; the script never touches it.
    EXPECT_EQ(items.front().check, 1);
    EXPECT_EQ(items.front().data, 1u);
    EXPECT_EQ(items.back().text, "Report");
    EXPECT_EQ(items.back().check, 0);
    EXPECT_EQ(items.back().data, 4u);
    EXPECT_STREQ(dialog.m_strPreRunName, "Wash");
    EXPECT_STREQ(dialog.m_strPreRunProcess, "C:\\Old\\pre.exe");
    EXPECT_STREQ(dialog.m_strPostRunProcess, "C:\\Corvanta\\Report.EXE");
    EXPECT_EQ(dialog.m_bEnablePreRun, 1);
    // The paths are saved; the names are the host's and are not.
    EXPECT_EQ(SettingsValue("Run", "PostRun"), "C:\\Corvanta\\Report.EXE");
    EXPECT_EQ(SettingsValue("Run", "PreRunName"), "<none>");
    EXPECT_EQ(SettingsValue("Run", "PostRunName"), "<none>");
}

TEST_F(UserProcesses, TheTickGivenJustBeforeTheRoundTripIsKept) {
    // Ticked in the list, then renamed: the item is replaced, and still ticked.
    DialogScript outer(kSampleExecuteTemplate);
    // The list item is found by its text, which is still the default because no post-run name has
    // been set. The toggle must precede the button click, so RunWith, which clicks first, does not
    // fit.
    outer.Toggle(kIdProcessList, "Post-Run")
        .Click(kIdUserProcesses)
        .Dialog(DialogScript(kUserProcessesTemplate).Type(kIdPostRunName, "Summary").Click(IDOK))
        .Escape();
    const Record record = Run(dialog, outer, result);
    EXPECT_FALSE(record.HasErrors());
    const auto& items = ControlOf(record.Dialogs()[0]->closed, kIdProcessList).items;
    EXPECT_EQ(items.back().text, "Summary");
    EXPECT_EQ(items.back().check, 1);
    EXPECT_EQ(items.back().data, 4u);
    // Still six items: the renamed one takes the old one's place instead of being added beside it.
    EXPECT_EQ(items.size(), 6u);
    EXPECT_EQ(dialog.m_bEnablePostRun, 1);
}

// Differs from the previous test in that the tick has not reached m_bEnablePreRun when the inner
// dialog opens.
TEST_F(UserProcesses, TheRoundTripTakesATickTheRangeKeptFromTheField) {
    // With no first sample yet, a tick shows the range message and stays in the list only;
    // the round trip takes it into the field before it rewrites the item.
    dialog.m_nFromSample = 0;
    DialogScript outer(kSampleExecuteTemplate);
    // The toggle brings up the range message, which the script must answer before it can click
    // anything else.
    outer.Toggle(kIdProcessList, "Pre-Run")
        .AnswerMessageBox(IDOK)
        .Click(kIdUserProcesses)
        .Dialog(DialogScript(kUserProcessesTemplate).Type(kIdPreRunName, "Wash").Click(IDOK))
        .Escape();
    const Record record = Run(dialog, outer, result);
    EXPECT_FALSE(record.HasErrors());
    // Exactly one message: the round trip itself takes the tick over without raising the range
    // message again.
    ASSERT_EQ(record.MessageBoxes().size(), 1u);
    const auto& items = ControlOf(record.Dialogs()[0]->closed, kIdProcessList).items;
    EXPECT_EQ(items.front().text, "Wash");
    EXPECT_EQ(items.front().check, 1);
    EXPECT_EQ(dialog.m_bEnablePreRun, 1);
}

// The default names exist only in the list display; the field itself stays empty, so the caller
// can tell that no name was given.
TEST_F(UserProcesses, EmptyNamesAreAcceptedAndShowTheDefaults) {
    dialog.m_strPreRunName = "Wash";
    const Record record =
        RunWith(DialogScript(kUserProcessesTemplate).Type(kIdPreRunName, "").Click(IDOK),
                DialogScript().Escape());
    EXPECT_FALSE(record.HasErrors());
    EXPECT_STREQ(dialog.m_strPreRunName, "");
    const auto texts = ProcessItemTexts(record.Dialogs()[0]->closed);
    EXPECT_EQ(texts.front(), "Pre-Run");
    EXPECT_EQ(texts.back(), "Post-Run");
}

// Both ways of changing the inner dialog are tried, typing and browsing, and neither may reach the
// fields or the list of the start-run dialog.
TEST_F(UserProcesses, CancelLeavesTheCallerUnchangedEvenAfterABrowse) {
    dialog.m_strPreRunName = "Wash";
    const Record record = RunWith(DialogScript(kUserProcessesTemplate)
                                      .Type(kIdPreRunName, "Typed")
                                      .Click(kIdPreRunBrowse)
                                      .AnswerFile("wash.exe")
                                      .Click(IDCANCEL),
                                  DialogScript().Escape());
    EXPECT_FALSE(record.HasErrors());
    EXPECT_STREQ(dialog.m_strPreRunName, "Wash");
    EXPECT_STREQ(dialog.m_strPreRunProcess, "");
    EXPECT_EQ(ProcessItemTexts(record.Dialogs()[0]->closed).front(), "Wash");
}

// With no path to start from, the folder and the pattern are joined into the initial name,
// "C:\Corvanta\*.exe".
TEST_F(UserProcesses, BrowseWithAnEmptyPathOpensTheWorkingFolderOnItsPrograms) {
    const Record record = RunWith(DialogScript(kUserProcessesTemplate)
                                      .Click(kIdPreRunBrowse)
                                      .AnswerFile("Report.EXE")
                                      .Click(IDOK),
                                  DialogScript().Escape());
    EXPECT_FALSE(record.HasErrors());
    ASSERT_EQ(record.FileDialogs().size(), 1u);
    const RecordEntry& file = *record.FileDialogs()[0];
    EXPECT_EQ(file.title, "Select Process File");
    EXPECT_EQ(file.initialName, "C:\\Corvanta\\*.exe");
    EXPECT_EQ(file.folder, "C:\\Corvanta");
    // The lower-case pattern also matches Report.EXE, so matching ignores case; notes.txt is left
    // out, and so is clean.exe, which lies in another folder.
    EXPECT_EQ(file.listing, (std::vector<std::string>{"Report.EXE", "wash.exe"}));
    EXPECT_EQ(file.filters, (std::vector<std::string>{"Process Files (*.EXE)|*.exe"}));
    EXPECT_EQ(file.defaultExtension, "exe");
    // The mask limits the check to these four flags, all of which must be set; others may be
    // present.
    EXPECT_EQ(file.flags &
                  (OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST),
              OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    const std::map<int, std::string> labels = {
        {IDOK, "Select"}, {stc2, ""}, {stc3, "Process:"}, {stc4, "D&irectory:"}};
    // The whole map is compared, so one relabelled control too many fails as well as one too few.
    EXPECT_EQ(file.labels, labels);
    // With no file chosen, value_or turns the missing value into a plain failed comparison.
    EXPECT_EQ(file.chosen.value_or(""), "C:\\Corvanta\\Report.EXE");
    EXPECT_STREQ(dialog.m_strPreRunProcess, "C:\\Corvanta\\Report.EXE");
    // Browsing for one process must leave the other one's path alone.
    EXPECT_STREQ(dialog.m_strPostRunProcess, "");
}

// The stored path is split: its folder becomes the starting folder and its last part fills the
// name box. Cancelling the file dialog leaves the path edit as it was, so OK returns the same
// path.
TEST_F(UserProcesses, BrowseWithAPathOpensAtThatFile) {
    dialog.m_strPostRunProcess = "C:\\Tools\\clean.exe";
    const Record record = RunWith(
        DialogScript(kUserProcessesTemplate).Click(kIdPostRunBrowse).CancelFile().Click(IDOK),
        DialogScript().Escape());
    EXPECT_FALSE(record.HasErrors());
    ASSERT_EQ(record.FileDialogs().size(), 1u);
    EXPECT_EQ(record.FileDialogs()[0]->folder, "C:\\Tools");
    EXPECT_EQ(record.FileDialogs()[0]->nameBox, "clean.exe");
    EXPECT_STREQ(dialog.m_strPostRunProcess, "C:\\Tools\\clean.exe");
}

TEST_F(UserProcesses, ANameTypedBeforeBrowsingSurvivesTheBrowse) {
    // Both outcomes of the file dialog are tried, since each could overwrite the typed name when
    // the texts are refreshed.
    for (const bool choose : {true, false}) {
        DialogScript inner(kUserProcessesTemplate);
        inner.Type(kIdPreRunName, "Typed").Click(kIdPreRunBrowse);
        if (choose)
            inner.AnswerFile("wash.exe");
        else
            inner.CancelFile();
        inner.Click(IDOK);
        // Each pass has its own dialog and status, so the second cannot pass on a name or path
        // left by the first.
        CSampleExecuteDlg run;
        INT_PTR status = 0;
        DialogScript outer(kSampleExecuteTemplate);
        outer.Click(kIdUserProcesses).Dialog(inner).Escape();
        const Record record = Run(run, outer, status);
        EXPECT_FALSE(record.HasErrors()) << choose;
        // The edit is checked in the closing snapshot and the field after the run, so a name lost
        // on screen is told apart from one lost on the way back.
        EXPECT_EQ(ControlOf(record.Dialogs()[1]->closed, kIdPreRunName).text, "Typed") << choose;
        EXPECT_STREQ(run.m_strPreRunName, "Typed");
        EXPECT_STREQ(run.m_strPreRunProcess, choose ? "C:\\Corvanta\\wash.exe" : "");
    }
}

// All three answers go to one file dialog, which stays open after a refusal: the first names a
// missing file, the second a missing folder, and "wash" is completed to wash.exe and accepted.
TEST_F(UserProcesses, OnlyAnExistingProgramIsAcceptedAndTheExtensionIsAdded) {
    const Record record = RunWith(DialogScript(kUserProcessesTemplate)
                                      .Click(kIdPostRunBrowse)
                                      .AnswerFile("missing.exe")
                                      .AnswerFile("C:\\Nowhere\\tool.exe")
                                      .AnswerFile("wash")
                                      .Click(IDOK),
                                  DialogScript().Escape());
    EXPECT_FALSE(record.HasErrors());
    // One dialog with two refusals shows that it was not closed and reopened between the answers.
    ASSERT_EQ(record.FileDialogs().size(), 1u);
    const RecordEntry& file = *record.FileDialogs()[0];
    EXPECT_EQ(file.refusals.size(), 2u);
    EXPECT_EQ(file.chosen.value_or(""), "C:\\Corvanta\\wash.exe");
    EXPECT_STREQ(dialog.m_strPostRunProcess, "C:\\Corvanta\\wash.exe");
}

} // namespace
} // namespace pendrake::test
