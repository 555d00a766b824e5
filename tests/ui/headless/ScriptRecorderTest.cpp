// The script recorder: what the model is given becomes the steps of a script, nested by dialog,
// typing folded per visit to an edit, a password asked for by name; and the script it writes
// plays back to the same dialog state.

#include "platform/module/Resources.h"
#include "platform/window/controls/CheckListBox.h"
#include "platform/window/DataBrowser.h"
#include "platform/window/DataExchange.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/ProjectPicker.h"
#include "platform/window/UserInput.h"
#include "tests/support/TempPrefix.h"
#include "ui/headless/HeadlessView.h"
#include "ui/headless/JsonScript.h"
#include "ui/headless/ScriptRecorder.h"
#include "tests/support/TestResources.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::HeadlessView;
using pendrake::headless::Script;
using pendrake::headless::ScriptRecorder;
namespace input = pendrake::window::input;

// Drives one small dialog with the scripted user while a ScriptRecorder listens, and checks the
// JSON that comes out. The tests go through Record, which sets the saved checks, installs a
// HeadlessView, runs the dialog and gathers outcome, script, secret names and errors. The
// parameterised cases compare the recorded steps as text, while some of the later tests parse a
// recording and play it again to compare the state reached. The globals g_saved and g_shownCaption
// outlive a single dialog, so each run depends on what they hold when it starts.
constexpr UINT kTemplate = 310;
constexpr int kName = 311, kPassword = 313, kConfirm = 315, kList = 316, kAsk = 317, kBrowse = 318,
              kProject = 319, kBox = 320, kRadioA = 321, kRadioB = 322, kAskingBox = 323;

// The tests expect a secret to be named after the label in front of its edit: "&Password:" gives
// Password, without ampersand and colon, and "Confirm" gives Confirm. WS_GROUP on A starts the
// radio group, in which DDX_Radio counts A as 0 and B as 1.
const DialogControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::Label, "Name", 5, 5, 30, 8},
    {kName, ControlKind::Edit, "", 40, 5, 60, 12, ES_AUTOHSCROLL},
    {IDC_STATIC, ControlKind::Label, "&Password:", 5, 20, 30, 8},
    {kPassword, ControlKind::Edit, "", 40, 20, 60, 12, ES_PASSWORD | ES_AUTOHSCROLL},
    {IDC_STATIC, ControlKind::Label, "Confirm", 5, 35, 30, 8},
    {kConfirm, ControlKind::Edit, "", 40, 35, 60, 12, ES_PASSWORD | ES_AUTOHSCROLL},
    {kList, ControlKind::ListBox, nullptr, 5, 50, 60, 40},
    {kAsk, ControlKind::PushButton, "Ask", 70, 50, 40, 14},
    {kBrowse, ControlKind::PushButton, "Browse", 70, 66, 40, 14},
    {kProject, ControlKind::PushButton, "Project", 115, 66, 40, 14},
    {kBox, ControlKind::AutoCheckBox, "Box", 115, 5, 40, 10},
    {kRadioA, ControlKind::AutoRadioButton, "A", 115, 20, 40, 10, WS_GROUP},
    {kRadioB, ControlKind::AutoRadioButton, "B", 115, 35, 40, 10},
    {kAskingBox, ControlKind::AutoCheckBox, "Asks", 115, 50, 40, 10},
    {IDOK, ControlKind::DefPushButton, "OK", 70, 90, 40, 14},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 115, 90, 40, 14},
};
const DialogTemplate kDialog = {"Recorder Test",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                0,
                                "MS Sans Serif",
                                8,
                                0,
                                0,
                                160,
                                110,
                                kControls,
                                std::size(kControls)};
const ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(kTemplate), &kDialog, sizeof(kDialog)}};
// The variable exists for its initialiser, which registers the template before a test opens the
// dialog by its number.
const bool kRegistered = pendrake::test::RegisterResources(kResources);

// The checks the dialog keeps between runs, as a dialog keeps its settings: the box, the radio
// group and the list's items ("1" "B" "010"); OK saves them, the next run starts from them.
struct SavedChecks {
    int box = 0;
    int radio = 0; // 0 for A, 1 for B
    // One digit for each list item, '1' for checked. It needs at least as many digits as the list
    // has items, since OnInitDialog reads one for each item without checking the length.
    std::string list = "000";
    bool operator==(const SavedChecks&) const = default;
};
// Record sets it before a run, OnInitDialog reads it and OnOK replaces it. A cancelled dialog
// leaves it as it was.
SavedChecks g_saved;

