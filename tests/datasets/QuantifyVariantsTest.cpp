// The three variants of the quantify dataset dialog: the window title, and the title, filter,
// default extension and flags of each file dialog the "..." buttons open.

#include "DatasetTest.h"

#include "host/SecureFileDialog.h"

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::Record;
using pendrake::headless::RecordEntry;
using namespace pendrake::datasets;

// What a file dialog's record shows of one browse.
struct BrowseSeen {
    const char* title;
    const char* filter; // "description|pattern"
    const char* extension;
    DWORD flags; // as the secured dialog gives them on: without its own bit 24
};

// One row gives the two switches handed to the dialog's constructor and what they must lead to.
// The LIMS browse is left out because it is the same for all variants; the test holds it directly.
struct VariantCase {
    const char* name;
    int brantel;
    int morvane;
    const char* title;
    // In the order in which the script opens them, which is also their order in the record.
    BrowseSeen method, curve, report;
};

// For method and report: the file has to exist, the process keeps its current folder after the
// browse, and the read-only box is hidden.
constexpr DWORD kMustExist = OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
// Differs from the flags above in lacking OFN_NOCHANGEDIR. The comparison is exact, so the
// difference has to be kept.
constexpr DWORD kExistingCurve = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
// For files that are written: the folder has to exist but the file need not, and choosing an
// existing one asks before it is overwritten.
constexpr DWORD kMayCreate = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// The curve's dialog is the same in all rows, since outside calibration its title and filter do
// not depend on the variant. The last row repeats the Morvane expectations with both switches set,
// which fixes which of them takes precedence.
const VariantCase kVariants[] = {
    {"plain",
     0,
     0,
     "Quantify Samples",
     {"Select Quantify Method File", "Quantify Method Files (*.mdb) |*.mdb", "mdb", kMustExist},
     {"Select Quantify Calibration File", "Quantify Calibration Files (*.cdb) |*.cdb", "cdb",
      kExistingCurve},
     // The plain variant has no report label: two blanks in the title, one before "Files".
     {"Select  File", " Files (*.brt) |*.brt", "brt", kMustExist}},
    {"Brantel",
     1,
     0,
     "Create Brantel Dataset",
     {"Select Brantel Method File", "Brantel Method Files (*.mdb) |*.mdb", "mdb", kMustExist},
     {"Select Quantify Calibration File", "Quantify Calibration Files (*.cdb) |*.cdb", "cdb",
      kExistingCurve},
     {"Select Brantel Layout File", "Brantel Layout Files (*.brt) |*.brt", "brt", kMustExist}},
    {"Morvane",
     0,
     1,
     "Create Morvane Dataset",
     {"Select Morvane Method File", "Morvane Method Files (*.mdb) |*.mdb", "mdb", kMustExist},
     {"Select Quantify Calibration File", "Quantify Calibration Files (*.cdb) |*.cdb", "cdb",
      kExistingCurve},
     {"Select Morvane Layout File", "Morvane Layout Files (*.brt) |*.brt", "brt", kMustExist}},
    {"Morvane wins over Brantel",
     1,
     1,
     "Create Morvane Dataset",
     {"Select Morvane Method File", "Morvane Method Files (*.mdb) |*.mdb", "mdb", kMustExist},
     {"Select Quantify Calibration File", "Quantify Calibration Files (*.cdb) |*.cdb", "cdb",
      kExistingCurve},
     {"Select Morvane Layout File", "Morvane Layout Files (*.brt) |*.brt", "brt", kMustExist}},
};

// Compares one recorded file dialog with its expectation. A failed ASSERT leaves only this
// function, so the calling test goes on with its next browse.
void ExpectBrowse(const RecordEntry& entry, const BrowseSeen& seen) {
    EXPECT_EQ(entry.title, seen.title);
    // One filter pair and no "All files" beside it; the check also guards the index below.
    ASSERT_EQ(entry.filters.size(), 1u);
    EXPECT_EQ(entry.filters[0], seen.filter);
    EXPECT_EQ(entry.defaultExtension, seen.extension);
    // Flags are easier to compare by bit, so a failure prints them in hexadecimal too.
    EXPECT_EQ(entry.flags, seen.flags) << std::hex << entry.flags;
}

using QuantifyVariants = DatasetTest;

