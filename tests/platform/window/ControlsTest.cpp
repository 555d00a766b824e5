// Buttons, the check list box and the edit: what a user's click, toggle or typing does, and
// what code does.

#include "ScriptedRun.h"
#include "TestDialogs.h"

#include "platform/window/UserInput.h"

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::Record;

TEST(Buttons, AutoCheckBoxTogglesBeforeItNotifies) {
    CWindowTestDlg dialog;
    INT_PTR result = 0;
    RunScripted(dialog, DialogScript(kMainTemplate).Click(kFlag).Click(IDOK), result);
    EXPECT_EQ(dialog.m_nFlagClicks, 1);
    // The check as the click handler saw it: already 1, so the box had changed before the
    // notification arrived.
    EXPECT_EQ(dialog.m_nFlagCheckAtClick, 1);
    EXPECT_EQ(dialog.m_bFlag, 1);

    // A fresh dialog goes from 0 to 1 and back to 0, so the second notification sees 0.
    CWindowTestDlg twice;
    RunScripted(twice, DialogScript(kMainTemplate).Click(kFlag).Click(kFlag).Click(IDOK), result);
    EXPECT_EQ(twice.m_nFlagClicks, 2);
    EXPECT_EQ(twice.m_nFlagCheckAtClick, 0);
    EXPECT_EQ(twice.m_bFlag, 0);
}

TEST(Buttons, SetCheckFromCodeSendsNothing) {
    // Sets the check in three ways, on, off and on again. The final 1 shows that they took effect,
    // while the click count stays 0.
    struct Probe : CWindowTestDlg {
        BOOL OnInitDialog() override {
            CWindowTestDlg::OnInitDialog();
            CheckDlgButton(kFlag, BST_CHECKED);
            static_cast<CButton*>(GetDlgItem(kFlag))->SetCheck(BST_UNCHECKED);
            SendDlgItemMessage(kFlag, BM_SETCHECK, BST_CHECKED);
            return TRUE;
        }
    } dialog;
    INT_PTR result = 0;
    RunScripted(dialog, DialogScript(kMainTemplate).Click(IDOK), result);
    EXPECT_EQ(dialog.m_nFlagClicks, 0);
    EXPECT_EQ(dialog.m_bFlag, 1);
}

struct InputCase {
    const char* name;
    int control;
    const char* expected; // the error's end; null: no error
};

TEST(Buttons, OnlyVisibleEnabledButtonsTakeClicks) {
    const InputCase cases[] = {
        {"hidden", kHidden, "the control is hidden"},
        {"disabled", kDisabled, "the control is disabled"},
        {"missing", 999, "no such control"},
        {"edit", kCount, "the control does not take this input"},
    };
    for (const auto& c : cases) {
        CWindowTestDlg dialog;
        INT_PTR result = 0;
        const Record record =
            RunScripted(dialog, DialogScript(kMainTemplate).Click(c.control).Click(IDOK), result);
        // The refused click ends the script: the click on OK after it is not carried out and the
        // dialog is cancelled, with one error for the whole run.
        EXPECT_EQ(result, IDCANCEL) << c.name;
        ASSERT_EQ(record.Errors().size(), 1u) << c.name;
        EXPECT_NE(record.Errors()[0].find(c.expected), std::string::npos) << record.Errors()[0];
        EXPECT_TRUE(record.Dialogs().at(0)->cancelledByScript);
    }
}

TEST(CheckList, UserToggleChangesTheCheckAndNotifies) {
    CWindowTestDlg dialog;
    INT_PTR result = 0;
    // Toggles once by index and once by text. Beta starts checked, so Alpha goes from 0 to 1 and
    // Beta from 1 to 0, which gives 1, 0, 0.
    const Record record = RunScripted(
        dialog, DialogScript(kMainTemplate).Toggle(kList, 0).Toggle(kList, "Beta").Click(IDOK),
        result);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_nListChanges, 2);
    // At the second notification both toggles are in.
    EXPECT_EQ(dialog.m_listChecksAtChange, (std::vector<int>{1, 0, 0}));
    const auto& opened = record.Dialogs().at(0)->opened;
    // Picked by position among the recorded controls, so a control added before the list in the
    // template would shift this index.
    const auto& list = opened.at(7);
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[1].text, "Beta");
    // The opening snapshot predates the toggles, so Beta is still checked in it.
    EXPECT_EQ(list.items[1].check, 1);
    EXPECT_EQ(list.items[2].data, 3u);
    // A list without selection keeps none.
    EXPECT_EQ(record.Dialogs().at(0)->closed.at(7).selected, -1);
}

TEST(CheckList, ToggleOfAMissingItemFailsLoudly) {
    CWindowTestDlg dialog;
    INT_PTR result = 0;
    const Record record =
        RunScripted(dialog, DialogScript(kMainTemplate).Toggle(kList, "Delta").Click(IDOK), result);
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(record.Errors().size(), 1u);
    // The error has to quote the text that was looked for, so that a failing script can be traced
    // to its step.
    EXPECT_NE(record.Errors()[0].find("\"Delta\""), std::string::npos) << record.Errors()[0];
    EXPECT_EQ(dialog.m_nListChanges, 0);
}

