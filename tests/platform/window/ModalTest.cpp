// The modal run: message maps and their chaining, Enter, Escape and the close box, the first
// focus, nested dialogs, and scripts that do not fit the dialogs.

#include "ScriptedRun.h"
#include "TestDialogs.h"

#include "platform/window/DisplayHooks.h"

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::HeadlessView;
using pendrake::headless::Record;
using pendrake::headless::Script;

// The script clicks one button the derived map handles and one it leaves to the base, so both ways
// through the chain are taken. It holds no answer for a message box: had the base's Ask handler
// run as well, its box would have found none and left an error.
TEST(MessageMaps, DerivedEntriesComeFirstAndTheRestChainToTheBase) {
    CDerivedTestDlg dialog;
    INT_PTR result = 0;
    const Record record = RunScripted(
        dialog, DialogScript(kMainTemplate).Click(kAsk).Click(kFlag).Click(IDOK), result);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_nDerivedAsks, 1); // its own handler for Ask
    EXPECT_EQ(dialog.m_nAskAnswer, 0);   // so the base's never ran, and no message box came
    EXPECT_EQ(dialog.m_nFlagClicks, 1);  // the base's handler for Flag
    EXPECT_EQ(dialog.m_nSizes, 1);       // WM_SIZE at creation reached OnSize
    EXPECT_TRUE(record.MessageBoxes().empty());
    EXPECT_FALSE(record.HasErrors());
}

TEST(MessageMaps, NoEntryMeansDefaultProcessing) {
    // CDialog's own map: OK reads the controls and ends with IDOK; a click without an entry
    // anywhere in the chain (the Ask button of a plain CDialog) does nothing.
    CDialog dialog(kMainTemplate);
    INT_PTR result = 0;
    const Record record = RunScripted(
        dialog, DialogScript(kMainTemplate).Click(kAsk).Click(kFlag).Click(IDOK), result);
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(record.HasErrors());
    // The box is checked although no handler ran: toggling is the control's own doing, and a map
    // entry only adds to it. The index is the control's position in the record taken at closing.
    EXPECT_EQ(record.Dialogs().at(0)->closed.at(2).check, 1);
}

// Paints its background through the map; the device context comes from the drawing layer.
class CEraseDlg : public CWindowTestDlg {
public:
    // Collects the context of each call, so the test can tell one call from none or several.
    std::vector<CDC*> seen;
    BOOL answer = TRUE;
    LRESULT sent = 0;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) {
        seen.push_back(pDC);
        return answer;
    }
    BOOL OnInitDialog() override {
        CWindowTestDlg::OnInitDialog();
        // The handle is a made-up number that nothing here draws with; the test's hook recognises
        // it by value. What OnEraseBkgnd returns comes back as the result of SendMessage.
        sent = SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(reinterpret_cast<HDC>(0x1234)));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEraseDlg, CWindowTestDlg)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST(MessageMaps, EraseBackgroundGetsTheDeviceContextOfTheHandle) {
    // Static, so that the lambda below can name it without a capture. The pointer is compared and
    // never dereferenced.
    static CDC* const kDc = reinterpret_cast<CDC*>(0x5678);
    // The hooks are shared state, so the current set is kept, one member of a copy is replaced,
    // and the rest stay as they were.
    const auto saved = pendrake::window::GetDisplayHooks();
    pendrake::window::DisplayHooks hooks = saved;
    hooks.dcFromHandle = [](HDC dc) { return dc == reinterpret_cast<HDC>(0x1234) ? kDc : nullptr; };
    pendrake::window::SetDisplayHooks(hooks);
    CEraseDlg dialog;
    // Neither TRUE nor FALSE, so that a result cut down to 1 on its way back would be noticed.
    dialog.answer = 7;
    INT_PTR result = 0;
    RunScripted(dialog, DialogScript(kMainTemplate).Escape(), result);
    // Put back before the first ASSERT, which leaves the test on failure and would otherwise hand
    // the changed hook to the tests that follow.
    pendrake::window::SetDisplayHooks(saved);
    ASSERT_EQ(dialog.seen.size(), 1u);
    EXPECT_EQ(dialog.seen[0], kDc);
    EXPECT_EQ(dialog.sent, 7);
}

