// The host program and the display: commands that show nothing never touch it, a display that
// cannot be reached or shows no window is refused in words before any dialog, and a scripted
// run loads no display library and sets up no fonts; the drawing module is opened only when a
// picture is drawn, and its absence fails the picture in words.

#include "platform/gdi/Png.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using pendrake::test::ProgramResult;
using pendrake::test::RunHostProgram;
using pendrake::test::TempDir;
namespace stdfs = std::filesystem;

bool BuiltWithQtView() {
    return stdfs::exists(stdfs::path(PENDRAKE_BINARY_DIR) / "ui/qt");
}

// A display number no X server listens on: Qt ends the process (SIGABRT) when it cannot
// reach the display it is given.
constexpr const char* kUnreachableDisplay = ":4711";
constexpr const char* kNoView = "give --script FILE, or run where a display is";
constexpr const char* kStartRunScript =
    R"({"steps": [{"do": "dialog", "template": 6000, "steps": [
      {"do": "type", "id": 125, "text": "1"}, {"do": "type", "id": 126, "text": "2"},
      {"do": "click", "id": 1}]}]})";

struct DisplayCase {
    const char* name;
    std::vector<std::string> args; // then "--prefix <dir>/p"
    std::map<std::string, std::string> environment;
    int exitCode;
    std::string reason; // on standard error; empty: nothing at all
    bool needsQtView;
};

const std::map<std::string, std::string> kUnreachable{{"DISPLAY", kUnreachableDisplay},
                                                      {"WAYLAND_DISPLAY", ""}};

