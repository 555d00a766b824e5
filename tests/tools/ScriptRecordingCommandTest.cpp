// pendrake-host --record-script and --secret: a session recorded as a script replays on a
// fresh prefix to the same report and the same files; a password stays out of the script and
// is asked for by name; the bundled recording of the demo's run start replays headless.

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using pendrake::test::FilesUnder;
using pendrake::test::ProgramResult;
using pendrake::test::ReadTextFile;
using pendrake::test::RunHostProgram;
using pendrake::test::TempDir;

// Runs the host program and judges it from outside, by its exit code, its two output streams and
// the files it leaves in a prefix. The main path goes from a demo script through a recording run
// to a replay run, each on its own DemoPrefix so that nothing saved by one session reaches the
// other. The SecretOption fixture plays one fixed script that needs a secret and keeps the
// registry file of its last run for comparison. In these tests exit code 2 means a refused
// request, and 1 a recording that could not be written.
const std::filesystem::path kDemoScripts =
    std::filesystem::path(PENDRAKE_SOURCE_DIR) / "tools/scripts/demo";

// A fresh prefix as the demo prepares it: the user process it picks exists.
class DemoPrefix {
public:
    // The stream is a temporary: opening it creates an empty warmup.exe and the end of the
    // statement closes it. The folder has to come first, since a stream creates no directories and
    // fails silently.
    DemoPrefix() {
        std::filesystem::create_directories(dir.Path() / "drive_c/Corvanta");
        std::ofstream(dir.Path() / "drive_c/Corvanta/warmup.exe");
    }
    std::string Path() const { return dir.Path().string(); }
    std::map<std::string, std::string> Files() const { return FilesUnder(dir.Path()); }

private:
    TempDir dir{"recording"};
};

struct DemoCommand {
    const char* script; // in tools/scripts/demo
    std::vector<std::string> command;
    // Maps a secret's name to its clear value: the name must appear in the recording, the value
    // must not. When the map is empty, the loops over it check nothing.
    std::map<std::string, std::string> secrets; // what the recorded script asks for
};

void PrintTo(const DemoCommand& c, std::ostream* os) {
    *os << c.script;
}

class RecordedCommand : public ::testing::TestWithParam<DemoCommand> {};

// The first run plays the demo script and records itself, the second plays that recording with the
// same command. Both start from equal prefixes, so a difference in report or files points to
// something the recording lost or changed.
TEST_P(RecordedCommand, ReplaysOnAFreshPrefixToTheSameReportAndFiles) {
    const DemoCommand& c = GetParam();
    TempDir scripts("recorded-scripts");
    const std::string recording = (scripts.Path() / "recorded.json").string();

    DemoPrefix original;
    std::vector<std::string> args = {"--prefix",        original.Path(),
                                     "--script",        (kDemoScripts / c.script).string(),
                                     "--record-script", recording};
    args.insert(args.end(), c.command.begin(), c.command.end());
    const ProgramResult recorded = RunHostProgram(args);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const std::string script = ReadTextFile(recording);
    // A recording without steps could still be a well-formed script, so the test first makes sure
    // that a dialog was recorded at all.
    ASSERT_NE(script.find("\"do\": \"dialog\""), std::string::npos) << script;
    for (const auto& [name, value] : c.secrets) {
        EXPECT_EQ(script.find(value), std::string::npos) << "a password stands in the script";
        EXPECT_NE(script.find("{\"secret\": \"" + name + "\"}"), std::string::npos) << script;
        EXPECT_NE(recorded.err.find("PENDRAKE_SECRET_" + name), std::string::npos)
            << "the program does not say which secret the replay needs:\n"
            << recorded.err;
    }

    DemoPrefix replayed;
    // The demo script is not passed here, so the dialogs are answered by the recording and the
    // secrets in the environment.
    std::vector<std::string> replay = {"--prefix", replayed.Path(), "--script",
                                       recording,  "--ui",          "headless"};
    replay.insert(replay.end(), c.command.begin(), c.command.end());
    std::map<std::string, std::string> environment;
    for (const auto& [name, value] : c.secrets)
        environment["PENDRAKE_SECRET_" + name] = value;
    const ProgramResult again = RunHostProgram(replay, environment);
    ASSERT_EQ(again.exitCode, 0) << again.err << "\n" << script;
    EXPECT_EQ(again.out, recorded.out);
    EXPECT_EQ(replayed.Files(), original.Files());
}

INSTANTIATE_TEST_SUITE_P(
    DemoSessions, RecordedCommand,
    ::testing::Values(
        DemoCommand{"start-run.json",
                    {"start-run", "--section", "SampleList12", "--from", "1", "--to", "96",
                     "--banner", "Sample list 12"},
                    {}},
        DemoCommand{
            "realtime-qc.json", {"realtime-qc", "--section", "SampleList12", "--banner", "12"}, {}},
        DemoCommand{"email-setup.json", {"email-setup"}, {{"Password", "demo-password"}}}));

