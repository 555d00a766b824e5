// The "Sentrel Setup" dialog through the scripted user: the hidden batch box and the controls
// it moves, the registry's address list and edit switch, the method file's states, the
// browse's starting folder, and the settings section.

#include "run/RealtimeQCDlg.h"

#include "module/PendrakeResource.h"
#include "platform/fs/WinPath.h"
#include "platform/storage/Registry.h"
#include "tests/support/RecordLookup.h"
#include "tests/support/TempPrefix.h"
#include "ui/headless/HeadlessView.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using pendrake::headless::ControlState;
using pendrake::headless::DialogScript;
using pendrake::headless::HeadlessView;
using pendrake::headless::RecordEntry;
using pendrake::headless::Script;
using pendrake::test::ControlOf;

// The profile section that the tests seed through WriteSettings and pass to LoadSettings and
// SaveSettings. Reading it back shows what a save wrote.
constexpr const char* kSection = "SentrelRun";
// Key under HKEY_LOCAL_MACHINE for the address list and the edit switch. It is separate from the
// profile section, so a test can set either source without touching the other.
constexpr const char* kKey = "Software\\Halvern\\SentrelEmailing";
constexpr const char* kBatchFile = "C:\\Batch\\batch.mdb";
constexpr int kTemplate = 9024;
// Check box 9035 ends 15 + 10 = 25 dialog units down: MulDiv(25, 13, 8) = 41 pixels.
constexpr int kBoxBottom = 41;
// The banner of a 32 × 32 image is 42 pixels high.
constexpr int kBanner = 42;

// The scripted user, who also notes the dialog's window rectangle as the loop starts.
class QcView : public HeadlessView {
public:
    using HeadlessView::HeadlessView;
    // The rectangle is read before the base class plays the script, because the steps end by
    // closing the dialog. By then the window has its final size, so a hidden batch box already
    // shows in its height.
    void RunModalLoop(HWND dialog) override {
        ::GetWindowRect(dialog, &window);
        HeadlessView::RunModalLoop(dialog);
    }
    CRect window;
};

// What is left of one run once DoModal has returned. The entry stays empty when the view recorded
// no dialog, so tests assert it before they dereference it.
struct ModalRun {
    INT_PTR result = 0;
    std::optional<RecordEntry> entry; // a copy: the view and its record go with the next run
    CRect window;
};

// A test first arranges the registry and the profile section with the helpers, then calls
// RunDialog. Afterwards it checks the returned ModalRun, the dialog's own fields and, for file
// dialogs, the record still held by the view.
class RealtimeQCDialogTest : public pendrake::test::PrefixTest {
protected:
    // Stores exactly the bytes given, whatever the type says. A REG_SZ gets no terminating zero
    // added and a REG_DWORD may be shorter or longer than four bytes, which the switch and
    // embedded zero tests depend on. A failed ASSERT leaves only this helper, not the calling
    // test.
    void SetRegistryValue(const char* name, DWORD type, const std::string& bytes) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, kKey, &key), ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueEx(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // Passes on the four bytes of the value as they lie in memory, so on a little-endian machine 1
    // is stored as 01 00 00 00.
    void SetAllowEdit(DWORD value) {
        SetRegistryValue("AllowAddressEdit", REG_DWORD,
                         std::string(reinterpret_cast<const char*>(&value), sizeof value));
    }
    void WriteSettings(int useBatch, const char* methodFile) {
        AfxGetApp()->WriteProfileInt(kSection, "UseBatchRTQC", useBatch);
        AfxGetApp()->WriteProfileString(kSection, "RTQCFile", methodFile);
    }
    // Runs the dialog with the scripted steps; the view stays to be looked at.
    ModalRun RunDialog(CRealtimeQCDlg& dialog, DialogScript steps) {
        Script script;
        script.Dialog(std::move(steps));
        // Replaces the view of an earlier run, which destroys that run's record. A test that runs
        // two dialogs can therefore compare only the copies in its ModalRun values, not pointers
        // into the first record.
        view.emplace(std::move(script));
        pendrake::window::SetDialogView(&*view);
        ModalRun run;
        // The view is registered just around this call and taken out again straight after it, so
        // no dialog opened later reaches it through the global pointer.
        run.result = dialog.DoModal();
        pendrake::window::SetDialogView(nullptr);
        const auto dialogs = view->GetRecord().Dialogs();
        // Script errors are reported here for the callers. EXPECT is needed because gtest's ASSERT
        // macros return without a value and so do not compile in a function that returns a
        // ModalRun.
        EXPECT_FALSE(view->GetRecord().HasErrors())
            << testing::PrintToString(view->GetRecord().Errors());
        if (!dialogs.empty())
            run.entry = *dialogs.front();
        run.window = view->window;
        return run;
    }
    // Maps the Windows path to its place in the native file system. The folders have to be made
    // first, since ofstream creates a file but not its missing parents.
    void CreateFile(const std::string& windowsPath) {
        const auto native = pendrake::fs::ToNativePath(windowsPath.c_str());
        ASSERT_TRUE(native);
        std::filesystem::create_directories(native->parent_path());
        std::ofstream(*native) << "method";
    }

    CPendrakeResource scope;
    // Optional, so that RunDialog can build a new view for each run. It is a member rather than a
    // local because tests read its file dialogs after RunDialog has returned.
    std::optional<QcView> view;
};

