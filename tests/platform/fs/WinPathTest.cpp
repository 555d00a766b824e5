// Windows paths mapped to native files and back.

#include "FsFixture.h"
#include "FullPathRows.h"

#include "platform/fs/FileApi.h"
#include "platform/base/LastError.h"
#include "platform/fs/WinPath.h"

#include <cstdlib>

namespace fsx = pendrake::fs;
using fs_test::stdfs::path;
using namespace std::string_literals;

namespace {

// Checks how the text of a Windows path becomes a full path, how that becomes a native file, and
// how a native file gets its Windows name back. Full paths are worked out from text, the current
// directories and the working directory, while native mapping adds the drives and the refusals.
// The prefix, the drive mappings and the working directory are state shared by the whole process,
// so tests set them and read them back through the same functions. Setting the prefix or reloading
// the configuration discards what the setters changed.
class WinPath : public fs_test::TempPrefix {};

TEST_F(WinPath, FullPathRules) {
    ASSERT_TRUE(SetCurrentDirectory(pendrake::rows::paths::kCurrentDirectory));
    for (const auto& c : pendrake::rows::paths::kFullPathCases) {
        char full[MAX_PATH * 2] = "";
        const DWORD n = GetFullPathName(c.given, sizeof full, full, nullptr);
        EXPECT_EQ(std::string(full, n), c.full) << c.given;
    }
    // The library's own full form drops a final separator, so that folders compare alike.
    EXPECT_EQ(fsx::FullWindowsPath("C:\\Data\\\\"), "C:\\Data");
}

// The ".." parts are used up before the drive's folder is put in front, so "C:\..\..\etc\passwd"
// ends in drive_c/etc/passwd and not in the host's /etc. Drive Z: is the host's root, where the
// same path would reach the real file. Most of these files do not exist, and names without a match
// on disk map as given.
TEST_F(WinPath, MapsIntoTheDrives) {
    const path driveC = DriveC();
    const struct {
        const char* windows;
        path native;
    } cases[] = {
        {"C:\\..\\..\\etc\\passwd", driveC / "etc" / "passwd"},
        {"c:/Corvanta/CORVANTA.INI", driveC / "Corvanta" / "CORVANTA.INI"},
        {"C:\\", driveC},
        {"\\Data\\x", driveC / "Data" / "x"},
        {"sub\\..\\..\\..\\y", driveC / "y"},
        {"Z:\\home\\ana\\job.xml", "/home/ana/job.xml"},
        {"z:\\..\\..", "/"},
        {"C:\\caf\xE9.txt", driveC / "caf\xC3\xA9.txt"}, // ANSI name, UTF-8 on disk
        {"C:\\Data.\\x. ", driveC / "Data" / "x"},       // as Windows opens it
    };
    for (const auto& c : cases) {
        const auto native = fsx::ToNativePath(c.windows);
        // Stops the test on a refusal, as the optional is dereferenced on the next line.
        ASSERT_TRUE(native) << c.windows;
        EXPECT_EQ(*native, c.native) << c.windows;
    }
}

TEST_F(WinPath, RefusesWhatWindowsRefuses) {
    const struct {
        const char* windows;
        DWORD error;
    } cases[] = {
        {"\\\\server\\share\\x", ERROR_BAD_NETPATH},
        {"\\\\.\\COM1", ERROR_BAD_NETPATH},
        {"\\\\?\\C:\\x", ERROR_BAD_NETPATH},
        {"Q:\\x", ERROR_PATH_NOT_FOUND}, // no such drive
        {"", ERROR_PATH_NOT_FOUND},
        {"C:\\a<b", ERROR_INVALID_NAME},
        {"C:\\a>b", ERROR_INVALID_NAME},
        {"C:\\dir\\a:b", ERROR_INVALID_NAME},
        {"C:\\a\"b", ERROR_INVALID_NAME},
        {"C:\\a|b", ERROR_INVALID_NAME},
        {"C:\\a?b", ERROR_INVALID_NAME},
        {"C:\\dir*\\b", ERROR_INVALID_NAME},
        {"C:\\a\x01"
         "b",
         ERROR_INVALID_NAME},
        {"C:\\a\tb", ERROR_INVALID_NAME},
        {"1:\\x", ERROR_INVALID_NAME}, // not a drive letter: a name holding ':'
        {"C:\\dir\\NUL", ERROR_INVALID_NAME},
        {"C:\\com1.txt", ERROR_INVALID_NAME},
        {"C:\\Lpt9", ERROR_INVALID_NAME},
        {"C:\\aux \\x", ERROR_PATH_NOT_FOUND}, // a device is no folder to go through
        {"C:\\CoN.log", ERROR_INVALID_NAME},
    };
    for (const auto& c : cases) {
        DWORD error = 0;
        EXPECT_FALSE(fsx::ToNativePath(c.windows, error)) << c.windows;
        EXPECT_EQ(error, c.error) << c.windows;
    }
    // Names that only look like devices are files.
    for (const char* ok : {"C:\\COM0", "C:\\CONSOLE", "C:\\nul2", "C:\\LPT", "C:\\x.con"})
        EXPECT_TRUE(fsx::ToNativePath(ok)) << ok;
}

TEST_F(WinPath, LongPathsMapWhole) {
    std::string windows = "C:";
    path expected = DriveC();
    for (int i = 0; i < 40; ++i) {
        const std::string name = "folder" + std::to_string(i);
        windows += "\\" + name;
        expected /= name;
    }
    // Makes sure the path is well beyond MAX_PATH: 2 + 10 * 8 + 30 * 9 gives 352 characters, so a
    // fixed 260-byte buffer anywhere on the way would cut it.
    ASSERT_GT(windows.size(), 300u);
    EXPECT_EQ(fsx::FullWindowsPath(windows), windows.c_str());
    const auto native = fsx::ToNativePath(windows);
    ASSERT_TRUE(native);
    EXPECT_EQ(*native, expected);
    EXPECT_EQ(fsx::FromNativePath(*native), windows.c_str());

    // One 300-character name: mapped as given; the file system refuses it when touched.
    const std::string longName(300, 'n');
    const auto longNative = fsx::ToNativePath("C:\\" + longName);
    // Mapping does not touch the limits of the file system, so a name that could never be created
    // still gets its native path.
    ASSERT_TRUE(longNative);
    EXPECT_EQ(*longNative, DriveC() / longName);
}

TEST_F(WinPath, MapsBackFromNative) {
    fsx::EnsurePrefix();
    const struct {
        path native;
        const char* windows;
    } cases[] = {
        {DriveC() / "Corvanta" / "CORVANTA.INI", "C:\\Corvanta\\CORVANTA.INI"},
        {DriveC(), "C:\\"},
        {DriveC() / "a" / ".." / "b" / "", "C:\\b"},
        {"/home/ana/job.xml", "Z:\\home\\ana\\job.xml"},
        {"/", "Z:\\"},
        {Prefix() / "drive_cx" / "f", nullptr}, // a sibling named alike is not inside drive_c
        {DriveC() / "caf\xC3\xA9", "C:\\caf\xE9"},
        {DriveC() / "\xE6\x97\xA5", "C:\\?"}, // no ANSI equivalent
    };
    for (const auto& c : cases) {
        // A null entry stands for a path inside no drive but Z:, whose name is the whole native
        // path behind "Z:". It is built at run time because the temporary prefix differs from run
        // to run.
        const CString expected =
            c.windows ? CString(c.windows) : "Z:" + CString(c.native.string().c_str());
        CString z = expected;
        if (!c.windows)
            z.Replace('/', '\\');
        // For "drive_cx" a plain comparison of the text would find "drive_c" at its start. A root
        // only matches where a component ends, so the path falls to Z: instead.
        EXPECT_EQ(fsx::FromNativePath(c.native), z) << c.native;
    }
}

TEST_F(WinPath, MapsBackThroughALinkToThePrefix) {
    // The folders have to exist for the link to lead anywhere. The file x.txt does not, so only
    // the front part of the path can be resolved.
    fsx::EnsurePrefix();
    // The link lies beside the prefix, so its text does not begin with the prefix path, and the
    // drive is found only by following it.
    const path link = Prefix().parent_path() / (Prefix().filename().string() + "-link");
    std::filesystem::create_directory_symlink(Prefix(), link);
    EXPECT_EQ(fsx::FromNativePath(link / "drive_c" / "x.txt"), "C:\\x.txt");
    // Removes the link itself and leaves the prefix it points to. The check above does not end the
    // test on a failure, so this is reached either way.
    std::filesystem::remove(link);
}

TEST_F(WinPath, FurtherDrives) {
    const path data = Prefix() / "data";
    // Letters are taken without case: set as 'd', the drive answers to 'D' and to "d:" below.
    EXPECT_TRUE(fsx::SetDriveMapping('d', data));
    EXPECT_EQ(fsx::DriveRoot('D'), data);
    EXPECT_EQ(fsx::ToNativePath("d:\\Runs\\r1.raw"), data / "Runs" / "r1.raw");
    EXPECT_EQ(fsx::FromNativePath(data / "Runs"), "D:\\Runs");

    // The longest match wins: a drive inside drive_c maps back to its own letter.
    EXPECT_TRUE(fsx::SetDriveMapping('E', DriveC() / "mnt"));
    // Both C: and E: contain this path. The deeper root of E: is taken, whereas "mntx" on the next
    // line only begins with the same letters and stays on C:.
    EXPECT_EQ(fsx::FromNativePath(DriveC() / "mnt" / "x"), "E:\\x");
    EXPECT_EQ(fsx::FromNativePath(DriveC() / "mntx"), "C:\\mntx");

    // Relative folders are taken in the prefix.
    EXPECT_TRUE(fsx::SetDriveMapping('F', "media/f"));
    EXPECT_EQ(fsx::DriveRoot('f'), Prefix() / "media" / "f");

    EXPECT_TRUE(fsx::RemoveDriveMapping('d'));
    EXPECT_FALSE(fsx::ToNativePath("D:\\Runs"));
    // C: and Z: are fixed and cannot be mapped or removed here, and '1' is no drive letter. The
    // roots read back below show that the refused calls changed nothing.
    EXPECT_FALSE(fsx::SetDriveMapping('C', data));
    EXPECT_FALSE(fsx::SetDriveMapping('z', data));
    EXPECT_FALSE(fsx::SetDriveMapping('1', data));
    EXPECT_FALSE(fsx::RemoveDriveMapping('C'));
    EXPECT_EQ(fsx::DriveRoot('C'), DriveC());
    EXPECT_EQ(fsx::DriveRoot('Z'), path("/"));
    EXPECT_FALSE(fsx::DriveRoot('Q'));

    // A new prefix starts from its own configuration.
    fsx::SetPrefixDir(Prefix());
    // E: was only set in memory and is in no configuration file, so it is gone once the prefix is
    // set again, even to the same folder.
    EXPECT_FALSE(fsx::DriveRoot('E'));
}

TEST_F(WinPath, ConfigurationFile) {
    // The s suffix makes a std::string of the full length. Without it the text would end at the
    // NUL in the binary line, and the line after it would not be written. The lines mix both line
    // endings, spaces around keys and values, and keys in either case.
    fs_test::WriteNative(fsx::ConfigFilePath(), "# Pendrake paths\r\n"
                                                "  WorkDir =  D:/Host//Work\\  \r\n"
                                                "drive.d = /mnt/data\n"
                                                "DRIVE.m=relative/m\n"
                                                "; drive.n = /ignored\n"
                                                "drive.c = /not/allowed\n"
                                                "drive.z = /not/either\n"
                                                "drive.q =\n"
                                                "drive.= /bad\n"
                                                "drive.xy = /bad\n"
                                                "garbage without equals\n"
                                                "\x01\xFF=\x00\n"
                                                "unknown = 1\n"s);
    fsx::ReloadConfiguration();
    // The value is trimmed and then normalised like any path: "D:/Host//Work\" loses the doubled
    // slash and the trailing backslash.
    EXPECT_EQ(fsx::HostWorkingDir(), "D:\\Host\\Work");
    EXPECT_EQ(fsx::DriveRoot('D'), path("/mnt/data"));
    EXPECT_EQ(fsx::DriveRoot('M'), Prefix() / "relative" / "m");
    EXPECT_EQ(fsx::DriveRoot('C'), DriveC());
    EXPECT_EQ(fsx::DriveRoot('Z'), path("/"));
    // N: stands only in a line commented out with ';', and Q: has an empty value. Neither makes a
    // drive.
    EXPECT_FALSE(fsx::DriveRoot('N'));
    EXPECT_FALSE(fsx::DriveRoot('Q'));

    // The setters change the configuration in force until it is read again.
    EXPECT_TRUE(fsx::SetHostWorkingDir("c:\\Other\\..\\Host"));
    EXPECT_EQ(fsx::HostWorkingDir(), "C:\\Host");
    // Reading the file again brings back its value, as SetHostWorkingDir changed only the memory
    // and not the file.
    fsx::ReloadConfiguration();
    EXPECT_EQ(fsx::HostWorkingDir(), "D:\\Host\\Work");
}

TEST_F(WinPath, DriveZCanBeTurnedOff) {
    fs_test::WriteNative(fsx::ConfigFilePath(), "drive.Z = Off\n");
    fsx::ReloadConfiguration();
    // The value is compared without case, since the file says "Off".
    EXPECT_FALSE(fsx::DriveRoot('Z'));
    DWORD error = 0;
    EXPECT_FALSE(fsx::ToNativePath("Z:\\etc\\passwd", error));
    // A drive that is turned off gives the same error as a letter that was never mapped.
    EXPECT_EQ(error, DWORD{ERROR_PATH_NOT_FOUND});
    // With Z: gone, no drive contains this path. The answer is then an empty string, while paths
    // under drive_c keep their names.
    EXPECT_EQ(fsx::FromNativePath("/etc/passwd"), "") << "a native path outside every drive";
    EXPECT_EQ(fsx::FromNativePath(DriveC() / "x"), "C:\\x");
    EXPECT_TRUE(fsx::ToNativePath("C:\\Corvanta\\CORVANTA.INI"));

    fs_test::WriteNative(fsx::ConfigFilePath(), "drive.Z = /elsewhere\n");
    fsx::ReloadConfiguration();
    EXPECT_EQ(fsx::DriveRoot('Z'), path("/")) << "only \"off\" changes Z:";
}

// With a double-byte code page a lead byte makes one character with the byte after it, which
// may then be a '\\' or '|'; a pair that makes no character is no name at all, so its second
// byte ('/', a control character, NUL) never passes as part of a letter.
TEST_F(WinPath, DoubleByteNamesAreWholeCharacters) {
    ASSERT_TRUE(pendrake::codepage::SetAnsiCodePage("SHIFT_JIS"));
    for (const std::string& broken : {"C:\\a\x81/.."s,
                                      "C:\\a\x81\x01"
                                      "b"s,
                                      "C:\\a\x81\0b"s, "C:\\a\x81"s, "C:\\a\x81\x7F\\x"s}) {
        DWORD error = 0;
        EXPECT_FALSE(fsx::ToNativePath(broken, error)) << testing::PrintToString(broken);
        EXPECT_EQ(error, DWORD{ERROR_INVALID_NAME}) << testing::PrintToString(broken);
    }
    // The single bytes Shift JIS leaves undefined are characters of Windows' 932 of their own
    // (U+0080, U+F8F0 to U+F8F3), so a name holding them keeps them on disk.
    EXPECT_EQ(fsx::ToNativePath("C:\\a\x80\xFF"), DriveC() / "a\xC2\x80\xEF\xA3\xB3");
    EXPECT_EQ(fsx::FromNativePath(DriveC() / "a\xC2\x80\xEF\xA3\xB3"), "C:\\a\x80\xFF");
    WIN32_FIND_DATA found{};
    EXPECT_EQ(FindFirstFile("C:\\*\x81/", &found), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_NAME});
    EXPECT_EQ(fsx::ToNativePath("C:\\\x95\x5C\\\x83\x7C.txt"),
              DriveC() / "\xE8\xA1\xA8" / "\xE3\x83\x9D.txt"); // 表, ポ
}