void PrintTo(const SavedChecks& s, std::ostream* os) {
    *os << s.box << " " << s.radio << " " << s.list;
}
CString g_shownCaption; // set by the initialisation when not empty

// A dialog of every input the recorder tells apart; "Ask" asks a question and opens the same
// dialog again inside itself when the answer is Yes.
class CRecorderTestDlg : public CDialog {
public:
    CRecorderTestDlg() : CDialog(kTemplate) {}
    CString m_strName, m_strPassword, m_strConfirm, m_strBrowsed, m_strProject;
    int m_nAnswer = 0;
    int m_nRadio = 0;
    BOOL m_bBox = FALSE;
    // Stays empty when no nested dialog was opened or when it was cancelled.
    std::string inner;  // what the nested dialog held, as "name|password"
    std::string checks; // the list's checks on OK ("010")

protected:
    BOOL OnInitDialog() override {
        // Loaded before the base call, which moves the members into the controls through
        // DoDataExchange. Set after it, they would not reach the box and the radio buttons.
        m_bBox = g_saved.box;
        m_nRadio = g_saved.radio;
        CDialog::OnInitDialog();
        if (!g_shownCaption.IsEmpty())
            SetWindowText(g_shownCaption);
        // The base call has attached m_list by now, so it can be filled. A stands in the list
        // twice, so its text does not tell which item is meant, while the text B does.
        for (const char* item : {"A", "B", "A"})
            m_list.AddString(item);
        for (int i = 0; i < m_list.GetCount(); ++i)
            m_list.SetCheck(i, g_saved.list[static_cast<std::size_t>(i)] - '0');
        return TRUE;
    }
    // Runs in both directions, into the controls at the start and back into the members on OK. The
    // list's checks are not exchanged here, so OnInitDialog and OnOK move them by hand.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, kList, m_list);
        DDX_Text(pDX, kName, m_strName);
        DDX_Text(pDX, kPassword, m_strPassword);
        DDX_Text(pDX, kConfirm, m_strConfirm);
        DDX_Check(pDX, kBox, m_bBox);
        DDX_Radio(pDX, kRadioA, m_nRadio);
    }
    void OnOK() override {
        for (int i = 0; i < m_list.GetCount(); ++i)
            checks += std::to_string(m_list.GetCheck(i));
        CDialog::OnOK();
        // Has to follow the base call, which brings the box and the radio choice into the members.
        // Before it they would still hold the values from the start.
        g_saved = {m_bBox, m_nRadio, checks};
    }
    afx_msg void OnAsk() {
        m_nAnswer = AfxMessageBox("Again?", MB_YESNOCANCEL);
        if (m_nAnswer != IDYES)
            return;
        // A second object of the same class, so its controls have the same ids as the outer ones
        // and only the nesting of the steps tells them apart. Its OK also writes g_saved, which
        // the outer OK then replaces.
        CRecorderTestDlg nested;
        if (nested.DoModal() == IDOK)
            inner = nested.m_strName.str() + std::string("|") + nested.m_strPassword.str();
    }
    afx_msg void OnBrowse() {
        pendrake::window::DataBrowserRequest request;
        request.title = "Data";
        request.startPath = "C:\\Data\\run1.dat";
        // A name without a folder is taken relative to the start path: the answer "run2.dat"
        // arrives as C:\Data\run2.dat. A cancelled request gives no value and leaves the member as
        // it was.
        if (const auto chosen = pendrake::window::RequestDataBrowse(request))
            m_strBrowsed = *chosen;
    }
    // The question comes while the click is being handled, and its answer is not used. The
    // recording therefore has to keep the click as a click, so that the answer step has an input
    // to follow.
    afx_msg void OnAskingBox() { AfxMessageBox("Sure?", MB_OKCANCEL); }
    afx_msg void OnProject() {
        pendrake::window::ProjectPickerRequest request;
        request.title = "Project";
        request.projectsFolder = "C:\\Projects";
        // The answer "Plate 7\" arrives as C:\Projects\Plate 7, joined to the projects folder and
        // without its trailing backslash.
        if (const auto chosen = pendrake::window::RequestProjectPick(request))
            m_strProject = *chosen;
    }
    DECLARE_MESSAGE_MAP()
    CCheckListBox m_list;
};