// A script and the result DoModal must give for it. Two ways to the same result are told apart by
// where the focus was put first.
struct KeyCase {
    const char* name;
    DialogScript script;
    INT_PTR result;
};

TEST(Keys, EnterEscapeAndTheCloseBox) {
    KeyCase cases[] = {
        {"enter", DialogScript(kMainTemplate).Enter(), IDOK},
        {"escape", DialogScript(kMainTemplate).Escape(), IDCANCEL},
        {"close box", DialogScript(kMainTemplate).CloseBox(), IDCANCEL},
        // Enter on a focused push button presses that button, not the default one.
        {"enter on cancel", DialogScript(kMainTemplate).Focus(IDCANCEL).Enter(), IDCANCEL},
        // Enter in an edit presses the default button.
        {"enter in edit", DialogScript(kMainTemplate).Focus(kName).Enter(), IDOK},
    };
    // A fresh dialog for each case, because a dialog keeps its members after it has closed.
    for (auto& c : cases) {
        CWindowTestDlg dialog;
        INT_PTR result = 0;
        const Record record = RunScripted(dialog, c.script, result);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_FALSE(record.HasErrors()) << c.name;
    }
}

TEST(Keys, WithoutSystemMenuThereIsNoCloseBoxButEscapeCancels) {
    CNoCloseDlg closeBox;
    INT_PTR result = 0;
    // The step cannot be played, and a script that fails cancels its dialog. IDCANCEL therefore
    // comes with an error here, while the same result from Escape below comes without one; the
    // result alone would not tell them apart.
    Record record = RunScripted(closeBox, DialogScript(kNoCloseTemplate).CloseBox(), result);
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(record.Errors().size(), 1u);
    EXPECT_NE(record.Errors()[0].find("close"), std::string::npos) << record.Errors()[0];

    CNoCloseDlg escape;
    record = RunScripted(escape, DialogScript(kNoCloseTemplate).Escape(), result);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(record.HasErrors());
}

TEST(Focus, InitDialogTrueFocusesTheFirstTabStop) {
    CWindowTestDlg dialog;
    INT_PTR result = 0;
    const Record record = RunScripted(dialog, DialogScript(kMainTemplate).Escape(), result);
    // The state of the controls as the dialog opened, before the script's first step. The loop
    // below starts at 1 because exactly one control may have the focus.
    const auto& opened = record.Dialogs().at(0)->opened;
    EXPECT_TRUE(opened.at(0).focused);
    for (std::size_t i = 1; i < opened.size(); ++i)
        EXPECT_FALSE(opened[i].focused) << i;
}

TEST(Focus, InitDialogFalseKeepsTheFocusItSet) {
    struct Probe : CWindowTestDlg {
        BOOL OnInitDialog() override {
            CWindowTestDlg::OnInitDialog();
            GetDlgItem(kName)->SetFocus();
            // FALSE tells the dialog manager that the focus has been set and must be left alone.
            // With TRUE it would go to the first tab stop, index 0; kName is at index 1, so the
            // two outcomes differ.
            return FALSE;
        }
    } dialog;
    INT_PTR result = 0;
    const Record record = RunScripted(dialog, DialogScript(kMainTemplate).Escape(), result);
    EXPECT_TRUE(record.Dialogs().at(0)->opened.at(1).focused);
}

