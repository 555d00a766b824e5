// The trace channels: a failure a caller cannot see leaves one line in its area (window,
// storage, fs, dom, script), a secret never appears in one, and a line is not even built while
// its area is off.

#include "platform/base/TraceOutput.h"
#include "platform/dom/XmlDom.h"
#include "platform/module/Resources.h"
#include "platform/storage/PrivateProfile.h"
#include "platform/storage/RegistryDocument.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogTemplate.h"
#include "tests/support/DebugSetting.h"
#include "tests/support/TempPrefix.h"
#include "ui/headless/HeadlessView.h"
#include "tests/support/TestResources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace pendrake::test {
namespace {

// The resource entry, the dialog script and the CDialog must all use this number to meet on the
// same template.
constexpr int kTraceTemplate = 7301;
constexpr int kGrid = 40;

// A dialog with a control of a class the window layer does not know.
const DialogControlTemplate kControls[] = {
    {kGrid, ControlKind::Custom, "", 5, 5, 60, 40, WS_BORDER, 0, 0, "SysListView32"},
    {IDOK, ControlKind::DefPushButton, "OK", 5, 50, 40, 14},
};
// The control array and its count are separate fields; std::size keeps them in step when a control
// is added.
const DialogTemplate kTemplate = {"Traced",
                                  WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                  0,
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  80,
                                  70,
                                  kControls,
                                  std::size(kControls)};
// The entry holds the address of kTemplate, so the template has static storage and outlives any
// dialog made from it.
const ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(kTraceTemplate), &kTemplate, sizeof(kTemplate)}};
// Registration runs while the file's static objects are initialised, before any test. It has to
// stand below the tables it hands over; the test asserts its result first.
const bool kRegistered = pendrake::test::RegisterResources(kResources);

// Serves both for a line that was captured and for a fragment that is looked for.
struct Line {
    std::string area;
    std::string text;
};

// One silent failure: provoke brings it about inside a fresh prefix, and expected lists what it
// must leave in the trace.
struct Case {
    const char* what;
    std::function<void(const TempPrefix&)> provoke;
    std::vector<Line> expected; // each a fragment of one line of that area
};

std::vector<Case> Cases() {
    return {
        {"a settings write on a drive with no mapping",
         [](const TempPrefix&) {
             // One refused write leaves two lines, from the path mapping and from the settings
             // layer. The second names section and key but not the value, which the test later
             // searches for in each captured line.
             EXPECT_FALSE(WritePrivateProfileString("Login", "Password", "hunter2",
                                                    "Q:\\Corvanta\\CORVANTA.INI"));
         },
         {{"fs", "no native path for \"Q:\\Corvanta\\CORVANTA.INI\""},
          {"storage", "settings write refused: [Login] Password in Q:\\Corvanta\\CORVANTA.INI: "
                      "The system cannot find the path specified."}}},
        {"a registry file with a line that cannot be read",
         [](const TempPrefix&) {
             const auto document = pendrake::storage::RegistryDocument::Parse(
                 "HKEY_CURRENT_USER",
                 "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Tarn]\n"
                 "; a comment is no failure\n\"Port\"=dword:zz\n");
             // Parse still returns a document in spite of the bad line, so the trace is where the
             // loss shows.
             EXPECT_EQ(document.rootName(), "HKEY_CURRENT_USER");
         },
         {{"storage", "registry file of HKEY_CURRENT_USER: line 5 (a value of "
                      "[Software\\Tarn]) cannot be read"}}},
        {"an XML file that is not well-formed",
         [](const TempPrefix& prefix) {
             std::filesystem::create_directories(prefix.OnDriveC("docs"));
             // The stream is a temporary and closes at the end of the statement, so the text is on
             // disk before load opens it. The end tag does not match the open element.
             std::ofstream(prefix.OnDriveC("docs/bad.xml")) << "<Calibration><open></Calibration>";
             ComPtr<IXMLDOMDocument> document;
             // A failed ASSERT leaves this lambda alone; the test goes on and then also reports
             // the missing trace line.
             ASSERT_EQ(CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IXMLDOMDocument,
                                        reinterpret_cast<void**>(document.Receive())),
                       S_OK);
             VARIANT_BOOL ok = VARIANT_TRUE;
             // S_FALSE counts as success for the FAILED macro, so a caller testing with that would
             // not notice the bad file.
             EXPECT_EQ(document->load(MakeTextVariant("C:\\docs\\bad.xml"), &ok), S_FALSE);
         },
         {{"dom", "bad.xml\" does not load: line 1: "}}},
        {"a template control of an unknown class, and a script step refused",
         [](const TempPrefix&) {
             // The template has the controls 40 and IDOK, so a click on 99 cannot be carried out.
             pendrake::headless::HeadlessView view(pendrake::headless::Script().Dialog(
                 pendrake::headless::DialogScript(kTraceTemplate).Click(99)));
             pendrake::window::SetDialogView(&view);
             CDialog dialog(static_cast<UINT>(kTraceTemplate));
             EXPECT_EQ(dialog.DoModal(), IDCANCEL); // a refused step ends the script
             view.Finish();
             // The view is a local object and the dialog layer holds its address, so it is taken
             // back before the view is destroyed.
             pendrake::window::SetDialogView(nullptr);
         },
         {{"window", "dialog \"Traced\": control 40 has the class \"SysListView32\""},
          {"script", "the script's step \"click 99\" failed: no such control"}}},
    };
}

TEST(TraceChannels, EachSilentFailureLeavesOneLineInItsArea) {
    ASSERT_TRUE(kRegistered);
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        // A new prefix for each case keeps one case's files out of the next.
        TempPrefix prefix;
        std::vector<Line> lines;
        {
            // The capture ends with this block, before the lines are examined. They are declared
            // outside it, so they exist as long as the callback does.
            pendrake::trace::ScopedCapture capture(
                [&](std::string_view area, std::string_view text) {
                    lines.push_back({std::string(area), std::string(text)});
                });
            c.provoke(prefix);
        }
        for (const Line& wanted : c.expected) {
            std::size_t found = 0;
            for (const Line& line : lines) {
                if (line.area == wanted.area && line.text.find(wanted.text) != std::string::npos)
                    ++found;
            }
            // Exactly one: a failure reported twice in its area fails as much as one not reported.
            // Further lines with other text are allowed.
            EXPECT_EQ(found, 1u) << wanted.area << ": " << wanted.text;
        }
        // Runs over the captured lines of each case, not just those of the case that writes the
        // password.
        for (const Line& line : lines)
            EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
    }
}

TEST(TraceChannels, ALineIsNotBuiltWhileItsAreaIsOff) {
    DebugSetting setting("");
    const struct {
        const char* setting;
        bool built;
    } cases[] = {{"", false}, {"window,fs", false}, {"storage", true}, {"all", true}};
    for (const auto& c : cases) {
        setting.Set(c.setting);
        bool built = false;
        testing::internal::CaptureStderr();
        // The flag and the output are checked separately, because a line that was built and then
        // thrown away would leave the output empty all the same. With "window,fs" the storage area
        // is off, so the function must not be called.
        pendrake::trace::WriteLazily("storage", [&] {
            built = true;
            return std::string("a line");
        });
        const std::string written = testing::internal::GetCapturedStderr();
        EXPECT_EQ(built, c.built) << c.setting;
        EXPECT_EQ(written, c.built ? "pendrake[storage]: a line\n" : "") << c.setting;
    }
}

} // namespace
} // namespace pendrake::test
