// pendrake-host calibration-doc edit, psd-doc edit, project and sample-list, from a fresh
// prefix: a command file completed in its dialog and saved after OK only; files that cannot be
// read left as they were; the project and sample-list files made and shown.

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using pendrake::test::ProgramResult;
using pendrake::test::ReadTextFile;
using pendrake::test::RunHostProgram;
using pendrake::test::TempDir;

// Runs the host program from its command line against a throwaway prefix and checks the exit code,
// the JSON on its output, its error text and the files it leaves on drive C. A test first puts
// files in place, either directly or with an earlier command, then runs a command with a JSON
// script that plays the user in the dialogs. Calls within one test share the prefix, so a later
// command sees what an earlier one saved, while each test has a fresh prefix. After a scripted run
// the program's record of its dialogs can be read back as well.
class AutomationCommands : public ::testing::Test {
protected:
    // Builds the argument list in the order the program is given it: the prefix, then the script
    // and record options, then the command itself. An empty script leaves out both options, which
    // is how a test asks for a run with no view. In that case a record.json from an earlier call
    // in the same test is not replaced by this helper.
    ProgramResult Host(std::vector<std::string> args, const std::string& script = "") {
        std::vector<std::string> all = {"--prefix", prefix.Path().string()};
        if (!script.empty()) {
            const auto scriptFile = prefix.Path() / "script.json";
            // The unnamed stream is destroyed at the end of this statement, so the script is
            // flushed and closed before the program is started to read it. Truncating matters
            // because one test may run several scripts through the same file.
            std::ofstream(scriptFile, std::ios::binary | std::ios::trunc) << script;
            all.insert(all.end(), {"--script", scriptFile.string(), "--record",
                                   (prefix.Path() / "record.json").string()});
        }
        all.insert(all.end(), args.begin(), args.end());
        // Both display variables are emptied so that the outcome does not depend on the desktop
        // the tests are started from: without a script there is then no display to show a dialog
        // on.
        return RunHostProgram(all, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    }
    // Gives the native file behind a drive C path: "Jobs/psd.xml" here is C:\Jobs\psd.xml to the
    // program. The argument must not begin with a slash, because joining an absolute path would
    // discard the prefix.
    std::filesystem::path OnC(const std::string& relative) const {
        return prefix.Path() / "drive_c" / relative;
    }
    // Creates the parent folders first, since a stream does not make them. Binary mode keeps the
    // line ends exactly as given, and an existing file is replaced, which the line end test relies
    // on when it writes the same file three times.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories(OnC(relative).parent_path());
        std::ofstream(OnC(relative), std::ios::binary) << text;
    }
    // Use it only after a call of Host with a script. A missing record reads as empty text, on
    // which the parser throws, so the test fails here and not on some later lookup.
    nlohmann::json Record() const {
        return nlohmann::json::parse(ReadTextFile(prefix.Path() / "record.json"));
    }
    // A plain folder and not a TempPrefix: the program learns of it through its --prefix option,
    // so the prefix selected in the test process itself is left alone.
    TempDir prefix{"automation-commands"};
};

// The smallest job the tests need: a project, a dataset and useraw switched off, with no method
// and no sample list. Whatever else a saved file or a report holds must therefore have come from
// the dialog or the command line. Some tests compare the file with this text byte for byte.
constexpr const char* kPsdJob =
    "<?xml version=\"1.0\"?>\n<psdinterface ver=\"1\"><project path=\"C:\\Projects\\Demo\"/>"
    "<dataset useraw=\"0\" path=\"C:\\Projects\\Demo\\psd.ds\"/></psdinterface>\n";

