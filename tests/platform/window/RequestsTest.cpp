// Requests to the view: message boxes, the common file dialog and the data browser, with
// the rules the model applies whatever the view.

#include "ScriptedRun.h"
#include "TestDialogs.h"

#include "platform/fs/FileApi.h"
#include "platform/window/DataBrowser.h"
#include "platform/window/MessageBox.h"
#include "tests/support/TempPrefix.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::HeadlessView;
using pendrake::headless::Record;
using pendrake::headless::Script;

// The style a caller passes and the one the box is shown with.
struct StyleCase {
    UINT given;
    UINT shown;
};

TEST(MessageBoxes, TheFrameworkAddsAnIconWhenNoneIsNamed) {
    // The icon follows from the buttons: a question mark for the two Yes/No sets, an exclamation
    // mark for OK and OK/Cancel, nothing for Retry/Cancel. An icon the caller names is kept and
    // none is added to it.
    const StyleCase cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNO, MB_YESNO | MB_ICONQUESTION},
        {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONQUESTION},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},
        {MB_OK | MB_ICONSTOP, MB_OK | MB_ICONSTOP},
        {MB_YESNO | MB_ICONINFORMATION, MB_YESNO | MB_ICONINFORMATION},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pendrake::window::AfxMessageBoxStyle(c.given), c.shown) << c.given;
}