// kBox and the radio buttons have no entry, so clicking them changes their state and asks nothing,
// unlike kAskingBox.
BEGIN_MESSAGE_MAP(CRecorderTestDlg, CDialog)
ON_BN_CLICKED(kAsk, OnAsk)
ON_BN_CLICKED(kBrowse, OnBrowse)
ON_BN_CLICKED(kProject, OnProject)
ON_BN_CLICKED(kAskingBox, OnAskingBox)
END_MESSAGE_MAP()

// What a run of the dialog leaves: its result and fields, and the checks of its list on OK.
struct Outcome {
    INT_PTR result = 0;
    std::string fields;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << o.result << " " << o.fields;
}

// Runs the dialog under the scripted user with a recorder listening; answers the outcome, the
// recorded script and the recorder's secret names.
struct Recording {
    Outcome outcome;
    std::string script;
    std::vector<std::string> secrets;
    std::vector<std::string> errors;
    pendrake::headless::Record record;
};

Outcome RunDialog() {
    CRecorderTestDlg dialog;
    Outcome outcome;
    outcome.result = dialog.DoModal();
    // Bars part the fields, but box and radio stand together at the end. With Ana typed, the box
    // checked, B chosen and the last two list items checked, the string is Ana|||0|||011||11; the
    // 0 says that no question was asked.
    outcome.fields = dialog.m_strName.str() + std::string("|") + dialog.m_strPassword.str() + "|" +
                     dialog.m_strConfirm.str() + "|" + std::to_string(dialog.m_nAnswer) + "|" +
                     dialog.inner + "|" + dialog.m_strBrowsed.str() + "|" + dialog.checks + "|" +
                     dialog.m_strProject.str() + "|" + std::to_string(dialog.m_bBox) +
                     std::to_string(dialog.m_nRadio);
    return outcome;
}

// Runs with the dialog's checks as a run before it left them (none by default).
Recording Record(Script script, SavedChecks saved = {}) {
    g_saved = saved;
    Recording recording;
    HeadlessView user(std::move(script));
    // The old view is kept and put back below, since user ends with this function and the
    // installed pointer would then dangle.
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&user);
    {
        // No call starts the recorder, so it has to exist before the dialog opens, and the braces
        // end it before the old view returns. Finish comes before ToJson so that the scripted user
        // is done when the script is read.
        ScriptRecorder recorder;
        recording.outcome = RunDialog();
        user.Finish();
        recording.script = recorder.ToJson();
        recording.secrets = recorder.SecretNames();
    }
    pendrake::window::SetDialogView(previous);
    recording.errors = user.GetRecord().Errors();
    recording.record = user.GetRecord();
    return recording;
}

// The steps of the recorded script's first dialog, one per line as written.
std::string InnerSteps(const std::string& script) {
    // Finds the dialog's steps array: the search starts one character past the first "steps": [,
    // which belongs to the top level, and 11 is the length of the searched text with its line
    // break. If no dialog was recorded, the result is empty.
    const std::size_t start = script.find("\"steps\": [\n", script.find("\"steps\": [") + 1);
    return start == std::string::npos ? std::string() : script.substr(start + 11);
}

DialogScript Dialog() {
    return DialogScript(static_cast<int>(kTemplate));
}

struct FoldCase {
    const char* name;
    DialogScript steps;
    // A nested dialog is one entry here, with its own line breaks and deeper indentation inside
    // the text.
    std::vector<std::string> lines; // the recorded steps of the dialog, in order
};

