// Access rights of the quantify dataset dialog, through the scripted user on the real
// template: a refused right disables its check boxes and clears their flags; Veltrix Import
// also needs the Morvane variant and the identification program, probed once per process.

#include "DatasetTest.h"

#include "platform/fs/WinPath.h"

#include <gtest/gtest.h>

#include <map>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::Record;
using namespace pendrake::datasets;

// The nine operation check boxes and the record's flag of each.
const std::map<int, int CQuantifySamples::*> kOperations = {
    {kIdImport, &CQuantifySamples::m_bImport},
    {kIdUpdateMethodTimes, &CQuantifySamples::m_bUpdateMethodTimes},
    {kIdUpdateIonRatios, &CQuantifySamples::m_bUpdateIonRatios},
    {kIdIntegrate, &CQuantifySamples::m_bIntegrate},
    {kIdCalibrate, &CQuantifySamples::m_bCalibrate},
    {kIdQuantify, &CQuantifySamples::m_bQuantify},
    {kIdBlankSubtract, &CQuantifySamples::m_bBlankSubtract},
    {kIdPrint, &CQuantifySamples::m_bPrint},
    {kIdExportLims, &CQuantifySamples::m_bExportLims},
};

// Ties a right's number to the check boxes that depend on it. An empty list means that the right
// leaves all nine operations usable.
struct RightCase {
    unsigned right;
    std::vector<int> refused; // the check boxes it disables and clears
};

using QuantifyAccess = DatasetTest;

TEST_F(QuantifyAccess, EachRefusedRightDisablesAndClearsItsOperations) {
    const RightCase cases[] = {
        {0, {}}, // every right held
        {3206, {kIdImport}},
        {3009, {kIdUpdateMethodTimes, kIdUpdateIonRatios}},
        {4003, {kIdIntegrate}},
        {4201, {kIdCalibrate}},
        {4006, {kIdQuantify, kIdBlankSubtract}},
        {4210, {kIdPrint}},
        {4205, {kIdExportLims}},
        {8001, {}}, // locks the report layout only
    };
    // Once is enough for the loop: the first dialog constructed below finds the program, and that
    // answer is kept for the later ones.
    InstallIdentifyProgram();
    // The record exports to C:\Q\Lims\Run.txt, and OK is refused when the folder of the export
    // file is missing.
    MakeFolder("C:\\Q\\Lims");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.right);
        // Row 0 stands for no denied right, so it becomes an empty list and not a denial of right
        // number 0.
        DenyRights(c.right ? std::vector<unsigned>{c.right} : std::vector<unsigned>{});
        CCreateDatasetDlg dialog(0, nullptr, 1); // Morvane, with the program: Import offered
        dialog.SetParameters(EverythingTicked());
        INT_PTR result = 0;
        const Record run = Run(dialog, DialogScript(kCreateDatasetTemplate).Click(IDOK), result);
        ASSERT_FALSE(run.HasErrors()) << testing::PrintToString(run.Errors());
        ASSERT_EQ(result, IDOK);
        // The flags are read back through the record as well, since that is how the host learns
        // what was ticked.
        CQuantifySamples back;
        dialog.GetParameters(back);
        // The state on opening, before OK: the rights have to show in the controls without any
        // action by the user.
        const auto& opened = run.Dialogs()[0]->opened;
        for (const auto& [id, flag] : kOperations) {
            const bool refused =
                std::find(c.refused.begin(), c.refused.end(), id) != c.refused.end();
            SCOPED_TRACE(id);
            EXPECT_EQ(ControlOf(opened, id).enabled, !refused);
            EXPECT_EQ(ControlOf(opened, id).check, refused ? 0 : 1);
            // The record went in with every flag at 1, so a 0 here comes from the refused right.
            // For 3009 that is two flags, method times and ion ratios, and the other seven stay 1.
            EXPECT_EQ(back.*flag, refused ? 0 : 1);
        }
        EXPECT_EQ(dialog.m_bPrintLocked, c.right == 8001 ? 1 : 0);
        // Two rights reach the layout controls: 8001 locks them while Print stays ticked, and 4210
        // disables them along with Print.
        const bool reportUsable = c.right != 8001 && c.right != 4210;
        for (const int id : {kIdReportName, kIdReportBrowse, kIdReportClear})
            EXPECT_EQ(ControlOf(opened, id).enabled, reportUsable) << id;
    }
}

// One combination of variant, program and right, with the expected answer for the Import check
// box.
struct ImportCase {
    const char* name;
    int brantel, morvane;
    bool program;
    bool right;
    bool offered;
};

