// Data exchange with the framework's rules: integers, ranges, the failing control, check
// boxes and radio groups.

#include "TestDialogs.h"

#include "platform/window/DataExchange.h"
#include "ScriptedRun.h"

#include <climits>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::HeadlessView;
using pendrake::headless::Record;
using pendrake::headless::Script;

// Checks how values pass between a dialog's fields and its controls, in both directions. Number
// parsing and message formatting are called directly. The other tests build a DialogScript of
// typing, clicks and message box answers and pass it with a dialog to RunScripted, which runs it
// modally, sets the result argument and returns a record. That record holds the controls as they
// stood at opening and the message boxes shown, while the dialog object keeps what the exchange
// read back.
struct IntegerCase {
    const char* text;
    bool accepted;
    int value;
};

TEST(DialogInteger, ReadsAsTheFrameworkDoes) {
    // Blanks and tabs around the number are ignored, and a plain zero passes while a signed zero
    // is refused. A number beyond the int range is accepted and clamped, so 2147483648 gives
    // INT_MAX.
    const IntegerCase cases[] = {
        {"0", true, 0},
        {"007", true, 7},
        {"42", true, 42},
        {"  42\t ", true, 42},
        {"\t-17", true, -17},
        {"+5", true, 5},
        {"  0  ", true, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"abc", false, 0},
        {"-0", false, 0},
        {"+0", false, 0},
        {"12abc", false, 0},
        {"1 2", false, 0},
        {"1.5", false, 0},
        {"0x10", false, 0},
        {"--1", false, 0},
        {"99999999999", true, INT_MAX},
        {"-99999999999", true, INT_MIN},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"2147483648", true, INT_MAX},
    };
    for (const auto& c : cases) {
        // A refused text must leave the output alone. Starting from 0 would hide a parser that
        // writes 0 on failure.
        int value = 12345;
        EXPECT_EQ(ParseDialogInteger(c.text, value), c.accepted) << '"' << c.text << '"';
        if (c.accepted)
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        else
            EXPECT_EQ(value, 12345) << '"' << c.text << '"';
    }
}

struct ValidationCase {
    const char* typed;
    const char* message; // null: accepted
    int value;           // the field afterwards: a number read is stored before its range check
};

TEST(DataExchange, IntegerAndRangeMessagesKeepTheDialogOpen) {
    // Nothing sets m_nCount before the run, so the refused texts expect the dialog's own starting
    // value, 5. 99999999999 parses, clamped to 2147483647, and fails only at the range check.
    const ValidationCase cases[] = {
        {"abc", "Please enter an integer.", 5},
        {"", "Please enter an integer.", 5},
        {"-0", "Please enter an integer.", 5},
        {"4", "Please enter an integer between 5 and 10000.", 4},
        {"10001", "Please enter an integer between 5 and 10000.", 10001},
        {"99999999999", "Please enter an integer between 5 and 10000.", 2147483647},
        {"5", nullptr, 5},
        {" 10000 ", nullptr, 10000},
        {"007", nullptr, 7},
    };
    for (const auto& c : cases) {
        CWindowTestDlg dialog;
        // Differs from the typed name, so the field shows whether the exchange got as far as the
        // name control.
        dialog.m_strName = "kept";
        DialogScript script(kMainTemplate);
        script.Type(kCount, c.typed).Type(kName, "typed").Click(IDOK);
        // A refused OK shows a message box and leaves the dialog running, so the script must
        // answer the box and then cancel.
        if (c.message != nullptr)
            script.AnswerMessageBox(IDOK).Click(IDCANCEL);
        INT_PTR result = 0;
        const Record record = RunScripted(dialog, script, result);
        EXPECT_FALSE(record.HasErrors()) << c.typed;
        const auto boxes = record.MessageBoxes();
        if (c.message == nullptr) {
            EXPECT_EQ(result, IDOK) << c.typed;
            EXPECT_EQ(dialog.m_nCount, c.value) << c.typed;
            EXPECT_EQ(dialog.m_strName, "typed");
            EXPECT_TRUE(boxes.empty()) << c.typed;
            continue;
        }
        // For "4" the parse stores 4, the range 5 to 10000 rejects it, and Cancel ends the dialog
        // without restoring the field.
        EXPECT_EQ(result, IDCANCEL) << c.typed;
        ASSERT_EQ(boxes.size(), 1u) << c.typed;
        EXPECT_EQ(boxes[0]->text, c.message);
        EXPECT_EQ(boxes[0]->caption, "PendrakeTests");
        EXPECT_EQ(boxes[0]->style, MB_OK | MB_ICONEXCLAMATION);
        // The exchange stopped at the count: the name after it was not read.
        EXPECT_EQ(dialog.m_nCount, c.value) << c.typed;
        EXPECT_EQ(dialog.m_strName, "kept") << c.typed;
    }
}