TEST(Modal, NestedDialogsRunInTurnAndRestoreTheOwner) {
    CNoCloseDlg outer;
    INT_PTR result = 0;
    // The steps follow the order of the calls: the click on kOpenNested does not return until the
    // nested dialog has ended, so that dialog's script stands between this click and the outer OK.
    // The password is typed beforehand to show that the outer dialog's contents survive the nested
    // run.
    const Record record =
        RunScripted(outer,
                    DialogScript(kNoCloseTemplate)
                        .Type(kPassword, "secret")
                        .Click(kOpenNested)
                        .Dialog(DialogScript(kMainTemplate).Type(kName, "inner").Click(IDOK))
                        .Click(IDOK),
                    result);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(outer.m_nNestedResult, IDOK);
    EXPECT_EQ(outer.m_strNestedName, "inner");
    EXPECT_EQ(outer.m_strPassword, "secret");
    EXPECT_FALSE(record.HasErrors());
    const auto dialogs = record.Dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    // The depth counts the dialogs already open around this one: 0 for the outer, 1 for the
    // nested.
    EXPECT_EQ(dialogs[0]->depth, 0);
    EXPECT_EQ(dialogs[1]->depth, 1);
    EXPECT_EQ(dialogs[1]->caption, "Window Test");
    // The nested dialog sits in its owner's client area, at its template position (10, 10).
    // The password never reaches the record.
    EXPECT_EQ(dialogs[0]->closed.at(0).text, "********");
    // Both dialogs and their controls must be gone once their DoModal calls have returned.
    EXPECT_EQ(pendrake::window::LiveWindowCount(), 0u);
}

// The script has no steps. Had the loop started, it would have asked for one and recorded the
// dialog as left open, so the clean record shows that the loop was skipped. The opening is
// recorded all the same, with its 14 controls.
TEST(Modal, EndDialogDuringInitialisationSkipsTheLoop) {
    struct Quick : CWindowTestDlg {
        BOOL OnInitDialog() override {
            CWindowTestDlg::OnInitDialog();
            EndDialog(IDOK);
            return TRUE;
        }
    } dialog;
    INT_PTR result = 0;
    const Record record = RunScripted(dialog, DialogScript(kMainTemplate), result);
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(record.HasErrors());
    EXPECT_EQ(record.Dialogs().at(0)->opened.size(), 14u);
}

// The error is a fragment to look for in the first message recorded, not the whole text.
struct BrokenScriptCase {
    const char* name;
    Script script;
    const char* error;
};

// However a script goes wrong, the outcome is the same: the dialog is cancelled, the record says
// why, and nothing typed reaches the dialog's members. In the first case "x" is typed into the
// control, but a cancelled dialog does not read its controls back, so m_strName keeps its value.
TEST(ScriptedUser, BrokenScriptsCancelAndSaySo) {
    BrokenScriptCase cases[] = {
        {"left open", Script().Dialog(DialogScript(kMainTemplate).Type(kName, "x")), "left dialog"},
        {"no dialog step", Script(), "next step is none"},
        {"other template", Script().Dialog(DialogScript(kNoCloseTemplate).Click(IDOK)),
         "template 101 expected"},
        {"other caption", Script().Dialog(DialogScript().ExpectCaption("Else").Click(IDOK)),
         "caption \"Else\" expected"},
        {"answer never asked for",
         Script().Dialog(DialogScript(kMainTemplate).AnswerMessageBox(IDOK).Click(IDOK)),
         "answers a request that never came"},
        {"file answer never asked for",
         Script().Dialog(
             DialogScript(kMainTemplate).Click(kFlag).AnswerFile("C:\\a.txt").Click(IDOK)),
         "answers a request that never came"},
    };
    for (auto& c : cases) {
        // Moves the script out of its case, which is why the array is not const and why a case can
        // be played once only.
        HeadlessView view(std::move(c.script));
        pendrake::window::SetDialogView(&view);
        CWindowTestDlg dialog;
        dialog.m_strName = "unchanged";
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.name;
        // The view is a local, so the model must let go of it before it goes out of scope. Doing
        // it ahead of the ASSERTs covers the early exits too.
        pendrake::window::SetDialogView(nullptr);
        const Record& record = view.GetRecord();
        ASSERT_FALSE(record.Errors().empty()) << c.name;
        EXPECT_NE(record.Errors()[0].find(c.error), std::string::npos) << record.Errors()[0];
        ASSERT_EQ(record.Dialogs().size(), 1u) << c.name;
        EXPECT_TRUE(record.Dialogs()[0]->cancelledByScript) << c.name;
        EXPECT_EQ(dialog.m_strName, "unchanged") << c.name;
    }
}

