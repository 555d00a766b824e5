// The dialog manager and the standard controls as Windows answers them, the rows of
// DialogManagerRows.h asked of our layer (DialogManagerAsks.h). Each row runs in a fresh dialog
// opened from one of the rows' templates.

#include "platform/module/Resources.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogManager.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/UserInput.h"
#include "platform/window/WindowModel.h"
#include "platform/window/controls/CheckListBox.h"
#include "tests/platform/window/DialogManagerAsks.h"
#include "tests/platform/window/DialogManagerRows.h"
#include "tests/support/StepView.h"
#include "tests/support/TestResources.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

namespace input = pendrake::window::input;
namespace rows = pendrake::rows::dialog;
using input::InputResult;
using pendrake::window::FindWindowData;
using rows::Kind;

// The rows carry their own constants for these Windows values. Templates passes from.style on
// unconverted, so a value that drifted from the platform header would quietly build a different
// dialog; these checks stop the build instead.
static_assert(rows::kGroup == WS_GROUP && rows::kTabStop == WS_TABSTOP &&
              rows::kDisabled == WS_DISABLED && rows::kAutoHScroll == ES_AUTOHSCROLL &&
              rows::kMultiLine == ES_MULTILINE && rows::kWantReturn == ES_WANTRETURN);
static_assert(rows::kDialogStyle == (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME));
static_assert(rows::kHasDefId == DC_HASDEFID && rows::kListError == LB_ERR &&
              rows::kCheckedFocus == (BST_CHECKED | BST_FOCUS));

constexpr UINT kFirstTemplate = 180;

// Relies on the enumerators of rows::Dialog running 0, 1, 2 in the order in which Templates and
// Register index them: value 1 gives template 181.
UINT TemplateOf(rows::Dialog dialog) {
    return kFirstTemplate + static_cast<UINT>(dialog);
}

// The switch has no default label, so a compiler can warn when a new Kind is added. DefPush breaks
// out to the final return, which also serves a value outside the enumeration.
ControlType TypeOf(Kind kind) {
    switch (kind) {
    case Kind::Label:
        return ControlKind::Label;
    case Kind::Edit:
        return ControlKind::Edit;
    case Kind::AutoRadio:
        return ControlKind::AutoRadioButton;
    case Kind::ListBox:
        return ControlKind::ListBox;
    case Kind::AutoCheck:
        return ControlKind::AutoCheckBox;
    case Kind::Push:
        return ControlKind::PushButton;
    case Kind::DefPush:
        break;
    }
    return ControlKind::DefPushButton;
}

// The three dialogs of the rows as our templates.
struct Templates {
    std::vector<DialogControlTemplate> controls[3];
    DialogTemplate dialogs[3];
    // Each dialog is given a raw pointer into its vector, so it is filled in after that vector's
    // last push_back; a later one could move the elements. Copying a Templates would leave the
    // copy's dialogs pointing into the source.
    Templates() {
        for (int i = 0; i < 3; ++i) {
            const rows::Layout layout = rows::LayoutOf(static_cast<rows::Dialog>(i));
            for (int c = 0; c < layout.count; ++c) {
                const rows::Control& from = layout.controls[c];
                controls[i].push_back({from.id, TypeOf(from.kind), from.text, from.x, from.y,
                                       from.cx, from.cy, from.style});
            }
            dialogs[i] = {layout.caption,
                          rows::kDialogStyle,
                          0,
                          "MS Sans Serif",
                          8,
                          0,
                          0,
                          layout.cx,
                          layout.cy,
                          controls[i].data(),
                          controls[i].size()};
        }
    }
};

bool Register() {
    // Static because the resource entries hold the addresses of these templates. Both tests call
    // Register; the first call builds the statics and the second passes the same ones again.
    static const Templates templates;
    static const ResourceEntry resources[] = {
        {RT_DIALOG, MAKEINTRESOURCE(kFirstTemplate), &templates.dialogs[0],
         sizeof templates.dialogs[0]},
        {RT_DIALOG, MAKEINTRESOURCE(kFirstTemplate + 1), &templates.dialogs[1],
         sizeof templates.dialogs[1]},
        {RT_DIALOG, MAKEINTRESOURCE(kFirstTemplate + 2), &templates.dialogs[2],
         sizeof templates.dialogs[2]},
    };
    return pendrake::test::RegisterResources(resources);
}

