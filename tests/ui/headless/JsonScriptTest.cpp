// The JSON form of scripts and records, and the host program's script session.

#include "platform/module/Resources.h"
#include "platform/window/DataExchange.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/DialogView.h"
#include "platform/window/ProjectPicker.h"
#include "tests/support/TempPrefix.h"
#include "ui/headless/HeadlessView.h"
#include "ui/headless/HostScript.h"
#include "ui/headless/JsonScript.h"
#include "tests/support/TestResources.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::ParseScript;
using pendrake::headless::Script;
using pendrake::headless::StepKind;

// Parses JSON scripts and plays them against a small real dialog, both through a HeadlessView
// directly and through a HostScriptSession. The parser tests look at the resulting steps or at the
// error text, without opening a window. The playing tests install a view first, then call DoModal,
// and read the outcome from the dialog's members and from the record. A session goes through a
// fixed order: load the file, install, show the dialogs, finish, write the record. The dialog's
// template is registered during static initialisation, so it is there before any test starts.
constexpr UINT kTemplate = 300;

// The order of this table counts: the record lists controls by position, so the tests read the
// edit field 301 at index 0 and the check box 302 at index 1. A control put in before them would
// shift both.
const DialogControlTemplate kControls[] = {
    {301, ControlKind::Edit, "", 10, 10, 60, 12, ES_AUTOHSCROLL},
    {302, ControlKind::AutoCheckBox, "Enabled", 10, 30, 60, 10},
    {303, ControlKind::PushButton, "Ask", 10, 45, 50, 14},
    {IDOK, ControlKind::DefPushButton, "OK", 70, 60, 50, 14},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 125, 60, 50, 14},
};
const DialogTemplate kDialog = {"Script Test",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                0,
                                "MS Sans Serif",
                                8,
                                0,
                                0,
                                180,
                                80,
                                kControls,
                                std::size(kControls)};
// The number here has to match the one that CScriptTestDlg passes to CDialog, as the template is
// looked up by it.
const ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(kTemplate), &kDialog, sizeof(kDialog)}};
// The variable exists for its initialiser, which runs the registration before main. It stands
// below the tables because objects in one source file are initialised from top to bottom.
const bool kRegistered = pendrake::test::RegisterResources(kResources);

// Has one control for each kind of effect the tests need: a text, a check state, and a button that
// opens a message box while the dialog is still up.
class CScriptTestDlg : public CDialog {
public:
    CScriptTestDlg() : CDialog(kTemplate) {}
    CString m_strText;
    // An int and not a bool, because DDX_Check exchanges the button state as a number, 0 for clear
    // and 1 for checked.
    int m_bEnabled = 0;
    int m_nAnswer = 0;

protected:
    // Runs in both directions: members to controls when the dialog opens, controls to members when
    // OK is clicked. Cancelling skips the second pass, which is why a typed text does not reach
    // m_strText in the tests that end with IDCANCEL.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 301, m_strText);
        DDX_Check(pDX, 302, m_bEnabled);
    }
    // Blocks until the message box is answered, so in a script the messageBox step has to come
    // directly after the click on 303.
    afx_msg void OnAsk() { m_nAnswer = AfxMessageBox("Go on?", MB_YESNO); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScriptTestDlg, CDialog)
ON_BN_CLICKED(303, OnAsk)
END_MESSAGE_MAP()