TEST_F(RealtimeQCDialogTest, TemplateShowsTheSetupWithItsControls) {
    CRealtimeQCDlg dialog(1, kBatchFile, "ModalRun 12");
    const ModalRun run =
        RunDialog(dialog, DialogScript(kTemplate).ExpectCaption("Sentrel Setup").Click(IDOK));
    ASSERT_TRUE(run.entry);
    EXPECT_EQ(run.result, IDOK);
    // The record keeps two snapshots of the controls: opened, as the dialog came up, and closed,
    // after the steps have run. Initial states are checked on the first and the effect of clicks
    // on the second.
    const auto& opened = run.entry->opened;
    EXPECT_EQ(ControlOf(opened, 9036).text, "Morvane Method File:");
    EXPECT_EQ(ControlOf(opened, 9035).text, "Use Method File from Batch Quantitation Setup");
    EXPECT_EQ(ControlOf(opened, 4).text, "Browse...");
    EXPECT_NE(ControlOf(opened, 9033).style & ES_READONLY, 0u);
    EXPECT_NE(ControlOf(opened, 9045).style & ES_MULTILINE, 0u);
    EXPECT_FALSE(ControlOf(opened, 9045).enabled) << "address editing is off without the registry";
    EXPECT_EQ(ControlOf(opened, 9044).text, "Email Addresses:");
    // Browse at 35 dialog units: MulDiv(35, 13, 8) = 57, below the banner.
    EXPECT_EQ(ControlOf(opened, 4).top, 57 + kBanner);
    // The list names what has to shift when the batch box goes. Box 9035 is not in it, as it is
    // hidden where it stands; 1 and 2 are IDOK and IDCANCEL.
    EXPECT_EQ(dialog.m_aMovedControls.GetSize(), 7);
    const UINT moved[] = {4, 9033, 9036, 9044, 9045, 1, 2};
    for (INT_PTR i = 0; i < 7; ++i)
        EXPECT_EQ(dialog.m_aMovedControls[i], moved[i]);
}