// The dialog's notifications, in order, as "id:code".
class CManagedDlg : public CDialog {
public:
    explicit CManagedDlg(UINT id) : CDialog(id) {}
    std::vector<std::string> m_heard;

protected:
    // One class serves the three templates, so it finds out which it got by looking for the
    // control kFrom. The values set here are the starting state of each row; changing them changes
    // the answers.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (::GetDlgItem(m_hWnd, rows::kFrom) != nullptr) {
            ::SetDlgItemText(m_hWnd, rows::kFrom, "1");
            ::SetDlgItemText(m_hWnd, rows::kName, "Pre-Run");
            ::CheckDlgButton(m_hWnd, rows::kRaw, BST_CHECKED);
            for (const char* item : {"Acquire", "Process", "Report"})
                ::SendDlgItemMessage(m_hWnd, rows::kList, LB_ADDSTRING, 0,
                                     reinterpret_cast<LPARAM>(item));
            // Attached before the strings are added, so that they go in through CCheckListBox.
            // "Blank" becomes item 0 and "Sample" item 1, the order SpaceInCheckList counts on.
            m_checks.SubclassDlgItem(rows::kChecks, this);
            m_checks.AddString("Blank");
            m_checks.AddString("Sample");
        } else {
            ::CheckDlgButton(m_hWnd, rows::kText, BST_CHECKED);
        }
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // Logged before the base class acts on the command. The cast to short makes an id of
        // 0xFFFF read as -1; a click on OK, with id 1 and BN_CLICKED being 0, is logged as "1:0".
        m_heard.push_back(std::to_string(static_cast<short>(LOWORD(wParam))) + ":" +
                          std::to_string(HIWORD(wParam)));
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    CCheckListBox m_checks;
};

// How the scripted user's keys and clicks reach our dialog.
struct OurSide {
    // Refers to the m_heard of the row's dialog, so an OurSide must not outlive that dialog.
    std::vector<std::string>& heard;
    void Press(HWND dialog, WPARAM key, bool shift) {
        (void)input::PressKey(dialog, static_cast<UINT>(key), shift);
    }
    void Type(HWND dialog, char c) { (void)input::PressCharacter(dialog, c); }
    void Focus(HWND control) { (void)input::Focus(control); }
    // Packs both check states into one number, item 1 in the tens and item 0 in the units: 10
    // means that Space checked the selected item alone, 11 that both are checked.
    long long SpaceInCheckList(HWND dialog) {
        const HWND checks = ::GetDlgItem(dialog, rows::kChecks);
        (void)input::SelectListItem(checks, 1);
        (void)input::PressKey(dialog, VK_SPACE);
        const auto* data = FindWindowData(checks);
        return ListBoxStateOf(*data).items[1].check * 10LL + ListBoxStateOf(*data).items[0].check;
    }
};

TEST(DialogManager, AnswersAsWindowsDoes) {
    ASSERT_TRUE(Register());
    for (const rows::Case& row : rows::kCases) {
        CManagedDlg dialog(TemplateOf(row.dialog));
        // Stays in place if the step is never run, so that such a row shows up as a mismatch and
        // does not pass with a plausible 0.
        long long answer = -12345;
        OurSide side{dialog.m_heard};
        RunSteps(dialog, [&](HWND hwnd) { answer = rows::asks::Answer(row.ask, hwnd, side); });
        EXPECT_EQ(answer, row.windows) << row.name;
    }
}

// Windows shows only that the focus stays; ours also says who took the key: the edit, not the
// dialog manager, so the caret can move.
TEST(DialogManager, MultiLineEditTakesTheArrows) {
    ASSERT_TRUE(Register());
    CManagedDlg dialog(TemplateOf(rows::Dialog::Managed));
    // Starts as the very value the test rules out, so the test also fails if the step never runs.
    InputResult result = InputResult::Done;
    RunSteps(dialog, [&](HWND d) {
        (void)input::Focus(::GetDlgItem(d, rows::kNotes));
        result = input::PressKey(d, VK_DOWN);
    });
    EXPECT_NE(result, InputResult::Done);
}

} // namespace
} // namespace pendrake::test
