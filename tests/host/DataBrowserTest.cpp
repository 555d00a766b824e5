// The browse sequence as the dialogs run it: a zero-filled record names the start path, the
// data browser shows it, and on a choice the record names the chosen file.

#include "host/DataBrowser.h"
#include "host/HostUtility.h"
#include "ui/headless/HeadlessView.h"
#include "ui/headless/Script.h"

#include <array>
#include <cstring>

#include <gtest/gtest.h>

namespace {

using pendrake::headless::HeadlessView;
using pendrake::headless::Script;

// What one browse gave back: non-zero in chosen for a choice, zero for a cancel.
struct BrowseResult {
    INT chosen;
    std::string path;
};

// Runs the whole sequence for one browse. The same record carries the start path in and the chosen
// file out, so it is converted back only after a choice.
BrowseResult Browse(const char* startPath, const char* title) {
    RALTFILE record;
    std::memset(&record, 0, sizeof record);
    ConvertPathToRaltFile(&record, startPath);
    INT options = 32;
    const INT chosen = BroFileOpen(nullptr, &record, &options, title);
    // Zero-filled, so that a cancelled browse returns an empty path.
    std::array<char, 260> buffer{};
    if (chosen)
        ConvertRaltFileToPath(buffer.data(), static_cast<DWORD>(buffer.size()), &record);
    return {chosen, buffer.data()};
}

TEST(DataBrowser, ChoiceComesBackThroughTheRecord) {
    // The view plays its answers in order: the first browse gets the file, the second the cancel.
    HeadlessView view(Script().AnswerBrowse("C:\\Data\\run7.raw").CancelBrowse());
    // The view is registered by address and lives on this stack frame, so it is taken out again
    // below before the test ends.
    pendrake::window::SetDialogView(&view);

    const BrowseResult chosen = Browse("C:\\Corvanta\\Data\\start.raw", "Spectrum Data Browser");
    EXPECT_NE(chosen.chosen, 0);
    EXPECT_EQ(chosen.path, "C:\\Data\\run7.raw");

    const BrowseResult cancelled =
        Browse("C:\\Corvanta\\Data\\start.raw", "MS Spectrum Data Browser");
    EXPECT_EQ(cancelled.chosen, 0);
    pendrake::window::SetDialogView(nullptr);

    const auto& entries = view.GetRecord().entries;
    // Both browses must be recorded before they are indexed.
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "Spectrum Data Browser");
    EXPECT_EQ(entries[0].startPath, "C:\\Corvanta\\Data\\start.raw");
    EXPECT_EQ(entries[1].title, "MS Spectrum Data Browser");
    EXPECT_FALSE(view.GetRecord().HasErrors());
}

// The trailing backslash decides: with it the path is a folder, without it the last part counts as
// a file name. Both forms must reach the browser unchanged.
TEST(DataBrowser, ARecordNamingAFolderStartsInThatFolder) {
    HeadlessView view(Script().CancelBrowse().CancelBrowse());
    pendrake::window::SetDialogView(&view);
    Browse("C:\\Corvanta\\Data\\", "Spectrum Data Browser");
    Browse("C:\\Corvanta\\Data", "Spectrum Data Browser");
    pendrake::window::SetDialogView(nullptr);
    const auto& entries = view.GetRecord().entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].startPath, "C:\\Corvanta\\Data\\");
    EXPECT_EQ(entries[1].startPath, "C:\\Corvanta\\Data"); // the file Data in C:\Corvanta
}

// No view is registered here, so this relies on the other tests having reset it to null. Both
// calls must return 0 and not wait for an answer.
TEST(DataBrowser, NoViewOrNoRecordIsACancel) {
    RALTFILE record;
    std::memset(&record, 0, sizeof record);
    INT options = 32;
    EXPECT_EQ(BroFileOpen(nullptr, &record, &options, "Spectrum Data Browser"), 0);
    EXPECT_EQ(BroFileOpen(nullptr, nullptr, &options, "Spectrum Data Browser"), 0);
}

} // namespace
