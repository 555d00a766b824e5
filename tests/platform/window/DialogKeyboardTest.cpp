// The dialog manager's keyboard on the model: mnemonics, the tab key, the default frame that
// follows the focused push button, where a dialog opens and moves, and what a screen reader
// is told about each control.

#include "platform/module/Resources.h"
#include "platform/window/AccessibleText.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/DialogView.h"
#include "platform/window/InputListener.h"
#include "platform/window/UserInput.h"
#include "platform/window/WindowModel.h"
#include "tests/support/StepView.h"
#include "tests/support/TestResources.h"
#include "platform/window/controls/Edit.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

namespace input = pendrake::window::input;
using input::InputResult;
using pendrake::window::FindWindowData;

constexpr UINT kKeysTemplate = 160;
constexpr UINT kPlacedTemplate = 161;
constexpr DWORD kStaticNoPrefix = 0x0080; // SS_NOPREFIX

enum : int {
    kName = 301,     // edit in the group "P&re-Run"
    kCount = 302,    // edit after the label "&Count"
    kFlag = 303,     // auto check box "&Flag"
    kItems = 304,    // list without a tab stop, after the label "&Items"
    kGhost = 305,    // disabled edit after the label "&Ghost"
    kReal = 306,     // the edit "&Ghost" reaches
    kApply = 307,    // push button "&Apply"
    kBare = 308,     // edit straight after the group "Ou&tput", no label
    kNoPrefix = 309, // static "No&prefix" with SS_NOPREFIX
    kLiteral = 310,  // static "&&Both": no mnemonic
    kLoose = 311,    // edit with nothing before it and outside any group
};

const DialogControlTemplate kKeysControls[] = {
    {kLoose, ControlKind::Edit, "", 200, 150, 40, 12, ES_AUTOHSCROLL},
    {IDC_STATIC, ControlKind::GroupBox, "P&re-Run", 5, 5, 150, 40},
    {IDC_STATIC, ControlKind::Label, "Name:", 10, 17, 30, 10},
    {kName, ControlKind::Edit, "", 45, 15, 100, 12, ES_AUTOHSCROLL},
    {IDC_STATIC, ControlKind::Label, "&Count", 10, 50, 30, 10},
    {kCount, ControlKind::Edit, "", 45, 50, 40, 12, ES_AUTOHSCROLL},
    {kFlag, ControlKind::AutoCheckBox, "&Flag", 10, 65, 60, 10},
    {IDC_STATIC, ControlKind::Label, "&Items", 10, 80, 30, 10},
    {kItems, ControlKind::ListBox, nullptr, 45, 80, 100, 30, LBS_NOTIFY},
    {IDC_STATIC, ControlKind::Label, "&Ghost", 10, 115, 30, 10},
    {kGhost, ControlKind::Edit, "", 45, 115, 40, 12, WS_DISABLED},
    {kReal, ControlKind::Edit, "", 90, 115, 40, 12},
    {IDC_STATIC, ControlKind::GroupBox, "Ou&tput", 160, 5, 90, 40},
    {kBare, ControlKind::Edit, "", 165, 17, 80, 12},
    {kNoPrefix, ControlKind::Label, "No&prefix", 160, 50, 40, 10, kStaticNoPrefix},
    {kLiteral, ControlKind::Label, "&&Both", 160, 62, 40, 10},
    {kApply, ControlKind::PushButton, "&Apply", 10, 150, 50, 14},
    {IDOK, ControlKind::DefPushButton, "OK", 90, 150, 50, 14},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 145, 150, 50, 14},
};

const DialogTemplate kKeys = {"Keys",
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                              0,
                              "MS Sans Serif",
                              8,
                              0,
                              0,
                              260,
                              170,
                              kKeysControls,
                              std::size(kKeysControls)};

const DialogControlTemplate kPlacedControls[] = {
    {IDOK, ControlKind::DefPushButton, "OK", 10, 10, 50, 14},
};

const DialogTemplate kPlaced = {"Placed",
                                WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                0,
                                "MS Sans Serif",
                                8,
                                20,
                                30,
                                80,
                                40,
                                kPlacedControls,
                                std::size(kPlacedControls)};

const ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(kKeysTemplate), &kKeys, sizeof kKeys},
    {RT_DIALOG, MAKEINTRESOURCE(kPlacedTemplate), &kPlaced, sizeof kPlaced},
};

