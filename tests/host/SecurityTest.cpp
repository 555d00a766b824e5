// The security stand-in: its file, the rights and locations it grants, the LIMS location,
// and the secured file opening and status query on real files and folders.

#include "host/Security.h"

#include "host/standins/SecuritySettings.h"
#include "platform/fs/WinPath.h"

#include "tests/support/TempPrefix.h"
#include "tests/support/Unprivileged.h"
#include <ostream>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using pendrake::security::ParseSecuritySettings;
using pendrake::security::SecuritySettings;

class SecurityPrefix : public pendrake::test::PrefixTest {
protected:
    void SetUp() override {
        pendrake::fs::EnsurePrefix();
        pendrake::security::SetSecurityFile({});
    }
    void TearDown() override { pendrake::security::SetSecurityFile({}); }

    void WriteSecurityFile(const std::string& text) {
        std::ofstream(m_prefix / "security.ini", std::ios::binary | std::ios::trunc) << text;
    }

    // The native file or folder a Windows path names, created with its folders.
    std::filesystem::path MakeFile(const std::string& windowsPath, const std::string& text = "x") {
        const auto native = pendrake::fs::ToNativePath(windowsPath);
        EXPECT_TRUE(native.has_value()) << windowsPath;
        std::filesystem::create_directories(native->parent_path());
        std::ofstream(*native, std::ios::binary) << text;
        return *native;
    }
    std::filesystem::path MakeFolder(const std::string& windowsPath) {
        const auto native = pendrake::fs::ToNativePath(windowsPath);
        EXPECT_TRUE(native.has_value()) << windowsPath;
        std::filesystem::create_directories(*native);
        return *native;
    }

    const std::filesystem::path m_prefix = prefix.Path();
};

TEST_F(SecurityPrefix, WithoutAFileSecurityIsOffAndEverythingIsAllowed) {
    EXPECT_EQ(CFileAccess::IsSecurityEnabled(), 0);
    for (const UINT right : {2002u, 2011u, 3402u, 8001u, 12345u}) {
        EXPECT_NE(CFileAccess::SecurityEnquireNoAudit(nullptr, right), 0) << right;
        EXPECT_NE(SecurityEnquireNoAudit(nullptr, right), 0) << right;
    }
    EXPECT_NE(CFileAccess::CheckFilename("Q:\\Anywhere\\x.mdb"), 0);
    char buffer[MAX_PATH];
    std::memset(buffer, 'z', sizeof buffer);
    int namingType = 77;
    EXPECT_EQ(CFileAccess::GetLimsLocation(buffer, &namingType), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(namingType, 77);
}

struct SettingsCase {
    const char* what;
    const char* text;
    bool enabled;
    bool holds2002;
    bool holds3402;
    bool restricted;
    const char* lims;
    int problems;
};

void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << c.what;
}

const SettingsCase kSettingsCases[] = {
    {"empty file: the defaults", "", false, true, true, false, "", 0},
    {"switched on, comments and blank lines",
     "; the lab's rules\n\n[Security]\r\nEnabled = yes\r\n# done\n", true, true, true, false, "",
     0},
    {"rights listed", "[Rights]\nHeld=2002, 2011\n", false, true, false, false, "", 0},
    {"rights denied from all", "[rights]\nheld=ALL\ndenied=3402\n", false, true, false, false, "",
     0},
    {"no rights", "[Rights]\nHeld=none\n", false, false, false, false, "", 0},
    {"unreadable switch turns security on", "[Security]\nEnabled=maybe\n", true, true, true, false,
     "", 1},
    {"unreadable held right is not granted", "[Rights]\nHeld=2002 x3402\n", false, true, false,
     false, "", 1},
    {"unreadable denied right denies all", "[Rights]\nDenied=34O2\n", false, false, false, false,
     "", 1},
    {"allowed folders restrict", "[Locations]\nAllowed=C:\\Methods\nAllowed=\"D:\\Data\"\n", false,
     true, true, true, "", 0},
    {"an unreadable allowed folder still restricts", "[Locations]\nAllowed=Methods\n", false, true,
     true, true, "", 1},
    {"LIMS location", "[LIMS]\nLocation=C:\\Lims\\Out\nNamingType=2\n", false, true, true, false,
     "C:\\Lims\\Out", 0},
    {"LIMS naming type unreadable: no location", "[LIMS]\nLocation=C:\\L\nNamingType=two\n", false,
     true, true, false, "", 1},
    {"unknown names are reported", "[Other]\nx=1\n[Security]\nColour=red\nnot a line\n", false,
     true, true, false, "", 4},
};

