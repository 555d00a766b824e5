// pendrake-host quantify, kestrune-calib and kestrune-dataset from a fresh prefix: the host's
// order, the JSON record in and out, the reports, and the refusals before any dialog opens.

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

// Runs the dataset commands of the host program with a scripted dialog and checks the JSON report,
// the settings file and the dialog record. Write puts input files in the prefix, Run passes them
// on together with the script, and Record reads back what the program noted about its dialogs.
// Each test has its own prefix, and runs within a test share it, which is how settings saved by
// one session reach the next. Refused input must end with exit code 2 and no output.
class DatasetCommands : public ::testing::Test {
protected:
    // Returns the native path, so a call can stand directly in an argument list where the file
    // name is wanted.
    std::string Write(const std::string& name, const std::string& text) {
        const auto file = prefix.Path() / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file.string();
    }
    // The script and record options go into each run made here, ahead of the command, and both
    // files are reused by the next run. A test of a run without a view has to call RunHostProgram
    // itself.
    ProgramResult Run(const std::string& script, const std::string& command,
                      std::vector<std::string> args) {
        std::vector<std::string> all = {"--prefix", prefix.Path().string(),
                                        "--script", Write("script.json", script),
                                        "--record", (prefix.Path() / "record.json").string(),
                                        command};
        all.insert(all.end(), args.begin(), args.end());
        return RunHostProgram(all);
    }
    // With exceptions turned off, a missing or broken record gives a discarded value instead of
    // throwing. Check is_discarded before relying on the content.
    nlohmann::json Record() const {
        return nlohmann::json::parse(ReadTextFile(prefix.Path() / "record.json"), nullptr, false);
    }
    TempDir prefix{"dataset-commands"};
};

// Ticks Calibrate Standards, unticks Export Results to LIMS and presses OK.
constexpr const char* kCalibrateAndOk = R"({"steps": [
  {"do": "dialog", "template": 206, "steps": [
    {"do": "click", "id": 141},
    {"do": "click", "id": 123},
    {"do": "click", "id": 1}]}]})";

TEST_F(DatasetCommands, QuantifyTakesTheRecordRunsTheDialogAndReportsWhatCameBack) {
    const std::string params = Write("params.json", R"({
      "m_dwHostData": 4242, "m_nFromSample": 3, "m_nToSample": 48,
      "m_bQuantify": true, "m_bExportLims": 1,
      "m_strMethodFile": "C:\\Q\\M\u00fcller.v2.mdb", "m_strLimsFile": "C:\\Q\\out.txt"})");
    const ProgramResult result = Run(kCalibrateAndOk, "quantify",
                                     {"--morvane", "--brantel", "--params", params, "--banner",
                                      "Plate 7", "--lims-source", "C:\\Runs\\B.spl"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // An ordered_json keeps the members as the program wrote them. The plain json type would sort
    // them by name, and the checks on order below would lose their meaning.
    const auto report = nlohmann::ordered_json::parse(result.out);
    EXPECT_EQ(report["variant"], "Morvane");
    EXPECT_EQ(Record()["entries"][0]["caption"], "Create Morvane Dataset");
    EXPECT_EQ(report["result"], 1);
    EXPECT_EQ(report["getParametersCalled"], true);
    const auto& record = report["record"];
    EXPECT_EQ(record["m_dwHostData"], 4242) << "the host's own member";
    EXPECT_EQ(record["m_nFromSample"], 3);
    EXPECT_EQ(record["m_nToSample"], 48);
    // The record did not set this flag, so the 1 comes from the click on 141. The click on 123
    // works the other way on m_bExportLims, which went in as 1 and comes back as 0.
    EXPECT_EQ(record["m_bCalibrate"], 1);
    EXPECT_EQ(record["m_bQuantify"], 1);
    EXPECT_EQ(record["m_bExportLims"], 0);
    // The path does not come back as it went in: "Müller.v2.mdb" becomes "Müller.mdb", in line
    // with the method name "Müller" among the fields, which ends at the first dot.
    EXPECT_EQ(record["m_strMethodFile"], "C:\\Q\\M\u00fcller.mdb");
    EXPECT_EQ(record["m_strLimsFile"], "C:\\Q\\out.txt");
    std::vector<std::string> members;
    for (const auto& [name, value] : record.items())
        members.push_back(name);
    EXPECT_EQ(members,
              (std::vector<std::string>{
                  "m_dwHostData", "m_nFromSample", "m_nToSample", "m_bImport",
                  "m_bUpdateMethodTimes", "m_bUpdateIonRatios", "m_bIntegrate", "m_bCalibrate",
                  "m_bQuantify", "m_bBlankSubtract", "m_bPrint", "m_bExportLims", "m_strMethodFile",
                  "m_strCalFile", "m_strReportFile", "m_strLimsFile"}));
    const auto& fields = report["fields"];
    EXPECT_EQ(fields.size(), 26u);
    EXPECT_EQ(fields.begin().key(), "m_bBrantel");
    EXPECT_EQ(fields["m_bMorvane"], 1);
    EXPECT_EQ(fields["m_strMethodName"], "M\u00fcller");
    EXPECT_EQ(fields["m_strBannerText"], "Plate 7");
    EXPECT_EQ(fields["m_strLimsSource"], "C:\\Runs\\B.spl");
    EXPECT_EQ(fields["m_nLimsNameType"], -1);
}

TEST_F(DatasetCommands, QuantifyCancelLeavesTheRecordAsGiven) {
    const std::string params = Write("params.json", R"({"m_nFromSample": 0, "m_bPrint": 1})");
    // The start of the range is 0, so the click on 122 brings up a message box, which the script
    // must answer before it can press Escape. Result 2 is Cancel, as 1 is OK.
    const ProgramResult result = Run(R"({"steps": [{"do": "dialog", "template": 206,
                "steps": [{"do": "click", "id": 122}, {"do": "messageBox", "answer": "OK"},
                          {"do": "escape"}]}]})",
                                     "quantify", {"--params", params});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto report = nlohmann::json::parse(result.out);
    EXPECT_EQ(report["result"], 2);
    EXPECT_EQ(report["getParametersCalled"], false);
    // The dialog's fields and the caller's record are separate: the untick reached the field, but
    // without the hand-over after OK the record still holds the 1 it was given.
    EXPECT_EQ(report["record"]["m_bPrint"], 1);
    EXPECT_EQ(report["fields"]["m_bPrint"], 0) << "the untick was read before the range failed";
    const auto record = Record();
    ASSERT_FALSE(record.is_discarded());
    EXPECT_EQ(record["errors"], 0);
}

