// The host program as a person runs it: options, commands, reports and failures.

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include <string>
#include <vector>

namespace {

using pendrake::test::ProgramResult;
using pendrake::test::ReadTextFile;
using pendrake::test::RunHostProgram;
using pendrake::test::TempDir;

// The host program on a prefix of the test's own.
class HostProgram : public ::testing::Test {
protected:
    // Puts the prefix ahead of everything, including other global options such as --ini that a
    // test passes first. Tests that need no prefix option, or a different one, call RunHostProgram
    // directly.
    ProgramResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--prefix", prefix.Path().string()});
        return RunHostProgram(args);
    }
    // Reads the stored bytes without going through the program, so a fault shared by its writing
    // and reading cannot hide.
    std::string CorvantaIni() const {
        return ReadTextFile(prefix.Path() / "drive_c/Corvanta/CORVANTA.INI");
    }
    // GoogleTest builds a new fixture object for each test, so each starts with a prefix of its
    // own and settings do not carry over.
    TempDir prefix{"host"};
};

TEST_F(HostProgram, HelpAndBadArguments) {
    const ProgramResult help = RunHostProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("settings get SECTION KEY"), std::string::npos);
    EXPECT_NE(help.out.find("paths where"), std::string::npos);

    struct BadCase {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message is matched as a part of standard error. 4294967296 is 2^32, one past the
    // largest unsigned 32-bit number; cut to 32 bits it would be 0, so the row shows that the
    // range is checked. "12abc" shows that digits followed by letters are refused too.
    const BadCase cases[] = {
        {{}, "missing command"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"--colour"}, "unknown option '--colour'"},
        {{"--prefix"}, "'--prefix' needs a value"},
        {{"settings"}, "missing subcommand"},
        {{"settings", "get", "Section"}, "takes SECTION KEY"},
        {{"settings", "get", "S", "K", "--fallback", "x"}, "unknown option '--fallback'"},
        {{"settings", "get-int", "S", "K", "--default", "ten"}, "32-bit integer"},
        {{"settings", "set-int", "S", "K", "12abc"}, "32-bit integer"},
        {{"settings", "set-int", "S", "K", "4294967296"}, "32-bit integer"},
        {{"settings", "set", "S", "K"}, "takes SECTION KEY VALUE"},
        {{"paths", "map"}, "takes one WINDOWS_PATH"},
        {{"paths", "where", "extra"}, "takes no arguments"},
    };
    for (const BadCase& c : cases) {
        // The prefix goes first, so the row holding just "--prefix" ends the line with a second
        // one that has no value, and the empty row leaves a prefix with no command.
        std::vector<std::string> args{"--prefix", prefix.Path().string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramResult result = RunHostProgram(args);
        SCOPED_TRACE(result.err);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos);
        EXPECT_EQ(result.out, "");
    }
    // Nothing was written by any refused command.
    EXPECT_EQ(CorvantaIni(), "");
}