TEST(JsonScript, ReadsEveryKindOfStep) {
    // In this raw string the doubled backslashes reach the JSON parser, which reduces each pair to
    // one. The list inside the dialog has 17 direct steps; the escape belongs to the nested dialog
    // and is not counted among them.
    const char* text = R"({"steps": [
        {"do": "dialog", "template": 6000, "caption": "Start", "steps": [
            {"do": "type", "id": 125, "text": "5"},
            {"do": "click", "id": 9016},
            {"do": "dialog", "template": "NAMED", "steps": [{"do": "escape"}]},
            {"do": "toggle", "id": 9013, "item": "Acquire Sample Data"},
            {"do": "toggle", "id": 9013, "index": 2},
            {"do": "select", "id": 7, "index": 0},
            {"do": "focus", "id": 125},
            {"do": "messageBox", "answer": "Yes"},
            {"do": "messageBox", "answer": 2},
            {"do": "file", "path": "C:\\Corvanta\\a.exe"},
            {"do": "file", "cancel": true},
            {"do": "browse", "path": "C:\\Data\\x.dat"},
            {"do": "browse", "cancel": true},
            {"do": "enter"}, {"do": "close"},
            {"do": "project", "path": "C:\\Projects\\Demo"},
            {"do": "project", "cancel": true}]}]})";
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(text, script, error)) << error;
    ASSERT_EQ(script.Steps().size(), 1u);
    const auto& dialog = *script.Steps()[0].dialog;
    // A template may be given as a number or as a text. The number lands in templateId, the text
    // of the nested dialog in templateName.
    EXPECT_EQ(dialog.templateId, 6000);
    EXPECT_EQ(dialog.caption, "Start");
    const auto& steps = dialog.Steps();
    ASSERT_EQ(steps.size(), 17u);
    EXPECT_EQ(steps[0].kind, StepKind::Type);
    EXPECT_EQ(steps[0].text, "5");
    EXPECT_EQ(steps[2].dialog->templateName, "NAMED");
    // A toggle names its item either by text or by index; byText tells which of the two fields
    // holds.
    EXPECT_TRUE(steps[3].byText);
    EXPECT_EQ(steps[3].text, "Acquire Sample Data");
    EXPECT_EQ(steps[4].index, 2);
    // The word Yes is translated to the button's number, while the numeric answer 2 in the next
    // step is taken as it is and equals IDCANCEL.
    EXPECT_EQ(steps[7].button, IDYES);
    EXPECT_EQ(steps[8].button, IDCANCEL);
    EXPECT_EQ(steps[9].text, "C:\\Corvanta\\a.exe");
    EXPECT_TRUE(steps[10].cancel);
    EXPECT_EQ(steps[11].kind, StepKind::DataBrowser);
    EXPECT_EQ(steps[14].kind, StepKind::CloseBox);
    EXPECT_EQ(steps[15].kind, StepKind::ProjectPicker);
    EXPECT_EQ(steps[15].text, "C:\\Projects\\Demo");
    EXPECT_TRUE(steps[16].cancel);
}

TEST(JsonScript, TextsBecomeTheAnsiCodePage) {
    Script script;
    std::string error;
    // The script is a bare list here, which is accepted just like an object with a steps member.
    ASSERT_TRUE(ParseScript(
        R"([{"do": "dialog", "steps": [{"do": "type", "id": 1, "text": "µg"}]}])", script, error))
        << error;
    // The micro sign takes two bytes in UTF-8, C2 B5, but the single byte B5 in the code page. The
    // escape ends before the g, as that is no hex digit.
    EXPECT_EQ(script.Steps()[0].dialog->Steps()[0].text, "\xB5g");
}

// The text is a std::string because one case is put together at run time; error is a fragment that
// the message has to contain, not the whole message.
struct BadScript {
    std::string text;
    const char* error;
};

