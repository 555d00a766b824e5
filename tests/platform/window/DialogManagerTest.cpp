// The dialog manager and the standard controls as Windows answers them, one row each: the
// first focus, the tab and group order, the keys a dialog takes, the default button, and the
// control messages. Each row runs in a fresh dialog opened from one template.

#include "platform/module/Resources.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogManager.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/UserInput.h"
#include "platform/window/WindowModel.h"
#include "platform/window/controls/CheckListBox.h"
#include "tests/platform/window/StepView.h"
#include "tests/support/TestResources.h"
#include "platform/window/controls/Edit.h"
#include "platform/window/controls/ListBox.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

namespace input = pendrake::window::input;
using input::InputResult;
using pendrake::window::FindWindowData;

constexpr UINT kManagedTemplate = 180;
constexpr UINT kRadioFirstTemplate = 181;
constexpr UINT kLabelsOnlyTemplate = 182;

enum : int {
    kFrom = 401,   // edit "1", the first tab stop
    kName = 402,   // edit "Pre-Run"
    kRaw = 403,    // automatic radio "Raw File", starts a group with a tab stop
    kText = 404,   // automatic radio "Text File"
    kOff = 405,    // disabled automatic radio "Off", in the same group
    kList = 406,   // list box with three items, a tab stop
    kChecks = 407, // check list with two items, a tab stop
    kNotes = 408,  // multi-line edit
    kFlag = 409,   // automatic check box
    kApply = 410,  // push button
};

const DialogControlTemplate kManagedControls[] = {
    {IDC_STATIC, ControlKind::Label, "&From:", 5, 5, 30, 10},
    {kFrom, ControlKind::Edit, "", 40, 5, 40, 12, ES_AUTOHSCROLL},
    {kName, ControlKind::Edit, "", 40, 20, 80, 12, ES_AUTOHSCROLL},
    {kRaw, ControlKind::AutoRadioButton, "&Raw File", 5, 40, 60, 10, WS_GROUP | WS_TABSTOP},
    {kText, ControlKind::AutoRadioButton, "&Text File", 5, 52, 60, 10},
    {kOff, ControlKind::AutoRadioButton, "Off", 5, 64, 60, 10, WS_DISABLED},
    {kList, ControlKind::ListBox, nullptr, 80, 40, 60, 30, WS_GROUP | WS_TABSTOP},
    {kChecks, ControlKind::ListBox, nullptr, 150, 40, 60, 30, WS_TABSTOP},
    {kNotes, ControlKind::Edit, "", 5, 80, 100, 30, ES_MULTILINE | ES_WANTRETURN},
    {kFlag, ControlKind::AutoCheckBox, "F&lag", 110, 80, 50, 10},
    {kApply, ControlKind::PushButton, "&Apply", 10, 120, 50, 14},
    {IDOK, ControlKind::DefPushButton, "OK", 90, 120, 50, 14},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 145, 120, 50, 14},
};

// The first tab stop starts a radio group whose second button is chosen.
const DialogControlTemplate kRadioFirstControls[] = {
    {kRaw, ControlKind::AutoRadioButton, "&Raw File", 5, 5, 60, 10, WS_GROUP | WS_TABSTOP},
    {kText, ControlKind::AutoRadioButton, "&Text File", 5, 17, 60, 10},
    {IDOK, ControlKind::DefPushButton, "OK", 10, 40, 50, 14},
};

const DialogControlTemplate kLabelsOnlyControls[] = {
    {IDC_STATIC, ControlKind::Label, "Nothing to choose", 5, 5, 80, 10},
    {IDC_STATIC, ControlKind::Label, "here", 5, 20, 80, 10},
};

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
const DialogTemplate kManaged = {"Managed",
                                 kStyle,
                                 0,
                                 "MS Sans Serif",
                                 8,
                                 0,
                                 0,
                                 220,
                                 140,
                                 kManagedControls,
                                 std::size(kManagedControls)};
