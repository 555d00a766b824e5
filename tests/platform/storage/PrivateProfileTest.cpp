// The Win32 functions: Windows file names mapped into the prefix, the Windows folder for a
// bare name, and names that cannot be mapped.

#include "platform/storage/PrivateProfile.h"

#include "platform/base/LastError.h"
#include "platform/fs/FileApi.h"
#include "platform/fs/WinPath.h"

#include "TempFolder.h"
#include "tests/platform/storage/ProfileCallRows.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace pendrake::storage {
namespace {

namespace stdfs = std::filesystem;
using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

class PrivateProfile : public ::testing::Test {
protected:
    // Every test gets a new fixture object and so a prefix of its own; it has to be in force
    // before the first profile call maps a name.
    void SetUp() override { pendrake::fs::SetPrefixDir(m_prefix.path()); }

    std::string Get(const char* section, const char* key, const char* file) {
        std::array<char, 256> buffer{};
        const DWORD n =
            GetPrivateProfileString(section, key, "<none>", buffer.data(), buffer.size(), file);
        return std::string(buffer.data(), n);
    }

    stdfs::path DriveC() const { return m_prefix / "drive_c"; }

    TempFolder m_prefix;
};

TEST_F(PrivateProfile, BareNameLivesInTheWindowsFolder) {
    EXPECT_TRUE(WritePrivateProfileString("Run", "From", "3", "PENDRAKE.INI"));
    EXPECT_EQ(ReadAll(DriveC() / "Windows" / "PENDRAKE.INI"), "[Run]\r\nFrom=3\r\n");
    // Section and key were written as "Run" and "From", so this also shows that both are matched
    // without regard to case.
    EXPECT_EQ(GetPrivateProfileInt("run", "from", 0, "PENDRAKE.INI"), 3u);
    EXPECT_EQ(Get("Run", "From", "C:\\WINDOWS\\pendrake.ini"), "3");
}

TEST_F(PrivateProfile, WindowsPathIsMappedCaseInsensitively) {
    stdfs::create_directories(DriveC() / "Corvanta");
    WriteAll(DriveC() / "Corvanta" / "CORVANTA.INI", "[Start Run]\r\nTo=10\r\n");
    EXPECT_EQ(Get("Start Run", "To", "C:\\Corvanta\\CORVANTA.INI"), "10");
    EXPECT_EQ(Get("Start Run", "To", "c:/corvanta/corvanta.ini"), "10");
    // The differently cased name must reach the existing file, not create a second one beside it
    // on a case-sensitive disk. The new key goes after the section's last entry.
    EXPECT_TRUE(WritePrivateProfileString("Start Run", "From", "2", "c:\\CORVANTA\\corvanta.ini"));
    EXPECT_EQ(ReadAll(DriveC() / "Corvanta" / "CORVANTA.INI"),
              "[Start Run]\r\nTo=10\r\nFrom=2\r\n");
}

TEST_F(PrivateProfile, DriveZIsTheNativeRoot) {
    TempFolder native;
    const stdfs::path file = native / "native.ini";
    std::string windowsName = "Z:" + file.string();
    for (char& c : windowsName)
        if (c == '/')
            c = '\\';
    EXPECT_TRUE(WritePrivateProfileString("A", "k", "v", windowsName.c_str()));
    EXPECT_EQ(ReadAll(file), "[A]\r\nk=v\r\n");
    EXPECT_EQ(Get("A", "k", windowsName.c_str()), "v");
}

TEST_F(PrivateProfile, UnmappableNamesGiveDefaultsAndFail) {
    const char* names[] = {"", "Q:\\Nowhere\\x.ini", "\\\\server\\share\\x.ini"};
    for (const char* name : names) {
        EXPECT_EQ(Get("A", "k", name), "<none>") << name;
        EXPECT_EQ(GetPrivateProfileInt("A", "k", 42, name), 42u) << name;
        EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", name)) << name;
    }
    std::array<char, 8> buffer;
    buffer.fill('#');
    // A null section asks for the list of section names. The size given is 4 although the array
    // holds 8, so the '#' at index 4 is the first byte beyond what the call may write.
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer.data(), 4, "Q:\\x.ini"), 0u);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[4], '#');
}

TEST_F(PrivateProfile, NullFileNameIsWinIniInTheWindowsFolder) {
    ASSERT_TRUE(WritePrivateProfileString("Pendrake", "k", "12", nullptr));
    EXPECT_EQ(ReadAll(DriveC() / "Windows" / "WIN.INI"), "[Pendrake]\r\nk=12\r\n");
    EXPECT_EQ(Get("pendrake", "K", nullptr), "12");
    EXPECT_EQ(GetPrivateProfileInt("Pendrake", "k", 7, "C:\\Windows\\win.ini"), 12u);
}

