// The host program's command line as a person types it: every option also as --name=VALUE,
// global and the command's own alike; --help lists every option of the program and of each
// command; "--" still hands what follows to the command as it stands.

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// The usage is made from the command's declarations: every option its help explains is one the
// command reads. Each is given ahead of an option nobody declared, which must be the only
// one refused, and the help explains at least the options the command is known to read.
TEST_F(HostCommandLine, EveryOptionTheHelpExplainsIsReadByItsCommand) {
    struct Case {
        std::vector<std::string> command; // up to the options
        std::size_t atLeast;              // options the command is known to have
    };
    const std::string folder = (dir.Path() / "proj").string();
    // A script gives the dialog commands a view, so that their own parse is what answers.
    const std::string script = (dir.Path() / "ok.json").string();
    { std::ofstream(script) << R"({"steps": [{"do": "click", "id": 1}]})"; }
    const Case cases[] = {
        {{"start-run"}, 6},
        {{"realtime-qc"}, 4},
        {{"quantify"}, 5},
        {{"kestrune-calib"}, 5},
        {{"kestrune-dataset"}, 8},
        {{"project", "create", folder}, 3},
        {{"sample-list", "create", (dir.Path() / "a.spl").string()}, 2},
        {{"psd-doc", "edit", (dir.Path() / "a.xml").string()}, 2},
        {{"email-setup"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command[0]);
        std::vector<std::string> help = {c.command[0]};
        if (c.command.size() > 1)
            help.push_back(c.command[1]);
        help.push_back("--help");
        const ProgramResult usage = RunHostProgram(help);
        ASSERT_EQ(usage.exitCode, 0) << usage.err;
        std::istringstream lines(usage.out);
        std::size_t explained = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("  --", 0) != 0)
                continue;
            ++explained;
            std::istringstream words(line);
            std::string name;
            std::string value;
            words >> name >> value;
            std::vector<std::string> args = c.command;
            args.push_back(name);
            // A value is one upper-case word ("N", "DIR", "FILE.json"); a flag has none.
            if (!value.empty() && std::isupper(static_cast<unsigned char>(value[0])))
                args.push_back(value == "N" ? "1" : "x");
            args.insert(args.end(), {"--undeclared", "--prefix", Prefix(), "--script", script});
            const ProgramResult run = RunHostProgram(args, {{"DISPLAY", ""}});
            EXPECT_EQ(run.exitCode, 2) << name;
            EXPECT_NE(run.err.find("unknown argument '--undeclared'"), std::string::npos)
                << name << "\n"
                << run.err;
        }
        EXPECT_GE(explained, c.atLeast) << usage.out;
    }
}

// A command's arguments are declared like its options: the usage explains each, and a
// missing or further one is refused with the declaration's words and the usage. A command
// with arguments and no options takes every word as an argument, even one like an option.
TEST_F(HostCommandLine, AnArgumentCountIsRefusedByItsDeclaration) {
    struct Case {
        std::vector<std::string> args;
        std::string refusal; // the start of standard error
    };
    const std::string file = (dir.Path() / "a.xml").string();
    const Case cases[] = {
        {{"paths", "map"}, "paths: 'map' takes one WINDOWS_PATH"},
        {{"paths", "map", "C:\\a", "C:\\b"}, "paths: 'map' takes one WINDOWS_PATH"},
        {{"paths", "where", "now"}, "paths: 'where' takes no arguments"},
        {{"paths", "where", "--now"}, "paths: 'where' takes no arguments"},
        {{"settings", "set", "S", "K"}, "settings: 'set' takes SECTION KEY VALUE"},
        {{"settings", "set", "S", "K", "V", "W"}, "settings: 'set' takes SECTION KEY VALUE"},
        {{"settings", "set-int", "S", "K"}, "settings: 'set-int' takes SECTION KEY N"},
        {{"psd-doc", "show"}, "psd-doc: 'show' needs a FILE"},
        {{"psd-doc", "show", file, "more"}, "psd-doc: 'show' takes only FILE"},
        {{"calibration-doc", "new", file, "--more"}, "calibration-doc: 'new' takes only FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--prefix", Prefix()});
        const ProgramResult result = RunHostProgram(args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.rfind("pendrake-host " + c.refusal + "\nusage: ", 0), 0u)
            << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(file)) << "a refused command wrote its file";

    const ProgramResult help = RunHostProgram({"paths", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("\n  WINDOWS_PATH  "), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("paths where\n"), std::string::npos) << help.out;

    const std::string ini = (dir.Path() / "dash.ini").string();
    for (const std::string value : {"--verbose", "-5"})
        EXPECT_EQ(
            RunHostProgram({"settings", "set", "S", "K", value, "--ini", ini, "--prefix", Prefix()})
                .exitCode,
            0)
            << value;
    const ProgramResult read =
        RunHostProgram({"settings", "get-int", "S", "K", "--ini", ini, "--prefix", Prefix()});
    EXPECT_EQ(read.out, "-5\n") << read.err;
}

} // namespace