TEST(JsonScript, RefusesWhatIsNoScript) {
    // The large numbers sit at different limits: 99999999999 exceeds 32 bits, 18446744073709551615
    // is 2^64-1 and would turn into -1 if simply converted to a signed type, and
    // 9223372036854775808 is one more than the largest signed 64-bit value. The nested case opens
    // 200 lists where 64 levels are allowed.
    const BadScript cases[] = {
        {"not json", "not valid JSON"},
        {"42", "expected a list of steps"},
        {R"([{"do": "jump"}])", "step 1 (jump): unknown step"},
        {R"([{"do": "click"}])", "\"id\" must be an integer"},
        {R"([{"do": "click", "id": "1"}])", "\"id\" must be an integer"},
        {R"([{"do": "click", "id": 99999999999}])", "out of range"},
        {R"([{"do": "click", "id": 18446744073709551615}])", "out of range"},
        {R"([{"do": "select", "id": 1, "index": 9223372036854775808}])", "out of range"},
        {R"([{"do": "file", "path": "Z:\\etc\\passwd\u0000.exe"}])", "holds a NUL"},
        {R"([{"do": "type", "id": 1, "text": "a\u0000b"}])", "holds a NUL"},
        {R"([{"do": "messageBox", "answer": "Maybe"}])", "\"answer\" must be"},
        {R"([{"do": "dialog", "steps": {}}])", "\"steps\" must be a list"},
        {R"([{"do": "file"}])", "\"path\" must be a text"},
        {"[]", "it has no steps"},
        {R"({"steps": []})", "it has no steps"},
        {R"([7])", "a step must be an object"},
        {std::string(200, '[') + std::string(200, ']'), "deeper than 64"},
    };
    for (const auto& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, script, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

// The C++ script refuses a NUL as the JSON one does: the dialog would see the text cut short.
TEST(ScriptText, ATypedNulFailsItsStep) {
    // The length has to be given, because a plain literal would end at the NUL: 13 characters up
    // to passwd, the NUL, and 4 for .exe make 18.
    pendrake::headless::HeadlessView view(
        Script().Dialog(pendrake::headless::DialogScript(kTemplate)
                            .Type(301, std::string("Z:\\etc\\passwd\0.exe", 18))
                            .Click(IDOK)));
    pendrake::window::SetDialogView(&view);
    CScriptTestDlg dialog;
    // The failed step ends the dialog as cancelled, so the click on OK that follows it in the
    // script does not accept the dialog.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The view is a local object and was installed by address, so it is taken out again before it
    // goes out of scope.
    pendrake::window::SetDialogView(nullptr);
    EXPECT_EQ(dialog.m_strText, "");
    const auto errors = view.GetRecord().Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NUL"), std::string::npos) << errors[0];
}

class HostSessionTest : public PrefixTest {};

TEST_F(HostSessionTest, RunsAScriptFileAndWritesTheRecord) {
    const auto scriptPath = prefix.Path() / "script.json";
    // The answer to the message box is an ordinary step of the dialog that opened it, not a nested
    // list. The second dialog's steps end without closing it, which gives the record its one
    // error.
    std::ofstream(scriptPath) << R"({"steps": [
        {"do": "dialog", "template": 300, "steps": [
            {"do": "type", "id": 301, "text": "typed"},
            {"do": "click", "id": 302},
            {"do": "click", "id": 303},
            {"do": "messageBox", "answer": "No"},
            {"do": "click", "id": 1}]},
        {"do": "dialog", "template": 300, "steps": [{"do": "type", "id": 301, "text": "left open"}]}]})";
    pendrake::headless::HostScriptSession session;
    std::string error;
    ASSERT_TRUE(session.LoadScriptFile(scriptPath.string(), error)) << error;
    // Has to come before the first DoModal, so that the dialogs below are answered by this script.
    session.Install();

    CScriptTestDlg first;
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.m_strText, "typed");
    EXPECT_EQ(first.m_bEnabled, 1);
    EXPECT_EQ(first.m_nAnswer, IDNO);
    CScriptTestDlg second;
    // The steps ran out while the dialog was open, so it was cancelled and the typed text was not
    // taken over.
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_EQ(second.m_strText, "");
    session.Finish();
    EXPECT_TRUE(session.HadErrors());

    const auto recordPath = prefix.Path() / "record.json";
    ASSERT_TRUE(session.WriteRecordFile(recordPath.string(), error)) << error;
    const auto record = nlohmann::json::parse(ReadTextFile(recordPath));
    EXPECT_EQ(record["errors"], 1);
    const auto& entries = record["entries"];
    // Four entries: the first dialog, its message box, the second dialog and the error. The first
    // dialog stands before the box it opened, though its result was settled after it.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0]["type"], "dialog");
    // The template is recorded as a text even when it was given as a number.
    EXPECT_EQ(entries[0]["template"], "300");
    EXPECT_EQ(entries[0]["caption"], "Script Test");
    EXPECT_EQ(entries[0]["result"], IDOK);
    EXPECT_EQ(entries[0]["closed"][0]["text"], "typed");
    // Index 1 is the check box: the click on 302 turned it from 0 in the opened state to 1 in the
    // closed one.
    EXPECT_EQ(entries[0]["closed"][1]["check"], 1);
    EXPECT_EQ(entries[0]["opened"][1]["check"], 0);
    EXPECT_EQ(entries[1]["type"], "messageBox");
    EXPECT_EQ(entries[1]["text"], "Go on?");
    EXPECT_EQ(entries[1]["answer"], IDNO);
    // The box was opened from within one dialog, hence depth 1.
    EXPECT_EQ(entries[1]["depth"], 1);
    EXPECT_EQ(entries[2]["cancelledByScript"], true);
    EXPECT_EQ(entries[3]["type"], "error");
    EXPECT_NE(entries[3]["message"].get<std::string>().find("left dialog"), std::string::npos);
}