const DialogTemplate kRadioFirst = {"Radio first",
                                    kStyle,
                                    0,
                                    "MS Sans Serif",
                                    8,
                                    0,
                                    0,
                                    100,
                                    60,
                                    kRadioFirstControls,
                                    std::size(kRadioFirstControls)};
const DialogTemplate kLabelsOnly = {"Labels only",
                                    kStyle,
                                    0,
                                    "MS Sans Serif",
                                    8,
                                    0,
                                    0,
                                    100,
                                    40,
                                    kLabelsOnlyControls,
                                    std::size(kLabelsOnlyControls)};

const ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(kManagedTemplate), &kManaged, sizeof kManaged},
    {RT_DIALOG, MAKEINTRESOURCE(kRadioFirstTemplate), &kRadioFirst, sizeof kRadioFirst},
    {RT_DIALOG, MAKEINTRESOURCE(kLabelsOnlyTemplate), &kLabelsOnly, sizeof kLabelsOnly},
};

const bool kRegistered = pendrake::test::RegisterResources(kResources);

// The dialog's notifications, in order, as "id:code".
class CManagedDlg : public CDialog {
public:
    explicit CManagedDlg(UINT id = kManagedTemplate) : CDialog(id) {}
    std::vector<std::string> m_heard;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (::GetDlgItem(m_hWnd, kFrom) != nullptr) {
            ::SetDlgItemText(m_hWnd, kFrom, "1");
            ::SetDlgItemText(m_hWnd, kName, "Pre-Run");
            ::CheckDlgButton(m_hWnd, kRaw, BST_CHECKED);
            for (const char* item : {"Acquire", "Process", "Report"})
                ::SendDlgItemMessage(m_hWnd, kList, LB_ADDSTRING, 0,
                                     reinterpret_cast<LPARAM>(item));
            m_checks.SubclassDlgItem(kChecks, this);
            m_checks.AddString("Blank");
            m_checks.AddString("Sample");
        } else {
            ::CheckDlgButton(m_hWnd, kText, BST_CHECKED);
        }
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        m_heard.push_back(std::to_string(static_cast<short>(LOWORD(wParam))) + ":" +
                          std::to_string(HIWORD(wParam)));
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    CCheckListBox m_checks;
};

int IdOf(HWND window) {
    return window != nullptr ? ::GetDlgCtrlID(window) : 0;
}

HWND Item(HWND dialog, int id) {
    return ::GetDlgItem(dialog, id);
}

std::string TextOf(HWND dialog, int id) {
    const auto* data = FindWindowData(Item(dialog, id));
    return data != nullptr ? data->text.str() : "";
}

bool AllSelected(HWND dialog, int id) {
    const auto* data = FindWindowData(Item(dialog, id));
    return data != nullptr && EditStateOf(*data).selStart == 0 &&
           EditStateOf(*data).selEnd == data->text.GetLength() && data->text.GetLength() > 0;
}

LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendDlgItemMessage(dialog, id, message, wParam, lParam);
}

// One row: what is done in the open dialog, and the answer it gives, against Windows' answer.
struct Row {
    const char* name;
    std::function<long long(HWND, CManagedDlg&)> answer;
    long long windows;
    UINT templateId = kManagedTemplate;
};

