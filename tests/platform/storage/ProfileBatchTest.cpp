// Several settings changes as one save: every change lands in one replacement of the file, and
// a change that cannot be made (a bad name, the size limit) refuses the save as a whole.

#include "platform/base/LastError.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/ProfileAccess.h"
#include "platform/storage/ProfileBatch.h"
#include "platform/storage/ProfileCache.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace pendrake::storage {
namespace {

using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

int g_renames = 0;
int CountingRename(const char* from, const char* to) {
    ++g_renames;
    return std::rename(from, to);
}

class ProfileBatchTest : public ::testing::Test {
protected:
    ProfileBatchTest() {
        g_renames = 0;
        testing::SetRenameFunction(&CountingRename);
    }
    ~ProfileBatchTest() override { testing::SetRenameFunction(nullptr); }
    TempFolder dir;
};

TEST_F(ProfileBatchTest, EveryChangeLandsInOneReplacementAndOtherLinesStay) {
    const auto file = dir / "s.ini";
    WriteAll(file, "; kept\r\n[A]\r\nx=1\r\ngone=1\r\n[Old]\r\nk=v\r\n");
    ProfileBatch batch;
    batch.WriteInt("A", "x", 2);
    batch.WriteString("A", "gone", nullptr);
    batch.WriteString("B", "new", "text");
    batch.WriteString("A", "x", "3"); // a later change of the same key wins
    std::vector<ProfileChange> changes = batch.Changes();
    changes.push_back({"Old", std::nullopt, std::nullopt});
    ASSERT_TRUE(WriteProfileChanges(file, changes));
    EXPECT_EQ(ReadAll(file), "; kept\r\n[A]\r\nx=3\r\n[B]\r\nnew=text\r\n");
    EXPECT_EQ(g_renames, 1);

    // Changes that end where the file already is: nothing is replaced.
    ASSERT_TRUE(WriteProfileChanges(file, changes));
    EXPECT_EQ(g_renames, 1);
}

TEST_F(ProfileBatchTest, AChangeThatCannotBeMadeRefusesTheWholeSave) {
    const std::string before = "[A]\r\nx=1\r\n";
    struct Case {
        const char* what;
        std::vector<ProfileChange> changes;
        DWORD error;
    };
    const Case cases[] = {
        {"a key with '='", {{"A", "x", "2"}, {"A", "a=b", "1"}}, ERROR_INVALID_PARAMETER},
        {"a value with a line break",
         {{"A", "x", "2"}, {"A", "y", "1\r\n[B]"}},
         ERROR_INVALID_PARAMETER},
        {"a section with ']'", {{"A", "x", "2"}, {"A]", "y", "1"}}, ERROR_INVALID_PARAMETER},
        {"more than the size limit",
         {{"A", "x", "2"}, {"A", "y", std::string(kMaxSettingsFileSize, 'v')}},
         ERROR_FILE_TOO_LARGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = dir / "s.ini";
        WriteAll(file, before);
        ForgetProfile(file);
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(WriteProfileChanges(file, c.changes));
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(ReadAll(file), before);
    }
    EXPECT_EQ(g_renames, 0);
}

} // namespace
} // namespace pendrake::storage