TEST_F(AutomationCommands, PsdEditCompletesTheFileAndSavesAfterOk) {
    Write("Jobs/psd.xml", kPsdJob);
    // Each click that opens a chooser is followed by the step that answers it, so the order of the
    // steps matters. The script is a raw literal, where the doubled backslashes are JSON escapes
    // for one backslash each. The last click, on 1, is OK.
    const ProgramResult result = Host({"psd-doc", "edit", "C:\\Jobs\\psd.xml"}, R"({"steps": [
      {"do": "dialog", "template": 106, "caption": "Create PSD Orvi Dataset", "steps": [
        {"do": "click", "id": 9021},
        {"do": "browse", "path": "C:\\Projects\\Demo\\Data\\MS01.raw"},
        {"do": "click", "id": 9022},
        {"do": "browse", "path": "C:\\Projects\\Demo\\Data\\PSD01.raw"},
        {"do": "click", "id": 1005},
        {"do": "file", "path": "C:\\Projects\\Demo\\Methdb\\Psd"},
        {"do": "click", "id": 9029},
        {"do": "click", "id": 1}]}]})");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto report = nlohmann::ordered_json::parse(result.out);
    EXPECT_EQ(report["command"], "psd-doc edit");
    EXPECT_EQ(report["result"], true);
    EXPECT_EQ(report["saved"], true);
    EXPECT_EQ(report["fields"]["Raw"], "C:\\Projects\\Demo\\Data\\MS01.raw");
    // The script answered the file dialog with "Psd" and no extension; the report holds the
    // completed name, Psd.ppm.
    EXPECT_EQ(report["fields"]["Method"], "C:\\Projects\\Demo\\Methdb\\Psd.ppm");
    EXPECT_EQ(report["fields"]["UseMSRawFile"], true);
    EXPECT_EQ(report["fields"]["Dataset"], "C:\\Projects\\Demo\\psd.ds");
    // Pins the size of the report, so a field added or dropped has to be a deliberate change here
    // too.
    EXPECT_EQ(report["fields"].size(), 19u);
    const std::string saved = ReadTextFile(OnC("Jobs/psd.xml"));
    // The search is for one exact run of text, so the order of the attributes and the unescaped
    // backslashes count as well as the values. The job had no such element before the edit.
    EXPECT_NE(saved.find("<samplelist import=\"1\" mstext=\"\" "
                         "raw=\"C:\\Projects\\Demo\\Data\\MS01.raw\" "
                         "rawfragment=\"C:\\Projects\\Demo\\Data\\PSD01.raw\"/>"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("useraw=\"1\""), std::string::npos);
    // The record shows where the method dialog started.
    bool sawFile = false;
    // The record needs a name of its own: looping straight over a member of the returned temporary
    // would leave the loop with a dangling reference.
    const nlohmann::json record = Record();
    // The check inside the loop runs only for a file dialog entry, so without the flag a record
    // with no such entry would pass unnoticed.
    for (const auto& entry : record["entries"])
        if (entry["type"] == "fileDialog") {
            sawFile = true;
            // The job names no method, so the dialog starts at "Default" in the Methdb folder
            // below the job's project, C:\Projects\Demo.
            EXPECT_EQ(entry["initialName"], "C:\\Projects\\Demo\\Methdb\\Default");
        }
    EXPECT_TRUE(sawFile);
}

TEST_F(AutomationCommands, CancelLeavesTheFileByteForByte) {
    Write("Jobs/psd.xml", kPsdJob);
    // Something is clicked before Escape, so the dialog is not left untouched when it is
    // cancelled. Cancelling is a normal outcome: the exit code stays 0 and the report says that
    // nothing was saved.
    const ProgramResult result = Host({"psd-doc", "edit", "C:\\Jobs\\psd.xml"}, R"({"steps": [
      {"do": "dialog", "template": 106, "steps": [{"do": "click", "id": 9030}, {"do": "escape"}]}]})");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto report = nlohmann::json::parse(result.out);
    EXPECT_EQ(report["result"], false);
    EXPECT_EQ(report["saved"], false);
    EXPECT_EQ(ReadTextFile(OnC("Jobs/psd.xml")), kPsdJob);
}