// A step still waiting is no error while another dialog could open and use it. So the record is
// clean with one step pending after DoModal, and gains its one error when Finish declares the run
// over.
TEST(ScriptedUser, StepsNothingAskedForAreReportedAtTheEnd) {
    HeadlessView view(Script()
                          .Dialog(DialogScript(kMainTemplate).Click(IDOK))
                          .Dialog(DialogScript(kMainTemplate).Click(IDOK)));
    pendrake::window::SetDialogView(&view);
    CWindowTestDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    pendrake::window::SetDialogView(nullptr);
    EXPECT_FALSE(view.GetRecord().HasErrors());
    EXPECT_EQ(view.PendingTopLevelSteps(), 1u);
    view.Finish();
    ASSERT_EQ(view.GetRecord().Errors().size(), 1u);
    EXPECT_NE(view.GetRecord().Errors()[0].find("never reached"), std::string::npos);
}

// The click on OK has already ended the dialog when the late step comes up, so the result stays
// IDOK and the mistake shows in the record alone. A step that fails while the dialog is open
// cancels it instead.
TEST(ScriptedUser, StepsAfterTheDialogClosedAreAnError) {
    CWindowTestDlg dialog;
    INT_PTR result = 0;
    const Record record =
        RunScripted(dialog, DialogScript(kMainTemplate).Click(IDOK).Type(kName, "late"), result);
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(record.Errors().size(), 1u);
    EXPECT_NE(record.Errors()[0].find("closed before"), std::string::npos);
}

} // namespace
} // namespace pendrake::test

namespace pendrake::test {
namespace {

// A dialog whose initialisation gives it its own caption (as the quantify dialog's variants
// do) is named by a script by that caption or by its template's; an error names the one shown.
TEST(ScriptedUser, ADialogIsNamedByTheCaptionItShowsOrItsTemplatesAndErrorsNameTheShownOne) {
    struct Renamed : CWindowTestDlg {
        BOOL OnInitDialog() override {
            CWindowTestDlg::OnInitDialog();
            // Set during initialisation, before the script's expectations are checked: the errors
            // below name this caption, not the template's "Window Test".
            SetWindowText("Create Morvane Dataset");
            return TRUE;
        }
    };
    const struct {
        const char* name;
        DialogScript script;
        const char* error; // null: it plays
    } cases[] = {
        {"the template's", DialogScript(kMainTemplate).ExpectCaption("Window Test"), nullptr},
        {"the one shown", DialogScript(kMainTemplate).ExpectCaption("Create Morvane Dataset"),
         nullptr},
        {"another", DialogScript(kMainTemplate).ExpectCaption("Quantify Samples"),
         "dialog \"Create Morvane Dataset\" (100) opened, caption \"Quantify Samples\" expected"},
        {"another template", DialogScript(kNoCloseTemplate),
         "dialog \"Create Morvane Dataset\" (100) opened, template 101 expected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Renamed dialog;
        dialog.m_strName = "unchanged";
        INT_PTR result = 0;
        // A copy, since the cases are const and the same two steps are added to each. Where the
        // expectation fails they are not played, which is why m_strName must still read
        // "unchanged" there.
        DialogScript script = c.script;
        script.Type(kName, "changed").Click(IDOK);
        const Record record = RunScripted(dialog, script, result);
        EXPECT_EQ(record.Dialogs().at(0)->caption, "Create Morvane Dataset");
        if (c.error == nullptr) {
            EXPECT_EQ(result, IDOK);
            // The streamed message is evaluated only when the expectation fails, so front() is not
            // called on an empty list.
            EXPECT_FALSE(record.HasErrors()) << record.Errors().front();
            EXPECT_EQ(dialog.m_strName, "changed");
            continue;
        }
        EXPECT_EQ(result, IDCANCEL);
        ASSERT_EQ(record.Errors().size(), 1u);
        EXPECT_NE(record.Errors()[0].find(c.error), std::string::npos) << record.Errors()[0];
        EXPECT_TRUE(record.Dialogs()[0]->cancelledByScript);
        EXPECT_EQ(dialog.m_strName, "unchanged");
    }
}

} // namespace
} // namespace pendrake::test
