// The quantify dataset dialog's "..." and "Clr" buttons: what the secured file dialog starts
// from, what a choice sets, the location check the secured dialog makes, and the overwrite
// prompt of the files the dialog may create.

#include "DatasetTest.h"

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::Record;
using namespace pendrake::datasets;

// Holds one record and one dialog per test. A test may change the record before RunWith copies it
// into the dialog, and afterwards reads the dialog's own fields or, through Back, what the host
// would get.
class QuantifyBrowse : public DatasetTest {
protected:
    QuantifyBrowse() {
        record.m_nFromSample = 1;
        record.m_nToSample = 5;
        record.m_strMethodFile = "C:\\Q\\Methods\\Assay.mdb";
        record.m_strLimsFile = "C:\\Q\\Lims\\Run.txt";
        record.m_bExportLims = 1;
        record.m_bPrint = 1;
        record.m_strReportFile = "C:\\Q\\Layouts\\Summary.brt";
        // The file the method browse starts from; without this call its folder would not exist
        // either.
        MakeFile("C:\\Q\\Methods\\Assay.mdb");
        // Creates the LIMS folder as well, which the ticked export needs for OK to close the
        // dialog.
        MakeFile("C:\\Q\\Lims\\Run.txt");
    }
    // Runs the Morvane variant on the record; the dialog stays to be read.
    Record RunWith(DialogScript script, INT_PTR& result) {
        // Loads the record anew on each run, so a test that loops over cases starts each one from
        // the same paths although the dialog object is the same.
        dialog.SetParameters(record);
        return Run(dialog, std::move(script), result);
    }
    // GetParameters builds each path from the stored folder and name, so this also shows that the
    // two parts fit together after a browse.
    CQuantifySamples Back() const {
        CQuantifySamples back;
        dialog.GetParameters(back);
        return back;
    }

    CQuantifySamples record;
    // Constructed after the base class, so the prefix and the resource scope are ready, but before
    // the constructor's body and the test's own steps.
    CCreateDatasetDlg dialog{0, nullptr, 1};
};

TEST_F(QuantifyBrowse, MethodBrowseStartsAtTheFileAndAChoiceSetsFolderAndName) {
    MakeFile("C:\\Q\\Other\\New Assay.mdb");
    INT_PTR result = 0;
    const Record run = RunWith(DialogScript(kCreateDatasetTemplate)
                                   .Click(kIdMethodBrowse)
                                   .AnswerFile("C:\\Q\\Other\\New Assay.mdb")
                                   .Click(IDOK),
                               result);
    ASSERT_FALSE(run.HasErrors()) << testing::PrintToString(run.Errors());
    ASSERT_EQ(result, IDOK);
    ASSERT_EQ(run.FileDialogs().size(), 1u);
    const auto& browse = *run.FileDialogs()[0];
    // The name is offered without its extension, as the dialog stores it; the folder is handed
    // over separately.
    EXPECT_EQ(browse.initialName, "Assay");
    EXPECT_EQ(browse.initialDirectory, "C:\\Q\\Methods");
    EXPECT_EQ(browse.folder, "C:\\Q\\Methods");
    EXPECT_EQ(ControlOf(run.Dialogs()[0]->closed, kIdMethodName).text, "New Assay");
    // The chosen path is split: the folder goes here and the bare name into m_strMethodName. Both
    // must change together, or the rebuilt path would mix the old folder with the new name.
    EXPECT_EQ(dialog.m_strMethodDir, "C:\\Q\\Other");
    EXPECT_EQ(dialog.m_strMethodName, "New Assay");
    EXPECT_EQ(Back().m_strMethodFile, "C:\\Q\\Other\\New Assay.mdb");
    EXPECT_TRUE(run.MessageBoxes().empty()) << "a method is only opened: no overwrite prompt";
}

// Ends with OK and not Escape, so that a path altered by the cancelled browse would reach the
// record.
TEST_F(QuantifyBrowse, ACancelledBrowseChangesNothing) {
    INT_PTR result = 0;
    const Record run = RunWith(
        DialogScript(kCreateDatasetTemplate).Click(kIdMethodBrowse).CancelFile().Click(IDOK),
        result);
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(Back().m_strMethodFile, "C:\\Q\\Methods\\Assay.mdb");
}