TEST_F(WinPath, WorkingDirectory) {
    EXPECT_EQ(fsx::HostWorkingDir(), "C:\\Corvanta");
    // Only a full path on a drive is accepted. A relative name, a drive-relative one, a network
    // path, an invalid character and a device name are each refused, and the value read back
    // afterwards is still the old one.
    EXPECT_FALSE(fsx::SetHostWorkingDir("Corvanta"));
    EXPECT_FALSE(fsx::SetHostWorkingDir("C:Corvanta"));
    EXPECT_FALSE(fsx::SetHostWorkingDir("\\\\server\\share"));
    EXPECT_FALSE(fsx::SetHostWorkingDir("C:\\Cor|vanta"));
    EXPECT_FALSE(fsx::SetHostWorkingDir("C:\\NUL"));
    EXPECT_EQ(fsx::HostWorkingDir(), "C:\\Corvanta");
    EXPECT_TRUE(fsx::SetHostWorkingDir("C:\\"));
    // Callers append a backslash and a name, as the probe for Identify.exe does, so a root kept as
    // "C:\" would give a doubled separator.
    EXPECT_EQ(fsx::HostWorkingDir(), "C:"); // no trailing backslash, even for a root
    // A bad workdir in the file keeps the default.
    fs_test::WriteNative(fsx::ConfigFilePath(), "workdir=relative\\dir\n");
    fsx::ReloadConfiguration();
    // The default also replaces the "C:" set above, as a reload starts afresh and the relative
    // value is not taken.
    EXPECT_EQ(fsx::HostWorkingDir(), "C:\\Corvanta");
}

