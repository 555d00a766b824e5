// The host program's command-document commands and their reports.

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using pendrake::test::ProgramResult;
using pendrake::test::ReadTextFile;
using pendrake::test::RunHostProgram;
using pendrake::test::TempDir;

// The host program's document commands on a prefix of the test's own; files are named
// natively (in a folder of the test) or by their Windows name on drive C:.
class DocumentCommands : public ::testing::Test {
protected:
    // The document commands do not create missing folders, so C:\Jobs has to exist before a test
    // names a file in it; without it the psd-doc new case ends with status 1.
    void SetUp() override { std::filesystem::create_directories(prefix.Path() / "drive_c/Jobs"); }

    ProgramResult Run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--prefix", prefix.Path().string()});
        return RunHostProgram(args);
    }
    std::string File(const std::string& name) const { return (files.Path() / name).string(); }

    TempDir prefix{"docprefix"};
    TempDir files{"docfiles"};
};

// Comparing the whole text pins the CR LF line ends, the order of elements and attributes, and the
// 0 or empty path that each field starts with. The exit status is asserted first because the file
// means nothing after a failed run.
TEST_F(DocumentCommands, NewWritesTheEmptyDocumentOfEachKind) {
    ASSERT_EQ(Run({"calibration-doc", "new", File("cal.xml")}).exitCode, 0);
    EXPECT_EQ(ReadTextFile(File("cal.xml")),
              "<?xml version=\"1.0\"?>\r\n<calibrationinterface ver=\"1\"><reference import=\"0\" "
              "path=\"\"/><method import=\"0\" path=\"\"/><raw import=\"0\" path=\"\"/><dataset "
              "open=\"0\" create=\"0\" save=\"0\" path=\"\"/><project path=\"\"/><application "
              "close=\"0\"/><window show=\"0\"/></calibrationinterface>\r\n");
    // A Windows name lands in the prefix.
    ASSERT_EQ(Run({"psd-doc", "new", "C:\\Jobs\\psd.xml"}).exitCode, 0);
    EXPECT_NE(ReadTextFile(prefix.Path() / "drive_c/Jobs/psd.xml").find("<psdinterface ver=\"1\">"),
              std::string::npos);
}