TEST(MessageBoxes, AnswersTheButtonAndCaptionsWithTheApplicationName) {
    // Four answers for five boxes. They are used up in order, so the fifth box meets an empty
    // script.
    HeadlessView view(Script()
                          .AnswerMessageBox(IDNO)
                          .AnswerMessageBox(IDYES)
                          .AnswerMessageBox(IDOK)
                          .AnswerMessageBox(IDOK));
    pendrake::window::SetDialogView(&view);
    EXPECT_EQ(AfxMessageBox("First?", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox("Second?", MB_YESNO), IDYES);
    // Not attached to a window: the box must also work for an owner without a handle.
    CWnd owner;
    EXPECT_EQ(owner.MessageBox("Own caption", "Corvanta Security", MB_OK), IDOK);
    EXPECT_EQ(owner.MessageBox("No caption"), IDOK);
    // Nothing left to answer with: the box's own way out, and an error in the record.
    EXPECT_EQ(AfxMessageBox("Unanswered", MB_OKCANCEL), IDCANCEL);
    pendrake::window::SetDialogView(nullptr);

    const auto boxes = view.GetRecord().MessageBoxes();
    // The box without an answer is recorded like the others; it also accounts for the single error
    // checked at the end.
    ASSERT_EQ(boxes.size(), 5u);
    // The application's name stands in when the caller gives no caption, both here and for
    // CWnd::MessageBox in the fourth box.
    EXPECT_EQ(boxes[0]->caption, "PendrakeTests");
    EXPECT_EQ(boxes[0]->style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(boxes[2]->caption, "Corvanta Security");
    EXPECT_EQ(boxes[2]->style, MB_OK); // CWnd::MessageBox adds no icon
    EXPECT_EQ(boxes[3]->caption, "PendrakeTests");
    EXPECT_EQ(view.GetRecord().Errors().size(), 1u);
}

// IDYES is 6, hence "no button 6". The refused answer falls back to the box's own way out, which
// is OK for a box with nothing else, whereas an OK/Cancel box falls back to Cancel.
TEST(MessageBoxes, AnAnswerTheBoxDoesNotHaveIsRefused) {
    HeadlessView view(Script().AnswerMessageBox(IDYES));
    pendrake::window::SetDialogView(&view);
    EXPECT_EQ(AfxMessageBox("Only OK"), IDOK);
    pendrake::window::SetDialogView(nullptr);
    ASSERT_EQ(view.GetRecord().Errors().size(), 1u);
    EXPECT_NE(view.GetRecord().Errors()[0].find("has no button 6"), std::string::npos);
}

// The answer stands right after the click that raises the box, since that click does not return
// until the box is closed. The depth is 1 because one dialog is open around it.
TEST(MessageBoxes, InsideADialogTheScriptAnswersInTurn) {
    CWindowTestDlg dialog;
    INT_PTR result = 0;
    const Record record = RunScripted(
        dialog, DialogScript(kMainTemplate).Click(kAsk).AnswerMessageBox(IDYES).Click(IDOK),
        result);
    EXPECT_EQ(dialog.m_nAskAnswer, IDYES);
    EXPECT_EQ(record.MessageBoxes().at(0)->text, "Proceed?");
    EXPECT_EQ(record.MessageBoxes().at(0)->depth, 1);
    EXPECT_FALSE(record.HasErrors());
}

TEST(FileFilters, SplitAsTheFrameworkWritesThem) {
    const auto filters =
        pendrake::window::ParseFileFilter("Morvane Method Files (*.mdb) | *.mdb||");
    ASSERT_EQ(filters.size(), 1u);
    // The space before the bar stays in the description, while the one before the pattern is
    // dropped: " *.mdb" must become "*.mdb" to match anything.
    EXPECT_EQ(filters[0].description, "Morvane Method Files (*.mdb) ");
    EXPECT_EQ(filters[0].patterns, (std::vector<CString>{"*.mdb"}));
    const auto two = pendrake::window::ParseFileFilter("Data|*.dat; *.raw |All|*.*||");
    ASSERT_EQ(two.size(), 2u);
    // A semicolon separates the patterns of one filter, and the spaces around each pattern are
    // trimmed.
    EXPECT_EQ(two[0].patterns, (std::vector<CString>{"*.dat", "*.raw"}));
    // Ends in a single bar where the others end in two; the last pair must count all the same.
    const auto unterminated = pendrake::window::ParseFileFilter("Process Files (*.EXE)|*.exe|");
    ASSERT_EQ(unterminated.size(), 1u);
    EXPECT_EQ(unterminated[0].patterns, (std::vector<CString>{"*.exe"}));
}

class FileDialogTest : public PrefixTest {
protected:
    // The tests compare whole listings of these folders, so a file added here changes what several
    // of them expect. The folders are made first, because opening a stream does not create missing
    // ones.
    void SetUp() override {
        std::filesystem::create_directories(prefix.OnDriveC("Corvanta/Methods"));
        Touch("Corvanta/run.exe");
        Touch("Corvanta/other.exe");
        Touch("Corvanta/notes.txt");
        Touch("Corvanta/Methods/a.mdb");
    }
    void Touch(const std::string& relative) { std::ofstream(prefix.OnDriveC(relative)) << "x"; }

    // Plays the given steps inside a main dialog: click Browse, answer the file dialog, then
    // cancel the main dialog. The main dialog's own result is therefore of no interest, and the
    // tests read the outcome from the dialog's members and the record. Only the steps of the inner
    // script are taken over.
    Record Browse(CWindowTestDlg& dialog, DialogScript inside) {
        DialogScript script(kMainTemplate);
        script.Click(kBrowse);
        for (const auto& step : inside.Steps())
            script.Add(step);
        script.Click(IDCANCEL);
        INT_PTR result = 0;
        return RunScripted(dialog, script, result);
    }
};

// Three attempts in one file dialog. "missing.exe" fails on the file, "C:\Nowhere\x.exe" already
// on its folder, so the two messages differ. "run" becomes "run.exe" through the default
// extension, exists, and closes the dialog.
TEST_F(FileDialogTest, MustExistRulesRefuseAndKeepTheDialogOpen) {
    CWindowTestDlg dialog;
    dialog.m_strDefExt = "exe";
    dialog.m_strInitialName = "C:\\Corvanta\\*.exe";
    dialog.m_strFilter = "Process Files (*.EXE)|*.exe|";
    dialog.m_dwFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    dialog.m_strTitle = "Select Process File";
    const Record record = Browse(dialog, DialogScript()
                                             .AnswerFile("missing.exe")
                                             .AnswerFile("C:\\Nowhere\\x.exe")
                                             .AnswerFile("run"));
    EXPECT_FALSE(record.HasErrors()) << record.Errors().front();
    EXPECT_EQ(dialog.m_nBrowseResult, IDOK);
    EXPECT_EQ(dialog.m_strBrowsed, "C:\\Corvanta\\run.exe"); // the default extension added
    const auto* shown = record.FileDialogs().at(0);
    EXPECT_EQ(shown->title, "Select Process File");
    // The initial name is split: its folder opens the listing, and its wildcard goes into the name
    // box. The listing is filtered and sorted, so notes.txt is missing and other.exe comes first.
    EXPECT_EQ(shown->folder, "C:\\Corvanta");
    EXPECT_EQ(shown->nameBox, "*.exe");
    EXPECT_EQ(shown->listing, (std::vector<std::string>{"other.exe", "run.exe"}));
    EXPECT_EQ(shown->filters, (std::vector<std::string>{"Process Files (*.EXE)|*.exe"}));
    EXPECT_EQ(shown->flags,
              OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    ASSERT_EQ(shown->refusals.size(), 2u);
    EXPECT_EQ(shown->refusals[0],
              "missing.exe\nFile not found.\nPlease verify the correct file name was given.");
    EXPECT_EQ(
        shown->refusals[1],
        "C:\\Nowhere\\x.exe\nPath does not exist.\nPlease verify the correct path was given.");
}

// After the refusal the next step is the click on Cancel that Browse adds for the main dialog. It
// does not answer a file dialog, so the file dialog is cancelled and the script is blamed for
// leaving it.
TEST_F(FileDialogTest, ARefusedNameWithNothingAfterItCancels) {
    CWindowTestDlg dialog;
    dialog.m_dwFlags = OFN_FILEMUSTEXIST;
    dialog.m_strInitialName = "C:\\Corvanta\\notes.txt";
    const Record record = Browse(dialog, DialogScript().AnswerFile("gone.txt"));
    EXPECT_EQ(dialog.m_nBrowseResult, IDCANCEL);
    ASSERT_EQ(record.Errors().size(), 1u);
    EXPECT_NE(record.Errors()[0].find("left file dialog"), std::string::npos);
}

TEST_F(FileDialogTest, InitialDirectoryAndPlainInitialName) {
    CWindowTestDlg dialog;
    dialog.m_strInitialName = "C:\\Corvanta\\notes.txt";
    // Takes precedence over the folder in the initial name, of which only "notes.txt" remains in
    // the name box, although no such file is in Methods.
    dialog.m_strInitialDir = "C:\\Corvanta\\Methods";
    dialog.m_strFilter = "Morvane Method Files (*.mdb) | *.mdb||";
    const Record record = Browse(dialog, DialogScript().AnswerFile("a.mdb"));
    EXPECT_EQ(dialog.m_strBrowsed, "C:\\Corvanta\\Methods\\a.mdb");
    const auto* shown = record.FileDialogs().at(0);
    EXPECT_EQ(shown->initialDirectory, "C:\\Corvanta\\Methods");
    EXPECT_EQ(shown->folder, "C:\\Corvanta\\Methods");
    EXPECT_EQ(shown->nameBox, "notes.txt");
    EXPECT_EQ(shown->listing, (std::vector<std::string>{"a.mdb"}));
    // The default title, as the test sets none.
    EXPECT_EQ(shown->title, "Open");
}

TEST_F(FileDialogTest, CancelChangesNothingAndLabelsAreRecorded) {
    CWindowTestDlg dialog;
    dialog.m_bRelabel = true;
    dialog.m_strBrowsed = "before";
    const Record record = Browse(dialog, DialogScript().CancelFile());
    EXPECT_EQ(dialog.m_nBrowseResult, IDCANCEL);
    EXPECT_FALSE(record.HasErrors());
    // Keyed by the ids of the file dialog's controls. An empty text is a label too: it is recorded
    // and not skipped.
    const auto& labels = record.FileDialogs().at(0)->labels;
    EXPECT_EQ(labels.at(stc4), "D&irectory:");
    EXPECT_EQ(labels.at(stc3), "Process:");
    EXPECT_EQ(labels.at(stc2), "");
    EXPECT_EQ(labels.at(IDOK), "Select");
    EXPECT_FALSE(record.FileDialogs().at(0)->chosen.has_value());
}

TEST_F(FileDialogTest, CurrentDirectoryFollowsTheChoiceUnlessNoChangeDir) {
    char before[MAX_PATH] = {};
    ::GetCurrentDirectory(MAX_PATH, before);
    // The comparisons below mean something only if the run starts in this folder, so the test
    // stops here if it does not.
    ASSERT_STREQ(before, "C:\\Corvanta");

    CWindowTestDlg keep;
    keep.m_dwFlags = OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST;
    Browse(keep, DialogScript().AnswerFile("C:\\Corvanta\\Methods\\a.mdb"));
    char now[MAX_PATH] = {};
    ::GetCurrentDirectory(MAX_PATH, now);
    EXPECT_STREQ(now, "C:\\Corvanta");

    // Comes second on purpose of order: without OFN_NOCHANGEDIR the choice moves the current
    // directory, and the check above needs it unmoved.
    CWindowTestDlg change;
    change.m_dwFlags = OFN_FILEMUSTEXIST;
    Browse(change, DialogScript().AnswerFile("C:\\Corvanta\\Methods\\a.mdb"));
    ::GetCurrentDirectory(MAX_PATH, now);
    EXPECT_STREQ(now, "C:\\Corvanta\\Methods");
}

// Neither a wildcard nor a folder's name is a choice: the first changes what is listed, the second
// where. Both keep the dialog open without counting as refusals, and "new.txt" is then taken
// relative to Methods.
TEST_F(FileDialogTest, WildcardAndFolderEntriesMoveTheListing) {
    CWindowTestDlg dialog;
    dialog.m_strInitialName = "C:\\Corvanta\\notes.txt";
    const Record record = Browse(
        dialog, DialogScript().AnswerFile("*.exe").AnswerFile("Methods").AnswerFile("new.txt"));
    // Without FILEMUSTEXIST a new name is accepted, in the folder moved to.
    EXPECT_EQ(dialog.m_strBrowsed, "C:\\Corvanta\\Methods\\new.txt");
    EXPECT_TRUE(record.FileDialogs().at(0)->refusals.empty());
}

// The names a person may type that name no file: each refused with its message, the dialog
// open for the next attempt. The file dialog's own flags ask nothing here, as the automation
// dialogs' browse buttons ask nothing.
struct RefusedName {
    // A string of its own and not a pointer, because one of the cases is built at run time.
    std::string typed;
    const char* reason; // the message's line after the name
};

constexpr const char* kReserved = "This file name is reserved for use by the system.";
constexpr const char* kNotValid = "The file name is not valid.";
constexpr const char* kFolder = "This is a folder, not a file.";

// The first two lines of each refusal: the name typed and why.
void ExpectRefusals(const std::vector<std::string>& refusals,
                    const std::vector<RefusedName>& cases) {
    // Guards the indexing below. A failed ASSERT leaves this helper but not the test that called
    // it.
    ASSERT_EQ(refusals.size(), cases.size());
    // The search for the line break starts one past the typed name, behind the break that ends the
    // first line. For "CON" it starts at 4, so the cut falls after the reason. If nothing follows
    // the reason, the whole text is compared.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(refusals[i].substr(0, refusals[i].find('\n', cases[i].typed.size() + 1)),
                  cases[i].typed + "\n" + cases[i].reason)
            << refusals[i];
}

TEST_F(FileDialogTest, DevicesWildcardFoldersAndForbiddenNamesAreNoFile) {
    std::filesystem::create_directories(prefix.OnDriveC("Corvanta/Runs.raw"));
    // A device name is reserved with or without an extension and in either case. Used as a folder,
    // as in "C:\CON\x.raw", it makes the whole name invalid instead. A wildcard is refused here
    // when it stands in the folder part; in the last part it would filter the listing.
    const std::vector<RefusedName> cases = {
        {"CON", kReserved},
        {"NUL.pcm", kReserved},
        {"COM9.x", kReserved},
        {"lpt1", kReserved},
        {"C:\\Corv*\\a.raw", kNotValid},
        {"a?b\\x.raw", kNotValid},
        {"a|b.raw", kNotValid},
        {"C:\\CON\\x.raw", kNotValid},
        {"Runs", kFolder}, // the default extension makes it the folder Runs.raw
    };
    DialogScript attempts;
    for (const auto& c : cases)
        attempts.AnswerFile(c.typed);
    // A good name has to end the list, since a refusal with no attempt after it would cancel the
    // dialog and record an error.
    attempts.AnswerFile("good");
    CWindowTestDlg dialog;
    dialog.m_strDefExt = "raw";
    dialog.m_strInitialName = "C:\\Corvanta\\notes.txt";
    // No flag asks for an existing file or path, so the refusals come from the names alone, and
    // "good.raw" is accepted though it does not exist.
    dialog.m_dwFlags = OFN_HIDEREADONLY;
    const Record record = Browse(dialog, attempts);
    EXPECT_FALSE(record.HasErrors());
    EXPECT_EQ(dialog.m_strBrowsed, "C:\\Corvanta\\good.raw");
    ExpectRefusals(record.FileDialogs().at(0)->refusals, cases);
}

TEST_F(FileDialogTest, TheListingLeavesOutNamesWithNoWindowsForm) {
    // Native names Linux allows and Windows does not: a '\' that would climb out of the folder,
    // a device, a trailing dot, a character the code page lacks (it would read as '?').
    for (const char* name : {"x\\..\\..\\y.txt", "CON.txt", "trail.txt.", "\xE5\x90\x8D.txt"})
        std::ofstream(prefix.OnDriveC("Corvanta") / name) << "x";
    CWindowTestDlg dialog;
    // The pattern matches any name, so whatever is missing from the listing was left out for its
    // name and not by a filter. The folder Methods is not listed either.
    dialog.m_strInitialName = "C:\\Corvanta\\*.*";
    const Record record = Browse(dialog, DialogScript().CancelFile());
    EXPECT_EQ(record.FileDialogs().at(0)->listing,
              (std::vector<std::string>{"notes.txt", "other.exe", "run.exe"}));
}

TEST_F(FileDialogTest, TheDataBrowserRefusesWhatNamesNoFileAndKeepsBrowsing) {
    std::filesystem::create_directories(prefix.OnDriveC("Data"));
    // 259 bytes is the longest path the host's 260-byte buffer holds.
    const std::string longest = "C:\\Data\\" + std::string(259 - 12, 'a') + ".dat";
    // "C:\Data\" has 8 characters and ".dat" has 4, which makes the 12 subtracted. With 248
    // letters between them this path has 260 characters, one more than fits; the one above has 247
    // and just fits.
    const std::string tooLong = "C:\\Data\\" + std::string(260 - 12, 'a') + ".dat";
    // Unlike the file dialog, the data browser has no listing to filter, so "*.*" is refused as a
    // name.
    const std::vector<RefusedName> cases = {
        {"CON", kReserved},
        {"C:\\Data\\NUL.pcm", kReserved},
        {"COM9.x", kReserved},
        {"LPT1", kReserved},
        {"*.*", kNotValid},
        {"a?.raw", kNotValid},
        {"C:\\Data", kFolder},
        {tooLong, "The path is too long: the data browser hands on at most 259 characters."},
    };
    Script script;
    for (const auto& c : cases)
        script.AnswerBrowse(c.typed);
    script.AnswerBrowse(longest).AnswerBrowse("C:\\Data\\CON"); // the second: no step after it
    HeadlessView view(std::move(script));
    pendrake::window::SetDialogView(&view);
    pendrake::window::DataBrowserRequest request;
    request.title = "Data Browser";
    request.startPath = "C:\\Data\\start.dat";
    // The first request uses up the eight refused names and ends with the longest path. The second
    // is left with the device name alone.
    const auto chosen = pendrake::window::RequestDataBrowse(request);
    const auto refusedLast = pendrake::window::RequestDataBrowse(request);
    pendrake::window::SetDialogView(nullptr);

    // With value_or, a cancelled request shows up as a readable mismatch, where dereferencing an
    // empty optional would be undefined.
    EXPECT_EQ(chosen.value_or("none"), CString(longest.c_str()));
    EXPECT_FALSE(refusedLast.has_value());
    const auto browsers = view.GetRecord().DataBrowsers();
    ASSERT_EQ(browsers.size(), 2u);
    ExpectRefusals(browsers[0]->refusals, cases);
    // A refused answer with no attempt after it is a cancel and the script's error.
    ASSERT_EQ(view.GetRecord().Errors().size(), 1u);
    EXPECT_NE(view.GetRecord().Errors()[0].find("left data browser"), std::string::npos);
}

TEST(DataBrowser, RequestsGoToTheView) {
    HeadlessView view(Script()
                          .AnswerBrowse("C:\\Data\\run1.dat")
                          .CancelBrowse()
                          .AnswerBrowse("..\\other\\run2.dat"));
    pendrake::window::SetDialogView(&view);
    pendrake::window::DataBrowserRequest request;
    request.title = "Spectrum Data Browser";
    request.startPath = "C:\\Data\\start.dat";
    const auto chosen = pendrake::window::RequestDataBrowse(request);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, "C:\\Data\\run1.dat");
    EXPECT_FALSE(pendrake::window::RequestDataBrowse(request).has_value());
    // A name without a drive is taken in the start path's folder.
    EXPECT_EQ(pendrake::window::RequestDataBrowse(request).value_or("none"), "C:\\other\\run2.dat");
    // A request the script does not answer is a cancel and an error.
    EXPECT_FALSE(pendrake::window::RequestDataBrowse(request).has_value());
    pendrake::window::SetDialogView(nullptr);
    // With no view set a request is a cancel as well, but it reaches no record, so the single
    // error counted below is that of the unanswered request before it.
    EXPECT_FALSE(pendrake::window::RequestDataBrowse(request).has_value());

    const auto& entries = view.GetRecord().entries;
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0].title, "Spectrum Data Browser");
    EXPECT_EQ(entries[0].startPath, "C:\\Data\\start.dat");
    EXPECT_EQ(view.GetRecord().Errors().size(), 1u);
}

} // namespace
} // namespace pendrake::test
