// Names found without regard to case, as Windows finds them.

#include "CaseFoldRows.h"
#include "FsFixture.h"

#include "platform/base/CodePage.h"
#include "platform/fs/NameMatch.h"
#include "platform/fs/WinPath.h"

namespace fsx = pendrake::fs;
using fs_test::stdfs::path;

namespace {

class CaseLookup : public fs_test::TempPrefix {
protected:
    void SetUp() override {
        TempPrefix::SetUp();
        fs_test::WriteNative(DriveC() / "Data" / "Methods" / "Alpha.MDB");
        // Native names are UTF-8, so é is the two bytes C3 A9 here, while the lookups below pass É
        // as the single ANSI byte C9.
        fs_test::WriteNative(DriveC() / "Data" / "Caf\xC3\xA9" / "r\xC3\xA9sum\xC3\xA9.txt");
    }
};

// A component that is not found keeps the spelling given, as does what follows it: "data" becomes
// "Data", but "NewDir\Sub\x.mdb" stays as typed.
TEST_F(CaseLookup, FindsEachComponentWithoutCase) {
    const path methods = DriveC() / "Data" / "Methods";
    const struct {
        const char* windows;
        path native;
    } cases[] = {
        {"C:\\Data\\Methods\\Alpha.MDB", methods / "Alpha.MDB"}, // exact
        {"c:\\DATA\\methods\\alpha.mdb", methods / "Alpha.MDB"}, // every component differs
        {"C:\\data\\METHODS\\new.mdb", methods / "new.mdb"},     // a new file in a found folder
        {"C:\\data\\NewDir\\Sub\\x.mdb", DriveC() / "Data" / "NewDir" / "Sub" / "x.mdb"},
        {"C:\\DATA\\CAF\xC9\\R\xC9SUM\xC9.TXT", // Latin-1 letters, ANSI
         DriveC() / "Data" / "Caf\xC3\xA9" / "r\xC3\xA9sum\xC3\xA9.txt"},
        {"C:\\DATA\\CAFE", DriveC() / "Data" / "CAFE"}, // accents are not case
    };
    for (const auto& c : cases) {
        const auto native = fsx::ToNativePath(c.windows);
        // Stops the test before an empty answer is dereferenced.
        ASSERT_TRUE(native) << c.windows;
        EXPECT_EQ(*native, c.native) << c.windows;
    }
}

TEST_F(CaseLookup, ExactNameWinsThenFirstInByteOrder) {
    const path folder = DriveC() / "Twins";
    fs_test::WriteNative(folder / "report.TXT");
    fs_test::WriteNative(folder / "Report.txt");
    EXPECT_EQ(fsx::ToNativePath("C:\\Twins\\report.TXT"), folder / "report.TXT");
    EXPECT_EQ(fsx::ToNativePath("C:\\Twins\\Report.txt"), folder / "Report.txt");
    // Neither file matches exactly, so byte order decides: 'R' (0x52) sorts before 'r' (0x72). The
    // expected file was written second, so taking the oldest would not pass.
    EXPECT_EQ(fsx::ToNativePath("C:\\twins\\REPORT.TXT"), folder / "Report.txt");
}

TEST_F(CaseLookup, FollowsTheAnsiCodePage) {
    ASSERT_TRUE(pendrake::codepage::SetAnsiCodePage("WINDOWS-1251"));
    // "Отчёт" on disk; looked up in upper-case Cyrillic ANSI bytes.
    const path native = DriveC() / "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82";
    fs_test::WriteNative(native);
    EXPECT_EQ(fsx::ToNativePath("C:\\\xCE\xD2\xD7\xA8\xD2"), native);
    // The way back keeps the case on disk: ё is B8 here, while the lookup above gave Ё as A8.
    EXPECT_EQ(fsx::FromNativePath(native), "C:\\\xCE\xF2\xF7\xB8\xF2");
}

TEST_F(CaseLookup, FullWidthLettersHaveCaseToo) {
    ASSERT_TRUE(pendrake::codepage::SetAnsiCodePage("SHIFT_JIS"));
    // "ＡＢＣ" on disk; looked up as "ａｂｃ" (Shift-JIS 82 81, 82 82, 82 83).
    const path native = DriveC() / "\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3.txt";
    fs_test::WriteNative(native);
    // Bytes 82 81 decode to U+FF41, which folds to U+FF21, the first letter on disk. Folding byte
    // by byte could not find this.
    EXPECT_EQ(fsx::ToNativePath("C:\\\x82\x81\x82\x82\x82\x83.TXT"), native);
}

TEST_F(CaseLookup, DoubleByteNamesKeepTheirSecondBytes) {
    ASSERT_TRUE(pendrake::codepage::SetAnsiCodePage("SHIFT_JIS"));
    // In Shift-JIS the second byte of U+8868 is '\\' and that of U+30DD is '|': parts of
    // letters, not a separator nor a forbidden character.
    const std::string hyo = "\x95\x5C";
    const std::string po = "\x83\x7C";
    const path folder = DriveC() / "\xE8\xA1\xA8";
    fs_test::WriteNative(folder / "\xE3\x83\x9D.txt");
    // The ".." must drop one whole letter; a split at byte 5C would leave a stray 95 as a folder
    // name.
    EXPECT_EQ(fsx::FullWindowsPath("C:\\" + hyo + "\\..\\" + hyo), ("C:\\" + hyo).c_str());
    EXPECT_EQ(fsx::ToNativePath("C:\\" + hyo + "\\" + po + ".TXT"), folder / "\xE3\x83\x9D.txt");
    EXPECT_EQ(fsx::FromNativePath(folder / "\xE3\x83\x9D.txt"),
              ("C:\\" + hyo + "\\" + po + ".txt").c_str());
}

TEST_F(CaseLookup, FilesNotFolders) {
    // A file in the middle of a path is no folder: the rest is taken as given.
    EXPECT_EQ(fsx::ToNativePath("C:\\data\\methods\\alpha.mdb\\x"),
              DriveC() / "Data" / "Methods" / "Alpha.MDB" / "x");
}

TEST(NameFolding, WindowsCaseRules) {
    for (const auto& c : pendrake::rows::casefold::kUpperCases) {
        EXPECT_EQ(fsx::FoldNameUnit(c.unit), c.upper) << int(c.unit);
        EXPECT_EQ(fsx::FoldNameUnit(c.upper), c.upper) << int(c.upper);
    }
    for (const auto& c : pendrake::rows::casefold::kNoCaseCases)
        EXPECT_EQ(fsx::NamesEqualNoCase(c.a, c.b), c.same) << c.a << " ~ " << c.b;
}

} // namespace
