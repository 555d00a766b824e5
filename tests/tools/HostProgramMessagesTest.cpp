// What the host program says when something is wrong: the exit status, the reason on
// standard error, and files on disk left as they were. One row per case.

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"
#include "tools/dialogs/ExportedDialogs.h"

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

// Creates missing parent folders first, because an ofstream does not make them and most paths used
// here lie deep under a prefix that does not exist yet. An existing file is replaced. Binary mode
// keeps the bytes as given, and the temporary stream closes at the end of the statement, so the
// text is on disk before MakeReadOnly or the host program touches the file.
void WriteFile(const stdfs::path& path, const std::string& text) {
    stdfs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Mode 0444 grants reading to everybody and writing to nobody. This has to follow WriteFile, since
// an ordinary user could not open the file for writing afterwards.
void MakeReadOnly(const stdfs::path& path) {
    ::chmod(path.c_str(), 0444);
}

// Looks for the ui/qt folder in the build tree instead of asking the program. The case table calls
// this while it is being initialised, before main, so the folder must exist when the test program
// starts. The answer picks the status expected when screenshots cannot be written: 1 with the
// folder, 2 without it.
bool BuiltWithQtView() {
    return stdfs::exists(stdfs::path(PENDRAKE_BINARY_DIR) / "ui/qt");
}

// Holds Name=old so that a write that gets through shows up as changed bytes, and so that reading
// Name in [Run] has "old" to print.
constexpr const char* kIni = "[Run]\nName=old\n";
// Answers template 6000 by clicking its control 1. The script is well formed, so the failures
// looked for in the rows that use it come from something else.
constexpr const char* kStartRunScript =
    R"({"steps": [{"do": "dialog", "template": 6000, "steps": [{"do": "click", "id": 1}]}]})";
// The end of the refusal given with neither a script nor a display. The test without a view
// compares the whole line, so new wording in the program must be matched here.
constexpr const char* kNoView = "give --script FILE, or run where a display is";

// Rows fill these fields by position, so moving a field or adding one in the middle shifts the
// meaning of the existing rows.
struct MessageCase {
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique in the table
    // and made of letters, digits and underscores.
    const char* name;
    // Prepares the scratch folder (the prefix is its "p"); may add arguments of its own.
    std::function<void(const stdfs::path& dir, std::vector<std::string>& args)> setup;
    std::vector<std::string> args; // then "--prefix <dir>/p": options after the command
    // Laid over the blank DISPLAY and WAYLAND_DISPLAY that the test sets, so an entry here wins
    // over them.
    std::map<std::string, std::string> environment;
    // In these rows 1 stands for a failed write, a script that did not match or a script that went
    // unused, and 2 for arguments, environment, scripts or input files that are refused. A lossy
    // conversion that is merely reported still ends with 0.
    int exitCode;
    // Matched as a substring, so a row may quote just the telling part. An empty reason turns the
    // check round: standard error must then be empty.
    std::string reason;    // on standard error
    bool once;             // ... and only once
    // Null skips the check. The path starts at the scratch folder and not at the prefix, which is
    // why files on the C: drive begin with "p/drive_c".
    const char* unchanged; // a file below the scratch folder that must keep its bytes
    std::string out;       // on standard output; empty: nothing at all
};

// The prefix's settings file with `text` in it, made read-only.
auto ReadOnlyIni(const char* text) {
    // The lambda keeps the pointer and not the characters, so the text must outlive the table;
    // string literals and the constants above do. The same holds for ScriptFile and Document.
    return [text](const stdfs::path& dir, std::vector<std::string>&) {
        // The test passes "p" as the prefix and drive_c is its C: drive, so this is
        // C:\Corvanta\CORVANTA.INI, the file the settings commands use without --ini.
        const stdfs::path ini = dir / "p/drive_c/Corvanta/CORVANTA.INI";
        WriteFile(ini, text);
        MakeReadOnly(ini);
    };
}

auto ReadOnlyDocument() {
    return [](const stdfs::path& dir, std::vector<std::string>&) {
        // The root element is the one calibration-doc accepts, so an edit gets past that check and
        // reaches the write, which is what the read-only mode is there to stop.
        WriteFile(dir / "p/drive_c/Corvanta/cal.xml", "<calibrationinterface/>");
        MakeReadOnly(dir / "p/drive_c/Corvanta/cal.xml");
    };
}

auto ScriptFile(const char* text) {
    return [text](const stdfs::path& dir, std::vector<std::string>& args) {
        WriteFile(dir / "script.json", text);
        // Goes to the front because the vector already begins with the command: "settings get Run
        // Name" becomes "--script FILE settings get Run Name". The script is thus given as a
        // global option ahead of the command.
        args.insert(args.begin(), {"--script", (dir / "script.json").string()});
    };
}

auto ScreenshotsIntoAFile() {
    return [](const stdfs::path& dir, std::vector<std::string>& args) {
        // Calls the setup that ScriptFile returns at once, on the same arguments. The script is
        // needed because the dialog has no display to appear on.
        ScriptFile(kStartRunScript)(dir, args);
        // A regular file under the name given to --screenshots stops a folder from being made
        // there, and does so for root as well, which permission bits would not. The row also
        // checks that this file keeps its bytes.
        WriteFile(dir / "shots", "a file where the folder should be");
        args.insert(args.end(), {"--screenshots", (dir / "shots").string()});
    };
}

auto PrefixIsAFile() {
    return [](const stdfs::path& dir, std::vector<std::string>& args) {
        WriteFile(dir / "plain", "not a folder");
        // The test has already appended its own --prefix, so the command line carries two. The row
        // expects a complaint about the plain file, which relies on the later option winning.
        args.insert(args.end(), {"--prefix", (dir / "plain").string()});
    };
}

// The settings file of ReadOnlyIni and a script for the start-run dialog.
auto ReadOnlyIniAndAScript() {
    return [](const stdfs::path& dir, std::vector<std::string>& args) {
        ReadOnlyIni(kIni)(dir, args);
        ScriptFile(kStartRunScript)(dir, args);
    };
}

// For rows that need nothing on disk. It still has the signature of a setup because the test calls
// the setup of every row without checking for an empty one.
const auto kNothing = [](const stdfs::path&, std::vector<std::string>&) {};

// A settings file just over the size limit of one.
auto OversizedIni() {
    return [](const stdfs::path& dir, std::vector<std::string>&) {
        // 4u << 20 is 4194304 bytes, and one more semicolon makes 4194305. With the 15 bytes of
        // kIni in front the file has 4194320. A semicolon starts a comment in an INI file, so the
        // filler adds length but no keys.
        WriteFile(dir / "p/drive_c/Corvanta/CORVANTA.INI",
                  std::string(kIni) + std::string((4u << 20) + 1, ';'));
    };
}

// A command file in C:\Corvanta with `text` in it.
auto Document(const char* name, const char* text) {
    return [name, text](const stdfs::path& dir, std::vector<std::string>&) {
        WriteFile(dir / "p/drive_c/Corvanta" / name, text);
    };
}

// Runs two setups in the order given on the same folder and arguments, so the second sees what the
// first left. Both are copied into the lambda, which lets a row pass temporaries.
template <class First, class Second> auto Both(First first, Second second) {
    return [first, second](const stdfs::path& dir, std::vector<std::string>& args) {
        first(dir, args);
        second(dir, args);
    };
}

// Each automation dialog answered with OK.
constexpr const char* kPsdOk =
    R"({"steps": [{"do": "dialog", "template": 106, "steps": [{"do": "click", "id": 1}]}]})";
constexpr const char* kCalibrationOk =
    R"({"steps": [{"do": "dialog", "template": 9019, "steps": [{"do": "click", "id": 1}]}]})";
// Well-formed XML with a root that neither document command accepts, so the refusal has to come
// from the root element and not from a parse error.
constexpr const char* kInvoice = "<?xml version=\"1.0\"?>\n<invoice><total>12</total></invoice>\n";
// The quantify dialog named by a caption that neither its template nor its Morvane variant has.
constexpr const char* kOtherCaptionScript = R"({"steps": [{"do": "dialog", "template": 206,
    "caption": "Quantify Samples", "steps": [{"do": "click", "id": 1}]}]})";