TEST_F(AutomationCommands, CalibrationEditStartsANewDocumentForAMissingFile) {
    const ProgramResult result =
        Host({"calibration-doc", "edit", "C:\\Jobs\\new-cal.xml"}, R"({"steps": [
      {"do": "dialog", "template": 9019, "steps": [
        {"do": "click", "id": 9021},
        {"do": "browse", "path": "C:\\Data\\Run01.raw"},
        {"do": "click", "id": 1}]}]})");
    // The folder C:\Jobs is missing: the dialog ran, the save failed, nothing was written.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("could not write"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(OnC("Jobs/new-cal.xml")));

    // With the folder in place the same command succeeds, though the document still does not
    // exist. This script only presses OK, so the empty raw path expected below also shows that
    // Run01.raw, chosen in the failed run, was not kept anywhere.
    std::filesystem::create_directories(OnC("Jobs"));
    const ProgramResult again =
        Host({"calibration-doc", "edit", "C:\\Jobs\\new-cal.xml"}, R"({"steps": [
      {"do": "dialog", "template": 9019, "steps": [{"do": "click", "id": 1}]}]})");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const auto report = nlohmann::json::parse(again.out);
    EXPECT_EQ(report["saved"], true);
    EXPECT_EQ(report["fields"]["CreateDataset"], true);
    EXPECT_EQ(report["fields"]["ImportRaw"], true);
    EXPECT_NE(ReadTextFile(OnC("Jobs/new-cal.xml")).find("<raw import=\"1\" path=\"\"/>"),
              std::string::npos);
}

TEST_F(AutomationCommands, AFileThatCannotBeReadIsLeftAsItWas) {
    Write("Jobs/broken.xml", "<psdinterface><not closed");
    // The script would press OK in whatever dialog opened. A command that went on with an empty
    // document would then save over the damaged text, and the last check would see it.
    const ProgramResult result =
        Host({"psd-doc", "edit", "C:\\Jobs\\broken.xml"},
             R"({"steps": [{"do": "dialog", "steps": [{"do": "click", "id": 1}]}]})");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("could not read"), std::string::npos);
    EXPECT_EQ(ReadTextFile(OnC("Jobs/broken.xml")), "<psdinterface><not closed");
}

