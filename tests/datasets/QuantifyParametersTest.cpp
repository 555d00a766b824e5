// The host's record and the quantify dataset dialog: the record's layout, the two path
// reductions, the round trip through SetParameters and GetParameters, and the LIMS file each
// naming type of a configured LIMS location gives.

#include "DatasetTest.h"

#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <sys/stat.h>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::Record;
using namespace pendrake::datasets;

// Subtracts addresses inside a live object, so it does not need the standard-layout guarantee that
// offsetof does. The member must belong to the same record, because the difference between
// addresses in two objects means nothing.
std::ptrdiff_t OffsetOf(const CQuantifySamples& record, const void* member) {
    return static_cast<const char*>(member) - reinterpret_cast<const char*>(&record);
}

// Inserting, reordering or widening a member moves those behind it, so the first mismatch reported
// points at the place of the change.
TEST(QuantifyRecord, MembersInTheHostsOrderAndWidths) {
    const CQuantifySamples record;
    EXPECT_EQ(OffsetOf(record, &record.m_dwHostData), 0);
    const void* const numbers[] = {&record.m_nFromSample,      &record.m_nToSample,
                                   &record.m_bImport,          &record.m_bUpdateMethodTimes,
                                   &record.m_bUpdateIonRatios, &record.m_bIntegrate,
                                   &record.m_bCalibrate,       &record.m_bQuantify,
                                   &record.m_bBlankSubtract,   &record.m_bPrint,
                                   &record.m_bExportLims};
    // The first four bytes belong to m_dwHostData. The eleven numbers then take offsets 4 to 44 in
    // steps of four, and offset leaves the loop at 48, the end of the numeric part.
    std::ptrdiff_t offset = 4;
    for (const void* member : numbers) {
        EXPECT_EQ(OffsetOf(record, member), offset);
        offset += 4;
    }
    const CString* const paths[] = {&record.m_strMethodFile, &record.m_strCalFile,
                                    &record.m_strReportFile, &record.m_strLimsFile};
    // The strings are measured against one another and not against fixed offsets, because
    // sizeof(CString) can differ between platforms. The loop starts at 1 since each string is
    // compared with the one before it.
    for (std::size_t i = 1; i < std::size(paths); ++i)
        EXPECT_EQ(OffsetOf(record, paths[i]) - OffsetOf(record, paths[i - 1]),
                  static_cast<std::ptrdiff_t>(sizeof(CString)));
    // This is a lower bound only: alignment may put padding between the last number and the first
    // string, but no string may start before offset 48.
    EXPECT_GE(OffsetOf(record, paths[0]), offset);
}

// Constructing the dialog probes the working folder: each test has a prefix of its own.
using QuantifyTrims = DatasetTest;
using QuantifyRoundTrip = DatasetTest;

// The basename and directory are two separate reductions of the same text, and either can be empty
// while the other is not.
struct TrimCase {
    const char* text;
    const char* basename;
    const char* directory;
};

TEST_F(QuantifyTrims, BasenameAndDirectoryOfAPath) {
    // The name ends at its first full stop, so "Assay 1.b.mdb" gives "Assay 1" and ".hidden" gives
    // nothing, while a full stop in a folder, as in "C:\A.B\plain", does not count. Blanks, tabs
    // and line ends around the path go, and forward slashes become backslashes. Text without any
    // separator comes back whole as its directory, as "x.mdb" shows.
    const TrimCase cases[] = {
        {"  C:\\Data/Methods\\Assay 1.b.mdb  ", "Assay 1", "C:\\Data\\Methods"},
        {"C:\\Data\\My,Method.mdb", "", "C:\\Data"},
        {"C:\\Data\\", "", "C:\\Data"},
        {"C:/Data/Methods/x.mdb", "x", "C:\\Data\\Methods"},
        {"x.mdb", "x", "x.mdb"},
        {"C:\\", "", "C:"},
        {"", "", ""},
        {"\t C:\\A\\b.mdb \r\n", "b", "C:\\A"},
        {"C:\\A\\.hidden", "", "C:\\A"},
        {"C:\\A.B\\plain", "plain", "C:\\A.B"},
    };
    // One dialog serves all the rows, so a reduction that left something behind would show in a
    // later row.
    CCreateDatasetDlg dialog;
    for (const auto& c : cases) {
        // The quotes make blanks at either end of the text visible when a row fails.
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(CCreateDatasetDlgProbe::Basename(dialog, c.text), c.basename);
        EXPECT_EQ(CCreateDatasetDlgProbe::Directory(dialog, c.text), c.directory);
    }
}