TEST_F(RealtimeQCDialogTest, WithoutBatchSetupTheBoxIsHiddenAndTheRestMovesUp) {
    WriteSettings(1, "C:\\QC\\own.mdb");
    // The reference run: it has the same settings and batch file as the second dialog, and only
    // the first constructor argument differs, 1 here and 0 there. Any shift between the two
    // layouts therefore comes from that argument.
    CRealtimeQCDlg offered(1, kBatchFile, "Run");
    offered.LoadSettings(kSection);
    const ModalRun shown = RunDialog(offered, DialogScript(kTemplate).Click(IDOK));
    ASSERT_TRUE(shown.entry);

    CRealtimeQCDlg dialog(0, kBatchFile, "Run");
    dialog.LoadSettings(kSection);
    // Loading takes the stored 1 even though no batch setup is offered. The flag becomes 0 only by
    // running the dialog, as checked further down.
    EXPECT_EQ(dialog.m_bUseBatchMethod, 1);
    const ModalRun hidden = RunDialog(dialog, DialogScript(kTemplate).Click(IDOK));
    ASSERT_TRUE(hidden.entry);
    EXPECT_EQ(hidden.result, IDOK);

    EXPECT_FALSE(ControlOf(hidden.entry->opened, 9035).visible);
    EXPECT_EQ(ControlOf(shown.entry->opened, 9035).bottom, kBoxBottom + kBanner);
    // The shift equals the box's bottom edge without the banner. Browse, for example, goes from 57
    // + 42 = 99 up to 99 - 41 = 58, while its size and left edge stay as they were.
    for (const int id : {4, 9033, 9036, 9044, 9045, 1, 2}) {
        const ControlState& before = ControlOf(shown.entry->opened, id);
        const ControlState& after = ControlOf(hidden.entry->opened, id);
        EXPECT_EQ(after.top, before.top - kBoxBottom) << id;
        EXPECT_EQ(after.bottom - after.top, before.bottom - before.top) << id;
        EXPECT_EQ(after.left, before.left) << id;
    }
    EXPECT_EQ(ControlOf(hidden.entry->opened, 9035).top, ControlOf(shown.entry->opened, 9035).top)
        << "the hidden box itself stays";
    // The window loses the same 41 pixels that the controls moved up. With its top unchanged, the
    // height is taken off at the bottom edge.
    EXPECT_EQ(hidden.window.Height(), shown.window.Height() - kBoxBottom);
    EXPECT_EQ(hidden.window.top, shown.window.top);
    EXPECT_EQ(hidden.window.Width(), shown.window.Width());

    // The batch file is not used, whatever the settings said; the method controls are usable.
    EXPECT_EQ(dialog.m_bUseBatchMethod, 0);
    EXPECT_TRUE(ControlOf(hidden.entry->opened, 9033).enabled);
    EXPECT_TRUE(ControlOf(hidden.entry->opened, 4).enabled);
    dialog.SaveSettings(kSection);
    // The fallback 7 tells a stored 0 from a missing value, which would come back as 7.
    EXPECT_EQ(AfxGetApp()->GetProfileInt(kSection, "UseBatchRTQC", 7), 0u);
    EXPECT_EQ(AfxGetApp()->GetProfileString(kSection, "RTQCFile", "none"), "C:\\QC\\own.mdb");
}

// The stored path and the batch path differ on purpose: own.mdb is what the edit shows on opening,
// and batch.mdb is what has replaced it in both the field and the section after OK and a save.
TEST_F(RealtimeQCDialogTest, BatchFileInUseDisablesTheMethodControlsAndIsSaved) {
    WriteSettings(1, "C:\\QC\\own.mdb");
    CRealtimeQCDlg dialog(1, kBatchFile, "Run");
    dialog.LoadSettings(kSection);
    const ModalRun run = RunDialog(dialog, DialogScript(kTemplate).Click(IDOK));
    ASSERT_TRUE(run.entry);
    const auto& opened = run.entry->opened;
    EXPECT_EQ(ControlOf(opened, 9035).check, 1);
    for (const int id : {9036, 9033, 4})
        EXPECT_FALSE(ControlOf(opened, id).enabled) << id;
    EXPECT_EQ(ControlOf(opened, 9033).text, "C:\\QC\\own.mdb") << "the loaded file is shown";
    dialog.SaveSettings(kSection);
    EXPECT_EQ(AfxGetApp()->GetProfileString(kSection, "RTQCFile"), kBatchFile);
    EXPECT_EQ(dialog.m_strMethodFile, kBatchFile);
    EXPECT_EQ(AfxGetApp()->GetProfileInt(kSection, "UseBatchRTQC", 0), 1u);
}

