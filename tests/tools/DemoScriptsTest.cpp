// Every bundled demo script, and the script recorded while it plays, replays the same on a prefix
// where it has already run: a second run leaves every file as the first left it and reports the
// same. The recording, replayed on a fresh prefix, gives what the script it was made from gave.

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using pendrake::test::FilesUnder;
using pendrake::test::ProgramResult;
using pendrake::test::ReadTextFile;
using pendrake::test::RunHostProgram;
using pendrake::test::TempDir;
namespace stdfs = std::filesystem;

const stdfs::path kScripts = stdfs::path(PENDRAKE_SOURCE_DIR) / "tools/scripts/demo";

// A prefix as the demo prepares it: what the scripts pick in their file dialogs, the program the
// quantify dialog looks for, the LIMS location of the security settings, and the PSD command
// file with its project and sample list.
class DemoPrefix {
public:
    DemoPrefix() {
        const stdfs::path driveC = dir.Path() / "drive_c";
        for (const char* folder : {"Corvanta/Methods", "Corvanta/Jobs", "LIMS/Export",
                                   "Projects/Lipids/MethDB", "Projects/Lipids/CurveDB"})
            stdfs::create_directories(driveC / folder);
        for (const char* file :
             {"Corvanta/warmup.exe", "Corvanta/Identify.exe", "Corvanta/Methods/Steroid Panel.mdb",
              "Projects/Lipids/MethDB/Lipid Profile.kem",
              "Projects/Lipids/CurveDB/Lipid Profile.kec"})
            std::ofstream(driveC / file) << "";
        std::ofstream(dir.Path() / "security.ini")
            << "[LIMS]\nLocation=C:\\LIMS\\Export\nNamingType=1\n";
        const std::vector<std::vector<std::string>> commands = {
            {"sample-list", "create", "C:\\Corvanta\\Projects\\Demo\\Samples\\Plate 7.spl",
             "--samples", "12", "--data-folder", "C:\\Corvanta\\Projects\\Demo\\Data"},
            {"project", "create", "C:\\Corvanta\\Projects\\Demo", "--name", "Demo", "--sample-list",
             "C:\\Corvanta\\Projects\\Demo\\Samples\\Plate 7.spl"},
            {"psd-doc", "set", "C:\\Corvanta\\Jobs\\psd.xml",
             "Project=C:\\Corvanta\\Projects\\Demo",
             "Dataset=C:\\Corvanta\\Projects\\Demo\\Plate 7.psd"},
        };
        for (std::vector<std::string> command : commands) {
            command.insert(command.begin(), {"--prefix", Path()});
            const ProgramResult made = RunHostProgram(command);
            EXPECT_EQ(made.exitCode, 0) << made.err;
        }
    }
    std::string Path() const { return dir.Path().string(); }
    std::map<std::string, std::string> Files() const { return FilesUnder(dir.Path()); }

private:
    TempDir dir{"demo-twice"};
};

struct DemoCase {
    const char* script;
    std::vector<std::string> command;
    std::map<std::string, std::string> secrets; // what the recording asks for
};

void PrintTo(const DemoCase& c, std::ostream* os) {
    *os << c.script;
}

// What a run left: its exit status, its report and every file of the prefix.
struct RunResult {
    ProgramResult program;
    std::map<std::string, std::string> files;
};

RunResult Play(const DemoPrefix& prefix, const std::string& script, const DemoCase& c,
               std::vector<std::string> options = {}) {
    std::vector<std::string> args{"--prefix", prefix.Path(), "--script", script};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), c.command.begin(), c.command.end());
    std::map<std::string, std::string> environment;
    for (const auto& [name, value] : c.secrets)
        environment["PENDRAKE_SECRET_" + name] = value;
    RunResult result{RunHostProgram(args, environment), {}};
    result.files = prefix.Files();
    return result;
}

// The second run on the same prefix ends as the first did and changes nothing of what it left.
void ExpectTheSecondRunAlike(const RunResult& first, const RunResult& second) {
    EXPECT_EQ(first.program.exitCode, 0) << first.program.err;
    EXPECT_EQ(second.program.exitCode, 0) << second.program.err;
    EXPECT_NE(first.program.out.find("\"result\": "), std::string::npos) << first.program.out;
    EXPECT_EQ(second.program.out, first.program.out);
    EXPECT_EQ(second.files, first.files);
}

class DemoScript : public ::testing::TestWithParam<DemoCase> {};

TEST_P(DemoScript, ItAndItsRecordingReplayTwiceWithTheSameFilesAndReport) {
    const DemoCase& c = GetParam();
    TempDir scripts("demo-recording");
    const std::string recording = (scripts.Path() / "recorded.json").string();

    DemoPrefix played;
    const RunResult first =
        Play(played, (kScripts / c.script).string(), c, {"--record-script", recording});
    const RunResult second = Play(played, (kScripts / c.script).string(), c);
    {
        SCOPED_TRACE("the bundled script");
        ExpectTheSecondRunAlike(first, second);
    }

    DemoPrefix replayed;
    const RunResult once = Play(replayed, recording, c);
    const RunResult twice = Play(replayed, recording, c);
    SCOPED_TRACE("its recording:\n" + ReadTextFile(recording));
    ExpectTheSecondRunAlike(once, twice);
    EXPECT_EQ(once.program.out, first.program.out);
    EXPECT_EQ(once.files, first.files);
}

const DemoCase kDemoCases[] = {
    {"email-setup.json", {"email-setup"}, {{"Password", "demo-password"}}},
    {"realtime-qc.json", {"realtime-qc", "--section", "SampleList12"}, {}},
    {"start-run.json", {"start-run", "--section", "SampleList12", "--from", "1", "--to", "96"}, {}},
    {"start-run-recorded.json",
     {"start-run", "--section", "SampleList12", "--from", "1", "--to", "96", "--banner",
      "Sample list 12"},
     {}},
    {"quantify.json",
     {"quantify", "--morvane", "--params", (kScripts / "quantify-record.json").string(),
      "--lims-source", "C:\\Corvanta\\Data\\SampleList12.spl"},
     {}},
    {"kestrune-dataset.json",
     {"kestrune-dataset", "--load", "--save", "--project", "C:\\Projects\\Lipids", "--from", "1",
      "--to", "48"},
     {}},
    {"psd-edit.json",
     {"psd-doc", "edit", "C:\\Corvanta\\Jobs\\psd.xml", "--project",
      "C:\\Corvanta\\Projects\\Demo"},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Bundled, DemoScript, ::testing::ValuesIn(kDemoCases),
                         [](const auto& test) {
                             std::string name = test.param.script;
                             name = name.substr(0, name.find('.'));
                             for (char& ch : name)
                                 ch = ch == '-' ? '_' : ch;
                             return name;
                         });

// Every bundled script is in the table above, so none escapes the test.
TEST(DemoScripts, EveryBundledScriptIsReplayedTwice) {
    for (const auto& entry : stdfs::directory_iterator(kScripts)) {
        const std::string name = entry.path().filename().string();
        if (name == "quantify-record.json") // the quantify command's record, not a script
            continue;
        bool listed = false;
        for (const DemoCase& c : kDemoCases)
            listed = listed || name == c.script;
        EXPECT_TRUE(listed) << name;
    }
}

} // namespace