// A check step leaves the box as it asks, whatever it was: the same script runs twice alike.
TEST(ScriptCheckStep, MakesTheBoxAsAskedWhateverItWas) {
    // The state of the box before the dialog opens, the step to play, and the state expected after
    // OK.
    struct CheckCase {
        int before;
        const char* step;
        int after;
    };
    // The second and fifth cases ask for the state the box already has, where a plain click would
    // flip it. The third leaves out checked, which then counts as true.
    const CheckCase cases[] = {
        {0, R"({"do": "check", "id": 302, "checked": true})", 1},
        {1, R"({"do": "check", "id": 302, "checked": true})", 1},
        {1, R"({"do": "check", "id": 302})", 1},
        {1, R"({"do": "check", "id": 302, "checked": false})", 0},
        {0, R"({"do": "check", "id": 302, "checked": false})", 0},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.step);
        Script script;
        std::string error;
        // Each step is wrapped in a dialog that ends with a click on OK, since without it the new
        // state would not be copied back to m_bEnabled.
        const std::string text = std::string(R"([{"do": "dialog", "template": 300, "steps": [)") +
                                 c.step + R"(, {"do": "click", "id": 1}]}])";
        ASSERT_TRUE(ParseScript(text, script, error)) << error;
        pendrake::headless::HeadlessView view(script);
        pendrake::window::SetDialogView(&view);
        CScriptTestDlg dialog;
        // Set before DoModal, so the exchange on opening puts this state into the check box.
        dialog.m_bEnabled = c.before;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        view.Finish();
        pendrake::window::SetDialogView(nullptr);
        EXPECT_FALSE(view.GetRecord().HasErrors());
        EXPECT_EQ(dialog.m_bEnabled, c.after);
    }
    Script script;
    std::string error;
    // A wrong type is refused while parsing, before any dialog is needed.
    EXPECT_FALSE(ParseScript(R"([{"do": "check", "id": 302, "checked": "yes"}])", script, error));
    EXPECT_NE(error.find("\"checked\" must be true or false"), std::string::npos) << error;
}

TEST_F(HostSessionTest, UnreadableOrBrokenScriptFiles) {
    pendrake::headless::HostScriptSession session;
    std::string error;
    EXPECT_FALSE(session.LoadScriptFile((prefix.Path() / "missing.json").string(), error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    const auto broken = prefix.Path() / "broken.json";
    std::ofstream(broken) << R"([{"do": "click", "id": 1}, {"do": "nope"}])";
    EXPECT_FALSE(session.LoadScriptFile(broken.string(), error));
    // Steps are counted from 1 in messages, so the second entry of the list is step 2.
    EXPECT_NE(error.find("step 2 (nope)"), std::string::npos) << error;
    // The parent folders do not exist and are not created; the call reports failure by its return
    // value.
    EXPECT_FALSE(session.WriteRecordFile(
        (prefix.Path() / "no" / "such" / "dir" / "r.json").string(), error));
}

TEST_F(HostSessionTest, TheProjectPickerIsAnsweredAndRecorded) {
    const auto scriptPath = prefix.Path() / "script.json";
    // JSON turns the doubled backslash into one, so the first answer is Plate 7 followed by a
    // single backslash. Each step answers one request, in order.
    std::ofstream(scriptPath) << R"([{"do": "project", "path": "Plate 7\\"},
                                     {"do": "project", "cancel": true}])";
    pendrake::headless::HostScriptSession session;
    std::string error;
    ASSERT_TRUE(session.LoadScriptFile(scriptPath.string(), error)) << error;
    session.Install();
    pendrake::window::ProjectPickerRequest request;
    request.title = "Select Project";
    request.current = "C:\\Projects\\Old";
    request.projectsFolder = "C:\\Projects";
    request.projects = {{"Plate 7", "C:\\Projects\\Plate 7"}};
    // A name is taken in the projects folder; the final backslash goes.
    EXPECT_EQ(pendrake::window::RequestProjectPick(request).value_or("none"),
              "C:\\Projects\\Plate 7");
    EXPECT_FALSE(pendrake::window::RequestProjectPick(request).has_value());
    session.Finish();
    EXPECT_FALSE(session.HadErrors());
    const auto recordPath = prefix.Path() / "record.json";
    ASSERT_TRUE(session.WriteRecordFile(recordPath.string(), error)) << error;
    const auto record = nlohmann::json::parse(ReadTextFile(recordPath));
    const auto& entries = record["entries"];
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["type"], "projectPicker");
    EXPECT_EQ(entries[0]["title"], "Select Project");
    EXPECT_EQ(entries[0]["currentProject"], "C:\\Projects\\Old");
    EXPECT_EQ(entries[0]["projectsFolder"], "C:\\Projects");
    EXPECT_EQ(entries[0]["projects"][0]["name"], "Plate 7");
    // The record keeps the answer as the script gave it, with the final backslash, while the
    // caller received the full path.
    EXPECT_EQ(entries[0]["chosen"], "Plate 7\\");
    // A cancelled pick is recorded as null, which sets it apart from an empty text.
    EXPECT_TRUE(entries[1]["chosen"].is_null());
}

} // namespace
} // namespace pendrake::test
