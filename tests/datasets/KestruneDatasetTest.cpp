// The two Kestrune dataset dialogs through the scripted user: fields in and out, the
// integer check without a range, the three browses and the "KestruneProcess" settings.

#include "DatasetTest.h"

#include "datasets/CreateCalibDatasetDlg.h"
#include "datasets/CreateKestruneDatasetDialog.h"

#include "platform/module/AfxModule.h"

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::Record;
using namespace pendrake::datasets;

constexpr const char* kProject = "C:\\Projects\\Lipids";

using KestruneDatasets = DatasetTest;

// The start is above the end and the end is negative, 20 to -10, so the test would fail if either
// a lower limit or an order of the two numbers were enforced.
TEST_F(KestruneDatasets, TypedNumbersAreTakenWithoutARange) {
    CCreateKestruneDatasetDialog dialog;
    dialog.m_strProject = kProject;
    INT_PTR result = 0;
    const Record run = Run(dialog,
                           DialogScript(kCreateKestruneDatasetTemplate)
                               .Type(kIdKestruneFromSample, "20")
                               .Type(kIdKestruneToSample, "-10")
                               .Click(IDOK),
                           result);
    // Stops here on any other answer, since the fields checked below are only expected to be
    // filled after an accepted OK.
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_nFromSample, 20);
    EXPECT_EQ(dialog.m_nToSample, -10);
    EXPECT_TRUE(run.MessageBoxes().empty());
    EXPECT_EQ(run.Dialogs()[0]->caption, "Create Kestrune Dataset");
}

TEST_F(KestruneDatasets, TextThatIsNoIntegerIsRefusedAndTheDialogStaysOpen) {
    // Each edit gets the bad text in turn while the other keeps its valid number, so both are
    // shown to be checked.
    for (const int edit : {kIdCalibFromSample, kIdCalibToSample}) {
        CCreateCalibDatasetDlg dialog;
        dialog.m_nFromSample = 4;
        dialog.m_nToSample = 8;
        const Record run =
            PressOk(dialog, DialogScript(kCreateCalibDatasetTemplate).Type(edit, "twelve"),
                    "Please enter an integer.");
        ASSERT_FALSE(run.Dialogs().empty());
        // Read from the state at closing, after the message was answered: the focus must be on the
        // edit that was refused, not on the OK button.
        EXPECT_TRUE(ControlOf(run.Dialogs()[0]->closed, edit).focused) << edit;
        // Holds for both edits: with the bad text in the first, nothing is stored; with it in the
        // second, the first still shows the 4 it was given.
        EXPECT_EQ(dialog.m_nFromSample, 4);
    }
}

// Both dialogs, so that a table of cases can name either.
struct BothDialogs {
    CCreateCalibDatasetDlg calib;
    CCreateKestruneDatasetDialog kestrune;
};

// One row per browse button. The last three members pick the dialog, the path field and the start
// number out of a BothDialogs; they are functions because the fields belong to two different
// classes, which one member pointer type could not cover.
struct BrowseCase {
    const char* name;
    int templateId;
    int button;
    int fromEdit;
    const char* title;
    const char* folder; // below the project
    const char* extension;
    const char* filter;
    // Lambdas without captures convert to these plain function pointers. They return references,
    // so the test can both set a field before the run and read it afterwards.
    CDialog& (*dialog)(BothDialogs&);
    CString& (*field)(BothDialogs&);
    int& (*from)(BothDialogs&);
};