TEST_F(AutomationCommands, EditWithoutAViewSaysSoAndTouchesNothing) {
    Write("Jobs/psd.xml", kPsdJob);
    // No script is passed and the display variables are empty, so there is no way to show the
    // dialog. The error has to name --script, the option that would have helped.
    const ProgramResult result = Host({"psd-doc", "edit", "C:\\Jobs\\psd.xml"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("--script"), std::string::npos);
    EXPECT_EQ(ReadTextFile(OnC("Jobs/psd.xml")), kPsdJob);
    EXPECT_EQ(Host({"psd-doc", "edit"}).exitCode, 2);
}

TEST_F(AutomationCommands, ProjectAndSampleListMadeAndShown) {
    // The list is made first, in folders that do not exist yet. As a result C:\P\Demo is already
    // there when the project is created, which shows that an existing folder alone is no reason to
    // refuse; the refusal at the end of the test comes once the project has been made.
    ASSERT_EQ(Host({"sample-list", "create", "C:\\P\\Demo\\Samples\\plate.spl", "--samples", "12",
                    "--data-folder", "C:\\P\\Demo\\Data"})
                  .exitCode,
              0);
    const ProgramResult created =
        Host({"project", "create", "C:\\P\\Demo", "--name", "Plate 7", "--sample-list",
              "C:\\P\\Demo\\Samples\\plate.spl", "--method", "C:\\P\\Demo\\Methdb\\Psd.ppm"});
    ASSERT_EQ(created.exitCode, 0) << created.err;
    EXPECT_TRUE(std::filesystem::is_directory(OnC("P/Demo/Methdb")));

    const ProgramResult project = Host({"project", "show", "C:\\P\\Demo"});
    ASSERT_EQ(project.exitCode, 0) << project.err;
    const auto shown = nlohmann::json::parse(project.out);
    EXPECT_EQ(shown["settings"]["Name"], "Plate 7");
    // One entry for the sample list and one for the method. Entries are ordered by kind, and the
    // sample list, kind 3, comes before a PSD method, kind 32.
    ASSERT_EQ(shown["currentFiles"].size(), 2u);
    EXPECT_EQ(shown["currentFiles"][0]["kind"], 3);
    EXPECT_EQ(shown["currentFiles"][0]["path"], "C:\\P\\Demo\\Samples\\plate.spl");

    const ProgramResult list = Host({"sample-list", "show", "C:\\P\\Demo\\Samples\\plate.spl"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    const auto rows = nlohmann::json::parse(list.out);
    EXPECT_EQ(rows["samples"], 12);
    // Rows count from 0 and samples from 1, so row 11 is sample 12, and its number is padded to
    // three digits: "Sample 012.raw".
    EXPECT_EQ(rows["rows"][11]["dataFile"], "C:\\P\\Demo\\Data\\Sample 012.raw");

    // Nothing is written over an existing file.
    const std::string before = ReadTextFile(OnC("P/Demo/Project.tpj"));
    EXPECT_EQ(Host({"project", "create", "C:\\P\\Demo"}).exitCode, 1);
    EXPECT_EQ(ReadTextFile(OnC("P/Demo/Project.tpj")), before);
    EXPECT_EQ(Host({"sample-list", "create", "C:\\P\\Demo\\Samples\\plate.spl", "--samples", "1"})
                  .exitCode,
              1);
}

// What `project show` reports is what the library reads: every current file, and every line
// it passed over, in whatever line ends the file was saved.
TEST_F(AutomationCommands, ProjectShowListsEveryKindAndTheLinesItPassedOver) {
    const std::string lines[] = {
        "[Project]", "NAME=Plate 7",    "[Current Files]", "SampleList=s.spl", "PsdMethod=m.ppm",
        "12=x.dat",  "65535=C:\\y.dat", "Colour=blue",     "no equals",        "[Extra]"};
    // The same expectations hold for all three line ends. In particular "\r\n" has to count as one
    // end, or the reported line numbers would run ahead.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        std::string text;
        for (const std::string& line : lines)
            text += line + end;
        Write("P/Show/Project.tpj", text);
        const ProgramResult result = Host({"project", "show", "C:\\P\\Show"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const auto shown = nlohmann::json::parse(result.out);
        // The key keeps the capitals it has in the file. A braced list holding one key and value
        // pair builds a JSON object, whereas the list of plain texts compared with "skipped"
        // builds an array.
        EXPECT_EQ(shown["settings"], nlohmann::json({{"NAME", "Plate 7"}}));
        std::vector<std::pair<int, std::string>> files;
        for (const auto& entry : shown["currentFiles"])
            files.emplace_back(entry["kind"], entry["path"]);
        // The files come back sorted by kind, not in file order: PsdMethod is kind 32 and so
        // follows 12, though its line stands before it. Relative names are joined to the project
        // folder, while C:\y.dat is kept as it is.
        EXPECT_EQ(files, (std::vector<std::pair<int, std::string>>{{3, "C:\\P\\Show\\s.spl"},
                                                                   {12, "C:\\P\\Show\\x.dat"},
                                                                   {32, "C:\\P\\Show\\m.ppm"},
                                                                   {65535, "C:\\y.dat"}}));
        EXPECT_EQ(shown["skipped"], nlohmann::json({"line 8: unknown kind of file, passed over",
                                                    "line 9: not a key=value line, passed over",
                                                    "line 10: unknown section, passed over"}));
    }
}

// A UNC name in the project file is a Windows path no drive maps: never a native file of that
// name in the working directory.
TEST_F(AutomationCommands, AProjectsUncSampleListIsNeverReadAsANativeFile) {
    ASSERT_EQ(Host({"sample-list", "create", "C:\\P\\plate.spl", "--samples", "3"}).exitCode, 0);
    const TempDir workingDirectory{"unc-cwd"};
    // Read as a native path, "\\server\share\x.spl" would be this file in the working directory.
    std::filesystem::create_directories(workingDirectory.Path() / "server/share");
    // The decoy is a real sample list, so a program that did open it would succeed, and the
    // expected exit code of 1 would not be met.
    std::filesystem::copy_file(OnC("P/plate.spl"), workingDirectory.Path() / "server/share/x.spl");
    Write("P/Unc/Project.tpj", "[Current Files]\nSampleList=\\\\server\\share\\x.spl\n");
    Write("Jobs/psd.xml", kPsdJob);
    const std::string ok =
        R"({"steps": [{"do": "dialog", "template": 106, "steps": [{"do": "click", "id": 1}]}]})";
    const auto before = std::filesystem::current_path();
    // The current folder belongs to the whole test process. It is changed only around the two runs
    // and put back before workingDirectory is removed, so that later tests do not start from a
    // deleted folder.
    std::filesystem::current_path(workingDirectory.Path());
    const ProgramResult result =
        Host({"psd-doc", "edit", "C:\\Jobs\\psd.xml", "--project", "C:\\P\\Unc"}, ok);
    // The same name given straight on the command line, to cover the second way it can reach the
    // program.
    const ProgramResult argument = Host({"sample-list", "show", "\\\\server\\share\\x.spl"});
    std::filesystem::current_path(before);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("'\\\\server\\share\\x.spl' is not a sample list"), std::string::npos)
        << result.err;
    EXPECT_EQ(ReadTextFile(OnC("Jobs/psd.xml")), kPsdJob);
    EXPECT_EQ(argument.exitCode, 1) << argument.out;
}

TEST_F(AutomationCommands, PsdEditCarriesTheHostsProjectAndSampleListThroughTheDialog) {
    ASSERT_EQ(Host({"sample-list", "create", "C:\\P\\Demo\\plate.spl", "--samples", "12"}).exitCode,
              0);
    ASSERT_EQ(Host({"project", "create", "C:\\P\\Demo", "--sample-list", "C:\\P\\Demo\\plate.spl"})
                  .exitCode,
              0);
    Write("Jobs/psd.xml", kPsdJob);
    const std::string ok =
        R"({"steps": [{"do": "dialog", "template": 106, "steps": [{"do": "click", "id": 1}]}]})";
    // The project on the command line takes the place of the one in the job: the file says
    // C:\Projects\Demo and the report must say C:\P\Demo. The sample list comes from that project,
    // and its 12 samples become the range "1-12".
    const ProgramResult result =
        Host({"psd-doc", "edit", "C:\\Jobs\\psd.xml", "--project", "C:\\P\\Demo"}, ok);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto report = nlohmann::json::parse(result.out);
    EXPECT_EQ(report["fields"]["Project"], "C:\\P\\Demo");
    EXPECT_EQ(report["fields"]["Samplelist"], "C:\\P\\Demo\\plate.spl");
    EXPECT_EQ(report["fields"]["Samples"], "1-12");
    EXPECT_EQ(report["fields"]["ImportSamples"], true);
    // The banner shows the project; the hidden range edit carried the range.
    const nlohmann::json record = Record();
    std::string range;
    // Looks through the controls as they stood when the dialog closed. If control 1010 is not
    // among them the range stays empty and the comparison fails.
    for (const auto& control : record["entries"][0]["closed"])
        if (control["id"] == 1010)
            range = control["text"];
    EXPECT_EQ(range, "1-12");

    // A project or sample list that cannot be read stops the command before the dialog.
    const std::string before = ReadTextFile(OnC("Jobs/psd.xml"));
    EXPECT_EQ(Host({"psd-doc", "edit", "C:\\Jobs\\psd.xml", "--project", "C:\\Nope"}, ok).exitCode,
              1);
    // The job file itself is passed as the sample list: it exists and can be read, but it is not a
    // sample list. That gives 1, while the options the commands do not know, tried next, give 2.
    EXPECT_EQ(
        Host({"psd-doc", "edit", "C:\\Jobs\\psd.xml", "--sample-list", "C:\\Jobs\\psd.xml"}, ok)
            .exitCode,
        1);
    EXPECT_EQ(Host({"psd-doc", "edit", "C:\\Jobs\\psd.xml", "--colour"}, ok).exitCode, 2);
    EXPECT_EQ(
        Host({"calibration-doc", "edit", "C:\\Jobs\\c.xml", "--project", "C:\\P"}, ok).exitCode, 2);
    // Compared with the text read after the successful edit and not with kPsdJob, because that
    // edit has already changed the file.
    EXPECT_EQ(ReadTextFile(OnC("Jobs/psd.xml")), before);
}

TEST_F(AutomationCommands, TheDemoSessionRunsTwiceInARowAlike) {
    ASSERT_EQ(Host({"sample-list", "create", "C:\\Corvanta\\Projects\\Demo\\Samples\\Plate 7.spl",
                    "--samples", "12"})
                  .exitCode,
              0);
    ASSERT_EQ(Host({"project", "create", "C:\\Corvanta\\Projects\\Demo", "--sample-list",
                    "C:\\Corvanta\\Projects\\Demo\\Samples\\Plate 7.spl"})
                  .exitCode,
              0);
    // If the demo script cannot be read, the text is empty and Host leaves out --script. The edit
    // then exits with 2 and the assertion on the exit code reports it.
    const std::string script = ReadTextFile(std::filesystem::path(PENDRAKE_SOURCE_DIR) /
                                            "tools/scripts/demo/psd-edit.json");
    const std::vector<std::string> edit = {"psd-doc", "edit", "C:\\Corvanta\\psd.xml", "--project",
                                           "C:\\Corvanta\\Projects\\Demo"};
    const ProgramResult first = Host(edit, script);
    // The second run starts from whatever the first left in the prefix, and its output must still
    // be the same text.
    const ProgramResult second = Host(edit, script);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
    const auto report = nlohmann::json::parse(first.out);
    EXPECT_EQ(report["fields"]["Samples"], "1-12");
    EXPECT_EQ(report["fields"]["Method"], "C:\\Corvanta\\Projects\\Demo\\Methdb\\Psd.ppm");
    EXPECT_EQ(report["fields"]["Calibration"], "C:\\Corvanta\\Projects\\Demo\\Acqudb\\Cal01.cal");
}

TEST_F(AutomationCommands, BadArgumentsAndNonProjectsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    Write("junk.spl", "hello\n");
    // Status 2 stands for arguments the program does not accept, such as a missing or out of range
    // sample count, an unknown option or an unknown verb. Status 1 is for arguments that are well
    // formed but name something that cannot be used. A new case needs at least two arguments,
    // since the failure message prints the first two.
    const Case cases[] = {
        {{"sample-list", "create", "C:\\a.spl"}, 2},
        {{"sample-list", "create", "C:\\a.spl", "--samples", "10001"}, 2},
        {{"sample-list", "create", "C:\\a.spl", "--samples", "-1"}, 2},
        {{"sample-list", "show", "C:\\junk.spl"}, 1},
        {{"sample-list", "show", "C:\\missing.spl"}, 1},
        {{"project", "show", "C:\\Nothing"}, 1},
        {{"project", "create", "C:\\X", "--colour", "red"}, 2},
        {{"project", "frobnicate", "C:\\X"}, 2},
    };
    for (const Case& c : cases) {
        const ProgramResult result = Host(c.args);
        EXPECT_EQ(result.exitCode, c.status) << c.args[0] << " " << c.args[1] << ": " << result.err;
        EXPECT_FALSE(result.err.empty());
    }
    // Three of the cases tried to create this list, and none may leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(OnC("a.spl")));
}

} // namespace