TEST_F(HostProgram, SettingsRoundTripThroughCorvantaIni) {
    EXPECT_EQ(Run({"settings", "set", "SampleExecute", "PreRunProgram", "C:\\Corvanta\\pre.exe"})
                  .exitCode,
              0);
    EXPECT_EQ(Run({"settings", "set-int", "SampleExecute", "FromSample", "-3"}).exitCode, 0);
    const std::string ini = CorvantaIni();
    EXPECT_NE(ini.find("[SampleExecute]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("FromSample=-3"), std::string::npos) << ini;

    // Asks in another case than was written: section and key names match regardless of case, while
    // the value comes back with its case intact.
    const ProgramResult text = Run({"settings", "get", "sampleexecute", "PRERUNPROGRAM"});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.out, "C:\\Corvanta\\pre.exe\n");
    const ProgramResult number = Run({"settings", "get-int", "SampleExecute", "FromSample"});
    EXPECT_EQ(number.exitCode, 0);
    EXPECT_EQ(number.out, "-3\n");
}

// Nothing is set beforehand. A missing key is no failure: without --default, get prints an empty
// line and get-int prints 0.
TEST_F(HostProgram, MissingKeysGiveTheDefault) {
    EXPECT_EQ(Run({"settings", "get", "S", "Missing", "--default", "none"}).out, "none\n");
    EXPECT_EQ(Run({"settings", "get", "S", "Missing"}).out, "\n");
    EXPECT_EQ(Run({"settings", "get-int", "S", "Missing", "--default", "42"}).out, "42\n");
    EXPECT_EQ(Run({"settings", "get-int", "S", "Missing"}).out, "0\n");
}

TEST_F(HostProgram, IniNamesAnotherSettingsFileNativeOrWindows) {
    // A folder outside the prefix, so the first half shows that a native path is used as it
    // stands, without being mapped to a drive.
    TempDir elsewhere{"ini"};
    const std::string native = (elsewhere.Path() / "other.ini").string();
    ASSERT_EQ(Run({"--ini", native, "settings", "set", "Sec", "Key", "native"}).exitCode, 0);
    EXPECT_NE(ReadTextFile(native).find("Key=native"), std::string::npos);
    EXPECT_EQ(Run({"--ini", native, "settings", "get", "Sec", "Key"}).out, "native\n");

    ASSERT_EQ(
        Run({"--ini", "C:\\Corvanta\\ALT.INI", "settings", "set-int", "Sec", "N", "5"}).exitCode,
        0);
    // The Windows name is resolved through the prefix, where C: is drive_c, so the file turns up
    // beside the usual settings file.
    EXPECT_NE(ReadTextFile(prefix.Path() / "drive_c/Corvanta/ALT.INI").find("N=5"),
              std::string::npos);
    // CORVANTA.INI itself was never written.
    EXPECT_EQ(CorvantaIni(), "");
}

TEST_F(HostProgram, NonAsciiValuesCrossTheCodePage) {
    ASSERT_EQ(Run({"settings", "set", "S", "Name", "Müller"}).exitCode, 0);
    // Stored in the ANSI code page (Windows-1252 'ü' is 0xFC), shown as UTF-8 again.
    EXPECT_NE(CorvantaIni().find("Name=M\xFCller"), std::string::npos);
    // Coming back as UTF-8 shows that the conversion is undone on reading: the one stored byte for
    // the umlaut becomes two again.
    EXPECT_EQ(Run({"settings", "get", "S", "Name"}).out, "Müller\n");
}

TEST_F(HostProgram, PathsMapAndWhere) {
    // The first ".." leaves Corvanta for the root of C:, and the second has nowhere higher to go
    // and stays there. What remains is etc\passwd under drive_c, so the mapped path keeps inside
    // the prefix.
    const ProgramResult mapped = Run({"paths", "map", "C:\\Corvanta\\..\\..\\etc\\passwd"});
    EXPECT_EQ(mapped.exitCode, 0);
    EXPECT_EQ(mapped.out, (prefix.Path() / "drive_c/etc/passwd").string() + "\n");

    const ProgramResult where = Run({"paths", "where"});
    EXPECT_EQ(where.exitCode, 0);
    const std::string root = prefix.Path().string();
    EXPECT_NE(where.out.find("prefix: " + root + "\n"), std::string::npos) << where.out;
    EXPECT_NE(where.out.find("working directory: C:\\Corvanta\n"), std::string::npos);
    EXPECT_NE(where.out.find("settings file: C:\\Corvanta\\CORVANTA.INI\n"), std::string::npos);
    EXPECT_NE(
        where.out.find("settings file (native): " + root + "/drive_c/Corvanta/CORVANTA.INI\n"),
        std::string::npos);
}

TEST_F(HostProgram, PathsWhereSaysWhyAPrefixCannotBeMade) {
    // Under a file no folder can be made, whoever runs it (CI runs as root).
    std::ofstream(prefix.Path() / "file") << "x";
    // The parent of the wanted prefix is a regular file, so making the folder fails. The status is
    // 1, and standard output must stay empty so that a caller does not pick up a path that is not
    // there.
    const ProgramResult where =
        RunHostProgram({"--prefix", (prefix.Path() / "file" / "p").string(), "paths", "where"});
    EXPECT_EQ(where.exitCode, 1);
    EXPECT_EQ(where.out, "") << "no path that does not exist is printed";
    EXPECT_NE(where.err.find("cannot make the prefix " + (prefix.Path() / "file" / "p").string()),
              std::string::npos)
        << where.err;
}

TEST_F(HostProgram, PrefixComesFromTheEnvironmentWithoutTheOption) {
    // Calls RunHostProgram directly because Run would add --prefix, and the variable would then
    // not be what is tested.
    const ProgramResult where =
        RunHostProgram({"paths", "where"}, {{"PENDRAKE_PREFIX", prefix.Path().string()}});
    EXPECT_EQ(where.exitCode, 0);
    EXPECT_NE(where.out.find("prefix: " + prefix.Path().string() + "\n"), std::string::npos);
}

TEST_F(HostProgram, LineBreaksCannotSmuggleKeysIntoTheSettingsFile) {
    // Gives the file some content first, so the later comparison would also notice a refused
    // command that damaged or emptied it.
    ASSERT_EQ(Run({"settings", "set", "S", "Kept", "1"}).exitCode, 0);
    const std::string before = CorvantaIni();
    // Written as it stands, this value would spread over three lines and create a section [Other]
    // with the key Evil. The next two commands try a line break in the section name and in the key
    // name, and each must end with 1.
    EXPECT_EQ(Run({"settings", "set", "S", "K", "x\n[Other]\nEvil=1"}).exitCode, 1);
    EXPECT_EQ(Run({"settings", "set", "S]\n[T", "K", "v"}).exitCode, 1);
    EXPECT_EQ(Run({"settings", "set-int", "S", "K\nEvil", "1"}).exitCode, 1);
    EXPECT_EQ(CorvantaIni(), before);
    EXPECT_EQ(Run({"settings", "get", "Other", "Evil"}).out, "\n");
}

TEST_F(HostProgram, UnwritableSettingsFileFailsWithStatusOne) {
    TempDir elsewhere{"ro"};
    // Without write permission on the folder no new file can be created in it; the execute bit
    // still lets paths through it be resolved.
    std::filesystem::permissions(elsewhere.Path(), std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_exec);
    const std::string native = (elsewhere.Path() / "locked.ini").string();
    const ProgramResult result = Run({"--ini", native, "settings", "set", "S", "K", "v"});
    // Root is not bound by permission bits, so the write may succeed. The test is skipped just
    // when root really wrote the key; if the write was refused, root's run is checked like any
    // other.
    if (geteuid() == 0 && ReadTextFile(native).find("K=v") != std::string::npos)
        GTEST_SKIP() << "root writes into read-only folders";
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("could not write K in [S]"), std::string::npos) << result.err;
}

} // namespace