// The template matches the dialog that start-run opens, so the mismatch arises inside it, at the
// click on 4242. The expected message names that step.
constexpr const char* kMismatchScript = R"({"steps": [{"do": "dialog", "template": 6000,
    "steps": [{"do": "click", "id": 4242}, {"do": "click", "id": 1}]}]})";
// The native side of C:\Corvanta\cal.xml, the name the commands are given. Both spellings must
// point to the same file or the check for kept bytes would look elsewhere.
constexpr const char* kCalibration = "p/drive_c/Corvanta/cal.xml";
constexpr const char* kCorvantaIni = "p/drive_c/Corvanta/CORVANTA.INI";
// A capital omega in UTF-8 (CE A9) followed by "mega"; Windows-1252 has no such letter. The escape
// ends before the "m" because that is no hexadecimal digit. This string and the objects after it
// are built at run time in the order written, so they must stay above the table that copies them.
const std::string kOmega = "\xCE\xA9mega";
// This text and the next are the Windows system messages for a missing path and for an invalid
// name, so the rows compare against Windows wording and not that of the native system.
const std::string kNotFound = "The system cannot find the path specified.";
const std::string kBadName = "The filename, directory name, or volume label syntax is incorrect.";
const std::map<std::string, std::string> kNoEnvironment;
const std::map<std::string, std::string> kUnknownCodePage{{"PENDRAKE_CODEPAGE", "NO-SUCH-PAGE"}};

