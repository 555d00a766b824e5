// Every exported dialog has a bundled demo script that plays it. Every bundled demo script, and
// the script recorded while it plays, replays the same on a prefix where it has already run: a
// second run leaves every file as the first left it and reports the same. The recording,
// replayed on a fresh prefix, gives what the script it was made from gave.

#include "tests/support/RunProgram.h"
#include "tests/support/ScriptDialogs.h"
#include "tests/support/TempPrefix.h"
#include "tools/dialogs/ExportedDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using pendrake::dialogs::ExportedDialog;
using pendrake::dialogs::FindExportedDialog;
using pendrake::test::FilesUnder;
using pendrake::test::ProgramResult;
using pendrake::test::ReadTextFile;
using pendrake::test::RunHostProgram;
using pendrake::test::TempDir;
namespace stdfs = std::filesystem;

const stdfs::path kScripts = stdfs::path(PENDRAKE_SOURCE_DIR) / "tools/scripts/demo";

// A prefix as the demo prepares it: what the scripts pick in their file dialogs, the program the
// quantify dialog looks for, the LIMS location of the security settings, and the command files
// with the PSD one's project and sample list.
class DemoPrefix {
public:
    DemoPrefix() {
        const stdfs::path driveC = dir.Path() / "drive_c";
        for (const char* folder : {"Corvanta/Methods", "Corvanta/Curves", "Corvanta/Jobs",
                                   "Corvanta/Ref", "Corvanta/Projects/Demo/Methdb", "LIMS/Export",
                                   "Projects/Lipids/MethDB", "Projects/Lipids/CurveDB"})
            stdfs::create_directories(driveC / folder);
        for (const char* file :
             {"Corvanta/warmup.exe", "Corvanta/Identify.exe", "Corvanta/Methods/Steroid Panel.mdb",
              "Corvanta/Curves/Screening.cdb", "Corvanta/Ref/ACTH.ref",
              "Corvanta/Projects/Demo/Methdb/Cal01.pcm",
              "Projects/Lipids/MethDB/Lipid Calibration.cbp",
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
            {"calibration-doc", "set", "C:\\Corvanta\\Jobs\\calibration.xml",
             "Project=C:\\Corvanta\\Projects\\Demo"},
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
    const char* dialog; // the exported dialog it plays, by its name in the list of them
    const char* script;
    std::vector<std::string> arguments;         // after that dialog's command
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
    const ExportedDialog* dialog = FindExportedDialog(c.dialog);
    if (dialog == nullptr)
        ADD_FAILURE() << c.script << ": no exported dialog is named '" << c.dialog << "'";
    else
        args.push_back(dialog->command);
    args.insert(args.end(), c.arguments.begin(), c.arguments.end());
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

// The demo's script of each exported dialog the host opens, by the dialog's name in the list,
// and the command line the demo gives it; a dialog opened from another is played inside that
// one's script. The run start's recorded session is a second script of its dialog.
const DemoCase kDemoCases[] = {
    {"start run", "start-run.json", {"--section", "SampleList12", "--from", "1", "--to", "96"}, {}},
    {"start run",
     "start-run-recorded.json",
     {"--section", "SampleList12", "--from", "1", "--to", "96", "--banner", "Sample list 12"},
     {}},
    {"real-time QC", "realtime-qc.json", {"--section", "SampleList12"}, {}},
    {"e-mail configuration", "email-setup.json", {}, {{"Password", "demo-password"}}},
    {"quantify samples",
     "quantify-plain.json",
     {"--params", (kScripts / "quantify-record.json").string()},
     {}},
    {"Brantel dataset",
     "quantify-brantel.json",
     {"--brantel", "--params", (kScripts / "quantify-record.json").string()},
     {}},
    {"Morvane dataset",
     "quantify.json",
     {"--morvane", "--params", (kScripts / "quantify-record.json").string(), "--lims-source",
      "C:\\Corvanta\\Data\\SampleList12.spl"},
     {}},
    {"Kestrune calibration dataset",
     "kestrune-calib.json",
     {"--project", "C:\\Projects\\Lipids", "--sample-list", "C:\\Projects\\Lipids\\Plate 7.spl",
      "--from", "1", "--to", "12"},
     {}},
    {"Kestrune dataset",
     "kestrune-dataset.json",
     {"--load", "--save", "--project", "C:\\Projects\\Lipids", "--from", "1", "--to", "48"},
     {}},
    {"calibration interface",
     "calibration-edit.json",
     {"edit", "C:\\Corvanta\\Jobs\\calibration.xml"},
     {}},
    {"PSD interface",
     "psd-edit.json",
     {"edit", "C:\\Corvanta\\Jobs\\psd.xml", "--project", "C:\\Corvanta\\Projects\\Demo"},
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

// Every dialog of the list has a script above that plays it: one the host opens is the first
// dialog of a script of its own, one opened from another lies inside a script of that one.
TEST(DemoScripts, EveryExportedDialogHasOne) {
    for (const DemoCase& c : kDemoCases) {
        const ExportedDialog* dialog = FindExportedDialog(c.dialog);
        EXPECT_TRUE(dialog != nullptr && dialog->openedFromTemplate == 0)
            << c.script << ": '" << c.dialog << "' is no dialog the host opens";
    }
    for (const ExportedDialog& dialog : pendrake::dialogs::ExportedDialogs()) {
        SCOPED_TRACE(dialog.name);
        const pendrake::test::ScriptDialog wanted{dialog.templateId, dialog.openedFromTemplate};
        bool played = false;
        for (const DemoCase& c : kDemoCases) {
            const ExportedDialog* opener = FindExportedDialog(c.dialog);
            if (opener == nullptr)
                continue;
            const auto shown = pendrake::test::DialogsOfScript(ReadTextFile(kScripts / c.script));
            if (dialog.openedFromTemplate == 0)
                played = played || (opener == &dialog && !shown.empty() && shown.front() == wanted);
            else
                played = played || (opener->templateId == dialog.openedFromTemplate &&
                                    std::find(shown.begin(), shown.end(), wanted) != shown.end());
        }
        EXPECT_TRUE(played) << "no bundled demo script plays it: add one to tools/scripts/demo "
                               "and its row to this test's table";
    }
}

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