// What a person did in the Qt windows (tests/ui/qt records it again and compares), replayed
// by the scripted user: the same as the hand-written demo script gives.
TEST(BundledRecording, TheDemosRunStartReplaysHeadlessAsTheDemoScriptDoes) {
    const std::vector<std::string> command = {"start-run", "--section", "SampleList12",
                                              "--from",    "1",         "--to",
                                              "96",        "--banner",  "Sample list 12"};
    DemoPrefix byHand;
    std::vector<std::string> args = {"--prefix", byHand.Path(), "--script",
                                     (kDemoScripts / "start-run.json").string()};
    args.insert(args.end(), command.begin(), command.end());
    const ProgramResult expected = RunHostProgram(args);
    ASSERT_EQ(expected.exitCode, 0) << expected.err;

    DemoPrefix byRecording;
    // Assigned anew and not extended, or the first run's options, its prefix among them, would be
    // passed a second time.
    args = {"--prefix", byRecording.Path(), "--ui",
            "headless", "--script",         (kDemoScripts / "start-run-recorded.json").string()};
    args.insert(args.end(), command.begin(), command.end());
    const ProgramResult replayed = RunHostProgram(args);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.out, expected.out);
    EXPECT_EQ(byRecording.Files(), byHand.Files());
}

// The second typed text is an object that names a secret instead of a string, so the value has to
// come from outside the script. The last click, id 1, is IDOK.
constexpr const char* kPasswordScript = R"({"steps": [
  {"do": "dialog", "template": 9025, "steps": [
    {"do": "click", "id": 9046},
    {"do": "type", "id": 9042, "text": "qc-sender"},
    {"do": "type", "id": 9043, "text": {"secret": "Password"}},
    {"do": "click", "id": 1}]}]})";

// Each run on a fresh prefix; `registry` is the registry file it left.
class SecretOption : public ::testing::Test {
protected:
    SecretOption() { std::ofstream(script, std::ios::binary) << kPasswordScript; }
    // The given options go before the command name. Each call replaces registry, so a test that
    // compares two runs has to copy it in between.
    ProgramResult Run(std::vector<std::string> options,
                      const std::map<std::string, std::string>& environment = {}) {
        DemoPrefix prefix;
        std::vector<std::string> args = {"--prefix", prefix.Path(), "--script", script.string()};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("email-setup");
        const ProgramResult result = RunHostProgram(args, environment);
        // The prefix is local to this call, so its registry file has to be read before the
        // function returns.
        registry = ReadTextFile(std::filesystem::path(prefix.Path()) / "machine.reg");
        return result;
    }
    std::string registry;
    // Must stay declared before script, whose initialiser calls folder.Path(); members are
    // initialised in the order of their declaration.
    TempDir folder{"secret-script"};
    std::filesystem::path script = folder.Path() / "script.json";
};

// The test does not know how a password is stored and compares whole registry files. The last run,
// with another password, must leave a different file, which shows that the equal results before it
// were not equal for every password.
TEST_F(SecretOption, TheOptionAndTheEnvironmentGiveTheSameSecretAndTheOptionComesFirst) {
    ASSERT_EQ(Run({"--secret", "Password=hunter2"}).exitCode, 0);
    const std::string byOption = registry;
    ASSERT_NE(byOption.find("\"Password\""), std::string::npos) << byOption;
    ASSERT_EQ(Run({}, {{"PENDRAKE_SECRET_Password", "hunter2"}}).exitCode, 0);
    EXPECT_EQ(registry, byOption);
    // In the joined form the first equals sign ends the option's name and the second parts
    // Password from hunter2. The environment offers another value, so an equal registry means the
    // option won.
    ASSERT_EQ(Run({"--secret=Password=hunter2"}, {{"PENDRAKE_SECRET_Password", "other"}}).exitCode,
              0);
    EXPECT_EQ(registry, byOption);
    ASSERT_EQ(Run({}, {{"PENDRAKE_SECRET_Password", "other"}}).exitCode, 0);
    EXPECT_NE(registry, byOption);
}

TEST_F(SecretOption, ASecretGivenNowhereStopsTheRunBeforeAnyDialogAndSaysHowToGiveIt) {
    const ProgramResult result = Run({});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("--secret Password=VALUE"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("PENDRAKE_SECRET_Password"), std::string::npos) << result.err;
    EXPECT_EQ(registry.find("SentrelEmailing"), std::string::npos) << registry;
}