// clang-format off
const MessageCase kCases[] = {
    // name, setup, arguments, environment, status, reason, once, file kept, standard output
    {"SettingsIntoAMissingFolder", kNothing,
     {"settings", "set", "Run", "Name", "x", "--ini", "C:\\No\\Such\\o.ini"}, kNoEnvironment,
     1, kNotFound, false, nullptr, ""},
    {"SettingsIntoAReadOnlyFile", ReadOnlyIni(kIni), {"settings", "set", "Run", "Name", "new"},
     kNoEnvironment, 1, "Access is denied.", false, kCorvantaIni, ""},
    {"SettingsIntoAForbiddenName", kNothing,
     {"settings", "set", "Run", "Name", "x", "--ini", "C:\\Corvanta\\a<b.ini"}, kNoEnvironment,
     1, kBadName, false, nullptr, ""},
    {"SettingsOnADriveWithNoMapping", kNothing,
     {"settings", "set", "Run", "Name", "x", "--ini", "Q:\\o.ini"}, kNoEnvironment, 1,
     kNotFound + " (drive Q: has no mapping", false, nullptr, ""},
    {"DocumentNameWithACharacterTheCodePageLacks", kNothing,
     {"calibration-doc", "new", "C:\\Corvanta\\" + kOmega + ".xml"}, kNoEnvironment, 1,
     "has characters the code page WINDOWS-1252 lacks", false, nullptr, ""},
    {"DocumentOverAReadOnlyFile", ReadOnlyDocument(),
     {"calibration-doc", "new", "C:\\Corvanta\\cal.xml"}, kNoEnvironment, 1,
     "could not write 'C:\\Corvanta\\cal.xml': Access is denied.", false, kCalibration, ""},
    {"DocumentIntoAMissingFolder", kNothing, {"psd-doc", "new", "C:\\No\\Such\\psd.xml"},
     kNoEnvironment, 1, "could not write 'C:\\No\\Such\\psd.xml': " + kNotFound, false, nullptr,
     ""},
    {"SettingsOverTheSizeLimit", OversizedIni(), {"settings", "set", "Run", "Name", "new"},
     kNoEnvironment, 1, "The file size exceeds the limit allowed and cannot be saved.", true,
     kCorvantaIni, ""},
    {"DocumentEditOverAReadOnlyFile", Both(ReadOnlyDocument(), ScriptFile(kCalibrationOk)),
     {"calibration-doc", "edit", "C:\\Corvanta\\cal.xml"}, kNoEnvironment, 1,
     "could not write 'C:\\Corvanta\\cal.xml': Access is denied.", true, kCalibration,
     "\"saved\": false"},
    {"DocumentEditIntoAMissingFolder", ScriptFile(kPsdOk),
     {"psd-doc", "edit", "C:\\No\\Such\\psd.xml"}, kNoEnvironment, 1,
     "could not write 'C:\\No\\Such\\psd.xml': " + kNotFound, true, nullptr,
     "\"saved\": false"},
    {"PsdEditOfACalibrationFile", Both(Document("cal.xml", "<calibrationinterface/>"),
                                       ScriptFile(kPsdOk)),
     {"psd-doc", "edit", "C:\\Corvanta\\cal.xml"}, kNoEnvironment, 2,
     "its root element is 'calibrationinterface', not 'psdinterface'", true, kCalibration, ""},
    {"CalibrationEditOfAPsdFile", Both(Document("cal.xml", "<psdinterface><method/></psdinterface>"),
                                       ScriptFile(kCalibrationOk)),
     {"calibration-doc", "edit", "C:\\Corvanta\\cal.xml"}, kNoEnvironment, 2,
     "its root element is 'psdinterface', not 'calibrationinterface'", true, kCalibration, ""},
    {"PsdEditOfAnInvoice", Both(Document("cal.xml", kInvoice), ScriptFile(kPsdOk)),
     {"psd-doc", "edit", "C:\\Corvanta\\cal.xml"}, kNoEnvironment, 2,
     "its root element is 'invoice', not 'psdinterface'", true, kCalibration, ""},
    {"CalibrationSetOfAnInvoice", Document("cal.xml", kInvoice),
     {"calibration-doc", "set", "C:\\Corvanta\\cal.xml", "Method=m"}, kNoEnvironment, 2,
     "its root element is 'invoice', not 'calibrationinterface'", true, kCalibration, ""},
    {"LostCharactersAreReported", kNothing, {"settings", "set", "Run", "Name", kOmega},
     kNoEnvironment, 0, "'" + kOmega + "' has characters the code page WINDOWS-1252 lacks; the "
     "library gets '?' for each (PENDRAKE_CODEPAGE", true, nullptr, ""},
    {"UnknownCodePage", ReadOnlyIni(kIni), {"settings", "get", "Run", "Name"}, kUnknownCodePage, 2,
     "PENDRAKE_CODEPAGE names 'NO-SUCH-PAGE'", false, kCorvantaIni, ""},
    {"SecurityFileThatDoesNotExist", kNothing, {"security", "show", "--security", "missing.ini"},
     kNoEnvironment, 2, "missing.ini does not exist", false, nullptr, ""},
    {"PrefixThatIsARegularFile", PrefixIsAFile(), {"paths", "where"}, kNoEnvironment, 2,
     "is not a folder", false, "plain", ""},
    {"EmptyScript", ScriptFile("[]"), {"start-run", "--section", "S"}, kNoEnvironment, 2,
     "it has no steps", true, nullptr, ""},
    {"ScriptMismatchOnceWithItsDetail", ScriptFile(kMismatchScript),
     {"start-run", "--section", "S"}, kNoEnvironment, 1,
     "the script did not match the dialogs: the script's step \"click 4242\" failed", true,
     nullptr, "\"command\": \"start-run\""},
    {"UsageErrorWithAScriptIsReportedAlone", ScriptFile(kStartRunScript),
     {"start-run", "--sectoin", "S"}, kNoEnvironment, 2, "unknown argument '--sectoin'", true,
     nullptr, ""},
    {"CommandThatOpensNoDialogWithAScript", ReadOnlyIniAndAScript(),
     {"settings", "get", "Run", "Name"}, kNoEnvironment, 1,
     "no dialog opened, so the script", true, kCorvantaIni, "old"},
    {"ScriptMismatchNamesTheCaptionShown", ScriptFile(kOtherCaptionScript),
     {"quantify", "--morvane"}, kNoEnvironment, 1,
     "the script did not match the dialogs: dialog \"Create Morvane Dataset\" (206) opened, "
     "caption \"Quantify Samples\" expected; cancelled", true, nullptr,
     "\"variant\": \"Morvane\""},
    {"ScreenshotsThatCannotBeWritten", ScreenshotsIntoAFile(), {"start-run", "--section", "S"},
     kNoEnvironment, BuiltWithQtView() ? 1 : 2, "screenshot", false, "shots", ""},
    {"HelpAfterASubcommand", kNothing, {"reg", "query", "--help"}, kNoEnvironment, 0, "", false,
     nullptr, "usage: pendrake-host reg query"},
};
// clang-format on