void PrintTo(const FoldCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptRecorderFolds : public ::testing::TestWithParam<FoldCase> {};

TEST_P(ScriptRecorderFolds, RecordsWhatTheModelWasGivenOnceAndInOrder) {
    Script script;
    script.Dialog(GetParam().steps);
    const Recording recording = Record(script);
    ASSERT_TRUE(recording.errors.empty()) << recording.errors.front();
    std::string expected;
    // Each step is indented by four spaces and all but the last end in a comma and a line break.
    // The brackets that close dialog and script follow the last one directly.
    for (std::size_t i = 0; i < GetParam().lines.size(); ++i)
        expected += "    " + GetParam().lines[i] + (i + 1 < GetParam().lines.size() ? ",\n" : "");
    EXPECT_EQ(InnerSteps(recording.script), expected + "]}]}\n") << recording.script;
}

// The cases fix what is folded and what is kept. Typing A, An and Ana without leaving the edit
// gives one step with Ana; leaving and coming back gives a second step, and the focus on the edit
// itself is not written because the type step names it. Two clicks on the box become one check
// step with false, the state it was left in. A hand-written check is recorded even if the control
// was already in that state, since it says what must hold and not what changed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptRecorderFolds,
    ::testing::Values(
        FoldCase{
            "KeystrokesOfOneVisitAreOneStep",
            Dialog().Focus(kName).Type(kName, "A").Type(kName, "An").Type(kName, "Ana").Click(IDOK),
            {R"({"do": "type", "id": 311, "text": "Ana"})", R"({"do": "click", "id": 1})"}},
        FoldCase{
            "ASecondVisitIsASecondStep",
            Dialog().Type(kName, "An").Focus(kList).Focus(kName).Type(kName, "Ana").Click(IDOK),
            {R"({"do": "type", "id": 311, "text": "An"})", R"({"do": "focus", "id": 316})",
             R"({"do": "type", "id": 311, "text": "Ana"})", R"({"do": "click", "id": 1})"}},
        FoldCase{"EnterIsOneStepNotAlsoTheClickItMakes",
                 Dialog().Focus(IDCANCEL).Enter(),
                 {R"({"do": "focus", "id": 2})", R"({"do": "enter"})"}},
        FoldCase{
            "AListItemIsNamedByItsTextUnlessTheTextIsTwiceInTheList",
            Dialog().Toggle(kList, 1).Toggle(kList, 2).Select(kList, 0).Select(kList, 2).Escape(),
            {R"({"do": "check", "id": 316, "item": "B", "checked": true})",
             R"({"do": "check", "id": 316, "index": 2, "checked": true})",
             R"({"do": "select", "id": 316, "item": "A"})",
             R"({"do": "select", "id": 316, "index": 2})", R"({"do": "escape"})"}},
        FoldCase{"ABoxAndARadioButtonAreTheStateChosenNotTheClick",
                 Dialog().Click(kBox).Click(kRadioB).Click(kRadioB).Escape(),
                 {R"({"do": "check", "id": 320, "checked": true})",
                  R"({"do": "check", "id": 322, "checked": true})", R"({"do": "escape"})"}},
        FoldCase{"ABoxWhoseClickAsksStaysTheClickItsAnswerFollows",
                 Dialog().Click(kAskingBox).AnswerMessageBox(IDOK).Escape(),
                 {R"({"do": "click", "id": 323})", R"({"do": "messageBox", "answer": "OK"})",
                  R"({"do": "escape"})"}},
        FoldCase{"ACheckChangedAgainAtOnceIsTheStateItWasLeftIn",
                 Dialog().Click(kBox).Click(kBox).Toggle(kList, 1).Toggle(kList, 1).Escape(),
                 {R"({"do": "check", "id": 320, "checked": false})",
                  R"({"do": "check", "id": 316, "item": "B", "checked": false})",
                  R"({"do": "escape"})"}},
        FoldCase{"AHandWrittenCheckStaysACheckAlsoWhenNoClickWasNeeded",
                 Dialog()
                     .Check(kBox, false)
                     .CheckItem(kList, "B", false)
                     .CheckItem(kList, 2, true)
                     .Escape(),
                 {R"({"do": "check", "id": 320, "checked": false})",
                  R"({"do": "check", "id": 316, "item": "B", "checked": false})",
                  R"({"do": "check", "id": 316, "index": 2, "checked": true})",
                  R"({"do": "escape"})"}},
        FoldCase{"ARequestsAnswerFollowsTheInputThatAskedAndANestedDialogNestsItsSteps",
                 Dialog()
                     .Click(kAsk)
                     .AnswerMessageBox(IDYES)
                     .Dialog(Dialog().Type(kName, "in").CloseBox())
                     .Click(kBrowse)
                     .AnswerBrowse("run2.dat")
                     .Click(kBrowse)
                     .CancelBrowse()
                     .Click(kProject)
                     .AnswerProject("Plate 7\\")
                     .Click(kProject)
                     .CancelProject()
                     .Click(IDOK),
                 {R"({"do": "click", "id": 317})", R"({"do": "messageBox", "answer": "Yes"})",
                  R"({"do": "dialog", "template": 310, "caption": "Recorder Test", "steps": [)"
                  "\n      "
                  R"({"do": "type", "id": 311, "text": "in"})"
                  ",\n      "
                  R"({"do": "close"}]})",
                  R"({"do": "click", "id": 318})",
                  R"({"do": "browse", "path": "C:\\Data\\run2.dat"})",
                  R"({"do": "click", "id": 318})", R"({"do": "browse", "cancel": true})",
                  R"({"do": "click", "id": 319})",
                  R"({"do": "project", "path": "C:\\Projects\\Plate 7"})",
                  R"({"do": "click", "id": 319})", R"({"do": "project", "cancel": true})",
                  R"({"do": "click", "id": 1})"}}),
    [](const auto& test) { return test.param.name; });