TEST_F(RealtimeQCDialogTest, TickingCopiesTheBatchFileAndUntickingKeepsIt) {
    WriteSettings(0, "C:\\QC\\own.mdb");
    CRealtimeQCDlg ticked(1, kBatchFile, "Run");
    ticked.LoadSettings(kSection);
    // The box starts unticked from the stored 0, so one click turns it on. The method controls are
    // enabled in the opened snapshot and disabled in the closed one.
    const ModalRun tick = RunDialog(ticked, DialogScript(kTemplate).Click(9035).Click(IDOK));
    ASSERT_TRUE(tick.entry);
    EXPECT_TRUE(ControlOf(tick.entry->opened, 9033).enabled);
    EXPECT_EQ(ControlOf(tick.entry->closed, 9033).text, kBatchFile);
    EXPECT_FALSE(ControlOf(tick.entry->closed, 9033).enabled);
    EXPECT_FALSE(ControlOf(tick.entry->closed, 4).enabled);
    EXPECT_EQ(ticked.m_bUseBatchMethod, 1);
    EXPECT_EQ(ticked.m_strMethodFile, kBatchFile);

    // The first dialog was not saved, so this one loads the same 0 and own.mdb again.
    CRealtimeQCDlg unticked(1, kBatchFile, "Run");
    unticked.LoadSettings(kSection);
    const ModalRun untick =
        RunDialog(unticked, DialogScript(kTemplate).Click(9035).Click(9035).Click(IDOK));
    ASSERT_TRUE(untick.entry);
    // The second click gives the controls back but not the earlier text: the batch path copied by
    // the first click stays, and own.mdb does not return.
    EXPECT_EQ(ControlOf(untick.entry->closed, 9033).text, kBatchFile);
    for (const int id : {9036, 9033, 4})
        EXPECT_TRUE(ControlOf(untick.entry->closed, id).enabled) << id;
    EXPECT_EQ(unticked.m_bUseBatchMethod, 0);
    EXPECT_EQ(unticked.m_strMethodFile, kBatchFile);
}

struct AddressCase {
    const char* what;
    // An absent value and one of zero bytes are different cases, which a plain string could not
    // tell apart.
    std::optional<std::string> allowEdit; // the stored bytes; none: absent
    bool editable;
};

TEST_F(RealtimeQCDialogTest, RegistrySwitchDecidesLabelAndEditState) {
    // The switch is the first four bytes, with missing ones taken as zero, and editing is on when
    // the result is not 0. Little-endian, the two bytes 01 00 give 1, the single byte 80 gives
    // 128, and 00 00 00 02 gives 0x02000000. The lengths are passed explicitly because a string
    // built from a bare literal would end at its first zero.
    const AddressCase cases[] = {
        {"absent", std::nullopt, false},
        {"zero", std::string("\0\0\0\0", 4), false},
        {"one", std::string("\1\0\0\0", 4), true},
        {"any nonzero", std::string("\0\1\0\0", 4), true},
        {"two bytes, zero-extended", std::string("\1\0", 2), true},
        {"one byte", std::string("\x80", 1), true},
        {"empty", std::string(), false},
        {"eight bytes, the first four count", std::string("\0\0\0\0\1\1\1\1", 8), false},
        {"eight bytes, nonzero first four", std::string("\0\0\0\2\0\0\0\0", 8), true},
    };
    // Longer than the 259 characters a fixed buffer would keep, with line breaks inside.
    std::string addresses;
    std::string oneLine; // the settings file's form: one line, "; " between the addresses
    // Ten entries of 22 characters and twenty of 23, line breaks included, make 680; the last
    // address adds 16, so the list is 696 characters long.
    for (int i = 0; i < 30; ++i) {
        addresses += "qc.user" + std::to_string(i) + "@example.com\r\n";
        oneLine += "qc.user" + std::to_string(i) + "@example.com; ";
    }
    addresses += "last@example.com";
    oneLine += "last@example.com";
    ASSERT_GT(addresses.size(), 259u);
    SetRegistryValue("EmailAddresses", REG_SZ, addresses);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, kKey, &key), ERROR_SUCCESS);
        // Removes what the previous case stored, so that the "absent" case really finds nothing.
        // The result is not checked, because in the first round there is no value to delete.
        RegDeleteValue(key, "AllowAddressEdit");
        RegCloseKey(key);
        if (c.allowEdit)
            SetRegistryValue("AllowAddressEdit", REG_DWORD, *c.allowEdit);
        // A list the section already holds does not change what is shown.
        AfxGetApp()->WriteProfileString(kSection, "SentrelEmailAddresses", "old@example.com");
        CRealtimeQCDlg dialog(1, kBatchFile, "Run");
        dialog.LoadSettings(kSection);
        const ModalRun run = RunDialog(dialog, DialogScript(kTemplate).Click(IDOK));
        ASSERT_TRUE(run.entry);
        const ControlState& label = ControlOf(run.entry->opened, 9044);
        const ControlState& edit = ControlOf(run.entry->opened, 9045);
        EXPECT_EQ(label.text, c.editable ? "Default Email Addresses:" : "Email Addresses:");
        EXPECT_EQ(edit.enabled, c.editable);
        EXPECT_EQ(edit.text, addresses);
        EXPECT_EQ(dialog.m_strEmailAddresses, addresses.c_str());
        dialog.SaveSettings(kSection);
        EXPECT_EQ(AfxGetApp()->GetProfileString(kSection, "SentrelEmailAddresses"),
                  oneLine.c_str());
    }
}

