// The host program's command line as a person types it: every option also as --name=VALUE,
// global and the command's own alike; --help lists every option of the program and of each
// command; "--" still hands what follows to the command as it stands.

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using pendrake::test::ProgramResult;
using pendrake::test::RunHostProgram;
using pendrake::test::TempDir;

class HostCommandLine : public ::testing::Test {
protected:
    std::string Prefix() const { return (dir.Path() / "p").string(); }
    TempDir dir{"cmdline"};
};

// The same command spelled both ways gives the same result.
TEST_F(HostCommandLine, EveryOptionTakesItsValueAfterAnEqualsSign) {
    const std::string ini = (dir.Path() / "own.ini").string();
    struct Case {
        std::vector<std::string> spaced;
        std::vector<std::string> joined;
        std::string out;
    };
    const Case cases[] = {
        // Global options, before and after the command.
        {{"--prefix", Prefix(), "--ini", ini, "settings", "set", "Run", "Name", "a"},
         {"--prefix=" + Prefix(), "settings", "set", "Run", "Name", "a", "--ini=" + ini},
         ""},
        // A command's own options.
        {{"--prefix", Prefix(), "settings", "get", "Run", "Missing", "--default", "x y"},
         {"--prefix", Prefix(), "settings", "get", "Run", "Missing", "--default=x y"},
         "x y\n"},
        {{"--prefix", Prefix(), "settings", "get-int", "Run", "Missing", "--default", "-7"},
         {"--prefix", Prefix(), "settings", "get-int", "Run", "Missing", "--default=-7"},
         "-7\n"},
        // The value keeps every "=" after the first.
        {{"--prefix", Prefix(), "settings", "get", "Run", "Missing", "--default", "a=b"},
         {"--prefix", Prefix(), "settings", "get", "Run", "Missing", "--default=a=b"},
         "a=b\n"},
    };
    for (const Case& c : cases) {
        const ProgramResult spaced = RunHostProgram(c.spaced);
        const ProgramResult joined = RunHostProgram(c.joined);
        SCOPED_TRACE(joined.err);
        EXPECT_EQ(spaced.exitCode, 0) << spaced.err;
        EXPECT_EQ(joined.exitCode, 0);
        EXPECT_EQ(joined.out, spaced.out);
        EXPECT_EQ(joined.out, c.out);
    }
    // --ini=FILE reached the settings command: the value lies in that file.
    EXPECT_EQ(
        RunHostProgram({"--prefix", Prefix(), "settings", "get", "Run", "Name", "--ini", ini}).out,
        "a\n");
    // After "--" nothing is split: the value is the argument as given.
    ASSERT_EQ(
        RunHostProgram({"--prefix", Prefix(), "settings", "set", "Run", "Name", "--", "--ini=x"})
            .exitCode,
        0);
    EXPECT_EQ(RunHostProgram({"--prefix", Prefix(), "settings", "get", "Run", "Name"}).out,
              "--ini=x\n");
}

TEST_F(HostCommandLine, EmptyOrMissingValueOfAGlobalOptionIsRefused) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--prefix=", "paths", "where"},
          {"paths", "where", "--ini"},
          {"paths", "where", "--script="}}) {
        const ProgramResult result = RunHostProgram(args);
        EXPECT_EQ(result.exitCode, 2) << args[0];
        EXPECT_NE(result.err.find("needs a value"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

// Each usage names every option its command reads.
TEST_F(HostCommandLine, HelpListsEveryOption) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {{"--help"},
         {"--prefix", "--ini", "--security", "--script", "--record ", "--screenshots", "--ui",
          "--record-script", "--secret", "--version", "--help"}},
        {{"psd-doc", "edit", "--help"}, {"--project", "--sample-list", "--script"}},
        {{"psd-doc", "--help"}, {"--project", "--sample-list"}},
        {{"settings", "--help"}, {"--default"}},
        {{"start-run", "--help"},
         {"--section", "--from", "--to", "--banner", "--upload-available", "--psd-available"}},
        {{"realtime-qc", "--help"}, {"--section", "--offer-batch", "--batch-method", "--banner"}},
        {{"quantify", "--help"},
         {"--brantel", "--morvane", "--params", "--banner", "--lims-source"}},
        {{"kestrune-dataset", "--help"},
         {"--project", "--sample-list", "--from", "--to", "--method", "--calibration", "--load",
          "--save"}},
        {{"project", "--help"}, {"--name", "--sample-list", "--method"}},
        {{"sample-list", "--help"}, {"--samples", "--data-folder"}},
    };
    for (const Case& c : cases) {
        const ProgramResult result = RunHostProgram(c.args);
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        for (const std::string& option : c.options)
            EXPECT_NE(result.out.find(option), std::string::npos) << option << "\n" << result.out;
    }
}

} // namespace
