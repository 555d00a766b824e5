// The mapping of a Windows path is kept and reused only while it is still what the mapping
// would answer: every change below shows in the very next mapping.

#include "FsFixture.h"

#include "platform/base/CodePage.h"
#include "platform/fs/FileApi.h"
#include "platform/fs/NativePathCache.h"
#include "platform/fs/WinPath.h"

#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <thread>

namespace fsx = pendrake::fs;
using fs_test::stdfs::path;

namespace {

class KeptMapping : public fs_test::TempPrefix {
protected:
    std::optional<path> Map(const char* windows, std::optional<struct stat>& status) {
        DWORD error = 0;
        return fsx::ToNativePathWithStatus(windows, error, status);
    }
};

ino_t InodeOf(const path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(KeptMapping, AnUnchangedFileIsMappedFromWhatIsKeptWithItsStat) {
    const path file = DriveC() / "Corvanta" / "CORVANTA.INI";
    fs_test::WriteNative(file);
    std::optional<struct stat> status;
    ASSERT_EQ(Map("C:\\Corvanta\\CORVANTA.INI", status), file);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->st_ino, InodeOf(file));

    const auto hits = fsx::NativePathCacheHits();
    ASSERT_EQ(Map("C:\\Corvanta\\CORVANTA.INI", status), file);
    EXPECT_EQ(fsx::NativePathCacheHits(), hits + 1);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->st_ino, InodeOf(file));

    // A file that does not exist yet maps as given and has no stat.
    EXPECT_EQ(Map("C:\\Corvanta\\NEW.INI", status), DriveC() / "Corvanta" / "NEW.INI");
    EXPECT_FALSE(status);
}

// Each change made after a first mapping, and what the next mapping must answer. The folders
// are made first and left alone for longer than a file system's clock can blur, so that every
// first mapping is kept and the change is what the second one has to notice.
TEST_F(KeptMapping, EveryChangeIsSeenByTheNextMapping) {
    const path root = DriveC();
    struct Case {
        const char* name;
        const char* windows;
        std::function<void()> setUp;
        path before;
        std::function<void()> change;
        path after;
    };
    const Case cases[] = {
        {"an exact-case file appears beside the one matched without case", "C:\\A\\report.txt",
         [&] { fs_test::WriteNative(root / "A" / "REPORT.TXT"); }, root / "A" / "REPORT.TXT",
         [&] { fs_test::WriteNative(root / "A" / "report.txt"); }, root / "A" / "report.txt"},
        {"a case twin that sorts first appears", "C:\\B\\REPORT.TXT",
         [&] { fs_test::WriteNative(root / "B" / "report.TXT"); }, root / "B" / "report.TXT",
         [&] { fs_test::WriteNative(root / "B" / "Report.txt"); }, root / "B" / "Report.txt"},
        {"the matched file goes", "C:\\C\\settings.ini",
         [&] { fs_test::WriteNative(root / "C" / "Settings.INI"); }, root / "C" / "Settings.INI",
         [&] { fs_test::stdfs::remove(root / "C" / "Settings.INI"); }, root / "C" / "settings.ini"},
        {"a folder on the way is renamed in case", "C:\\d\\x\\f.ini",
         [&] { fs_test::WriteNative(root / "D" / "X" / "f.ini"); }, root / "D" / "X" / "f.ini",
         [&] { fs_test::stdfs::rename(root / "D" / "X", root / "D" / "xx"); },
         root / "D" / "x" / "f.ini"},
        {"a file is made where nothing was", "C:\\E\\new.ini",
         [&] { fs_test::stdfs::create_directories(root / "E"); }, root / "E" / "new.ini",
         [&] { fs_test::WriteNative(root / "E" / "NEW.INI"); }, root / "E" / "NEW.INI"},
    };
    fsx::EnsurePrefix(); // the working directory, made on first use, would change drive C:
    for (const Case& c : cases)
        c.setUp();
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));

    std::optional<struct stat> status;
    for (const Case& c : cases)
        EXPECT_EQ(Map(c.windows, status), c.before) << c.name;
    const auto hits = fsx::NativePathCacheHits();
    for (const Case& c : cases)
        EXPECT_EQ(Map(c.windows, status), c.before) << c.name << " (kept)";
    EXPECT_EQ(fsx::NativePathCacheHits(), hits + std::size(cases));
    for (const Case& c : cases)
        c.change();
    for (const Case& c : cases)
        EXPECT_EQ(Map(c.windows, status), c.after) << c.name;
}

TEST_F(KeptMapping, AFileReplacedByRenameIsTheNewFile) {
    const path file = DriveC() / "Corvanta" / "CORVANTA.INI";
    fs_test::WriteNative(file, "old");
    std::optional<struct stat> status;
    ASSERT_EQ(Map("C:\\Corvanta\\CORVANTA.INI", status), file);
    const path replacement = DriveC() / "Corvanta" / ".replacement";
    fs_test::WriteNative(replacement, "newer");
    fs_test::stdfs::rename(replacement, file);
    ASSERT_EQ(Map("C:\\Corvanta\\CORVANTA.INI", status), file);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->st_ino, InodeOf(file));
    EXPECT_EQ(status->st_size, 5);
}

TEST_F(KeptMapping, ConfigurationCurrentDirectoryAndCodePageAreSeen) {
    const path first = Prefix() / "first";
    const path second = Prefix() / "second";
    fs_test::WriteNative(first / "f.ini");
    fs_test::WriteNative(second / "f.ini");
    fs_test::WriteNative(DriveC() / "One" / "r.ini");
    fs_test::WriteNative(DriveC() / "Two" / "r.ini");
    std::optional<struct stat> status;

    ASSERT_TRUE(fsx::SetDriveMapping('D', first));
    EXPECT_EQ(Map("D:\\f.ini", status), first / "f.ini");
    ASSERT_TRUE(fsx::SetDriveMapping('D', second));
    EXPECT_EQ(Map("D:\\f.ini", status), second / "f.ini");

    ASSERT_TRUE(SetCurrentDirectory("C:\\One"));
    EXPECT_EQ(Map("r.ini", status), DriveC() / "One" / "r.ini");
    ASSERT_TRUE(SetCurrentDirectory("C:\\Two"));
    EXPECT_EQ(Map("r.ini", status), DriveC() / "Two" / "r.ini");

    // The same bytes name another letter in another code page: 0xC9 is "É" in Windows-1252
    // and "Й" in Windows-1251.
    EXPECT_EQ(Map("C:\\\xC9.ini", status), DriveC() / "\xC3\x89.ini");
    ASSERT_TRUE(pendrake::codepage::SetAnsiCodePage("WINDOWS-1251"));
    EXPECT_EQ(Map("C:\\\xC9.ini", status), DriveC() / "\xD0\x99.ini");

    const pendrake::test::TempPrefix other;
    EXPECT_EQ(Map("C:\\One\\r.ini", status), other.DriveC() / "One" / "r.ini");
}

} // namespace
