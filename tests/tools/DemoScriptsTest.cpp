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
        {"quantify.json",
         {"quantify", "--morvane", "--params", (scripts / "quantify-record.json").string(),
          "--lims-source", "C:\\Corvanta\\Data\\SampleList12.spl"}},
        {"kestrune-dataset.json",
         {"kestrune-dataset", "--load", "--save", "--project", "C:\\Projects\\Lipids", "--from",
          "1", "--to", "48"}},
    };
    TempDir prefix("demo-twice");
    // What the scripts pick in their file dialogs, the program the quantify dialog looks for,
    // and the LIMS location the security settings name, as the demo makes them.
    const std::filesystem::path driveC = prefix.Path() / "drive_c";
    for (const char* folder :
         {"Corvanta/Methods", "LIMS/Export", "Projects/Lipids/MethDB", "Projects/Lipids/CurveDB"})
        std::filesystem::create_directories(driveC / folder);
    for (const char* file :
         {"Corvanta/warmup.exe", "Corvanta/Identify.exe", "Corvanta/Methods/Steroid Panel.mdb",
          "Projects/Lipids/MethDB/Lipid Profile.kem", "Projects/Lipids/CurveDB/Lipid Profile.kec"})
        std::ofstream(driveC / file) << "";
    std::ofstream(prefix.Path() / "security.ini")
        << "[LIMS]\nLocation=C:\\LIMS\\Export\nNamingType=1\n";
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
