// What the host program says when something is wrong: the exit status, the reason on
// standard error, and files on disk left as they were. One row per case.

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using pendrake::test::ProgramResult;
using pendrake::test::ReadTextFile;
using pendrake::test::RunHostProgram;
using pendrake::test::TempDir;
namespace stdfs = std::filesystem;

void WriteFile(const stdfs::path& path, const std::string& text) {
    stdfs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void MakeReadOnly(const stdfs::path& path) {
    ::chmod(path.c_str(), 0444);
}

bool BuiltWithQtView() {
    return stdfs::exists(stdfs::path(PENDRAKE_BINARY_DIR) / "ui/qt");
}

constexpr const char* kIni = "[Run]\nName=old\n";
constexpr const char* kStartRunScript =
    R"({"steps": [{"do": "dialog", "template": 6000, "steps": [{"do": "click", "id": 1}]}]})";
constexpr const char* kNoView = "give --script FILE, or run where a display is";

struct MessageCase {
    const char* name;
    // Prepares the scratch folder (the prefix is its "p"); may add arguments of its own.
    std::function<void(const stdfs::path& dir, std::vector<std::string>& args)> setup;
    std::vector<std::string> args; // after "--prefix <dir>/p"
    std::map<std::string, std::string> environment;
    int exitCode;
    std::string reason;      // on standard error
    const char* unchanged;   // a file below the scratch folder that must keep its bytes
    bool quietOutput = true; // nothing on standard output
};

// The prefix's settings file with `text` in it, made read-only.
auto ReadOnlyIni(const char* text) {
    return [text](const stdfs::path& dir, std::vector<std::string>&) {
        const stdfs::path ini = dir / "p/drive_c/Corvanta/CORVANTA.INI";
        WriteFile(ini, text);
        MakeReadOnly(ini);
    };
}

auto ScriptFile(const char* text, bool asScript = true) {
    return [text, asScript](const stdfs::path& dir, std::vector<std::string>& args) {
        WriteFile(dir / "script.json", text);
        WriteFile(dir / "p/drive_c/Corvanta/.keep", "");
        if (asScript)
            args.insert(args.begin(), {"--script", (dir / "script.json").string()});
    };
}

const auto kNothing = [](const stdfs::path&, std::vector<std::string>&) {};

const MessageCase kCases[] = {
    {"SettingsIntoAMissingFolder",
     kNothing,
     {"settings", "set", "Run", "Name", "x", "--ini", "C:\\No\\Such\\Folder\\o.ini"},
     {},
     1,
     "The system cannot find the path specified.",
     nullptr},
    {"SettingsIntoAReadOnlyFile",
     ReadOnlyIni(kIni),
     {"settings", "set", "Run", "Name", "new"},
     {},
     1,
     "Access is denied.",
     "p/drive_c/Corvanta/CORVANTA.INI"},
    {"SettingsIntoAForbiddenName",
     kNothing,
     {"settings", "set", "Run", "Name", "x", "--ini", "C:\\Corvanta\\a<b.ini"},
     {},
     1,
     "The filename, directory name, or volume label syntax is incorrect.",
     nullptr},
    {"SettingsOnADriveWithNoMapping",
     kNothing,
     {"settings", "set", "Run", "Name", "x", "--ini", "Q:\\o.ini"},
     {},
     1,
     "drive Q: has no mapping",
     nullptr},
    {"DocumentNameWithACharacterTheCodePageLacks",
     kNothing,
     {"calibration-doc", "new", "C:\\Corvanta\\\xCE\xA9.xml"},
     {},
     1,
     "lacks; the library gets '?' for each (PENDRAKE_CODEPAGE",
     nullptr},
    {"DocumentOverAReadOnlyFile",
     [](const stdfs::path& dir, std::vector<std::string>&) {
         WriteFile(dir / "p/drive_c/Corvanta/cal.xml", "<calibrationinterface/>");
         MakeReadOnly(dir / "p/drive_c/Corvanta/cal.xml");
     },
     {"calibration-doc", "new", "C:\\Corvanta\\cal.xml"},
     {},
     1,
     "Access is denied.",
     "p/drive_c/Corvanta/cal.xml"},
    {"DocumentIntoAMissingFolder",
     kNothing,
     {"psd-doc", "new", "C:\\No\\Such\\psd.xml"},
     {},
     1,
     "could not write 'C:\\No\\Such\\psd.xml': The system cannot find the path specified.",
     nullptr},
    {"UnknownCodePage",
     ReadOnlyIni(kIni),
     {"settings", "get", "Run", "Name"},
     {{"PENDRAKE_CODEPAGE", "NO-SUCH-PAGE"}},
     2,
     "PENDRAKE_CODEPAGE names 'NO-SUCH-PAGE'",
     "p/drive_c/Corvanta/CORVANTA.INI"},
    {"SecurityFileThatDoesNotExist",
     kNothing,
     {"security", "show", "--security", "missing.ini"},
     {},
     2,
     "missing.ini does not exist",
     nullptr},
    {"PrefixThatIsARegularFile",
     [](const stdfs::path& dir, std::vector<std::string>& args) {
         WriteFile(dir / "plain", "not a folder");
         args.insert(args.end(), {"--prefix", (dir / "plain").string()});
     },
     {"paths", "where"},
     {},
     2,
     "is not a folder",
     "plain"},
    {"StartRunWithoutAView", kNothing, {"start-run", "--section", "S"}, {}, 2, kNoView, nullptr},
    {"RealtimeQcWithoutAView",
     kNothing,
     {"realtime-qc", "--section", "S"},
     {},
     2,
     kNoView,
     nullptr},
    {"EmailSetupWithoutAView", kNothing, {"email-setup"}, {}, 2, kNoView, nullptr},
    {"EmptyScript",
     ScriptFile("[]"),
     {"start-run", "--section", "S"},
     {},
     2,
     "it has no steps",
     nullptr},
    {"ScreenshotsThatCannotBeWritten",
     [](const stdfs::path& dir, std::vector<std::string>& args) {
         ScriptFile(kStartRunScript)(dir, args);
         WriteFile(dir / "shots", "a file where the folder should be");
         args.insert(args.end(), {"--screenshots", (dir / "shots").string()});
     },
     {"start-run", "--section", "S"},
     {},
     BuiltWithQtView() ? 1 : 2,
     "screenshot",
     "shots"},
};

class HostProgramMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(HostProgramMessages, ExitStatusReasonAndFilesKept) {
    const MessageCase& c = GetParam();
    TempDir dir("messages");
    std::vector<std::string> args{"--prefix", (dir.Path() / "p").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    c.setup(dir.Path(), args);
    const std::string before = c.unchanged ? ReadTextFile(dir.Path() / c.unchanged) : "";

    std::map<std::string, std::string> environment{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    for (const auto& [name, value] : c.environment)
        environment[name] = value;
    const ProgramResult result = RunHostProgram(args, environment);
    SCOPED_TRACE(result.err);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_NE(result.err.find(c.reason), std::string::npos);
    if (c.quietOutput) {
        EXPECT_EQ(result.out, "");
    }
    if (c.unchanged) {
        EXPECT_EQ(ReadTextFile(dir.Path() / c.unchanged), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostProgramMessages, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A mismatch between the script and the dialog is reported once, with its detail, even
// without --record, and makes the status 1 after the report.
TEST(HostProgramScript, MismatchIsReportedOnceWithItsDetail) {
    TempDir dir("mismatch");
    WriteFile(dir.Path() / "script.json",
              R"({"steps": [{"do": "dialog", "template": 6000, "steps": [
                  {"do": "click", "id": 4242}, {"do": "click", "id": 1}]}]})");
    const ProgramResult result =
        RunHostProgram({"--prefix", (dir.Path() / "p").string(), "--script",
                        (dir.Path() / "script.json").string(), "start-run", "--section", "S"});
    EXPECT_EQ(result.exitCode, 1);
    const std::string line = "the script did not match the dialogs: ";
    const std::size_t first = result.err.find(line);
    ASSERT_NE(first, std::string::npos) << result.err;
    EXPECT_EQ(result.err.find(line, first + 1), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("4242"), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("\"command\": \"start-run\""), std::string::npos);
}

// Characters the code page lacks still reach the library (as '?'), with a warning that
// names the argument and the setting that chooses the code page.
TEST(HostProgramCodePage, LostCharactersAreReported) {
    TempDir dir("codepage");
    const std::string omega = "\xCE\xA9mega";
    const ProgramResult result = RunHostProgram(
        {"--prefix", (dir.Path() / "p").string(), "settings", "set", "Run", "Name", omega});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.err.find("'" + omega + "'"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("PENDRAKE_CODEPAGE"), std::string::npos) << result.err;
    const ProgramResult plain = RunHostProgram({"--prefix", (dir.Path() / "p").string(), "settings",
                                                "set", "Run", "Name", "M\xC3\xBCller"});
    EXPECT_EQ(plain.err, "");
}

// Every command answers --help, wherever it stands among the command's arguments, and the
// global options work after the command as before it.
TEST(HostProgramCommandLine, HelpOnEveryCommandAndOptionsAfterTheCommand) {
    const std::vector<std::vector<std::string>> helps = {
        {"settings", "--help"},        {"settings", "set", "--help"}, {"paths", "-h"},
        {"calibration-doc", "--help"}, {"psd-doc", "show", "--help"}, {"start-run", "--help"},
        {"realtime-qc", "--help"},     {"email-setup", "--help"},     {"reg", "--help"},
        {"reg", "query", "--help"},    {"security", "--help"},        {"--help", "reg"},
    };
    for (const auto& args : helps) {
        const ProgramResult result = RunHostProgram(args, {{"DISPLAY", ""}});
        SCOPED_TRACE(args[0] + " " + args[1]);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out.rfind("usage: pendrake-host", 0), 0u) << result.out;
    }

    TempDir dir("after");
    const std::string prefix = (dir.Path() / "p").string();
    EXPECT_EQ(RunHostProgram({"settings", "set", "Run", "Name", "late", "--ini", "./o.ini",
                              "--prefix", prefix})
                  .exitCode,
              0);
    const ProgramResult read =
        RunHostProgram({"settings", "get", "Run", "Name", "--prefix=" + prefix, "--ini=./o.ini"});
    EXPECT_EQ(read.out, "late\n");
    const ProgramResult where = RunHostProgram({"paths", "where", "--prefix", prefix});
    EXPECT_EQ(where.out.rfind("prefix: " + prefix + "\n", 0), 0u) << where.out;
    // After "--" an argument is the command's, even one spelled like a global option.
    EXPECT_EQ(RunHostProgram({"--prefix", prefix, "settings", "set", "Run", "Name", "--", "--ini"})
                  .exitCode,
              0);
    EXPECT_EQ(RunHostProgram({"--prefix", prefix, "settings", "get", "Run", "Name"}).out,
              "--ini\n");
}

} // namespace