// The character stands in the middle of the name, where trimming cannot reach it. One such
// character empties the whole name; it is not just dropped to leave "ab".
TEST_F(QuantifyTrims, EachOfTheSixteenCharactersEmptiesTheName) {
    CCreateDatasetDlg dialog;
    for (const char c : std::string("*?,#'\"`~{}[]();\t")) {
        const std::string path = std::string("C:\\Data\\a") + c + "b.mdb";
        // The character's code is printed because a tab or a quote is hard to recognise in a
        // failure message.
        EXPECT_EQ(CCreateDatasetDlgProbe::Basename(dialog, path.c_str()), "") << int(c);
    }
    // The counterpart: these characters are kept, so "C:\Data\a&b.mdb" gives "a&b", and a blank
    // inside the name survives although blanks at the ends do not.
    for (const char c : std::string("-_+=!@$%^& ")) {
        const std::string path = std::string("C:\\Data\\a") + c + "b.mdb";
        EXPECT_EQ(CCreateDatasetDlgProbe::Basename(dialog, path.c_str()),
                  CString(std::string("a") + c + "b"))
            << int(c);
    }
}

// The paths are std::string and not const char*, because the long row is put together at run time
// and the case has to own its text.
struct RoundTripCase {
    const char* name;
    std::string given;
    std::string back;
};