long long Check(HWND dialog, int id) {
    return static_cast<long long>(::IsDlgButtonChecked(dialog, id));
}

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        // The first focus.
        {"the first tab stop gets the focus", [](HWND, CManagedDlg&) { return IdOf(::GetFocus()); },
         kFrom},
        {"an edit given the first focus has its text selected",
         [](HWND d, CManagedDlg&) { return static_cast<long long>(AllSelected(d, kFrom)); }, 1},
        {"typing into the first edit replaces its text",
         [](HWND d, CManagedDlg&) {
             (void)input::PressCharacter(d, '3');
             return std::stoll(TextOf(d, kFrom));
         },
         3},
        {"typing after Tab replaces the next edit's text",
         [](HWND d, CManagedDlg&) {
             (void)input::PressKey(d, VK_TAB);
             for (const char c : std::string("Warm"))
                 (void)input::PressCharacter(d, c);
             return static_cast<long long>(TextOf(d, kName) == "Warm");
         },
         1},
        {"Backspace removes the selection",
         [](HWND d, CManagedDlg&) {
             (void)input::PressCharacter(d, '\b');
             return static_cast<long long>(TextOf(d, kFrom).size());
         },
         0},
        {"in a radio group the chosen button gets the first focus",
         [](HWND, CManagedDlg&) { return IdOf(::GetFocus()); }, kText, kRadioFirstTemplate},
        {"a dialog of labels only focuses its first control",
         [](HWND d, CManagedDlg&) {
             return static_cast<long long>(::GetFocus() == ::GetWindow(d, GW_CHILD));
         },
         1, kLabelsOnlyTemplate},
        {"SetFocus on the dialog gives the focus to its first control",
         [](HWND d, CManagedDlg&) {
             ::SetFocus(Item(d, kApply));
             ::SetFocus(d);
             return IdOf(::GetFocus());
         },
         kFrom},
        {"disabling the focused control moves the focus on",
         [](HWND d, CManagedDlg&) {
             ::EnableWindow(Item(d, kFrom), FALSE);
             return IdOf(::GetFocus());
         },
         kName},
        // The tab and group order.
        {"GetNextDlgTabItem without a control: the first tab stop",
         [](HWND d, CManagedDlg&) { return IdOf(::GetNextDlgTabItem(d, nullptr, FALSE)); }, kFrom},
        {"GetNextDlgTabItem backwards from the first wraps to the last",
         [](HWND d, CManagedDlg&) { return IdOf(::GetNextDlgTabItem(d, Item(d, kFrom), TRUE)); },
         IDCANCEL},
        {"GetNextDlgTabItem skips controls without a tab stop",
         [](HWND d, CManagedDlg&) { return IdOf(::GetNextDlgTabItem(d, Item(d, kRaw), FALSE)); },
         kList},
        {"GetNextDlgGroupItem: the next of the group",
         [](HWND d, CManagedDlg&) { return IdOf(::GetNextDlgGroupItem(d, Item(d, kRaw), FALSE)); },
         kText},
        {"GetNextDlgGroupItem passes over a disabled control and wraps",
         [](HWND d, CManagedDlg&) { return IdOf(::GetNextDlgGroupItem(d, Item(d, kText), FALSE)); },
         kRaw},
        {"GetNextDlgGroupItem backwards wraps within the group",
         [](HWND d, CManagedDlg&) { return IdOf(::GetNextDlgGroupItem(d, Item(d, kRaw), TRUE)); },
         kText},
        // The keys.
        {"IsDialogMessage takes Tab and moves the focus",
         [](HWND d, CManagedDlg&) {
             MSG msg{Item(d, kFrom), WM_KEYDOWN, VK_TAB, 0};
             const BOOL taken = ::IsDialogMessage(d, &msg);
             return taken * 1000LL + IdOf(::GetFocus());
         },
         1000LL + kName},
        {"IsDialogMessage leaves messages that are not keys",
         [](HWND d, CManagedDlg&) {
             MSG msg{Item(d, kFrom), WM_PAINT, 0, 0};
             return static_cast<long long>(::IsDialogMessage(d, &msg));
         },
         FALSE},
        {"Shift+Tab goes back",
         [](HWND d, CManagedDlg&) {
             (void)input::PressKey(d, VK_TAB, true);
             return IdOf(::GetFocus());
         },
         IDCANCEL},
        {"Down in a radio group chooses the next button",
         [](HWND d, CManagedDlg& dlg) {
             (void)input::Focus(Item(d, kRaw));
             dlg.m_heard.clear();
             (void)input::PressKey(d, VK_DOWN);
             return IdOf(::GetFocus()) * 100 + Check(d, kText) * 10 + Check(d, kRaw) +
                    (dlg.m_heard == std::vector<std::string>{std::to_string(kText) + ":0"}
                         ? 0
                         : 100000);
         },
         kText * 100 + 10},
        {"Up from the first radio button wraps to the last that is enabled",
         [](HWND d, CManagedDlg&) {
             (void)input::Focus(Item(d, kRaw));
             (void)input::PressKey(d, VK_UP);
             return IdOf(::GetFocus()) * 10 + Check(d, kText);
         },
         kText * 10 + 1},
        {"Down in a list box moves its selection",
         [](HWND d, CManagedDlg&) {
             (void)input::SelectListItem(Item(d, kList), 0);
             (void)input::PressKey(d, VK_DOWN);
             (void)input::PressKey(d, VK_DOWN);
             (void)input::PressKey(d, VK_DOWN); // stops at the end
             return IdOf(::GetFocus()) * 10 + Send(d, kList, LB_GETCURSEL);
         },
         kList * 10 + 2},
        {"Space in a check list toggles the item with the focus",
         [](HWND d, CManagedDlg&) {
             (void)input::SelectListItem(Item(d, kChecks), 1);
             (void)input::PressKey(d, VK_SPACE);
             const auto* data = FindWindowData(Item(d, kChecks));
             return static_cast<long long>(ListBoxStateOf(*data).items[1].check * 10 +
                                           ListBoxStateOf(*data).items[0].check);
         },
         10},
        {"Space presses the focused check box",
         [](HWND d, CManagedDlg&) {
             (void)input::Focus(Item(d, kFlag));
             (void)input::PressKey(d, VK_SPACE);
             return Check(d, kFlag);
         },
         1},
        {"a multi-line edit keeps the arrows",
         [](HWND d, CManagedDlg&) {
             (void)input::Focus(Item(d, kNotes));
             return static_cast<long long>(input::PressKey(d, VK_DOWN) == InputResult::Done) * 10 +
                    (IdOf(::GetFocus()) == kNotes);
         },
         1},
        {"a letter on a button is the mnemonic it names",
         [](HWND d, CManagedDlg&) {
             (void)input::Focus(Item(d, kApply));
             (void)input::PressCharacter(d, 'l');
             return Check(d, kFlag);
         },
         1},
        // The default button.
        {"DM_GETDEFID: the template's default push button",
         [](HWND d, CManagedDlg&) { return ::SendMessage(d, DM_GETDEFID, 0, 0); },
         MAKELPARAM(IDOK, DC_HASDEFID)},
        {"DM_SETDEFID moves the default frame",
         [](HWND d, CManagedDlg&) {
             ::SendMessage(d, DM_SETDEFID, kApply, 0);
             const auto style = [d](int id) {
                 return static_cast<DWORD>(::GetWindowLong(Item(d, id), GWL_STYLE)) & BS_TYPEMASK;
             };
             return static_cast<long long>(LOWORD(::SendMessage(d, DM_GETDEFID, 0, 0))) * 100 +
                    style(kApply) * 10 + style(IDOK);
         },
         kApply * 100LL + BS_DEFPUSHBUTTON * 10 + BS_PUSHBUTTON},
        {"WM_NEXTDLGCTL 0: the next tab stop, its text selected",
         [](HWND d, CManagedDlg&) {
             ::SendMessage(d, WM_NEXTDLGCTL, 0, 0);
             return IdOf(::GetFocus()) * 10 + AllSelected(d, kName);
         },
         kName * 10 + 1},
        {"WM_NEXTDLGCTL with a handle: that control",
         [](HWND d, CManagedDlg&) {
             ::SendMessage(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(d, kApply)), TRUE);
             return IdOf(::GetFocus());
         },
         kApply},
        // Buttons.
        {"BM_CLICK toggles an automatic check box and notifies",
         [](HWND d, CManagedDlg& dlg) {
             dlg.m_heard.clear();
             Send(d, kFlag, BM_CLICK);
             return Check(d, kFlag) * 10 +
                    (dlg.m_heard == std::vector<std::string>{std::to_string(kFlag) + ":0"});
         },
         11},
        {"BM_GETSTATE: the check and the focus bit",
         [](HWND d, CManagedDlg&) {
             Send(d, kFlag, BM_CLICK);
             return Send(d, kFlag, BM_GETSTATE);
         },
         BST_CHECKED | BST_FOCUS},
        // Edits.
        {"WM_SETTEXT is not cut by the limit",
         [](HWND d, CManagedDlg&) {
             Send(d, kName, EM_SETLIMITTEXT, 3);
             ::SetDlgItemText(d, kName, "Pre-Run");
             return static_cast<long long>(TextOf(d, kName).size());
         },
         7},
        {"EM_REPLACESEL is cut to the limit",
         [](HWND d, CManagedDlg&) {
             Send(d, kName, EM_SETLIMITTEXT, 9);
             Send(d, kName, EM_SETSEL, 7, 7);
             Send(d, kName, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("12345"));
             return static_cast<long long>(TextOf(d, kName) == "Pre-Run12");
         },
         1},
        {"EM_GETLIMITTEXT answers EM_SETLIMITTEXT",
         [](HWND d, CManagedDlg&) {
             Send(d, kName, EM_SETLIMITTEXT, 12);
             return Send(d, kName, EM_GETLIMITTEXT);
         },
         12},
        {"EM_LIMITTEXT 0 on a single-line edit",
         [](HWND d, CManagedDlg&) {
             Send(d, kName, EM_LIMITTEXT, 0);
             return Send(d, kName, EM_GETLIMITTEXT);
         },
         0x7FFFFFFE},
        {"EM_LIMITTEXT 0 on a multi-line edit",
         [](HWND d, CManagedDlg&) {
             Send(d, kNotes, EM_LIMITTEXT, 0);
             return Send(d, kNotes, EM_GETLIMITTEXT);
         },
         0xFFFFFFFFLL},
        {"a multi-line edit's WM_GETDLGCODE",
         [](HWND d, CManagedDlg&) { return Send(d, kNotes, WM_GETDLGCODE); }, 0x8d},
        {"a single-line edit's WM_GETDLGCODE",
         [](HWND d, CManagedDlg&) { return Send(d, kName, WM_GETDLGCODE); }, 0x89},
        // Ids and lists.
        {"GetDlgCtrlID of IDC_STATIC",
         [](HWND d, CManagedDlg&) {
             return static_cast<long long>(::GetDlgCtrlID(::GetWindow(d, GW_CHILD)));
         },
         -1},
        {"GetWindowLong(GWL_ID) of IDC_STATIC",
         [](HWND d, CManagedDlg&) {
             return static_cast<long long>(::GetWindowLong(::GetWindow(d, GW_CHILD), GWL_ID));
         },
         -1},
        {"LB_SETCURSEL -1 clears the selection and answers LB_ERR",
         [](HWND d, CManagedDlg&) {
             Send(d, kList, LB_SETCURSEL, 1);
             const LRESULT answer = Send(d, kList, LB_SETCURSEL, static_cast<WPARAM>(-1));
             return answer * 10 + Send(d, kList, LB_GETCURSEL);
         },
         LB_ERR * 10 + LB_ERR},
    };
    return rows;
}

TEST(DialogManager, AnswersAsWindowsDoes) {
    ASSERT_TRUE(kRegistered);
    for (const Row& row : Rows()) {
        CManagedDlg dialog(row.templateId);
        long long answer = -12345;
        RunSteps(dialog, [&](HWND hwnd) { answer = row.answer(hwnd, dialog); });
        EXPECT_EQ(answer, row.windows) << row.name;
    }
}

} // namespace
} // namespace pendrake::test