TEST_F(DatasetCommands, QuantifyRefusesABadRecordBeforeAnyDialogOpens) {
    // Each message is only a part of the expected error text. The numbers sit just past a limit:
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold, and 70000 characters are
    // more than the 65536 bytes in 64 KiB.
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"a text for a number", R"({"m_nFromSample": "1"})", "\"m_nFromSample\" must be a 32-bit"},
        {"a number beyond 32 bits", R"({"m_nToSample": 4294967296})", "must be a 32-bit"},
        {"a fraction", R"({"m_nToSample": 1.5})", "must be a 32-bit"},
        {"a flag of 2", R"({"m_bPrint": 2})", "\"m_bPrint\" must be 0, 1, false or true"},
        {"a number for a path", R"({"m_strCalFile": 3})", "\"m_strCalFile\" must be a text"},
        {"an unknown member", R"({"m_nFrom": 1})", "\"m_nFrom\" is not a member"},
        {"an array", R"([1, 2])", "must be a JSON object"},
        {"not JSON", R"({"m_nFromSample": )", "not valid JSON"},
        {"a negative host member", R"({"m_dwHostData": -1})", "unsigned 32-bit"},
        {"too large", "{\"m_strMethodFile\": \"" + std::string(70000, 'a') + "\"}", "64 KiB"},
        // The dialog's C texts would cut the path at the NUL.
        {"a NUL inside a path", R"({"m_strCalFile": "C:\\Q\\Cal\u0000.cdb"})",
         "\"m_strCalFile\" holds a NUL character"},
        // The dialog would hand it back as "Meth.mdb\Meth.mdb".
        {"a path without a folder", R"({"m_strMethodFile": "Meth.mdb"})",
         "\"m_strMethodFile\" names no folder ('Meth.mdb')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The script would tick, untick and accept the dialog if it were reached, so a record let
        // through by mistake would show up as a successful run.
        const ProgramResult result =
            Run(kCalibrateAndOk, "quantify", {"--params", Write("bad.json", c.text)});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
        const auto record = Record();
        // The record may hold entries of other types, or none; only an entry for a dialog breaks
        // the rule.
        for (const auto& entry : record["entries"])
            EXPECT_NE(entry["type"], "dialog") << "no dialog opened";
    }
    const ProgramResult missing =
        Run(kCalibrateAndOk, "quantify", {"--params", (prefix.Path() / "none.json").string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("not a readable file"), std::string::npos) << missing.err;
    const ProgramResult unknown = Run(kCalibrateAndOk, "quantify", {"--plain"});
    EXPECT_EQ(unknown.exitCode, 2);
    // Called directly because Run would add the script option whose absence is being tested.
    const ProgramResult unseen = RunHostProgram({"--prefix", prefix.Path().string(), "quantify"});
    EXPECT_EQ(unseen.exitCode, 2);
    EXPECT_NE(unseen.err.find("--script"), std::string::npos) << unseen.err;
}