class SecuritySettingsParse : public testing::TestWithParam<SettingsCase> {};

TEST_P(SecuritySettingsParse, GivesTheRulesTheFileStates) {
    const SettingsCase& c = GetParam();
    const SecuritySettings settings = ParseSecuritySettings(c.text);
    EXPECT_EQ(settings.enabled, c.enabled);
    EXPECT_EQ(settings.HoldsRight(2002), c.holds2002);
    EXPECT_EQ(settings.HoldsRight(3402), c.holds3402);
    EXPECT_EQ(settings.locationsRestricted, c.restricted);
    EXPECT_EQ(settings.limsLocation, c.lims);
    EXPECT_EQ(settings.problems.size(), static_cast<std::size_t>(c.problems));
}

std::string CaseName(const testing::TestParamInfo<SettingsCase>& param) {
    std::string name;
    for (const char* p = param.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, SecuritySettingsParse, testing::ValuesIn(kSettingsCases), CaseName);

TEST_F(SecurityPrefix, TheFileInForceCanBeSwitched) {
    WriteSecurityFile("[Security]\nEnabled=1\n[Rights]\nHeld=2002\n");
    EXPECT_EQ(CFileAccess::IsSecurityEnabled(), 1);
    EXPECT_EQ(CFileAccess::SecurityEnquireNoAudit(nullptr, 3402), 0);

    const std::filesystem::path other = m_prefix / "demo-security.ini";
    std::ofstream(other) << "[Rights]\nHeld=3402\n";
    pendrake::security::SetSecurityFile(other);
    EXPECT_EQ(pendrake::security::SecurityFilePath(), other);
    EXPECT_EQ(CFileAccess::IsSecurityEnabled(), 0);
    EXPECT_EQ(CFileAccess::SecurityEnquireNoAudit(nullptr, 3402), 1);
    EXPECT_EQ(CFileAccess::SecurityEnquireNoAudit(nullptr, 2002), 0);
}

TEST_F(SecurityPrefix, AFileThatCannotBeReadAllowsNothing) {
    std::filesystem::create_directory(m_prefix / "security.ini");
    EXPECT_EQ(CFileAccess::IsSecurityEnabled(), 1);
    EXPECT_EQ(CFileAccess::SecurityEnquireNoAudit(nullptr, 2002), 0);
    EXPECT_EQ(CFileAccess::CheckFilename("C:\\Methods\\x.mdb"), 0);
}

struct PathCase {
    const char* path;
    bool allowed;
};

TEST_F(SecurityPrefix, CheckFilenameComparesTheResolvedPathByWholeNames) {
    WriteSecurityFile("[Locations]\nAllowed=C:\\Allowed\\\nAllowed=c:/Shared/Methods\n"
                      "Allowed=C:\\M\xC3\xA9thodes\n"); // UTF-8, as the file is
    const PathCase cases[] = {
        {"C:\\Allowed\\x.mdb", true},
        {"C:\\Allowed", true},
        {"c:/allowed/sub/X.MDB", true},
        {"C:\\ALLOWED\\.\\x.mdb", true},
        {"C:\\Elsewhere\\..\\Allowed\\x.mdb", true},
        {"C:\\Shared\\Methods\\m.mdb", true},
        // Windows spellings of the same folder: a final dot, case of any letter; a name before
        // a separator keeps its spaces, so "Allowed " is another folder.
        {"C:\\Allowed.\\x.mdb", true},
        {"C:\\Allowed \\x.mdb", false},
        {"C:\\Allowed\\x.mdb. ", true},
        {"C:\\M\xC9THODES\\x.mdb", true},
        {"C:\\m\xE9thodes.\\x.mdb", true},
        {"C:\\Methodes\\x.mdb", false}, // accents are not case
        {"C:\\Allowed\\..\\Elsewhere\\x.mdb", false},
        {"C:\\Allowed\\..\\..\\..\\Elsewhere\\x.mdb", false},
        {"C:\\Allowed2\\x.mdb", false},
        {"C:\\Allowe\\x.mdb", false},
        {"C:\\Shared\\x.mdb", false},
        {"D:\\Allowed\\x.mdb", false},
        {"C:\\x.mdb", false},
        {"", true}, // no file to refuse
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(CFileAccess::CheckFilename(c.path) != 0, c.allowed) << c.path;
    EXPECT_NE(CFileAccess::CheckFilename(nullptr), 0);
}

TEST_F(SecurityPrefix, CheckFilenameFollowsLinksOutOfAnAllowedFolder) {
    WriteSecurityFile("[Locations]\nAllowed=C:\\Allowed\n");
    const std::filesystem::path allowed = MakeFolder("C:\\Allowed");
    const std::filesystem::path outside = MakeFile("C:\\Secret\\x.mdb");
    MakeFile("C:\\Allowed\\real.mdb");
    std::filesystem::create_symlink(outside, allowed / "link.mdb");
    std::filesystem::create_directory_symlink(outside.parent_path(), allowed / "linkdir");
    EXPECT_EQ(CFileAccess::CheckFilename("C:\\Allowed\\real.mdb"), 1);
    EXPECT_EQ(CFileAccess::CheckFilename("C:\\Allowed\\link.mdb"), 0);
    EXPECT_EQ(CFileAccess::CheckFilename("C:\\Allowed\\linkdir\\x.mdb"), 0);
    EXPECT_EQ(CFileAccess::CheckFilename("C:\\Allowed\\linkdir\\new.mdb"), 0);
}

TEST_F(SecurityPrefix, LimsLocationFillsTheBufferAndNeverOverrunsIt) {
    WriteSecurityFile("[LIMS]\nLocation=C:\\Lims\\Out\nNamingType=1\n");
    char buffer[MAX_PATH + 8];
    std::memset(buffer, 'z', sizeof buffer);
    int namingType = -1;
    EXPECT_EQ(CFileAccess::GetLimsLocation(buffer, &namingType), 1);
    EXPECT_STREQ(buffer, "C:\\Lims\\Out");
    EXPECT_EQ(namingType, 1);

    WriteSecurityFile("[LIMS]\nLocation=C:\\" + std::string(300, 'L') + "\nNamingType=2\n");
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(CFileAccess::GetLimsLocation(buffer, &namingType), 0)
        << "a location that does not fit is none, never a cut one";
    EXPECT_STREQ(buffer, "");
    for (std::size_t i = MAX_PATH; i < sizeof buffer; ++i)
        EXPECT_EQ(buffer[i], 'z');
}

TEST_F(SecurityPrefix, CreateFileSOpensFilesAndFoldersForReal) {
    MakeFile("C:\\Data\\run.raw", "12345");
    MakeFolder("C:\\Data\\Folder");

    HANDLE file =
        CFileAccess::CreateFileS("C:\\DATA\\run.raw", GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr, 1);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char bytes[8] = {};
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(file, bytes, sizeof bytes, &read, nullptr));
    EXPECT_EQ(std::string(bytes, read), "12345");
    EXPECT_TRUE(CFileAccess::CloseHandleS(file));
    EXPECT_FALSE(CFileAccess::CloseHandleS(file)) << "a closed handle is refused";

    HANDLE folder =
        CFileAccess::CreateFileS("C:\\Data\\Folder", GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr, 1);
    ASSERT_NE(folder, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CFileAccess::CloseHandleS(folder));
    EXPECT_EQ(CFileAccess::CreateFileS("C:\\Data\\Folder", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                       0, nullptr, 1),
              INVALID_HANDLE_VALUE)
        << "a folder opens only with backup semantics";
    EXPECT_EQ(CFileAccess::CreateFileS("C:\\Data\\missing.raw", GENERIC_READ, 0, nullptr,
                                       OPEN_EXISTING, 0, nullptr, 1),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(CFileAccess::CreateFileS("C:\\Nowhere\\x", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr, 1),
              INVALID_HANDLE_VALUE);
}

// The secured open of a folder is how a dialog asks whether it may write there: a folder in
// which this user may not create files is refused, met as a user whom permission bits stop.
TEST_F(SecurityPrefix, SecuredFolderOpenNeedsTheRightToCreateFilesThere) {
    const std::filesystem::path readOnly = MakeFolder("C:\\Lims\\ReadOnly");
    MakeFile("C:\\Lims\\ReadOnly\\done.txt");
    const std::filesystem::path writable = MakeFolder("C:\\Lims\\Open");
    ::chmod(readOnly.c_str(), 0555);
    ::chmod(writable.c_str(), 0777);
    const auto run = pendrake::test::RunAsUnprivilegedUser(m_prefix, [] {
        const auto opens = [](const char* path, DWORD flags, BOOL secured) {
            SetLastError(0);
            HANDLE handle = CFileAccess::CreateFileS(path, READ_CONTROL, 7, nullptr, OPEN_EXISTING,
                                                     flags, nullptr, secured);
            if (handle == INVALID_HANDLE_VALUE)
                return false;
            CFileAccess::CloseHandleS(handle);
            return true;
        };
        EXPECT_FALSE(opens("C:\\Lims\\ReadOnly", FILE_FLAG_BACKUP_SEMANTICS, 1));
        EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
        EXPECT_TRUE(opens("C:\\Lims\\ReadOnly", FILE_FLAG_BACKUP_SEMANTICS, 0))
            << "the plain open asks nothing more of the folder";
        EXPECT_TRUE(opens("C:\\Lims\\Open", FILE_FLAG_BACKUP_SEMANTICS, 1));
        EXPECT_TRUE(opens("C:\\Lims\\ReadOnly\\done.txt", 0, 1))
            << "a file in the folder still opens for reading";
    });
    if (run == pendrake::test::UnprivilegedRun::Unreachable)
        GTEST_SKIP() << "the test's prefix cannot be entered as the user nobody";
    EXPECT_EQ(run, pendrake::test::UnprivilegedRun::Passed);
}

TEST_F(SecurityPrefix, CreateFileSHonoursAccessAndLocations) {
    const std::filesystem::path readOnly = MakeFile("C:\\Data\\locked.raw");
    ::chmod(readOnly.c_str(), 0444);
    EXPECT_EQ(CFileAccess::CreateFileS("C:\\Data\\locked.raw", GENERIC_WRITE, 0, nullptr,
                                       OPEN_EXISTING, 0, nullptr, 1),
              INVALID_HANDLE_VALUE);
    HANDLE reading = CFileAccess::CreateFileS("C:\\Data\\locked.raw", GENERIC_READ, 0, nullptr,
                                              OPEN_EXISTING, 0, nullptr, 1);
    EXPECT_NE(reading, INVALID_HANDLE_VALUE);
    CFileAccess::CloseHandleS(reading);

    HANDLE created = CFileAccess::CreateFileS("C:\\Data\\new.raw", GENERIC_WRITE, 0, nullptr,
                                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr, 1);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    CFileAccess::CloseHandleS(created);
    EXPECT_TRUE(std::filesystem::exists(*pendrake::fs::ToNativePath("C:\\Data\\new.raw")));

    WriteSecurityFile("[Locations]\nAllowed=C:\\Allowed\n");
    EXPECT_EQ(CFileAccess::CreateFileS("C:\\Data\\locked.raw", GENERIC_READ, 0, nullptr,
                                       OPEN_EXISTING, 0, nullptr, 1),
              INVALID_HANDLE_VALUE)
        << "the secured open refuses a file outside the allowed folders";
    HANDLE plain = CFileAccess::CreateFileS("C:\\Data\\locked.raw", GENERIC_READ, 0, nullptr,
                                            OPEN_EXISTING, 0, nullptr, 0);
    EXPECT_NE(plain, INVALID_HANDLE_VALUE);
    CFileAccess::CloseHandleS(plain);
}

TEST_F(SecurityPrefix, GetStatusAnswersWhetherTheFileExists) {
    MakeFile("C:\\Data\\run.raw", "12345");
    CFileStatus status;
    EXPECT_EQ(CFileS::GetStatus("C:\\Data\\run.raw", status), 1);
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_EQ(CFileS::GetStatus("C:\\Data\\none.raw", status), 0);
    EXPECT_EQ(CFileS::GetStatus(nullptr, status), 0);
}

} // namespace