TEST_F(SecretOption, ASecretTheCodePageCannotHoldIsWarnedAboutByNameOnly) {
    // Six Cyrillic letters as twelve bytes of UTF-8, escaped so that the value does not depend on
    // the source file's encoding.
    const std::string value = "\xD0\xBF\xD0\xB0\xD1\x80\xD0\xBE\xD0\xBB\xD1\x8C"; // "пароль"
    for (const auto& [option, environment] :
         {std::pair<std::vector<std::string>, std::map<std::string, std::string>>{
              {"--secret", "Password=" + value}, {}},
          {{}, {{"PENDRAKE_SECRET_Password", value}}}}) {
        const ProgramResult result = Run(option, environment);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.err.find("warning: the secret Password has characters the code page"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(result.err.find(value), std::string::npos) << "the value is never shown";
        EXPECT_EQ(result.out.find(value), std::string::npos) << "the value is never shown";
    }
    // A secret the code page holds gets no warning.
    EXPECT_EQ(Run({"--secret", "Password=hunter2"}).err.find("warning"), std::string::npos);
}

TEST_F(SecretOption, AMalformedSecretOptionIsABadArgument) {
    // In turn: no equals sign, an empty name, a space in the name, and a letter outside ASCII in
    // the name.
    for (const char* bad : {"Password", "=value", "Pass word=x", "Pässword=x"}) {
        const ProgramResult result = Run({"--secret", bad});
        EXPECT_EQ(result.exitCode, 2) << bad;
        EXPECT_NE(result.err.find("NAME=VALUE"), std::string::npos) << result.err;
    }
}

// The misspelt --sectoin ends the command with 2 before a dialog opens, although recording was
// asked for. If the target were opened for writing at the start, the earlier recording would
// already be emptied by then.
TEST(RecordScriptOption, ARunThatOpensNoDialogLeavesAnEarlierRecordingAlone) {
    DemoPrefix prefix;
    TempDir folder("kept-recording");
    const auto recording = folder.Path() / "recorded.json";
    std::ofstream(recording) << "{\"steps\": []} earlier";
    const ProgramResult result = RunHostProgram(
        {"--prefix", prefix.Path(), "--script", (kDemoScripts / "realtime-qc.json").string(),
         "--record-script", recording.string(), "realtime-qc", "--sectoin", "S"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("nothing was recorded"), std::string::npos) << result.err;
    EXPECT_EQ(ReadTextFile(recording), "{\"steps\": []} earlier");
}

// Recording into the script being played would replace what a person wrote by hand: the same
// file by any name is refused before anything runs.
TEST(RecordScriptOption, TheScriptBeingPlayedIsNeverTheOneRecorded) {
    DemoPrefix prefix;
    TempDir folder("same-script");
    const auto script = folder.Path() / "qc.json";
    std::filesystem::copy_file(kDemoScripts / "realtime-qc.json", script);
    const std::string written = ReadTextFile(script);
    std::filesystem::create_directories(folder.Path() / "sub");
    std::filesystem::create_symlink(script, folder.Path() / "link.json");
    std::filesystem::create_hard_link(script, folder.Path() / "hard.json");
    // The last three names differ from the --script argument as text. Resolving dots and links
    // uncovers two of them; the hard link is a full name of its own, so only a test for the same
    // underlying file finds it.
    for (const std::filesystem::path& same :
         {script, folder.Path() / "sub" / ".." / "qc.json", folder.Path() / "link.json",
          folder.Path() / "hard.json"}) {
        const ProgramResult result =
            RunHostProgram({"--prefix", prefix.Path(), "--script", script.string(),
                            "--record-script", same.string(), "realtime-qc", "--section", "S"});
        EXPECT_EQ(result.exitCode, 2) << same;
        EXPECT_NE(result.err.find("'--record-script' names the script '--script' plays"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(result.out, "") << "nothing ran";
        EXPECT_EQ(ReadTextFile(script), written) << same;
    }
    // Another file records.
    const auto other = folder.Path() / "other.json";
    // The same script and command with a separate target must pass, so the refusals above come
    // from the target alone.
    EXPECT_EQ(RunHostProgram({"--prefix", prefix.Path(), "--script", script.string(),
                              "--record-script", other.string(), "realtime-qc", "--section", "S"})
                  .exitCode,
              0);
    EXPECT_TRUE(std::filesystem::exists(other));
}

TEST(RecordScriptOption, AScriptThatCannotBeWrittenFailsTheRunAndSaysWhy) {
    DemoPrefix prefix;
    // The arguments are well formed, so the exit code is 1 and not the 2 of a bad argument. The
    // write fails because the folders on the way to the file do not exist.
    const ProgramResult result = RunHostProgram(
        {"--prefix", prefix.Path(), "--script", (kDemoScripts / "realtime-qc.json").string(),
         "--record-script", prefix.Path() + "/no/such/folder/recorded.json", "realtime-qc",
         "--section", "S"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("cannot write the recorded script"), std::string::npos) << result.err;
}

} // namespace