TEST(ScriptRecorder, AnInputTheDialogRefusesLeavesNoStep) {
    Script script;
    // A click on an edit cannot happen; the scripted user then gives up on the dialog.
    script.Dialog(Dialog().Type(kName, "x").Click(kName));
    const Recording recording = Record(script);
    ASSERT_EQ(recording.errors.size(), 1u);
    // The typed x was accepted and stays, while the refused click leaves nothing. The scripted
    // user giving up on the dialog adds no closing step either.
    EXPECT_EQ(InnerSteps(recording.script), R"(    {"do": "type", "id": 311, "text": "x"}]}]})"
                                            "\n");
}

TEST(ScriptRecorder, PasswordsAreAskedForByNameAndTheScriptPlaysBackToTheSameState) {
    Script script;
    script.Dialog(
        Dialog()
            .Type(kName, "Ana")
            .Type(kPassword, "first-secret")
            .Type(kConfirm, "second-secret")
            .Click(kAsk)
            .AnswerMessageBox(IDYES)
            .Dialog(Dialog().Type(kName, "B\xE9la").Type(kPassword, "first-secret").Enter())
            .Click(IDOK));
    const Recording recording = Record(script);
    ASSERT_TRUE(recording.errors.empty()) << recording.errors.front();
    // Two different passwords, two names; the first typed again is the first name again.
    EXPECT_EQ(recording.secrets, (std::vector<std::string>{"Password", "Confirm"}));
    for (const char* secret : {"first-secret", "second-secret"})
        EXPECT_EQ(recording.script.find(secret), std::string::npos) << recording.script;
    EXPECT_NE(recording.script.find(R"("text": {"secret": "Password"})"), std::string::npos);
    // The name was typed with the single byte E9; in the UTF-8 file the same letter is the two
    // bytes C3 A9.
    EXPECT_NE(recording.script.find("B\xC3\xA9la"), std::string::npos) << "UTF-8 in the file";

    pendrake::headless::ScriptSecrets secrets;
    // Keeps variables set on the machine out of the test, so that only the values given below
    // count.
    secrets.fromEnvironment = false;
    secrets.given = {{"Password", "first-secret"}, {"Confirm", "second-secret"}};
    Script parsed;
    std::string error;
    ASSERT_TRUE(pendrake::headless::ParseScript(recording.script, parsed, error, secrets)) << error;
    const Recording replayed = Record(parsed);
    ASSERT_TRUE(replayed.errors.empty()) << replayed.errors.front();
    // The outcome contains the passwords of both dialogs, so equality shows that each secret
    // reached its edit.
    EXPECT_EQ(replayed.outcome, recording.outcome);
    EXPECT_EQ(replayed.script, recording.script); // recording the replay writes it again
}

TEST(ScriptRecorder, TwoDifferentPasswordsUnderOneLabelAskForTwoSecrets) {
    Script script;
    // Moving the focus away ends each visit to the edit; without that the four texts would fold
    // into one step.
    script.Dialog(Dialog()
                      .Type(kPassword, "one")
                      .Focus(kName)
                      .Type(kPassword, "two")
                      .Focus(kName)
                      .Type(kPassword, "one")
                      .Focus(kName)
                      .Type(kPassword, "")
                      .Escape());
    const Recording recording = Record(script);
    // The text "two" finds Password taken by another value and becomes Password2. Typing "one"
    // again gets Password back, so three typed passwords need two names.
    EXPECT_EQ(recording.secrets, (std::vector<std::string>{"Password", "Password2"}));
    // An emptied password is no secret.
    EXPECT_NE(recording.script.find(R"({"do": "type", "id": 313, "text": ""})"), std::string::npos)
        << recording.script;
}