TEST_F(WinPath, PrefixIsCreatedOnFirstUse) {
    std::filesystem::remove_all(Prefix());
    fsx::SetPrefixDir(Prefix()); // forget that it was created
    // Setting the prefix creates nothing. The folders appear with the first mapping below, working
    // directory included.
    EXPECT_FALSE(std::filesystem::exists(Prefix()));
    ASSERT_TRUE(fsx::ToNativePath("C:\\Corvanta\\CORVANTA.INI"));
    EXPECT_TRUE(std::filesystem::is_directory(DriveC() / "Corvanta"));

    // The prefix is deleted behind the back of the code, which has already created it once.
    // TryEnsurePrefix must look at the disk again and not trust its memory of that.
    std::filesystem::remove_all(Prefix());
    std::error_code error;
    EXPECT_TRUE(fsx::TryEnsurePrefix(error)) << error.message();
    EXPECT_TRUE(std::filesystem::is_directory(DriveC() / "Corvanta"));

    // A prefix that cannot be created is reported, not thrown.
    fs_test::WriteNative(Prefix() / "file");
    // "file" is a regular file, so no folder can be made below it, whatever the user's rights.
    fsx::SetPrefixDir(Prefix() / "file" / "p");
    EXPECT_FALSE(fsx::TryEnsurePrefix(error));
    EXPECT_TRUE(error);
    // Has no way to report the failure and must still return: an exception here would fail the
    // test.
    fsx::EnsurePrefix();
}