class HostProgramMessages : public ::testing::TestWithParam<MessageCase> {};

// Works on a copy of the row's arguments, appends the prefix, lets the setup prepare files and
// alter the arguments, then runs the program once and compares status, both output streams and the
// kept file.
TEST_P(HostProgramMessages, ExitStatusReasonAndFilesKept) {
    const MessageCase& c = GetParam();
    TempDir dir("messages");
    std::vector<std::string> args = c.args;
    // Comes before the setup so that a setup can append options after it, as PrefixIsAFile does.
    // It also means that each row uses a global option behind the command.
    args.insert(args.end(), {"--prefix", (dir.Path() / "p").string()});
    c.setup(dir.Path(), args);
    // Read after the setup, because the file does not exist before it and the comparison is with
    // the prepared state.
    const std::string before = c.unchanged ? ReadTextFile(dir.Path() / c.unchanged) : "";

    // Blank display variables keep a dialog from opening on the desktop of whoever runs the suite,
    // so dialogs depend on the script alone.
    std::map<std::string, std::string> environment{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}};
    for (const auto& [name, value] : c.environment)
        environment[name] = value;
    const ProgramResult result = RunHostProgram(args, environment);
    SCOPED_TRACE(result.err);
    EXPECT_EQ(result.exitCode, c.exitCode);
    // Searching for an empty reason gives position 0, so the next check passes for such a row and
    // the exact comparison below does the work.
    const std::size_t at = result.err.find(c.reason);
    EXPECT_NE(at, std::string::npos);
    if (c.reason.empty()) {
        EXPECT_EQ(result.err, "");
    }
    // The second search starts one character past the first hit. The guard keeps a missing reason
    // from being judged here too, since npos + 1 wraps round to 0.
    if (c.once && at != std::string::npos) {
        EXPECT_EQ(result.err.find(c.reason, at + 1), std::string::npos) << "reported twice";
    }
    // A script is blamed only where it is at fault.
    if (c.reason.find("did not match") == std::string::npos) {
        EXPECT_EQ(result.err.find("did not match the dialogs"), std::string::npos);
    }
    // Rows that print something need just a part of it, and may still fail: the read that leaves
    // its script unused prints "old" and ends with 1.
    if (c.out.empty()) {
        EXPECT_EQ(result.out, "");
    } else {
        EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
    }
    if (c.unchanged) {
        EXPECT_EQ(ReadTextFile(dir.Path() / c.unchanged), before);
    }
}