TEST_F(QuantifyBrowse, TheSecuredDialogRefusesAFileOutsideTheAllowedFolders) {
    DatasetSecurity security;
    // Covers the record's own files, which OK has to accept; only the stray file lies outside.
    security.allowed = {"C:\\Q"};
    // The dialog was constructed before this file is written, so the limit has to take effect
    // while the dialog runs.
    SetSecurity(security);
    // Really exists, so the refusal can only be about its location.
    MakeFile("C:\\Elsewhere\\Stray.mdb");
    INT_PTR result = 0;
    // After the message the script goes straight on to OK: the refusal ends the browse and does
    // not bring the file dialog back.
    const Record run = RunWith(DialogScript(kCreateDatasetTemplate)
                                   .Click(kIdMethodBrowse)
                                   .AnswerFile("C:\\Elsewhere\\Stray.mdb")
                                   .AnswerMessageBox(IDOK)
                                   .Click(IDOK),
                               result);
    ASSERT_FALSE(run.HasErrors()) << testing::PrintToString(run.Errors());
    ASSERT_EQ(result, IDOK);
    ASSERT_EQ(run.MessageBoxes().size(), 1u);
    // Looks only for the path within the text, so the rest of the wording is left open.
    EXPECT_NE(run.MessageBoxes()[0]->text.find("C:\\Elsewhere\\Stray.mdb"), std::string::npos);
    EXPECT_EQ(Back().m_strMethodFile, "C:\\Q\\Methods\\Assay.mdb");
}

// One choice of an output file. The answer and the expected path depend on whether the file is
// already there.
struct OverwriteCase {
    const char* name;
    const char* chosen;
    bool exists;
    int answer;           // to the prompt; 0 when none is expected
    const char* limsFile; // what GetParameters gives afterwards
};

TEST_F(QuantifyBrowse, AnExistingLimsFileIsReplacedOnlyAfterYes) {
    const OverwriteCase cases[] = {
        {"existing, No", "C:\\Q\\Lims\\Old.txt", true, IDNO, "C:\\Q\\Lims\\Run.txt"},
        {"existing, Yes", "C:\\Q\\Lims\\Old.txt", true, IDYES, "C:\\Q\\Lims\\Old.txt"},
        {"new file", "C:\\Q\\Lims\\Fresh.txt", false, 0, "C:\\Q\\Lims\\Fresh.txt"},
    };
    // Only Old.txt is created; Fresh.txt must stay absent for its row to go without a prompt.
    MakeFile("C:\\Q\\Lims\\Old.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogScript script(kCreateDatasetTemplate);
        script.Click(kIdDumpBrowse).AnswerFile(c.chosen);
        // The answer is added only where a prompt is due, so in the last row an unexpected prompt
        // would find no answer for it in the script.
        if (c.answer != 0)
            script.AnswerMessageBox(c.answer);
        INT_PTR result = 0;
        const Record run = RunWith(script.Click(IDOK), result);
        ASSERT_FALSE(run.HasErrors()) << testing::PrintToString(run.Errors());
        ASSERT_EQ(result, IDOK);
        ASSERT_EQ(run.MessageBoxes().size(), c.exists ? 1u : 0u);
        if (c.exists) {
            const auto& box = *run.MessageBoxes()[0];
            EXPECT_EQ(box.text,
                      std::string(c.chosen) + " already exists.\nDo you want to replace it?");
            EXPECT_EQ(box.caption, "Select LIMS Output File");
            // Compared as a whole, so an added icon or another default button would fail here.
            EXPECT_EQ(box.style, static_cast<unsigned>(MB_YESNO));
        }
        // No leaves the file the record came with, Run.txt, in place: the prompt comes before the
        // choice is stored.
        EXPECT_EQ(Back().m_strLimsFile, c.limsFile);
    }
}

// Print stays ticked in this record, so the test also shows that OK accepts a print without a
// layout.
TEST_F(QuantifyBrowse, ClearEmptiesTheReportLayout) {
    INT_PTR result = 0;
    const Record run =
        RunWith(DialogScript(kCreateDatasetTemplate).Click(kIdReportClear).Click(IDOK), result);
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(ControlOf(run.Dialogs()[0]->closed, kIdReportName).text, "");
    // Folder and name both have to go; a remaining folder would be carried into the next path
    // built from it.
    EXPECT_EQ(dialog.m_strReportDir, "");
    EXPECT_EQ(Back().m_strReportFile, "");
    EXPECT_EQ(Back().m_strMethodFile, "C:\\Q\\Methods\\Assay.mdb") << "nothing else goes";
}

// The script's order carries the proof: the message is answered first and the file dialog
// cancelled after it. Escape ends the run because the 0 is still in the edit and OK would refuse
// it.
TEST_F(QuantifyBrowse, ABadRangeIsToldButTheFileDialogStillOpens) {
    INT_PTR result = 0;
    const Record run = RunWith(DialogScript(kCreateDatasetTemplate)
                                   .Type(kIdToSample, "0")
                                   .Click(kIdMethodBrowse)
                                   .AnswerMessageBox(IDOK)
                                   .CancelFile()
                                   .Escape(),
                               result);
    ASSERT_FALSE(run.HasErrors()) << testing::PrintToString(run.Errors());
    ASSERT_EQ(run.MessageBoxes().size(), 1u);
    EXPECT_EQ(run.MessageBoxes()[0]->text, "Please enter an integer between 1 and 10000.");
    EXPECT_EQ(run.FileDialogs().size(), 1u);
}

} // namespace
} // namespace pendrake::test