TEST_F(KestruneDatasets, EachBrowseOpensItsProjectFolderForAnExistingFile) {
    const BrowseCase cases[] = {
        {"calibration method", kCreateCalibDatasetTemplate, kIdCalibMethodBrowse,
         kIdCalibFromSample, "Select Calibration Method", "\\MethDB", "cbp",
         "Calibration Parameter Files (*.cbp)|*.cbp",
         [](BothDialogs& d) -> CDialog& { return d.calib; },
         [](BothDialogs& d) -> CString& { return d.calib.m_strMethod; },
         [](BothDialogs& d) -> int& { return d.calib.m_nFromSample; }},
        {"Kestrune method", kCreateKestruneDatasetTemplate, kIdKestruneMethodBrowse,
         kIdKestruneFromSample, "Select Kestrune Method", "\\MethDB", "kem",
         "Kestrune Method Files (*.kem)|*.kem",
         [](BothDialogs& d) -> CDialog& { return d.kestrune; },
         [](BothDialogs& d) -> CString& { return d.kestrune.m_strMethod; },
         [](BothDialogs& d) -> int& { return d.kestrune.m_nFromSample; }},
        {"Kestrune calibration", kCreateKestruneDatasetTemplate, kIdKestruneCalibrationBrowse,
         kIdKestruneFromSample, "Select Kestrune Calibration", "\\CurveDB", "kec",
         "Kestrune Calibration Files (*.kec)|*.kec",
         [](BothDialogs& d) -> CDialog& { return d.kestrune; },
         [](BothDialogs& d) -> CString& { return d.kestrune.m_strCalibration; },
         [](BothDialogs& d) -> int& { return d.kestrune.m_nFromSample; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = std::string(kProject) + c.folder;
        const std::string chosen = folder + "\\Chosen." + c.extension;
        // Has to exist before the run, because the browse accepts existing files only.
        MakeFile(chosen);
        // New dialogs for each case, so a path chosen in one row cannot satisfy the check of the
        // next.
        BothDialogs dialogs;
        dialogs.calib.m_strProject = dialogs.kestrune.m_strProject = kProject;
        // An old path in another folder: it must neither steer where the browse opens nor survive
        // the choice.
        c.field(dialogs) = "C:\\Old\\file";
        // Differs from the 77 typed below, so the final value tells whether the typed text or the
        // field won.
        c.from(dialogs) = 3;
        INT_PTR result = 0;
        // A name that is no file is refused first; then the file, named without extension.
        const Record run = Run(c.dialog(dialogs),
                               DialogScript(c.templateId)
                                   .Type(c.fromEdit, "77")
                                   .Click(c.button)
                                   .AnswerFile("Missing")
                                   .AnswerFile("Chosen")
                                   .Click(IDOK),
                               result);
        // The macros that stop a test leave the whole function, so a failing row also ends the
        // rows after it; the trace names the row.
        ASSERT_FALSE(run.HasErrors()) << testing::PrintToString(run.Errors());
        ASSERT_EQ(result, IDOK);
        // One dialog for two answers: the refusal of "Missing" leaves the same file dialog open,
        // and "Chosen" is given to it.
        ASSERT_EQ(run.FileDialogs().size(), 1u);
        const auto& browse = *run.FileDialogs()[0];
        EXPECT_EQ(browse.title, c.title);
        EXPECT_EQ(browse.initialDirectory, folder);
        EXPECT_EQ(browse.folder, folder);
        EXPECT_EQ(browse.initialName, "") << "the current file is not preselected";
        EXPECT_EQ(browse.defaultExtension, c.extension);
        ASSERT_EQ(browse.filters.size(), 1u);
        EXPECT_EQ(browse.filters[0], c.filter);
        EXPECT_EQ(browse.flags, static_cast<unsigned>(OFN_HIDEREADONLY | OFN_FILEMUSTEXIST));
        EXPECT_EQ(browse.refusals.size(), 1u) << "a missing file is refused";
        // The answer was just "Chosen": the folder and the default extension complete it, for
        // example to C:\Projects\Lipids\MethDB\Chosen.cbp in the first row.
        EXPECT_EQ(c.field(dialogs), chosen);
        // The choice rewrote the controls from the fields: the typed 77 was never stored.
        EXPECT_EQ(c.from(dialogs), 3);
    }
    // Each browse sets its own field only.
    BothDialogs dialogs;
    // Set beforehand on the field that the method browse must leave alone; both browses belong to
    // the same dialog.
    dialogs.kestrune.m_strCalibration = "C:\\Old\\calibration.kec";
    // This dialog has no project, so the browse opens \MethDB at the root of the drive.
    MakeFile("C:\\MethDB\\only.kem");
    INT_PTR result = 0;
    Run(dialogs.kestrune,
        DialogScript(kCreateKestruneDatasetTemplate)
            .Click(kIdKestruneMethodBrowse)
            .AnswerFile("only")
            .Click(IDOK),
        result);
    EXPECT_EQ(dialogs.kestrune.m_strMethod, "C:\\MethDB\\only.kem");
    EXPECT_EQ(dialogs.kestrune.m_strCalibration, "C:\\Old\\calibration.kec");
}

// The two browses differ in their ending: the first is answered, the second cancelled, and then
// the dialog itself is left with Escape.
TEST_F(KestruneDatasets, CancelAfterABrowseKeepsTheChosenPath) {
    MakeFile("C:\\CurveDB\\c.kec"); // no project: the folder at the drive's root
    CCreateKestruneDatasetDialog dialog;
    INT_PTR result = 0;
    const Record run = Run(dialog,
                           DialogScript(kCreateKestruneDatasetTemplate)
                               .Click(kIdKestruneCalibrationBrowse)
                               .AnswerFile("c.kec")
                               .Click(kIdKestruneMethodBrowse)
                               .CancelFile()
                               .Escape(),
                           result);
    ASSERT_FALSE(run.HasErrors()) << testing::PrintToString(run.Errors());
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(run.FileDialogs().size(), 2u);
    // An empty project plus "\CurveDB" gives a folder without a drive letter, while the chosen
    // path checked below comes back with its drive.
    EXPECT_EQ(run.FileDialogs()[0]->initialDirectory, "\\CurveDB");
    EXPECT_EQ(run.FileDialogs()[1]->initialDirectory, "\\MethDB");
    // A choice goes into the field at once and is not held back until OK, so a caller that gets
    // IDCANCEL may still find the path changed.
    EXPECT_EQ(dialog.m_strCalibration, "C:\\CurveDB\\c.kec");
    EXPECT_EQ(dialog.m_strMethod, "") << "a cancelled browse changes nothing";
}

TEST_F(KestruneDatasets, SettingsKeepSixKeysInOrderAndGiveDefaultsWithoutThem) {
    CCreateKestruneDatasetDialog empty;
    // Values that are neither zero nor empty, so that the checks below prove LoadSettings
    // overwrites fields for which no key exists.
    empty.m_nFromSample = 9;
    empty.m_strMethod = "stale";
    empty.LoadSettings();
    EXPECT_EQ(empty.m_nFromSample, 0);
    EXPECT_EQ(empty.m_nToSample, 0);
    for (const CString* text :
         {&empty.m_strProject, &empty.m_strSampleList, &empty.m_strMethod, &empty.m_strCalibration})
        EXPECT_EQ(*text, "");

    CCreateKestruneDatasetDialog saved;
    saved.m_nFromSample = 12;
    saved.m_nToSample = -3;
    saved.m_strProject = kProject;
    // Spaces, a semicolon and a single byte above 127: characters that a settings file could cut,
    // trim or convert on the way.
    saved.m_strSampleList = "Plate 7 ; \xFC";
    saved.m_strMethod = "C:\\P\\MethDB\\m.kem";
    saved.m_strCalibration = ""; // written too, as empty text
    saved.SaveSettings();
    // Reads the file itself, because a save and load that agreed on wrong key names would still
    // pass the round trip below.
    const std::string ini = ReadTextFile(prefix.OnDriveC("Corvanta/CORVANTA.INI"));
    std::vector<std::string> keys;
    for (const char* key :
         {"StartSample=12", "EndSample=-3", "Project=", "SampleList=", "Method=", "Calibration="})
        keys.push_back(key);
    // The search starts at the section's heading, so the same key in an earlier section cannot
    // count.
    std::size_t at = ini.find("[KestruneProcess]");
    ASSERT_NE(at, std::string::npos) << ini;
    for (const std::string& key : keys) {
        // Searching from the previous key's position is what checks the order: a key written
        // before its predecessor is not found.
        const std::size_t next = ini.find(key, at);
        EXPECT_NE(next, std::string::npos) << key << " in order in\n" << ini;
        // After a missing key the search goes on from the last one found, so one failure does not
        // make the rest fail too.
        at = next == std::string::npos ? at : next;
    }

    // A separate object, so that the values can only have come through the settings.
    CCreateKestruneDatasetDialog loaded;
    loaded.LoadSettings();
    EXPECT_EQ(loaded.m_nFromSample, 12);
    EXPECT_EQ(loaded.m_nToSample, -3);
    EXPECT_EQ(loaded.m_strProject, kProject);
    EXPECT_EQ(loaded.m_strSampleList, "Plate 7 ; \xFC");
    EXPECT_EQ(loaded.m_strMethod, "C:\\P\\MethDB\\m.kem");
    EXPECT_EQ(loaded.m_strCalibration, "");
}

} // namespace
} // namespace pendrake::test