const bool kRegistered = pendrake::test::RegisterResources(kResources);

class CKeysDlg : public CDialog {
public:
    explicit CKeysDlg(UINT id = kKeysTemplate) : CDialog(id) {}
    int m_nApplied = 0;
    int m_nFlagClicks = 0;
    std::function<void()> m_onApply;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        ::SetDlgItemText(m_hWnd, kName, "prerun");
        ::SetDlgItemText(m_hWnd, kCount, "51");
        ::SetDlgItemText(m_hWnd, kReal, "abc");
        ::SendDlgItemMessage(m_hWnd, kItems, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Acquire"));
        return TRUE;
    }
    afx_msg void OnApply() {
        ++m_nApplied;
        if (m_onApply)
            m_onApply();
    }
    afx_msg void OnFlag() { ++m_nFlagClicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeysDlg, CDialog)
ON_BN_CLICKED(kApply, OnApply)
ON_BN_CLICKED(kFlag, OnFlag)
END_MESSAGE_MAP()

int IdOf(HWND window) {
    const auto* data = FindWindowData(window);
    return data != nullptr ? static_cast<short>(data->id) : 0;
}

DWORD ButtonType(HWND dialog, int id) {
    return static_cast<DWORD>(::GetWindowLong(::GetDlgItem(dialog, id), GWL_STYLE)) & BS_TYPEMASK;
}

// The whole text of an edit is selected.
bool AllSelected(HWND dialog, int id) {
    const auto* data = FindWindowData(::GetDlgItem(dialog, id));
    return data != nullptr && EditStateOf(*data).selStart == 0 &&
           EditStateOf(*data).selEnd == data->text.GetLength() && data->text.GetLength() > 0;
}

struct MnemonicCase {
    char key;
    InputResult result;
    int focus;       // the control with the focus afterwards (kLoose: unchanged)
    bool selectsAll; // the focused edit has its whole text selected
    int applied;     // clicks that reached the Apply handler
    int flagCheck;   // check of "&Flag" afterwards
};

class Mnemonics : public ::testing::TestWithParam<MnemonicCase> {};

TEST_P(Mnemonics, DoWhatTheDialogManagerDoes) {
    const MnemonicCase& c = GetParam();
    CKeysDlg dialog;
    RunSteps(dialog, [&](HWND hwnd) {
        // The focus starts where the dialog put it: the first tab stop.
        ASSERT_EQ(IdOf(::GetFocus()), kLoose);
        EXPECT_EQ(input::PressMnemonic(hwnd, c.key), c.result);
        EXPECT_EQ(IdOf(::GetFocus()), c.focus);
        if (c.selectsAll) {
            EXPECT_TRUE(AllSelected(hwnd, c.focus));
        }
        EXPECT_EQ(static_cast<int>(::IsDlgButtonChecked(hwnd, kFlag)), c.flagCheck);
    });
    EXPECT_EQ(dialog.m_nApplied, c.applied);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Mnemonics,
    ::testing::Values(
        // A group box's mnemonic skips the label inside it and lands in the edit.
        MnemonicCase{'r', InputResult::Done, kName, true, 0, 0},
        MnemonicCase{'R', InputResult::Done, kName, true, 0, 0},
        MnemonicCase{'c', InputResult::Done, kCount, true, 0, 0},
        // A list without a tab stop is reached by its label's mnemonic.
        MnemonicCase{'i', InputResult::Done, kItems, false, 0, 0},
        // A disabled control is passed over.
        MnemonicCase{'g', InputResult::Done, kReal, true, 0, 0},
        MnemonicCase{'t', InputResult::Done, kBare, false, 0, 0},
        MnemonicCase{'f', InputResult::Done, kFlag, false, 0, 1},
        MnemonicCase{'a', InputResult::Done, kApply, false, 1, 0},
        // No mnemonic: SS_NOPREFIX, "&&", a letter nobody has. Nothing happens.
        MnemonicCase{'p', InputResult::NotApplicable, kLoose, false, 0, 0},
        MnemonicCase{'b', InputResult::NotApplicable, kLoose, false, 0, 0},
        MnemonicCase{'z', InputResult::NotApplicable, kLoose, false, 0, 0}),
    [](const auto& param) { return std::string("key_") + param.param.key; });

TEST(TabKey, FollowsTheTemplatesTabStopsBothWaysAndSelectsAnEditsText) {
    CKeysDlg dialog;
    std::vector<int> forward;
    std::vector<int> backward;
    RunSteps(dialog, [&](HWND hwnd) {
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(input::PressTab(hwnd), InputResult::Done);
            forward.push_back(IdOf(::GetFocus()));
            if (forward.back() == kCount) {
                EXPECT_TRUE(AllSelected(hwnd, kCount)) << "typing replaces the text";
            }
        }
        for (int i = 0; i < 3; ++i) {
            input::PressTab(hwnd, true);
            backward.push_back(IdOf(::GetFocus()));
        }
    });
    // Edits and push buttons have tab stops; the list, the statics, the group boxes and the
    // disabled edit do not take the tab key. The last wraps to the first.
    EXPECT_EQ(forward, (std::vector<int>{kName, kCount, kFlag, kReal, kBare, kApply, IDOK, IDCANCEL,
                                         kLoose}));
    EXPECT_EQ(backward, (std::vector<int>{IDCANCEL, IDOK, kApply}));
}