TEST_F(QuantifyRoundTrip, PathsComeBackRebuiltFromFolderAndName) {
    // The folder has 3 + 120 + 1 + 150 = 274 characters and "\Meth.mdb" adds 9, which makes 283. A
    // buffer of 260 characters on the way would cut it.
    const std::string longFolder = "C:\\" + std::string(120, 'f') + "\\" + std::string(150, 'g');
    // SetParameters splits the path into folder and name, and GetParameters joins them again with
    // the extension for a method, which is why "Meth.txt" returns as "Meth.mdb". When the name is
    // empty the whole path is empty, even though the folder "C:\Q" was known.
    const RoundTripCase cases[] = {
        {"a plain path", "C:\\Q\\Meth.mdb", "C:\\Q\\Meth.mdb"},
        {"everything from the first full stop goes", "C:\\Q\\Meth.old.mdb", "C:\\Q\\Meth.mdb"},
        {"empty", "", ""},
        {"a refused character", "C:\\Q\\My,Method.mdb", ""},
        {"forward slashes", "C:/Q/Sub/Meth.mdb", "C:\\Q\\Sub\\Meth.mdb"},
        {"over 259 characters, whole", longFolder + "\\Meth.mdb", longFolder + "\\Meth.mdb"},
        {"the extension is the kind's", "C:\\Q\\Meth.txt", "C:\\Q\\Meth.mdb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQuantifySamples record;
        record.m_strMethodFile = c.given;
        CCreateDatasetDlg dialog;
        dialog.SetParameters(record);
        // The answer goes into a fresh record, so a path that GetParameters failed to write could
        // not pass by still holding the input.
        CQuantifySamples back;
        dialog.GetParameters(back);
        EXPECT_EQ(back.m_strMethodFile, c.back);
    }
}

TEST_F(QuantifyRoundTrip, NumbersFlagsAndEachPathWithItsOwnExtension) {
    CQuantifySamples record = EverythingTicked();
    // This value differs from the 42 put into the second record below, so a copied member and an
    // untouched one can be told apart.
    record.m_dwHostData = 0xC0FFEE;
    record.m_nFromSample = 7;
    record.m_nToSample = 70000; // not checked until the dialog reads its edits
    // One flag is cleared among ticked ones, so flags written to the wrong member or always
    // written as 1 are noticed.
    record.m_bQuantify = 0;
    record.m_strCalFile = "C:\\Q\\Curves\\Assay.v3.cdb";
    CCreateDatasetDlg dialog;
    // No window is opened in this test: the values pass through the dialog's members alone.
    dialog.SetParameters(record);
    CQuantifySamples back;
    back.m_dwHostData = 42;
    dialog.GetParameters(back);
    EXPECT_EQ(back.m_dwHostData, 42u) << "the host's member is not written";
    EXPECT_EQ(back.m_nFromSample, 7);
    EXPECT_EQ(back.m_nToSample, 70000);
    EXPECT_EQ(back.m_bImport, 1);
    EXPECT_EQ(back.m_bQuantify, 0);
    EXPECT_EQ(back.m_bExportLims, 1);
    EXPECT_EQ(back.m_strMethodFile, "C:\\Q\\Methods\\Assay.mdb");
    EXPECT_EQ(back.m_strCalFile, "C:\\Q\\Curves\\Assay.cdb");
    EXPECT_EQ(back.m_strReportFile, "C:\\Q\\Layouts\\Summary.brt");
    EXPECT_EQ(back.m_strLimsFile, "C:\\Q\\Lims\\Run.txt");

    // A name without a folder still gives a path: from the root.
    dialog.m_strMethodDir.Empty();
    // The name "Assay" is still held from SetParameters, and the joining backslash is added even
    // when the folder is empty.
    EXPECT_EQ(CCreateDatasetDlgProbe::MethodFile(dialog), "\\Assay.mdb");
}

struct NamingCase {
    int type;
    const char* source; // m_strLimsSource
    const char* shown;  // the LIMS name control
    const char* file;   // DumpFile and the record's LIMS file
};

using QuantifyLims = DatasetTest;

TEST_F(QuantifyLims, TheNamingTypeOfAConfiguredLocationNamesTheFile) {
    // Types 0 and 2 give the fixed names "LIMS" and "lims", type 1 takes the basename of the
    // source, and the other types tried give "error". With type 1, "C:\Runs\Batch 7.spl" becomes
    // "C:\Lims\Out\Batch 7.txt". A source that yields no name yields no file either, not the bare
    // folder.
    const NamingCase cases[] = {
        {0, "C:\\Runs\\Batch 7.spl", "LIMS", "C:\\Lims\\Out\\LIMS.txt"},
        {1, "C:\\Runs\\Batch 7.spl", "Batch 7", "C:\\Lims\\Out\\Batch 7.txt"},
        {1, "", "", ""},
        {1, "C:\\Runs\\Bad;Name.spl", "", ""},
        {2, "C:\\Runs\\Batch 7.spl", "lims", "C:\\Lims\\Out\\lims.txt"},
        {5, "C:\\Runs\\Batch 7.spl", "error", "C:\\Lims\\Out\\error.txt"},
        {-1, "C:\\Runs\\Batch 7.spl", "error", "C:\\Lims\\Out\\error.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.source);
        DatasetSecurity security;
        security.limsLocation = "C:\\Lims\\Out";
        security.limsNamingType = c.type;
        SetSecurity(security);
        CQuantifySamples record;
        // OK checks the sample range, so the record carries one that passes.
        record.m_nFromSample = 1;
        record.m_nToSample = 2;
        record.m_strLimsFile = "C:\\Mine\\own.txt"; // the configured location wins
        CCreateDatasetDlg dialog;
        dialog.m_strLimsSource = c.source;
        dialog.SetParameters(record);
        INT_PTR result = 0;
        const Record run = Run(dialog, DialogScript(kCreateDatasetTemplate).Click(IDOK), result);
        ASSERT_EQ(result, IDOK);
        // This reads the state at opening, so the name must be in the control before OK is
        // clicked.
        EXPECT_EQ(ControlOf(run.Dialogs()[0]->opened, kIdLimsName).text, c.shown);
        EXPECT_EQ(CCreateDatasetDlgProbe::DumpFile(dialog), c.file);
        CQuantifySamples back;
        dialog.GetParameters(back);
        EXPECT_EQ(back.m_strLimsFile, c.file);
        EXPECT_EQ(dialog.m_strLimsSource, c.source) << "the host's text is not changed";
    }
}

TEST_F(QuantifyLims, WithoutAConfiguredLocationTheRecordsFileStays) {
    CQuantifySamples record;
    record.m_nFromSample = 1;
    record.m_nToSample = 2;
    record.m_strLimsFile = "C:\\Mine\\own.txt";
    CCreateDatasetDlg dialog;
    // A source is given on purpose: without a configured location it must not name the file.
    dialog.m_strLimsSource = "C:\\Runs\\Batch 7.spl";
    dialog.SetParameters(record);
    INT_PTR result = 0;
    Run(dialog, DialogScript(kCreateDatasetTemplate).Click(IDOK), result);
    ASSERT_EQ(result, IDOK);
    CQuantifySamples back;
    dialog.GetParameters(back);
    EXPECT_EQ(back.m_strLimsFile, "C:\\Mine\\own.txt");
    EXPECT_EQ(dialog.m_bLimsLocationSet, 0);
    // A configured type can be -1 as well, so m_bLimsLocationSet is what tells the two situations
    // apart.
    EXPECT_EQ(dialog.m_nLimsNameType, -1);
}

// The setting and the folder on disk vary separately, because OK tests the configured location
// when there is one and otherwise the folder of the record's file.
struct OkCase {
    const char* name;
    int exportLims;
    bool configured;     // [LIMS] Location=C:\Lims\Out
    bool folderExists;   // C:\Lims\Out on disk
    const char* record;  // the record's LIMS file
    const char* message; // null: OK closes the dialog
};

constexpr const char* kLimsShort =
    "The configured LIMS location either does not exist,\nor is not writable as this user.";
// The case table keeps only a pointer into this string, so the string has to outlive the tests
// that use it. This longer text belongs to a configured location, the short one to a file from the
// record.
const std::string kLimsLong =
    std::string(kLimsShort) + "\n\nPlease contact your local administrator.";

TEST_F(QuantifyLims, OkTestsTheLimsFolderBeforeAnythingElse) {
    const OkCase cases[] = {
        {"export off, configured folder missing", 0, true, false, "", nullptr},
        {"not configured, no file chosen", 1, false, false, "", kLimsShort},
        {"not configured, chosen folder missing", 1, false, false, "C:\\Gone\\r.txt", kLimsShort},
        {"not configured, chosen folder there", 1, false, true, "C:\\Lims\\Out\\r.txt", nullptr},
        {"configured folder missing", 1, true, false, "", kLimsLong.c_str()},
        {"configured folder there", 1, true, true, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one prefix. Without this, the folder made for "chosen folder there" would
        // still exist when "configured folder missing" runs.
        std::filesystem::remove_all(prefix.OnDriveC("Lims"));
        if (c.folderExists)
            MakeFolder("C:\\Lims\\Out");
        DatasetSecurity security;
        // A method outside the allowed folders: the exchange would refuse it, after the LIMS test.
        security.allowed = {"C:\\Lims", "C:\\Q"};
        if (c.configured)
            security.limsLocation = "C:\\Lims\\Out";
        SetSecurity(security);
        CQuantifySamples record;
        record.m_nFromSample = 1;
        record.m_nToSample = 2;
        record.m_bExportLims = c.exportLims;
        record.m_strLimsFile = c.record;
        // Rows that expect a message also carry a method that would be refused, so seeing only the
        // LIMS message proves the order. Rows that expect success need an allowed method.
        record.m_strMethodFile = c.message ? "C:\\Elsewhere\\m.mdb" : "C:\\Q\\m.mdb";
        CCreateDatasetDlg dialog;
        dialog.SetParameters(record);
        const Record run = PressOk(dialog, DialogScript(kCreateDatasetTemplate), c.message);
        // The count is checked first because indexing an empty list of boxes would crash the test
        // instead of failing it.
        if (c.message != nullptr && run.MessageBoxes().size() == 1) {
            EXPECT_EQ(run.MessageBoxes()[0]->style, static_cast<unsigned>(MB_OK | MB_ICONSTOP));
        }
    }
}

// The message says "not writable as this user", and so it is: a configured folder in which this
// user may not create files is refused, and the same folder made writable passes.
TEST_F(QuantifyLims, OkRefusesALimsFolderThisUserMayNotWriteTo) {
    const std::filesystem::path folder = MakeFolder("C:\\Lims\\Out");
    DatasetSecurity security;
    security.allowed = {"C:\\Lims", "C:\\Q"};
    security.limsLocation = "C:\\Lims\\Out";
    SetSecurity(security);
    // The dialog is built inside the lambda so that all of its work, from construction on, happens
    // as the user the lambda runs as.
    const auto pressOk = [this](const char* refusal) {
        CQuantifySamples record;
        record.m_nFromSample = 1;
        record.m_nToSample = 2;
        record.m_bExportLims = 1;
        record.m_strMethodFile = "C:\\Q\\m.mdb";
        CCreateDatasetDlg dialog;
        dialog.SetParameters(record);
        PressOk(dialog, DialogScript(kCreateDatasetTemplate), refusal);
    };
    // Only the mode bits differ between the two rounds. Mode 0555 still lets the folder be found
    // and listed, so a refusal comes from the missing right to write and not from a missing
    // folder.
    for (const bool writable : {false, true}) {
        SCOPED_TRACE(writable ? "writable folder" : "read-only folder");
        ::chmod(folder.c_str(), writable ? 0777 : 0555);
        // Permission bits do not hold back root, so a run as root would find the read-only folder
        // writable. The check therefore runs as an ordinary user.
        const auto run = RunAsUnprivilegedUser(
            prefix.Path(), [&] { pressOk(writable ? nullptr : kLimsLong.c_str()); });
        // An unreachable prefix says nothing about the dialog, so the test is skipped and not
        // failed.
        if (run == UnprivilegedRun::Unreachable)
            GTEST_SKIP() << "the test's prefix cannot be entered as the user nobody";
        EXPECT_EQ(run, UnprivilegedRun::Passed);
    }
}

} // namespace
} // namespace pendrake::test
