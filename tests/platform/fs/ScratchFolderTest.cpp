// A scratch folder: made private, gone with all it holds (read-only parts too), a failure
// said; a scratch prefix is the prefix only while it lives.

#include "platform/fs/ScratchFolder.h"
#include "platform/fs/WinPath.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pendrake::test {
namespace {

namespace stdfs = std::filesystem;

TEST(ScratchFolder, IsPrivateAndGoesWithWhatItHolds) {
    TempDir base("scratch-base");
    // Declared outside the block so that the path outlives the folder and can be checked after the
    // destructor has run.
    stdfs::path made;
    {
        const pendrake::fs::ScratchFolder folder("tarn", base.Path());
        ASSERT_TRUE(folder.Made()) << folder.Error().message();
        made = folder.Path();
        EXPECT_EQ(made.parent_path(), base.Path());
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means the name begins with "tarn-".
        EXPECT_EQ(made.filename().string().rfind("tarn-", 0), 0u);
        EXPECT_EQ(stdfs::status(made).permissions() & stdfs::perms::all, stdfs::perms::owner_all);
        stdfs::create_directories(made / "locked");
        std::ofstream(made / "locked" / "file.txt") << "kept";
        // Without write permission on a folder an ordinary user cannot unlink its entries, so a
        // plain recursive delete would stop at file.txt; the destructor has to get past that.
        stdfs::permissions(made / "locked", stdfs::perms::owner_read | stdfs::perms::owner_exec);
    }
    EXPECT_FALSE(stdfs::exists(made));
}

TEST(ScratchFolder, SaysWhyItCouldNotBeMade) {
    TempDir base("scratch-base");
    // The parent does not exist, and the folder must report that rather than create the missing
    // level.
    const pendrake::fs::ScratchFolder folder("tarn", base.Path() / "missing");
    EXPECT_FALSE(folder.Made());
    EXPECT_TRUE(folder.Path().empty());
    EXPECT_EQ(folder.Error(), std::errc::no_such_file_or_directory);
}

TEST(ScratchPrefix, IsThePrefixWhileItLives) {
    stdfs::path made;
    {
        const pendrake::fs::ScratchPrefix prefix("tarn-prefix");
        ASSERT_TRUE(prefix.Made());
        made = prefix.Path();
        EXPECT_EQ(pendrake::fs::PrefixDir(), made);
        EXPECT_TRUE(stdfs::is_directory(made / "drive_c"));
    }
    // The block's end must both give up the setting and delete the tree.
    EXPECT_NE(pendrake::fs::PrefixDir(), made);
    EXPECT_FALSE(stdfs::exists(made));
}

} // namespace
} // namespace pendrake::test
