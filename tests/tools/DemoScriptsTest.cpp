// The bundled demo scripts play their dialogs the same on a fresh prefix and on one they
// have already played: a second run in a row ends the same and reports the same fields.

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using pendrake::test::ProgramResult;
using pendrake::test::RunHostProgram;
using pendrake::test::TempDir;

struct DemoCase {
    const char* script;
    std::vector<std::string> command;
};

TEST(DemoScripts, RunTwiceInARowAlike) {
    const std::filesystem::path scripts =
        std::filesystem::path(PENDRAKE_SOURCE_DIR) / "tools/scripts/demo";
    const DemoCase cases[] = {
        {"email-setup.json", {"email-setup"}},
        {"realtime-qc.json", {"realtime-qc", "--section", "SampleList12"}},
        {"start-run.json", {"start-run", "--section", "SampleList12", "--from", "1", "--to", "96"}},
    };
    TempDir prefix("demo-twice");
    // The user process the run start picks in its file dialog.
    std::filesystem::create_directories(prefix.Path() / "drive_c/Corvanta");
    std::ofstream(prefix.Path() / "drive_c/Corvanta/warmup.exe") << "";
    for (const DemoCase& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<std::string> args{"--prefix", prefix.Path().string(), "--script",
                                      (scripts / c.script).string()};
        args.insert(args.end(), c.command.begin(), c.command.end());
        const ProgramResult first = RunHostProgram(args);
        const ProgramResult second = RunHostProgram(args);
        EXPECT_EQ(first.exitCode, 0) << first.err;
        EXPECT_EQ(second.exitCode, 0) << second.err;
        EXPECT_NE(first.out.find("\"result\": 1"), std::string::npos) << first.out;
        EXPECT_EQ(second.out, first.out);
    }
}

} // namespace