TEST(CheckList, InsertDeleteAndChecksFromCode) {
    struct Probe : CWindowTestDlg {
        std::vector<int> checks;
        std::vector<DWORD_PTR> data;
        std::vector<CString> texts;
        // The zeros differ from every expected result, so a probe that never ran cannot pass.
        int deleteResult = 0, badDelete = 0, badInsert = 0, badCheck = 0;
        BOOL OnInitDialog() override {
            CWindowTestDlg::OnInitDialog(); // Alpha, Beta (checked), Gamma
            // Insert before Beta, as the process list replaces an item: insert, then delete.
            const int at = m_list.InsertString(1, "Pre-Run");
            // The list is now Alpha, Pre-Run, Beta, Gamma. Data and check are set on the new item
            // only; the others have to keep theirs as they move.
            m_list.SetItemData(at, 77);
            m_list.SetCheck(at, 1);
            // Returns the number of items left, 3.
            deleteResult = m_list.DeleteString(2); // the old Beta, moved down by one
            // Index 9 is out of range for all three calls, which have to report an error and leave
            // the list unchanged.
            badDelete = m_list.DeleteString(9);
            badInsert = m_list.InsertString(9, "x");
            badCheck = m_list.GetCheck(9);
            m_list.SetCheck(0, 5); // more than 1 on a two-state list is checked
            // Copied out here because the list can be asked only while its window exists; the
            // checks follow after the dialog has closed.
            for (int i = 0; i < m_list.GetCount(); ++i) {
                checks.push_back(m_list.GetCheck(i));
                data.push_back(m_list.GetItemData(i));
                CString text;
                m_list.GetText(i, text);
                texts.push_back(text);
            }
            return TRUE;
        }
    } dialog;
    INT_PTR result = 0;
    RunScripted(dialog, DialogScript(kMainTemplate).Click(IDOK), result);
    EXPECT_EQ(dialog.m_nListChanges, 0);
    EXPECT_EQ(dialog.deleteResult, 3);
    EXPECT_EQ(dialog.badDelete, LB_ERR);
    EXPECT_EQ(dialog.badInsert, LB_ERR);
    EXPECT_EQ(dialog.badCheck, -1);
    EXPECT_EQ(dialog.texts, (std::vector<CString>{"Alpha", "Pre-Run", "Gamma"}));
    EXPECT_EQ(dialog.checks, (std::vector<int>{1, 1, 0}));
    // Alpha and Gamma keep their 1 and 3, while Beta's data went with its item.
    EXPECT_EQ(dialog.data, (std::vector<DWORD_PTR>{1, 77, 3}));
}

TEST(CheckList, RedrawSwitchIsTracked) {
    struct Probe : CWindowTestDlg {
        // Both start as the opposite of what is expected, so the test fails if the handler does
        // not run.
        bool off = true, on = false;
        BOOL OnInitDialog() override {
            CWindowTestDlg::OnInitDialog();
            m_list.SendMessage(WM_SETREDRAW, FALSE);
            // Read straight after each message, since the second one would hide what the first
            // did.
            off = pendrake::window::FindWindowData(m_list.m_hWnd)->redraw;
            m_list.SendMessage(WM_SETREDRAW, TRUE);
            on = pendrake::window::FindWindowData(m_list.m_hWnd)->redraw;
            return TRUE;
        }
    } dialog;
    INT_PTR result = 0;
    RunScripted(dialog, DialogScript(kMainTemplate).Click(IDOK), result);
    EXPECT_FALSE(dialog.off);
    EXPECT_TRUE(dialog.on);
}

// The edit's limit (30,000 until EM_LIMITTEXT) bounds what a person types; a text the program
// sets stays whole, so OK hands a long field back as it was.
TEST(Edits, TheTextLimitBoundsTypingNotTheProgramsText) {
    // 10,000 characters over the default limit, so a cut in either row shows in the length.
    const std::string longText(40000, 'x');
    const struct {
        const char* name;
        bool typed;
        std::size_t kept;
    } cases[] = {{"set by the program", false, 40000}, {"typed", true, 30000}};
    for (const auto& c : cases) {
        CWindowTestDlg dialog;
        // Both rows start with the long text. In the typed row a result of 30,000 therefore shows
        // that typing replaced the old text and was then cut, as appending could not have made the
        // field shorter.
        dialog.m_strName = longText.c_str();
        DialogScript script(kMainTemplate);
        if (c.typed)
            script.Type(kName, longText);
        INT_PTR result = 0;
        RunScripted(dialog, script.Click(IDOK), result);
        EXPECT_EQ(result, IDOK) << c.name;
        // Measured after OK, so it covers the way into the edit and back to the member.
        EXPECT_EQ(static_cast<std::size_t>(dialog.m_strName.GetLength()), c.kept) << c.name;
    }
}

} // namespace
} // namespace pendrake::test