TEST_F(RealtimeQCDialogTest, EditableListIsTakenFromTheEdit) {
    SetAllowEdit(1);
    SetRegistryValue("EmailAddresses", REG_SZ, "lab@example.com");
    CRealtimeQCDlg dialog(1, kBatchFile, "Run");
    // Covers what the joining must cope with: blanks around an address, an empty line, a bare \n
    // as separator and a break at the end. Three addresses remain, with "; " between them and none
    // after the last.
    const char* typed = " a@example.com \r\n\r\nb@example.com\nc@example.com\r\n";
    const ModalRun run = RunDialog(dialog, DialogScript(kTemplate).Type(9045, typed).Click(IDOK));
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(dialog.m_strEmailAddresses, typed);
    // The section gets one line, so no address is lost and none becomes a line of its own.
    dialog.SaveSettings(kSection);
    EXPECT_EQ(AfxGetApp()->GetProfileString(kSection, "SentrelEmailAddresses"),
              "a@example.com; b@example.com; c@example.com");
    EXPECT_EQ(dialog.m_strEmailAddresses, typed) << "the field keeps the list as typed";
}

TEST_F(RealtimeQCDialogTest, WithoutAListInTheRegistryTheFieldKeepsItsOwn) {
    // Writing the switch creates the key, so here the key exists and just its EmailAddresses value
    // is missing.
    SetAllowEdit(0);
    CRealtimeQCDlg dialog(1, kBatchFile, "Run");
    dialog.m_strEmailAddresses = "kept@example.com";
    const ModalRun run = RunDialog(dialog, DialogScript(kTemplate).Click(IDOK));
    ASSERT_TRUE(run.entry);
    EXPECT_EQ(ControlOf(run.entry->opened, 9045).text, "kept@example.com");
    EXPECT_EQ(dialog.m_strEmailAddresses, "kept@example.com");
}

TEST_F(RealtimeQCDialogTest, ARegistryTextStoredWithItsZeroEndsThere) {
    // The length 20 is 15 characters of address, the zero and the 4 of "junk". It has to be given,
    // or the string would stop at the zero and the rest would not reach the registry.
    SetRegistryValue("EmailAddresses", REG_SZ, std::string("lab@example.com\0junk", 20));
    CRealtimeQCDlg dialog(1, kBatchFile, "Run");
    RunDialog(dialog, DialogScript(kTemplate).Click(IDOK));
    EXPECT_EQ(dialog.m_strEmailAddresses, "lab@example.com");
}

struct BrowseCase {
    const char* methodFile;
    const char* initialDirectory;
};

TEST_F(RealtimeQCDialogTest, BrowseOpensInTheMethodFilesFolder) {
    const BrowseCase cases[] = {
        {"C:\\QC\\Methods\\m.mdb", "C:\\QC\\Methods"},
        {"  C:/QC/Methods/m.mdb \t", "C:\\QC\\Methods"},
        {"C:/QC\\mixed/m.mdb", "C:\\QC\\mixed"},
        {"m.mdb", "m.mdb"},
        {"  m.mdb  ", "m.mdb"},
        {"C:\\m.mdb", "C:"},
        {"C:\\QC\\", "C:\\QC"},
        {"\\\\server\\share\\m.mdb", "\\\\server\\share"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.methodFile);
        CRealtimeQCDlg dialog(1, kBatchFile, "Run");
        dialog.m_strMethodFile = c.methodFile;
        EXPECT_EQ(
            RunDialog(dialog, DialogScript(kTemplate).Click(4).CancelFile().Click(IDOK)).result,
            IDOK);
        const auto files = view->GetRecord().FileDialogs();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0]->initialDirectory, c.initialDirectory);
        // Unlike the folder, the initial name is the field's text as it stands, with its blanks
        // and forward slashes.
        EXPECT_EQ(files[0]->initialName, c.methodFile);
        EXPECT_EQ(dialog.m_strMethodFile, c.methodFile) << "a cancelled browse changes nothing";
    }
}