// Two set runs build one document and show reads it back. ImportRaw goes from 1 to 0 and prints
// false; CloseOnCompletion=1 comes from the first run alone and still prints true.
TEST_F(DocumentCommands, SetThenShowPrintsEveryFieldAsJson) {
    // The field name raw in lower case sets Raw, so names match without regard to case. The quotes
    // and backslashes in its value test the escaping in both the XML file and the JSON report.
    const ProgramResult set =
        Run({"calibration-doc", "set", File("job.xml"), "Project=D:\\Projects\\Caf\xC3\xA9",
             "ImportRaw=1", "raw=D:\\a \"quoted\" path", "CloseOnCompletion=1"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    // The code page carries the é; the file holds it as UTF-8.
    EXPECT_NE(ReadTextFile(File("job.xml")).find("path=\"D:\\Projects\\Caf\xC3\xA9\""),
              std::string::npos);

    // A second set keeps what the file already holds.
    ASSERT_EQ(
        Run({"calibration-doc", "set", File("job.xml"), "ImportRaw=0", "ShowWindow=1"}).exitCode,
        0);
    const ProgramResult show = Run({"calibration-doc", "show", File("job.xml")});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    // The exact text fixes the field order, text fields before switches, and the types: 0 and 1 on
    // the command line become false and true. JSON doubles a backslash and puts one before a
    // quote, while é stays as its UTF-8 bytes.
    EXPECT_EQ(show.out, "{\n"
                        "  \"Reference\": \"\",\n"
                        "  \"Raw\": \"D:\\\\a \\\"quoted\\\" path\",\n"
                        "  \"Method\": \"\",\n"
                        "  \"Dataset\": \"\",\n"
                        "  \"Project\": \"D:\\\\Projects\\\\Caf\xC3\xA9\",\n"
                        "  \"ShowWindow\": true,\n"
                        "  \"ImportReference\": false,\n"
                        "  \"ImportRaw\": false,\n"
                        "  \"ImportMethod\": false,\n"
                        "  \"OpenDataset\": false,\n"
                        "  \"CreateDataset\": false,\n"
                        "  \"SaveDataset\": false,\n"
                        "  \"CloseOnCompletion\": true\n"
                        "}\n");
}

TEST_F(DocumentCommands, PsdFieldsIncludingStitchAndControlCharacters) {
    ASSERT_EQ(Run({"psd-doc", "set", File("psd.xml"), "StitchSpectra=1", "MSText=a\tb\nc",
                   "UseMSRawFile=1"})
                  .exitCode,
              0);
    const ProgramResult show = Run({"psd-doc", "show", File("psd.xml")});
    ASSERT_EQ(show.exitCode, 0);
    EXPECT_NE(show.out.find("\"StitchSpectra\": true"), std::string::npos);
    EXPECT_NE(show.out.find("\"UseMSRawFile\": true"), std::string::npos);
    // The value went in with a real tab and a real line feed; what is looked for here is a
    // backslash and a letter, the JSON escapes. Both characters must therefore survive the file
    // and not turn into spaces.
    EXPECT_NE(show.out.find("\"MSText\": \"a\\tb\\nc\""), std::string::npos);
    // A field that was never set is still printed, as empty text.
    EXPECT_NE(show.out.find("\"Samplelist\": \"\""), std::string::npos);
}

TEST_F(DocumentCommands, ShowOfAFileThatCannotBeLoadedExitsWithOne) {
    { std::ofstream(File("broken.xml")) << "<psdinterface>"; }
    // One name was never created and the other holds a root element with no end tag; both count as
    // a file that cannot be read.
    for (const char* name : {"missing.xml", "broken.xml"}) {
        const ProgramResult show = Run({"psd-doc", "show", File(name)});
        EXPECT_EQ(show.exitCode, 1) << name;
        EXPECT_EQ(show.out, "");
        EXPECT_NE(show.err.find("could not read"), std::string::npos);
    }
    // set does not replace a file it cannot read.
    EXPECT_EQ(Run({"psd-doc", "set", File("broken.xml"), "Project=x"}).exitCode, 1);
    EXPECT_EQ(ReadTextFile(File("broken.xml")), "<psdinterface>");
    // nor write into a folder that does not exist.
    EXPECT_EQ(Run({"psd-doc", "new", File("no/such/folder.xml")}).exitCode, 1);
}

// Status 2 stands for arguments the command refuses, as against 1 for a file it cannot read or
// write.
TEST_F(DocumentCommands, BadArgumentsExitWithTwoAndTouchNothing) {
    ASSERT_EQ(Run({"calibration-doc", "new", File("kept.xml")}).exitCode, 0);
    const std::string before = ReadTextFile(File("kept.xml"));
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // The row with Project=ok before ImportRaw=2 has one good and one bad field: since the file
    // must keep its bytes, the pairs have to be checked before anything is written. StitchSpectra
    // is a field of psd-doc, so calibration-doc does not know it.
    const Case cases[] = {
        {{"calibration-doc"}, "a subcommand is needed"},
        {{"calibration-doc", "frob", File("kept.xml")}, "unknown subcommand 'frob'"},
        {{"calibration-doc", "show"}, "needs a FILE"},
        {{"calibration-doc", "new", File("kept.xml"), "extra"}, "takes only FILE"},
        {{"calibration-doc", "set", File("kept.xml")}, "at least one FIELD=VALUE"},
        {{"calibration-doc", "set", File("kept.xml"), "Project"}, "is not FIELD=VALUE"},
        {{"calibration-doc", "set", File("kept.xml"), "Colour=red"}, "no field named 'Colour'"},
        {{"calibration-doc", "set", File("kept.xml"), "Project=ok", "ImportRaw=2"},
         "ImportRaw takes 0 or 1"},
        {{"calibration-doc", "set", File("kept.xml"), "ShowWindow=true"}, "takes 0 or 1"},
        {{"calibration-doc", "set", File("kept.xml"), "StitchSpectra=1"}, "no field named"},
        {{"psd-doc", "set", File("kept.xml"), "Samples=1-3"}, "is not part of the file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        const ProgramResult result = Run(args);
        EXPECT_EQ(result.exitCode, 2) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(ReadTextFile(File("kept.xml")), before) << c.message;
    }
    const ProgramResult help = Run({"psd-doc", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("StitchSpectra=0|1"), std::string::npos);
}

} // namespace