// The four "..." buttons are clicked in one run and each file dialog is cancelled.
TEST_F(QuantifyVariants, TitleAndFileDialogsOfEachVariant) {
    for (const auto& c : kVariants) {
        SCOPED_TRACE(c.name);
        CQuantifySamples record;
        // The browse buttons read the controls as well, so a bad range would raise message boxes
        // that this script does not answer.
        record.m_nFromSample = 1;
        record.m_nToSample = 10;
        // Print and LIMS export are preset because the report and LIMS buttons are disabled
        // without them.
        record.m_bPrint = 1;
        record.m_bExportLims = 1;
        // The first argument is the Brantel switch and the third the Morvane one.
        CCreateDatasetDlg dialog(c.brantel, nullptr, c.morvane);
        dialog.SetParameters(record);
        INT_PTR result = 0;
        // Each CancelFile answers the file dialog opened by the click before it. The order of the
        // clicks decides the indexes used below.
        const Record run = Run(dialog,
                               DialogScript(kCreateDatasetTemplate)
                                   .Click(kIdMethodBrowse)
                                   .CancelFile()
                                   .Click(kIdCurveBrowse)
                                   .CancelFile()
                                   .Click(kIdReportBrowse)
                                   .CancelFile()
                                   .Click(kIdDumpBrowse)
                                   .CancelFile()
                                   .Escape(),
                               result);
        EXPECT_FALSE(run.HasErrors()) << testing::PrintToString(run.Errors());
        EXPECT_EQ(result, IDCANCEL);
        ASSERT_EQ(run.Dialogs().size(), 1u);
        EXPECT_EQ(run.Dialogs()[0]->caption, c.title);
        const auto browses = run.FileDialogs();
        // All four must have opened, or the indexes below would point at the wrong dialog or past
        // the end.
        ASSERT_EQ(browses.size(), 4u);
        ExpectBrowse(*browses[0], c.method);
        ExpectBrowse(*browses[1], c.curve);
        ExpectBrowse(*browses[2], c.report);
        ExpectBrowse(*browses[3], {"Select LIMS Output File", "LIMS Output Files (*.txt) |*.txt",
                                   "txt", kMayCreate});
        EXPECT_TRUE(run.MessageBoxes().empty());
    }
}

TEST_F(QuantifyVariants, WhileCalibratingTheCurveIsTheVariantsAndMayBeNew) {
    // Calibrate Standards disables the curve's button; it stays usable only when the tick
    // could not be taken in full, as here with From Sample empty.
    CQuantifySamples record;
    record.m_nToSample = 10;
    // The Morvane variant, because the plain one could not show that the title now follows the
    // variant.
    CCreateDatasetDlg dialog(0, nullptr, 1);
    dialog.SetParameters(record);
    INT_PTR result = 0;
    // Three boxes are answered: one for the tick, whose reading fails at the empty From Sample,
    // and two for the browse click. The curve's button can still be clicked because the failed
    // tick did not disable it.
    const Record run = Run(dialog,
                           DialogScript(kCreateDatasetTemplate)
                               .Type(kIdFromSample, "")
                               .Click(kIdCalibrate)
                               .AnswerMessageBox(IDOK)
                               .Click(kIdCurveBrowse)
                               .AnswerMessageBox(IDOK) // the handler's own read
                               .AnswerMessageBox(IDOK) // and the browse's
                               .CancelFile()
                               .Escape(),
                           result);
    EXPECT_FALSE(run.HasErrors()) << testing::PrintToString(run.Errors());
    // Fewer than three would mean that one of the readings was skipped or stopped earlier.
    ASSERT_EQ(run.MessageBoxes().size(), 3u);
    for (const auto* box : run.MessageBoxes())
        EXPECT_EQ(box->text, "Please enter an integer.");
    ASSERT_EQ(run.FileDialogs().size(), 1u);
    // Compare the table above: with Calibrate on, the title and filter say Morvane instead of
    // Quantify, and the flags allow a new file. The curve is then something to be written, not
    // just read.
    ExpectBrowse(*run.FileDialogs()[0],
                 {"Select Morvane Calibration File", "Morvane Calibration Files (*.cdb) |*.cdb",
                  "cdb", kMayCreate});
    EXPECT_EQ(dialog.m_bCalibrate, 1) << "the tick was read before the range failed";
}

} // namespace
} // namespace pendrake::test