TEST(DefaultFrame, FollowsTheFocusedPushButtonAndEnterPressesIt) {
    CKeysDlg dialog;
    dialog.m_onApply = [] {};
    const INT_PTR result = RunSteps(dialog, [&](HWND hwnd) {
        EXPECT_EQ(ButtonType(hwnd, IDOK), BS_DEFPUSHBUTTON);
        input::Focus(::GetDlgItem(hwnd, kApply));
        EXPECT_EQ(ButtonType(hwnd, kApply), BS_DEFPUSHBUTTON);
        EXPECT_EQ(ButtonType(hwnd, IDOK), BS_PUSHBUTTON);
        EXPECT_EQ(input::PressEnter(hwnd), InputResult::Done);
        EXPECT_EQ(dialog.m_nApplied, 1);
        EXPECT_FALSE(pendrake::window::IsModalEnded(hwnd));
        // Off the push buttons the frame goes back to the dialog's default button.
        input::Focus(::GetDlgItem(hwnd, kCount));
        EXPECT_EQ(ButtonType(hwnd, kApply), BS_PUSHBUTTON);
        EXPECT_EQ(ButtonType(hwnd, IDOK), BS_DEFPUSHBUTTON);
        input::PressEnter(hwnd);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_nApplied, 1);
}

TEST(DefaultFrame, EnterOnAFocusedCancelCancels) {
    CKeysDlg dialog;
    const INT_PTR result = RunSteps(dialog, [&](HWND hwnd) {
        input::PressTab(hwnd, true); // from the first control back to Cancel
        ASSERT_EQ(IdOf(::GetFocus()), IDCANCEL);
        EXPECT_EQ(ButtonType(hwnd, IDOK), BS_PUSHBUTTON);
        input::PressEnter(hwnd);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// What the input listeners (a session recorder) learn: the keys as the focus or the click
// they gave, which a script replays.
TEST(KeyboardListeners, LearnTabAndMnemonicsAsTheFocusOrClickTheyGave) {
    struct Heard : pendrake::window::InputListener {
        std::vector<std::pair<pendrake::window::InputAction, int>> events;
        void InputFinished(const pendrake::window::InputEvent& event, bool done) override {
            if (done)
                events.emplace_back(event.action, IdOf(event.target));
        }
    } heard;
    pendrake::window::AddInputListener(&heard);
    CKeysDlg dialog;
    RunSteps(dialog, [&](HWND hwnd) {
        input::PressTab(hwnd);
        input::PressMnemonic(hwnd, 'c');
        input::PressMnemonic(hwnd, 'a');
        input::PressMnemonic(hwnd, 'z');
    });
    pendrake::window::RemoveInputListener(&heard);
    using pendrake::window::InputAction;
    EXPECT_EQ(heard.events,
              (std::vector<std::pair<InputAction, int>>{{InputAction::Focus, kName},
                                                        {InputAction::Focus, kCount},
                                                        {InputAction::Click, kApply}}));
}

class Placement : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = pendrake::window::WorkArea();
        pendrake::window::SetWorkArea(CRect(0, 0, 1920, 1080));
    }
    void TearDown() override { pendrake::window::SetWorkArea(m_previous); }
    CRect m_previous;
};

TEST_F(Placement, ADialogWithoutPositionOpensCentredAndMovesOnlyWhenMoved) {
    CKeysDlg dialog;
    RunSteps(dialog, [&](HWND hwnd) {
        CRect rect;
        ::GetWindowRect(hwnd, &rect);
        EXPECT_EQ(rect.left, (1920 - rect.Width()) / 2);
        EXPECT_EQ(rect.top, (1080 - rect.Height()) / 2);
        const CSize size = rect.Size();
        EXPECT_EQ(input::MoveByUser(hwnd, 40, 60), InputResult::Done);
        ::GetWindowRect(hwnd, &rect);
        EXPECT_EQ(rect.TopLeft(), CPoint(40, 60));
        EXPECT_EQ(rect.Size(), size);
        EXPECT_EQ(input::MoveByUser(::GetDlgItem(hwnd, IDOK), 1, 1), InputResult::NotApplicable);
    });
}

TEST_F(Placement, ANestedDialogOpensCentredOnItsOwnerAndATemplatePositionHolds) {
    CKeysDlg outer;
    CRect ownerRect;
    CRect nestedRect;
    CRect placedRect;
    CPoint ownerClient;
    outer.m_onApply = [&] {
        CKeysDlg nested;
        CKeysDlg placed(kPlacedTemplate);
        StepView inner([&](HWND hwnd) { ::GetWindowRect(hwnd, &nestedRect); });
        nested.DoModal();
        StepView innerPlaced([&](HWND hwnd) { ::GetWindowRect(hwnd, &placedRect); });
        placed.DoModal();
    };
    RunSteps(outer, [&](HWND hwnd) {
        input::MoveByUser(hwnd, 100, 200);
        ::GetWindowRect(hwnd, &ownerRect);
        ownerClient = pendrake::window::ClientOriginOnScreen(hwnd);
        input::Click(::GetDlgItem(hwnd, kApply));
    });
    const auto centre = [](const CRect& r) {
        return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    EXPECT_EQ(centre(nestedRect), centre(ownerRect));
    EXPECT_EQ(ownerRect.TopLeft(), CPoint(100, 200));
    // "Placed" sits at 20, 30 dialog units in its owner's client area.
    EXPECT_EQ(placedRect.TopLeft(), CPoint(ownerClient.x + 30, ownerClient.y + 49));
}

struct NameCase {
    int id;
    const char* name;
    const char* description;
};

TEST(AccessibleText, NamesComeFromTheControlOrTheLabelBeforeItAndGroupsDescribe) {
    const NameCase cases[] = {
        {kName, "Name:", "Pre-Run"},  // the label before it; the group it sits in
        {kCount, "Count", ""},        // the mnemonic mark dropped
        {kItems, "Items", ""},        // a list is named like an edit
        {kReal, "Keys", ""},          // an edit comes between: no label, no group: the caption
        {kBare, "Output", "Output"},  // a group box right before it names it
        {kFlag, "Flag", ""},          // a check box says its own text
        {kApply, "Apply", ""},        // so does a push button
        {kNoPrefix, "No&prefix", ""}, // drawn as it stands, named as it stands
        {kLiteral, "&Both", ""},      // "&&" is one '&'
        {kLoose, "Keys", ""},         // nothing before it and no group: the dialog's caption
    };
    CKeysDlg dialog;
    RunSteps(dialog, [&](HWND hwnd) {
        for (const NameCase& c : cases) {
            SCOPED_TRACE(c.id);
            const HWND control = ::GetDlgItem(hwnd, c.id);
            EXPECT_EQ(std::string(pendrake::window::AccessibleName(control).str()), c.name);
            EXPECT_EQ(std::string(pendrake::window::AccessibleDescription(control).str()),
                      c.description);
        }
        // A label's new text names its edit from then on.
        ::SetWindowText(::GetWindow(::GetDlgItem(hwnd, kCount), GW_HWNDPREV), "&Samples");
        EXPECT_EQ(std::string(pendrake::window::AccessibleName(::GetDlgItem(hwnd, kCount)).str()),
                  "Samples");
    });
}

} // namespace
} // namespace pendrake::test