TEST_F(PrivateProfile, CallTable) {
    using namespace pendrake::rows::profile;
    // The folder must be there first, because a write does not create missing folders and the
    // cases would fail for that reason instead.
    stdfs::create_directories(DriveC() / "Calls");
    int index = 0;
    for (const CallCase& c : kCallCases) {
        // A file of its own for each case, call-0.ini, call-1.ini and so on, keeps one case's
        // result from becoming the next one's starting content.
        const std::string name = "call-" + std::to_string(index++) + ".ini";
        const std::string windowsName = "C:\\Calls\\" + name;
        if (c.file == FileGiven::Existing)
            WriteAll(DriveC() / "Calls" / name, kCallFile);
        // Clears any code left by an earlier case, so the error compared below was set by this
        // write.
        SetLastError(0);
        const BOOL written = WritePrivateProfileString(
            c.section, c.key, c.value, c.file == FileGiven::EmptyName ? "" : windowsName.c_str());
        EXPECT_EQ(written != FALSE, c.succeeds) << c.name;
        if (!c.succeeds) {
            EXPECT_EQ(GetLastError(), c.error) << c.name;
        }
        const stdfs::path native = DriveC() / "Calls" / name;
        // A case without expected content means that no file may exist afterwards, which also
        // covers the cases given an empty name.
        if (c.after)
            EXPECT_EQ(ReadAll(native), *c.after) << c.name;
        else
            EXPECT_FALSE(stdfs::exists(native)) << c.name;
    }
}

TEST_F(PrivateProfile, ShareModesOfOpenHandles) {
    using namespace pendrake::rows::profile;
    stdfs::create_directories(DriveC() / "Calls");
    int index = 0;
    for (const ShareCase& c : kShareCases) {
        const std::string name = "share-" + std::to_string(index++) + ".ini";
        const std::string windowsName = "C:\\Calls\\" + name;
        // Written afresh for each case, since a write that succeeds changes the value of k from 1
        // to 2.
        WriteAll(DriveC() / "Calls" / name, kCallFile);
        EXPECT_EQ(Get("A", "k", windowsName.c_str()), "1") << c.name; // cached before the open
        // Holds the file open with the case's access and share mode while the profile call below
        // tries to use the same file.
        HANDLE held = CreateFile(windowsName.c_str(), c.access, c.shareMode, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE) << c.name;
        std::string answer;
        if (c.writes) {
            const BOOL written = WritePrivateProfileString("A", "k", "2", windowsName.c_str());
            // The error code is taken at once, before CloseHandle or another call could replace
            // it.
            answer = written ? "TRUE" : "FALSE error " + std::to_string(GetLastError());
        } else {
            std::array<char, 64> buffer{};
            // The default "d" differs from the stored "1", so the answer shows whether the file's
            // value was returned.
            const DWORD n = GetPrivateProfileString("A", "k", "d", buffer.data(), buffer.size(),
                                                    windowsName.c_str());
            answer.assign(buffer.data(), n);
        }
        // Closed before the checks, so that the final Get is not itself subject to the share mode
        // under test.
        CloseHandle(held);
        EXPECT_EQ(answer, c.answer) << c.name;
        // A refused write wrote nothing; once the handle is closed the file reads again.
        EXPECT_EQ(ReadAll(DriveC() / "Calls" / name),
                  answer == "TRUE" ? "[A]\r\nk=2\r\n" : kCallFile)
            << c.name;
        EXPECT_EQ(Get("A", "k", windowsName.c_str()), answer == "TRUE" ? "2" : "1") << c.name;
    }
}

TEST_F(PrivateProfile, MissingFolderFailsAndCreatesNothing) {
    EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", "C:\\No\\Such\\Folder\\x.ini"));
    // Looks at the topmost missing folder, so a path created even in part would be noticed.
    EXPECT_FALSE(stdfs::exists(DriveC() / "No"));
}

TEST_F(PrivateProfile, BufferIsHonouredThroughTheWindowsName) {
    ASSERT_TRUE(WritePrivateProfileString("A", "k", "hello", "BUF.INI"));
    std::array<char, 16> buffer;
    buffer.fill('#');
    // Room for 3 characters includes the terminator: "hello" is cut to "he", the count returned is
    // 2, and index 3 must keep its '#'.
    EXPECT_EQ(GetPrivateProfileString("A", "k", "", buffer.data(), 3, "BUF.INI"), 2u);
    EXPECT_STREQ(buffer.data(), "he");
    EXPECT_EQ(buffer[3], '#');
}

} // namespace
} // namespace pendrake::storage