// A recording replays to the same state on a dialog that has run it before: it says which
// state each check was left in, not which clicks led there.
TEST(ScriptRecorder, ARecordingReplaysTheSameOnADialogThatAlreadyRanIt) {
    Script script;
    script.Dialog(Dialog()
                      .Type(kName, "Ana")
                      .Click(kBox)
                      .Click(kRadioB)
                      .Toggle(kList, 1)
                      .Toggle(kList, 2)
                      .Click(IDOK));
    const Recording recorded = Record(script);
    ASSERT_TRUE(recorded.errors.empty()) << recorded.errors.front();
    // A copy, because each Record call below overwrites g_saved. Its value means box checked, B
    // chosen, and the items at 1 and 2 checked.
    const SavedChecks afterFirst = g_saved;
    EXPECT_EQ(afterFirst, (SavedChecks{1, 1, "011"}));

    Script parsed;
    std::string error;
    ASSERT_TRUE(pendrake::headless::ParseScript(recorded.script, parsed, error)) << error;
    // Fresh, after the recorded run, and with part of what it chose there already.
    for (const SavedChecks& before : {SavedChecks{}, afterFirst, SavedChecks{1, 0, "001"}}) {
        // Replayed as toggles, the two list steps would turn "011" into "000" and "001" into
        // "010". Recorded as states, they end at "011" from each start.
        const Recording replayed = Record(parsed, before);
        ASSERT_TRUE(replayed.errors.empty()) << replayed.errors.front();
        EXPECT_EQ(replayed.outcome, recorded.outcome) << before.list;
        EXPECT_EQ(g_saved, afterFirst) << before.list;
        EXPECT_EQ(replayed.script, recorded.script) << "recorded again, it keeps its meaning";
    }
}

// The record's data-browser answer is the path the host got and the recording holds.
TEST(ScriptRecorder, TheRecordAndTheRecordingHoldTheSameBrowsedPath) {
    Script script;
    script.Dialog(Dialog().Click(kBrowse).AnswerBrowse("run2.dat").Click(IDOK));
    const Recording recording = Record(script);
    ASSERT_EQ(recording.record.DataBrowsers().size(), 1u);
    const auto& chosen = recording.record.DataBrowsers()[0]->chosen;
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, "C:\\Data\\run2.dat");
    // In this raw string the doubled backslashes are JSON's own escapes, so it is the same path as
    // the one compared above.
    EXPECT_NE(recording.script.find(R"("path": "C:\\Data\\run2.dat")"), std::string::npos)
        << recording.script;
}

// A dialog whose initialisation sets its caption is recorded under the caption shown, and a
// script may name it by that caption or by its template's.
TEST(ScriptRecorder, ADialogIsRecordedByTheCaptionItShows) {
    g_shownCaption = "Create Morvane Dataset";
    const Recording shown = Record(Script().Dialog(Dialog().Click(IDOK)));
    // Not taken by the script, it ends as it opens: the caption its initialisation set.
    const Recording refused = Record(Script().Dialog(DialogScript(999).Click(IDOK)));
    // Cleared before the first assertion, since a failing ASSERT leaves the test at once and the
    // caption would stay set for later dialogs.
    g_shownCaption = "";
    ASSERT_TRUE(shown.errors.empty()) << shown.errors.front();
    ASSERT_EQ(refused.errors.size(), 1u);
    EXPECT_NE(
        refused.errors[0].find("dialog \"Create Morvane Dataset\" (310) opened, template 999"),
        std::string::npos)
        << refused.errors[0];
    // The dialog is in both recordings, also in the one where the script did not take it and gave
    // it no step.
    for (const Recording* recording : {&shown, &refused})
        EXPECT_NE(recording->script.find(R"("caption": "Create Morvane Dataset")"),
                  std::string::npos)
            << recording->script;
}

} // namespace
} // namespace pendrake::test