// Reads the dialog's focus and the edit's selection right after a failed UpdateData.
class FailureProbe : public CWindowTestDlg {
public:
    BOOL updateResult = TRUE;
    int focusedId = 0;
    // Neither is a position GetSel gives, so values left at -1 mean the selection was never read.
    int selStart = -1, selEnd = -1;

protected:
    BOOL OnInitDialog() override {
        CWindowTestDlg::OnInitDialog();
        // The focus starts on another control, so finding it on the count afterwards proves that
        // the failure moved it.
        GetDlgItem(kName)->SetFocus();
        // Set after the base call, so that filling the controls from the fields cannot overwrite
        // it.
        GetDlgItem(kCount)->SetWindowText("  12x");
        updateResult = UpdateData(TRUE);
        focusedId = GetFocus() != nullptr ? GetFocus()->GetDlgCtrlID() : 0;
        static_cast<CEdit*>(GetDlgItem(kCount))->GetSel(selStart, selEnd);
        // FALSE tells the dialog manager to keep the focus as it is; TRUE would let it focus its
        // own first choice.
        return FALSE;
    }
};

TEST(DataExchange, FailureFocusesTheControlAndSelectsItsText) {
    FailureProbe dialog;
    INT_PTR result = 0;
    // The message box opens inside OnInitDialog, so its answer comes before the Escape that closes
    // the dialog.
    const Record record =
        RunScripted(dialog, DialogScript(kMainTemplate).AnswerMessageBox(IDOK).Escape(), result);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(dialog.updateResult);
    EXPECT_EQ(dialog.focusedId, kCount);
    EXPECT_EQ(dialog.selStart, 0);
    // "  12x" has five characters, so 0 to 5 covers the whole text, leading blanks included.
    EXPECT_EQ(dialog.selEnd, 5);
    EXPECT_FALSE(record.HasErrors());
}

TEST(DataExchange, FillingWritesDecimalIntegersAndTexts) {
    CWindowTestDlg dialog;
    dialog.m_nCount = -42;
    dialog.m_strName = "A name";
    INT_PTR result = 0;
    const Record record = RunScripted(dialog, DialogScript(kMainTemplate).Escape(), result);
    // Indexes follow the controls: 0 is the count, 1 the name, 2 the flag and 3 to 5 the radio
    // buttons.
    const auto& opened = record.Dialogs().at(0)->opened;
    EXPECT_EQ(opened.at(0).text, "-42");
    EXPECT_EQ(opened.at(1).text, "A name");
    // Cancel reads nothing back.
    EXPECT_EQ(dialog.m_nCount, -42);
}

struct CheckCase {
    int field;
    int shown;
    int fieldAfterFill;
};