// Uses the row's name in place of a running number, so a failure reads as
// Cases/HostProgramMessages followed by the case, and a filter can pick it out.
INSTANTIATE_TEST_SUITE_P(Cases, HostProgramMessages, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// What each exported dialog the host opens needs on its command's line, by the dialog's name in
// the list of them. A dialog opened from another is reached through that one's command.
const std::map<std::string, std::vector<std::string>> kDialogArguments = {
    {"start run", {"--section", "S"}},
    {"real-time QC", {"--section", "S"}},
    {"e-mail configuration", {}},
    {"quantify samples", {}},
    {"Brantel dataset", {"--brantel"}},
    {"Morvane dataset", {"--morvane"}},
    {"Kestrune calibration dataset", {}},
    {"Kestrune dataset", {"--load"}},
    {"calibration interface", {"edit", "C:\\Corvanta\\cal.xml"}},
    {"PSD interface", {"edit", "C:\\Corvanta\\psd.xml"}},
};

// With no script and no display, the command of every dialog refuses at once and says why,
// naming the command (and its subcommand) as it was typed; it writes nothing.
TEST(HostProgramMessagesWithoutAView, EveryDialogsCommandSaysWhyOnce) {
    // Catches entries whose dialog was renamed, removed or is opened from another. The loop after
    // it goes the other way, from the list to this table, so together they keep the two in step.
    for (const auto& [name, arguments] : kDialogArguments) {
        const auto* dialog = pendrake::dialogs::FindExportedDialog(name);
        EXPECT_TRUE(dialog != nullptr && dialog->openedFromTemplate == 0)
            << "'" << name << "' is no exported dialog the host opens";
    }
    for (const auto& dialog : pendrake::dialogs::ExportedDialogs()) {
        if (dialog.openedFromTemplate != 0)
            continue;
        SCOPED_TRACE(dialog.name);
        const auto arguments = kDialogArguments.find(dialog.name);
        // A new dialog without an entry fails the test here, but the loop goes on, so one run
        // shows every gap.
        if (arguments == kDialogArguments.end()) {
            ADD_FAILURE() << "no arguments for its command: add them to kDialogArguments";
            continue;
        }
        // A new folder for each dialog, so files written by one command cannot be taken for
        // another's.
        TempDir dir("no-view");
        std::vector<std::string> args{dialog.command};
        args.insert(args.end(), arguments->second.begin(), arguments->second.end());
        std::string named = dialog.command;
        // Adds the first argument when it is a subcommand: "edit" is appended, while "--section"
        // is not because it begins with a dash. The test for an empty list comes first, since
        // front() on an empty vector is undefined.
        if (!arguments->second.empty() && arguments->second.front().rfind("-", 0) != 0)
            named += " " + arguments->second.front();
        args.insert(args.end(), {"--prefix", (dir.Path() / "p").string()});
        const ProgramResult result =
            RunHostProgram(args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
        const std::string reason = named + " shows a dialog: " + kNoView;
        EXPECT_EQ(result.exitCode, 2);
        // Compares the whole stream, so a second report or an extra line fails as well as wrong
        // wording.
        EXPECT_EQ(result.err, "pendrake-host: " + reason + "\n");
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(stdfs::exists(dir.Path() / "p/drive_c/Corvanta")) << "it wrote files";
    }
}

// Every command answers --help, wherever it stands among the command's arguments, and the
// global options work after the command as before it.
TEST(HostProgramCommandLine, HelpOnEveryCommandAndOptionsAfterTheCommand) {
    // Rows put the help option in the last place, behind a command or subcommand, and once ahead
    // of the command. Each has at least two words, which the trace in the loop relies on when it
    // reads args[1].
    const std::vector<std::vector<std::string>> helps = {
        {"settings", "--help"},        {"settings", "set", "--help"}, {"paths", "-h"},
        {"calibration-doc", "--help"}, {"psd-doc", "show", "--help"}, {"start-run", "--help"},
        {"realtime-qc", "--help"},     {"email-setup", "--help"},     {"reg", "--help"},
        {"reg", "query", "--help"},    {"security", "--help"},        {"--help", "reg"},
        {"quantify", "--help"},        {"kestrune-calib", "--help"},  {"kestrune-dataset", "-h"},
    };
    for (const auto& args : helps) {
        const ProgramResult result = RunHostProgram(args, {{"DISPLAY", ""}});
        SCOPED_TRACE(args[0] + " " + args[1]);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        // rfind with position 0 can match at the very start alone, so the usage text must come
        // first in the output.
        EXPECT_EQ(result.out.rfind("usage: pendrake-host", 0), 0u) << result.out;
    }

    TempDir dir("after");
    const std::string prefix = (dir.Path() / "p").string();
    // The file lives in the test's own folder, never in the folder the suite runs from.
    const std::string ini = (dir.Path() / "o.ini").string();
    EXPECT_EQ(
        RunHostProgram({"settings", "set", "Run", "Name", "late", "--ini", ini, "--prefix", prefix})
            .exitCode,
        0);
    // Repeats both options in the "--name=value" spelling. The value "late" comes back only if
    // that spelling leads to the same file as the separate words did.
    const ProgramResult read =
        RunHostProgram({"settings", "get", "Run", "Name", "--prefix=" + prefix, "--ini=" + ini});
    EXPECT_EQ(read.out, "late\n");
    const ProgramResult where = RunHostProgram({"paths", "where", "--prefix", prefix});
    EXPECT_EQ(where.out.rfind("prefix: " + prefix + "\n", 0), 0u) << where.out;
    // After "--" an argument is the command's, even one spelled like a global option.
    EXPECT_EQ(RunHostProgram({"--prefix", prefix, "settings", "set", "Run", "Name", "--", "--ini"})
                  .exitCode,
              0);
    // Without --ini this reads the prefix's own settings file, so the "late" stored in o.ini does
    // not interfere. Getting "--ini" back shows it was stored as the value.
    EXPECT_EQ(RunHostProgram({"--prefix", prefix, "settings", "get", "Run", "Name"}).out,
              "--ini\n");
}

} // namespace
