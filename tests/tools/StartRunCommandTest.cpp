// pendrake-host start-run: the host's order (scope, LoadSettings, its fields, DoModal), the
// JSON report of the result and every public field, and the argument checks.

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using pendrake::test::ProgramResult;
using pendrake::test::ReadTextFile;
using pendrake::test::RunHostProgram;
using pendrake::test::TempDir;

// Runs start-run with a script written into a temporary prefix and checks the JSON report, the
// saved CORVANTA.INI and the exit codes. Run puts the host's options before the command name and
// the test's arguments after it. A completed dialog exits with 0 whether it was accepted or
// cancelled; the report's result, 1 or 2, tells the two apart. Refused arguments exit with 2 and a
// message on the error output. The prefix lasts for one test, so several calls of Run within a
// test share its files.
class StartRunCommand : public ::testing::Test {
protected:
    ProgramResult Run(const std::string& script, std::vector<std::string> args) {
        const auto scriptFile = prefix.Path() / "script.json";
        // The unnamed stream is closed at the end of this statement, so the whole script is on
        // disk before the host reads it. Truncating matters where one test calls Run repeatedly:
        // no tail of a longer earlier script can remain.
        std::ofstream(scriptFile, std::ios::binary | std::ios::trunc) << script;
        std::vector<std::string> all = {"--prefix", prefix.Path().string(), "--script",
                                        scriptFile.string(), "start-run"};
        all.insert(all.end(), args.begin(), args.end());
        return RunHostProgram(all);
    }
    std::string CorvantaIni() const {
        return ReadTextFile(prefix.Path() / "drive_c/Corvanta/CORVANTA.INI");
    }
    TempDir prefix{"start-run"};
};

constexpr const char* kTickAndRename = R"({"steps": [
  {"do": "dialog", "template": 6000, "steps": [
    {"do": "toggle", "id": 9013, "item": "PSD"},
    {"do": "click", "id": 9016},
    {"do": "dialog", "template": 9004, "steps": [
      {"do": "type", "id": 9014, "text": "W\u00e4sche"},
      {"do": "click", "id": 1}]},
    {"do": "click", "id": 1}]}]})";

TEST_F(StartRunCommand, ReportsTheResultAndEveryFieldInOrder) {
    const ProgramResult result =
        Run(kTickAndRename, {"--section", "Run", "--from", "2", "--to", "9", "--banner", "Plate 7",
                             "--psd-available"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The ordered variant keeps the keys as they were written. Plain nlohmann::json sorts them,
    // and the comparison of field order below would then mean nothing.
    const auto report = nlohmann::ordered_json::parse(result.out);
    EXPECT_EQ(report["result"], 1);
    const std::vector<std::string> names = {
        "m_nToSample",     "m_nFromSample",       "m_strHostText",      "m_bAcquire",
        "m_bProcess",      "m_bPriority",         "m_bNightTime",       "m_bRealtimeQC",
        "m_strBannerText", "m_strPostRunProcess", "m_strPreRunProcess", "m_bEnablePostRun",
        "m_bEnablePreRun", "m_bQuantify",         "m_bProfile",         "m_bUpload",
        "m_bPSDMaldi",     "m_bUploadAvailable",  "m_bPSDAvailable",    "m_strPostRunName",
        "m_strPreRunName", "m_strSection"};
    std::vector<std::string> reported;
    for (const auto& [name, value] : report["fields"].items())
        reported.push_back(name);
    // Comparing whole lists catches a missing, an additional and a moved field alike.
    EXPECT_EQ(reported, names);
    const auto& fields = report["fields"];
    EXPECT_EQ(fields["m_nFromSample"], 2);
    EXPECT_EQ(fields["m_nToSample"], 9);
    EXPECT_EQ(fields["m_strBannerText"], "Plate 7");
    EXPECT_EQ(fields["m_bPSDAvailable"], 1);
    // No option for upload was given, so this stays 0 beside the PSD flag that --psd-available
    // sets to 1.
    EXPECT_EQ(fields["m_bUploadAvailable"], 0);
    EXPECT_EQ(fields["m_bPSDMaldi"], 1);
    EXPECT_EQ(fields["m_strPreRunName"], "W\u00e4sche"); // back to UTF-8 from the code page
    EXPECT_EQ(fields["m_strSection"], "Run");
    // Accepting the dialog also writes the ticked choice to the settings file, not just to the
    // report.
    EXPECT_NE(CorvantaIni().find("DoPSDMaldi=1"), std::string::npos) << CorvantaIni();
}

TEST_F(StartRunCommand, CancelReportsTwoAndSavesNothing) {
    const ProgramResult result =
        Run(R"({"steps": [{"do": "dialog", "template": 6000, "steps": [{"do": "escape"}]}]})",
            {"--section", "Run"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(nlohmann::json::parse(result.out)["result"], 2);
    // Nothing in this test creates the file, so its mere existence would mean that the cancelled
    // dialog saved something.
    EXPECT_FALSE(std::filesystem::exists(prefix.Path() / "drive_c/Corvanta/CORVANTA.INI"));
}

TEST_F(StartRunCommand, BadArguments) {
    // A script that cancels the dialog: if an argument were wrongly accepted, the run would still
    // end, with exit code 0 instead of 2.
    const char* escape =
        R"({"steps": [{"do": "dialog", "template": 6000, "steps": [{"do": "escape"}]}]})";
    // The two number cases fail differently: 1x has a character left after the digits, and
    // 99999999999 lies above 2147483647, the largest 32-bit signed value.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "needs --section NAME"},
        {{"--section"}, "'--section' needs a value"},
        {{"--section", "Run", "--from", "1x"}, "32-bit integer"},
        {{"--section", "Run", "--to", "99999999999"}, "32-bit integer"},
        {{"--section", "Run", "--colour"}, "unknown argument '--colour'"},
    };
    for (const auto& c : cases) {
        const ProgramResult result = Run(escape, c.args);
        EXPECT_EQ(result.exitCode, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // Without the scripted user there is nothing to show the dialog.
    const ProgramResult unseen =
        RunHostProgram({"--prefix", prefix.Path().string(), "start-run", "--section", "Run"});
    EXPECT_EQ(unseen.exitCode, 2);
    EXPECT_NE(unseen.err.find("--script"), std::string::npos) << unseen.err;
}

} // namespace