TEST_F(WinPath, PrefixFromEnvironmentAndHome) {
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because the pointer from getenv may no longer hold the old value after the
    // setenv calls below.
    const std::string savedHome = oldHome ? oldHome : "";
    const char* oldPrefix = std::getenv("PENDRAKE_PREFIX");
    const std::string savedPrefix = oldPrefix ? oldPrefix : "";

    setenv("PENDRAKE_PREFIX", (Prefix() / "env").c_str(), 1);
    // Makes the prefix be chosen from the environment again, where PENDRAKE_PREFIX comes first.
    fsx::ResetPrefixDir();
    EXPECT_EQ(fsx::PrefixDir(), Prefix() / "env");
    EXPECT_EQ(fsx::DriveRoot('C'), Prefix() / "env" / "drive_c");

    unsetenv("PENDRAKE_PREFIX");
    setenv("HOME", (Prefix() / "home").c_str(), 1);
    // With the variable gone the choice falls to ".pendrake" in the home folder.
    fsx::ResetPrefixDir();
    EXPECT_EQ(fsx::PrefixDir(), Prefix() / "home" / ".pendrake");

    // The relative path is joined to the process's directory when it is set, so a later change of
    // that directory would not move the prefix.
    fsx::SetPrefixDir("relative-prefix"); // made absolute at once
    EXPECT_EQ(fsx::PrefixDir(), std::filesystem::current_path() / "relative-prefix");

    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    // If the variable was not set before, nothing is left to do, as it was removed above.
    if (oldPrefix)
        setenv("PENDRAKE_PREFIX", savedPrefix.c_str(), 1);
    // The prefix is shared by the process, so it must not be left at "relative-prefix".
    fsx::SetPrefixDir(Prefix());
}

TEST(WinPathText, LooksLikeWindowsPath) {
    const struct {
        const char* text;
        bool windows;
    } cases[] = {
        {"C:\\x", true},
        {"c:", true},
        {"z:/home", true},
        {"C:rel", true},
        {"/home/a", false},
        {"rel/x", false},
        {"1:\\x", false},
        {"", false},
        {"C", false},
        {":\\", false},
        // UNC and device names are Windows paths, never mapped; "//" is a native path's.
        {"\\\\s\\x", true},
        {"\\\\.\\COM1", true},
        {"//home/a", false},
        {"\\x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fsx::LooksLikeWindowsPath(c.text), c.windows) << c.text;
}

} // namespace