TEST(DataExchange, CheckOutsideZeroToTwoShowsUnchecked) {
    const CheckCase cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 1, 2}, {3, 0, 0}, {-1, 0, 0}, {100, 0, 0}};
    for (const auto& c : cases) {
        CWindowTestDlg dialog;
        dialog.m_bFlag = c.field;
        INT_PTR result = 0;
        const Record record = RunScripted(dialog, DialogScript(kMainTemplate).Escape(), result);
        // An auto check box has no third state, so 2 shows as checked.
        EXPECT_EQ(record.Dialogs().at(0)->opened.at(2).check, c.shown) << c.field;
        // Cancel reads nothing back, so a changed field was changed by the fill itself: 3 shows as
        // unchecked and becomes 0, while 2 stays 2.
        EXPECT_EQ(dialog.m_bFlag, c.fieldAfterFill) << c.field;
    }
}

// The field is a zero-based index into the group, and -1 stands for no button checked.
struct RadioCase {
    int field;
    std::vector<int> shown; // One, Two, Three
    int clicked;            // 0: none
    int read;
};

TEST(DataExchange, RadioGroupFromTheFirstButtonToTheNextGroup) {
    // In the third row, index 1 checks Two at opening; the click on kThree moves the check, and OK
    // reads index 2.
    const RadioCase cases[] = {
        {0, {1, 0, 0}, 0, 0},
        {2, {0, 0, 1}, 0, 2},
        {1, {0, 1, 0}, kThree, 2},
        {0, {1, 0, 0}, kTwo, 1},
        // No button for the index: all clear, and reading gives -1.
        {3, {0, 0, 0}, 0, -1},
        {-1, {0, 0, 0}, 0, -1},
    };
    for (const auto& c : cases) {
        CWindowTestDlg dialog;
        dialog.m_nChoice = c.field;
        // Starts checked, so a fill that ran past the group and cleared this box would be noticed.
        dialog.m_bOther = 1;
        DialogScript script(kMainTemplate);
        if (c.clicked != 0)
            script.Click(c.clicked);
        script.Click(IDOK);
        INT_PTR result = 0;
        const Record record = RunScripted(dialog, script, result);
        EXPECT_EQ(result, IDOK);
        const auto& opened = record.Dialogs().at(0)->opened;
        EXPECT_EQ((std::vector<int>{opened[3].check, opened[4].check, opened[5].check}), c.shown)
            << c.field;
        EXPECT_EQ(dialog.m_nChoice, c.read) << c.field;
        // The check box after the group keeps its own state.
        EXPECT_EQ(dialog.m_bOther, 1);
        EXPECT_FALSE(record.HasErrors());
    }
}

TEST(DataExchange, ControlIsAttachedOnceAndDetachedWithTheWindow) {
    // One object serves both runs, so its members outlive the first window.
    CWindowTestDlg dialog;
    INT_PTR result = 0;
    RunScripted(dialog, DialogScript(kMainTemplate).Click(kFlag).Click(IDOK), result);
    EXPECT_EQ(result, IDOK);
    // The list member must let go of its handle when the window is destroyed, or the next run
    // would start with a stale one.
    EXPECT_EQ(dialog.m_list.m_hWnd, nullptr);
    // A second run attaches the list again.
    RunScripted(dialog, DialogScript(kMainTemplate).Toggle(kList, 0).Click(IDOK), result);
    EXPECT_EQ(result, IDOK);
    // The single Toggle belongs to the second run, so a count of 1 shows that the list's
    // notification arrives after attaching again.
    EXPECT_EQ(dialog.m_nListChanges, 1);
    EXPECT_EQ(pendrake::window::LiveWindowCount(), 0u);
}

TEST(DataExchange, MessageTextsWithBounds) {
    EXPECT_EQ(FormatMessageString2(AFX_MSG_PARSE_INT_RANGE, "1", "10000"),
              "Please enter an integer between 1 and 10000.");
    // Placeholders are filled by number, not by position, and one without an argument stays as
    // written.
    EXPECT_EQ(FormatMessageString2("%2-%1-%3", "a", "b"), "b-a-%3");
}

} // namespace
} // namespace pendrake::test