TEST_F(DatasetCommands, KestruneDatasetSavesAfterOkAndLoadsInTheNextSession) {
    // An empty file is enough here. The dialog is answered with just "cal", and the report must
    // hold the full path in the project's CurveDB folder with the .kec extension.
    Write("drive_c/Projects/Lipids/CurveDB/cal.kec", "");
    const ProgramResult saved =
        Run(R"({"steps": [{"do": "dialog", "template": 9001, "steps": [
                {"do": "click", "id": 9012}, {"do": "file", "path": "cal"},
                {"do": "type", "id": 9007, "text": "20"},
                {"do": "type", "id": 9008, "text": "10"},
                {"do": "click", "id": 1}]}]})",
            "kestrune-dataset",
            {"--save", "--project", "C:\\Projects\\Lipids", "--sample-list", "Plate 7", "--method",
             "C:\\Projects\\Lipids\\MethDB\\lip.kem"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err;
    const auto report = nlohmann::ordered_json::parse(saved.out);
    EXPECT_EQ(report["saveSettingsCalled"], true);
    // A range that runs backwards, 20 to 10, is kept as typed, neither swapped nor refused.
    EXPECT_EQ(report["fields"]["m_nFromSample"], 20);
    EXPECT_EQ(report["fields"]["m_nToSample"], 10);
    EXPECT_EQ(report["fields"]["m_strCalibration"], "C:\\Projects\\Lipids\\CurveDB\\cal.kec");
    const std::string ini = ReadTextFile(prefix.Path() / "drive_c/Corvanta/CORVANTA.INI");
    // One search covers the section, the order of the two keys and the Windows line ends.
    EXPECT_NE(ini.find("[KestruneProcess]\r\nStartSample=20\r\nEndSample=10\r\n"),
              std::string::npos)
        << ini;

    // A new session on the same prefix. The start of 20 comes from the saved settings, while --to
    // 12 overrides the saved 10. The run also asks for --save but ends with Escape, so nothing may
    // be stored.
    const ProgramResult loaded =
        Run(R"({"steps": [{"do": "dialog", "template": 9001, "steps": [{"do": "escape"}]}]})",
            "kestrune-dataset", {"--load", "--save", "--to", "12"});
    ASSERT_EQ(loaded.exitCode, 0) << loaded.err;
    const auto again = nlohmann::json::parse(loaded.out);
    EXPECT_EQ(again["result"], 2);
    EXPECT_EQ(again["saveSettingsCalled"], false) << "only after OK";
    EXPECT_EQ(again["fields"]["m_nFromSample"], 20);
    EXPECT_EQ(again["fields"]["m_nToSample"], 12) << "arguments replace what was loaded";
    EXPECT_EQ(again["fields"]["m_strProject"], "C:\\Projects\\Lipids");
    EXPECT_EQ(again["fields"]["m_strMethod"], "C:\\Projects\\Lipids\\MethDB\\lip.kem");
}

TEST_F(DatasetCommands, KestruneCalibReportsItsFieldsAndRefusesBadNumbers) {
    const ProgramResult result = Run(
        R"({"steps": [{"do": "dialog", "template": 9000,
             "caption": "Create Kestrune Calibration Dataset", "steps": [{"do": "click", "id": 1}]}]})",
        "kestrune-calib", {"--from", "5", "--to", "2", "--sample-list", "Plate 3"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto report = nlohmann::ordered_json::parse(result.out);
    EXPECT_EQ(report["result"], 1);
    std::vector<std::string> names;
    for (const auto& [name, value] : report["fields"].items())
        names.push_back(name);
    // The order is part of what is checked: m_nToSample stands before m_nFromSample, so the list
    // must not be tidied into a more natural order.
    EXPECT_EQ(names, (std::vector<std::string>{"m_strMethod", "m_nToSample", "m_nFromSample",
                                               "m_strSampleList", "m_strProject"}));
    EXPECT_EQ(report["fields"]["m_nFromSample"], 5);
    EXPECT_EQ(report["fields"]["m_nToSample"], 2);

    // A value that is no number, a missing value and two options this command does not take. The
    // --save option is accepted by kestrune-dataset but not here.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--from", "x"}, {"--to"}, {"--calibration", "C:\\c.kec"}, {"--save"}}) {
        const ProgramResult bad = Run("{\"steps\": []}", "kestrune-calib", args);
        EXPECT_EQ(bad.exitCode, 2) << args[0];
        EXPECT_EQ(bad.out, "");
    }
}

} // namespace