// clang-format off
const DisplayCase kCases[] = {
    {"SettingsGetNeverTouchesTheDisplay", {"settings", "get", "Run", "Name"}, kUnreachable, 0, "",
     false},
    {"SettingsSetNeverTouchesTheDisplay", {"settings", "set", "Run", "Name", "x"}, kUnreachable, 0,
     "", false},
    {"PathsWhereNeverTouchesTheDisplay", {"paths", "where"}, kUnreachable, 0, "", false},
    {"DocumentShowNeverTouchesTheDisplay", {"calibration-doc", "new", "C:\\Corvanta\\c.xml"},
     kUnreachable, 0, "", false},
    {"DialogOnAnUnreachableDisplay", {"start-run", "--section", "S"}, kUnreachable, 2,
     std::string("start-run shows a dialog: the display ") + kUnreachableDisplay +
         " cannot be reached: " + kNoView, true},
    {"DocumentEditOnAnUnreachableDisplay", {"psd-doc", "edit", "C:\\Corvanta\\p.xml"},
     kUnreachable, 2, std::string("psd-doc edit shows a dialog: the display ") +
         kUnreachableDisplay + " cannot be reached", true},
    {"DocumentEditWithoutAView", {"calibration-doc", "edit", "C:\\Corvanta\\c.xml"},
     {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, 2,
     std::string("calibration-doc edit shows a dialog: ") + kNoView, false},
    // Qt's offscreen platform shows no window: the modal dialog would wait for ever.
    {"QtViewOnTheOffscreenPlatform", {"--ui", "qt", "email-setup"},
     {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", "offscreen"}}, 2,
     "email-setup shows a dialog: QT_QPA_PLATFORM=offscreen shows no window, so a dialog would "
     "wait for a person who cannot see it: unset QT_QPA_PLATFORM, or give --script FILE", true},
};
// clang-format on

class HostProgramDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(HostProgramDisplay, RefusedInWordsOrUntouched) {
    const DisplayCase& c = GetParam();
    if (c.needsQtView && !BuiltWithQtView())
        GTEST_SKIP() << "this build has no Qt view";
    TempDir dir("display");
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--prefix", (dir.Path() / "p").string()});
    const ProgramResult result = RunHostProgram(args, c.environment);
    SCOPED_TRACE(result.err);
    EXPECT_EQ(result.exitCode, c.exitCode);
    if (c.reason.empty()) {
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_NE(result.err.find(c.reason), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostProgramDisplay, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A scripted dialog loads no Qt library and no drawing library (the loader's own account of
// what it opened) and never sets up fontconfig: with its configuration file missing,
// fontconfig would say so the moment it started.
TEST(HostProgramScriptedRun, LoadsNoDisplayLibraryAndSetsUpNoFonts) {
    TempDir dir("scripted");
    std::ofstream(dir.Path() / "script.json") << kStartRunScript;
    const ProgramResult result =
        RunHostProgram({"--prefix", (dir.Path() / "p").string(), "--script",
                        (dir.Path() / "script.json").string(), "start-run", "--section", "S"},
                       {{"DISPLAY", kUnreachableDisplay},
                        {"LD_DEBUG", "files"},
                        {"FONTCONFIG_FILE", (dir.Path() / "missing-fonts.conf").string()}});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("\"m_nToSample\": 2"), std::string::npos) << result.out;
    // The loader's account is there, so the absence below means something.
    ASSERT_NE(result.err.find("libpendrake.so"), std::string::npos);
    EXPECT_EQ(result.err.find("libQt6"), std::string::npos);
    EXPECT_EQ(result.err.find("pendrake-host-qt"), std::string::npos);
    for (const char* library : {"pendrake-drawing", "libfontconfig", "libfreetype", "libpng"})
        EXPECT_EQ(result.err.find(library), std::string::npos) << library;
    EXPECT_EQ(result.err.find("Fontconfig"), std::string::npos);
}

// Screenshots need text and PNG files: the drawing module is opened then, and what it draws
// is a picture that reads back.
TEST(HostProgramScriptedRun, OpensTheDrawingModuleForScreenshots) {
    TempDir dir("drawing");
    std::ofstream(dir.Path() / "script.json") << kStartRunScript;
    const ProgramResult result = RunHostProgram(
        {"--prefix", (dir.Path() / "p").string(), "--script", (dir.Path() / "script.json").string(),
         "--screenshots", (dir.Path() / "shots").string(), "start-run", "--section", "S"},
        {{"DISPLAY", kUnreachableDisplay}, {"LD_DEBUG", "files"}});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("pendrake-drawing.so"), std::string::npos);
    const auto shot =
        pendrake::gdi::ReadPng(dir.Path() / "shots/01-6000-start-sample-list-run.png");
    ASSERT_TRUE(shot);
    EXPECT_GT(shot->Width(), 100);
    EXPECT_GT(shot->Height(), 100);
}

// A platform library with no drawing module beside it (loaded first through LD_LIBRARY_PATH,
// from a folder of its own) still runs the dialog, fails each screenshot, and says why.
TEST(HostProgramScriptedRun, SaysWhyWhenTheDrawingModuleIsMissing) {
    TempDir dir("no-drawing");
    const stdfs::path lib = dir.Path() / "lib";
    stdfs::create_directories(lib);
    for (const auto& entry :
         stdfs::directory_iterator(stdfs::path(PENDRAKE_BINARY_DIR) / "platform"))
        if (entry.path().filename().string().starts_with("libpendrake-platform.so"))
            stdfs::copy_file(entry.path(), lib / entry.path().filename());
    std::ofstream(dir.Path() / "script.json") << kStartRunScript;
    const ProgramResult result = RunHostProgram(
        {"--prefix", (dir.Path() / "p").string(), "--script", (dir.Path() / "script.json").string(),
         "--screenshots", (dir.Path() / "shots").string(), "start-run", "--section", "S"},
        {{"DISPLAY", kUnreachableDisplay},
         {"LD_LIBRARY_PATH", lib.string()},
         {"PENDRAKE_DEBUG", "gdi"}});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.out.find("\"m_nToSample\": 2"), std::string::npos) << result.out;
    EXPECT_NE(result.err.find("pendrake[gdi]: the drawing module is not installed (looked for " +
                              (lib / "pendrake-drawing.so").string()),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("cannot write the screenshot"), std::string::npos) << result.err;
    EXPECT_FALSE(stdfs::exists(dir.Path() / "shots/01-6000-start-sample-list-run.png"));
}

TEST(HostProgramVersion, TellsThePackageVersion) {
    const ProgramResult result = RunHostProgram({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, std::string("pendrake-host ") + PENDRAKE_VERSION + "\n");
}

} // namespace