TEST_F(QuantifyAccess, VeltrixImportNeedsMorvaneTheProgramAndTheRight) {
    // The three rows with Morvane set and something missing or everything present vary one
    // condition at a time; the Brantel rows show that this variant neither grants Import nor takes
    // it away.
    const ImportCase cases[] = {
        {"plain, program and right", 0, 0, true, true, false},
        {"Brantel, program and right", 1, 0, true, true, false},
        {"Morvane without the program", 0, 1, false, true, false},
        {"Morvane without the right", 0, 1, true, false, false},
        {"Morvane with program and right", 0, 1, true, true, true},
        {"Brantel and Morvane with program and right", 1, 1, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the program an earlier row installed. Removing a file that is not there is no
        // error, so the first row passes too.
        std::filesystem::remove(prefix.OnDriveC("Corvanta/Identify.exe"));
        if (c.program)
            InstallIdentifyProgram();
        // Needed for the row without the program: nothing is installed there, and the answer found
        // for the row before would otherwise still count.
        CCreateDatasetDlgProbe::ForgetProbe();
        DenyRights(c.right ? std::vector<unsigned>{} : std::vector<unsigned>{3206});
        CQuantifySamples record = EverythingTicked();
        // Nothing here creates the LIMS folder, so with the export ticked OK would be refused and
        // the dialog would not close.
        record.m_bExportLims = 0;
        CCreateDatasetDlg dialog(c.brantel, nullptr, c.morvane);
        dialog.SetParameters(record);
        INT_PTR result = 0;
        const Record run = Run(dialog, DialogScript(kCreateDatasetTemplate).Click(IDOK), result);
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(ControlOf(run.Dialogs()[0]->opened, kIdImport).enabled, c.offered);
        EXPECT_EQ(dialog.m_bImport, c.offered ? 1 : 0);
    }
}

TEST_F(QuantifyAccess, TheProgramIsLookedForOnlyAtTheFirstConstruction) {
    // Zero even if other tests constructed dialogs before in this process, because the fixture
    // forgets the probe.
    EXPECT_EQ(CCreateDatasetDlgProbe::ProbeRan(), 0);
    {
        CCreateDatasetDlg first;
        EXPECT_EQ(CCreateDatasetDlgProbe::ProbeRan(), 1);
        EXPECT_EQ(CCreateDatasetDlgProbe::ProgramFound(), 0);
    }
    MakeFile("C:\\Corvanta\\IDENTIFY.EXE"); // names match without regard to case
    // The program is there by now, but no new probe is made.
    CCreateDatasetDlg second(0, nullptr, 1);
    EXPECT_EQ(CCreateDatasetDlgProbe::ProgramFound(), 0) << "the first answer stands";

    // From here on the opposite direction: a positive answer is kept after the program has gone.
    CCreateDatasetDlgProbe::ForgetProbe();
    CCreateDatasetDlg third(0, nullptr, 1);
    EXPECT_EQ(CCreateDatasetDlgProbe::ProgramFound(), 1);
    std::filesystem::remove(prefix.OnDriveC("Corvanta/IDENTIFY.EXE"));
    CCreateDatasetDlg fourth(0, nullptr, 1);
    EXPECT_EQ(CCreateDatasetDlgProbe::ProgramFound(), 1) << "nor is the program looked for again";
}

TEST_F(QuantifyAccess, ALongWorkingFolderDoesNotOverrunTheProbe) {
    // 250 characters of folder: with "\Identify.exe" the path no longer fits 260 bytes.
    std::string folder = "C:";
    // Each round adds 41 characters: 2, 43, 84 and so on to 248, then 289, which is cut to 250.
    // The cut falls one letter into the last folder name, so the path does not end in a backslash.
    while (folder.size() < 250)
        folder += "\\" + std::string(40, 'w');
    folder.resize(250);
    // The fixture's destructor sets the working folder back, so the long path does not reach the
    // next test.
    ASSERT_TRUE(pendrake::fs::SetHostWorkingDir(folder));
    MakeFile(folder + "\\Identify.exe");
    CCreateDatasetDlg dialog(0, nullptr, 1);
    EXPECT_EQ(CCreateDatasetDlgProbe::ProbeRan(), 1);
    // Checks more than the absence of a crash: the program must really be found at the full path
    // of 263 characters.
    EXPECT_EQ(CCreateDatasetDlgProbe::ProgramFound(), 1);
}

} // namespace
} // namespace pendrake::test