TEST_F(RealtimeQCDialogTest, BrowseTakesTheChosenMethodFile) {
    // The dialog asks for OFN_FILEMUSTEXIST, so the file the script answers with is put on disk
    // first.
    CreateFile("C:\\QC\\Methods\\new.mdb");
    WriteSettings(0, "C:\\QC\\Methods\\old.mdb");
    CRealtimeQCDlg dialog(1, kBatchFile, "Run");
    dialog.LoadSettings(kSection);
    const ModalRun run = RunDialog(
        dialog,
        DialogScript(kTemplate).Click(4).AnswerFile("C:\\QC\\Methods\\new.mdb").Click(IDOK));
    const auto files = view->GetRecord().FileDialogs();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0]->title, "Select Sentrel Method File");
    EXPECT_EQ(files[0]->defaultExtension, "mdb");
    ASSERT_EQ(files[0]->filters.size(), 1u);
    EXPECT_EQ(files[0]->filters[0], "Morvane Method Files (*.mdb) |*.mdb");
    // The mask limits the check to these three flags; others may be set as well without failing
    // the test.
    EXPECT_EQ(files[0]->flags & (OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY),
              OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY);
    EXPECT_EQ(dialog.m_strMethodFile, "C:\\QC\\Methods\\new.mdb");
    ASSERT_TRUE(run.entry);
    EXPECT_EQ(ControlOf(run.entry->closed, 9033).text, "C:\\QC\\Methods\\new.mdb");
}

TEST_F(RealtimeQCDialogTest, CancelAndNullSectionLeaveTheSettingsAlone) {
    WriteSettings(0, "C:\\QC\\own.mdb");
    CRealtimeQCDlg dialog(1, kBatchFile, "Run");
    // A null section loads nothing: the fields keep the values a new dialog has, not the own.mdb
    // stored just before.
    dialog.LoadSettings(nullptr);
    EXPECT_EQ(dialog.m_strMethodFile, "");
    EXPECT_EQ(dialog.m_bUseBatchMethod, 0);
    const ModalRun run = RunDialog(dialog, DialogScript(kTemplate).Click(9035).Click(IDCANCEL));
    EXPECT_EQ(run.result, IDCANCEL);
    dialog.m_strEmailAddresses = "someone@example.com";
    dialog.SaveSettings(nullptr);
    EXPECT_EQ(AfxGetApp()->GetProfileString(kSection, "RTQCFile"), "C:\\QC\\own.mdb");
    // The fallback "none" shows that the value was not written at all, although the field held an
    // address when SaveSettings was called.
    EXPECT_EQ(AfxGetApp()->GetProfileString(kSection, "SentrelEmailAddresses", "none"), "none");
}

TEST_F(RealtimeQCDialogTest, AKeyThatCannotBeCreatedLeavesEditingOff) {
    // The store's folder may not be written, so the missing key cannot be created.
    ASSERT_EQ(::chmod(prefix.Path().c_str(), 0555), 0);
    CRealtimeQCDlg dialog(1, kBatchFile, "Run");
    dialog.m_strEmailAddresses = "kept@example.com";
    const ModalRun run = RunDialog(dialog, DialogScript(kTemplate).Click(IDOK));
    ::chmod(prefix.Path().c_str(), 0755);
    // The folder's mode is put back before this check, because a failing ASSERT leaves the test at
    // once and would otherwise keep the folder read-only.
    ASSERT_TRUE(run.entry);
    EXPECT_EQ(ControlOf(run.entry->opened, 9044).text, "Email Addresses:");
    EXPECT_FALSE(ControlOf(run.entry->opened, 9045).enabled);
    EXPECT_EQ(dialog.m_strEmailAddresses, "kept@example.com");
    // Confirms that the setup worked: had the key been created after all, the store's file would
    // be there.
    EXPECT_FALSE(std::filesystem::exists(pendrake::storage::RegistryFilePath(HKEY_LOCAL_MACHINE)));
}

} // namespace
