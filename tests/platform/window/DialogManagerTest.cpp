// The dialog manager and the standard controls as Windows answers them, the rows of
// DialogManagerRows.h asked of our layer. Each row runs in a fresh dialog opened from one of
// the rows' templates.

#include "platform/module/Resources.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogManager.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/UserInput.h"
#include "platform/window/WindowModel.h"
#include "platform/window/controls/CheckListBox.h"
#include "tests/platform/window/DialogManagerRows.h"
#include "tests/platform/window/StepView.h"
#include "tests/support/TestResources.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

namespace input = pendrake::window::input;
namespace rows = pendrake::rows::dialog;
using input::InputResult;
using pendrake::window::FindWindowData;
using rows::Ask;
using rows::Kind;

static_assert(rows::kGroup == WS_GROUP && rows::kTabStop == WS_TABSTOP &&
              rows::kDisabled == WS_DISABLED && rows::kAutoHScroll == ES_AUTOHSCROLL &&
              rows::kMultiLine == ES_MULTILINE && rows::kWantReturn == ES_WANTRETURN);
static_assert(rows::kDialogStyle == (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME));
static_assert(rows::kHasDefId == DC_HASDEFID && rows::kListError == LB_ERR &&
              rows::kCheckedFocus == (BST_CHECKED | BST_FOCUS));

constexpr UINT kFirstTemplate = 180;

UINT TemplateOf(rows::Dialog dialog) {
    return kFirstTemplate + static_cast<UINT>(dialog);
}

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

    // How many times the control's BN_CLICKED was heard.
    long long Clicks(int id) const {
        return std::count(m_heard.begin(), m_heard.end(), std::to_string(id) + ":0");
    }

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (::GetDlgItem(m_hWnd, rows::kFrom) != nullptr) {
            ::SetDlgItemText(m_hWnd, rows::kFrom, "1");
            ::SetDlgItemText(m_hWnd, rows::kName, "Pre-Run");
            ::CheckDlgButton(m_hWnd, rows::kRaw, BST_CHECKED);
            for (const char* item : {"Acquire", "Process", "Report"})
                ::SendDlgItemMessage(m_hWnd, rows::kList, LB_ADDSTRING, 0,
                                     reinterpret_cast<LPARAM>(item));
            m_checks.SubclassDlgItem(rows::kChecks, this);
            m_checks.AddString("Blank");
            m_checks.AddString("Sample");
        } else {
            ::CheckDlgButton(m_hWnd, rows::kText, BST_CHECKED);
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

long long IdOf(HWND window) {
    return window != nullptr ? ::GetDlgCtrlID(window) : 0;
}

HWND Item(HWND dialog, int id) {
    return ::GetDlgItem(dialog, id);
}

std::string TextOf(HWND dialog, int id) {
    const auto* data = FindWindowData(Item(dialog, id));
    return data != nullptr ? data->text.str() : "";
}

long long AllSelected(HWND dialog, int id) {
    const auto* data = FindWindowData(Item(dialog, id));
    return data != nullptr && data->selStart == 0 && data->selEnd == data->text.GetLength() &&
           data->text.GetLength() > 0;
}

LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendDlgItemMessage(dialog, id, message, wParam, lParam);
}

long long Check(HWND dialog, int id) {
    return static_cast<long long>(::IsDlgButtonChecked(dialog, id));
}

void Type(HWND dialog, const std::string& text) {
    for (const char c : text)
        (void)input::PressCharacter(dialog, c);
}

long long ButtonType(HWND dialog, int id) {
    return static_cast<DWORD>(::GetWindowLong(Item(dialog, id), GWL_STYLE)) & BS_TYPEMASK;
}

// The row's question asked of our layer, as the row header describes each.
long long Answer(Ask ask, HWND d, CManagedDlg& dlg) {
    using namespace rows;
    switch (ask) {
    case Ask::FocusId:
        return IdOf(::GetFocus());
    case Ask::FirstEditSelected:
        return AllSelected(d, kFrom);
    case Ask::TypeThree:
        Type(d, "3");
        return std::stoll(TextOf(d, kFrom));
    case Ask::TabThenTypeWarm:
        (void)input::PressKey(d, VK_TAB);
        Type(d, "Warm");
        return TextOf(d, kName) == "Warm";
    case Ask::TypeBackspace:
        Type(d, "\b");
        return static_cast<long long>(TextOf(d, kFrom).size());
    case Ask::FocusIsFirstChild:
        return ::GetFocus() == ::GetWindow(d, GW_CHILD);
    case Ask::SetFocusOnDialog:
        ::SetFocus(Item(d, kApply));
        ::SetFocus(d);
        return IdOf(::GetFocus());
    case Ask::DisableFocused:
        ::EnableWindow(Item(d, kFrom), FALSE);
        return IdOf(::GetFocus());
    case Ask::NextTabFromNone:
        return IdOf(::GetNextDlgTabItem(d, nullptr, FALSE));
    case Ask::PreviousTabFromFrom:
        return IdOf(::GetNextDlgTabItem(d, Item(d, kFrom), TRUE));
    case Ask::NextTabFromRaw:
        return IdOf(::GetNextDlgTabItem(d, Item(d, kRaw), FALSE));
    case Ask::NextGroupFromRaw:
        return IdOf(::GetNextDlgGroupItem(d, Item(d, kRaw), FALSE));
    case Ask::NextGroupFromText:
        return IdOf(::GetNextDlgGroupItem(d, Item(d, kText), FALSE));
    case Ask::PreviousGroupFromRaw:
        return IdOf(::GetNextDlgGroupItem(d, Item(d, kRaw), TRUE));
    case Ask::IsDialogMessageTab: {
        MSG msg{Item(d, kFrom), WM_KEYDOWN, VK_TAB, 0};
        const BOOL taken = ::IsDialogMessage(d, &msg);
        return taken * 1000LL + IdOf(::GetFocus());
    }
    case Ask::IsDialogMessagePaint: {
        MSG msg{Item(d, kFrom), WM_PAINT, 0, 0};
        return ::IsDialogMessage(d, &msg);
    }
    case Ask::PressShiftTab:
        (void)input::PressKey(d, VK_TAB, true);
        return IdOf(::GetFocus());
    case Ask::DownInRadioGroup:
        (void)input::Focus(Item(d, kRaw));
        dlg.m_heard.clear();
        (void)input::PressKey(d, VK_DOWN);
        return IdOf(::GetFocus()) * 100 + Check(d, kText) * 10 + Check(d, kRaw) +
               (dlg.Clicks(kText) == 1 ? 0 : 100000);
    case Ask::UpFromFirstRadio:
        (void)input::Focus(Item(d, kRaw));
        (void)input::PressKey(d, VK_UP);
        return IdOf(::GetFocus()) * 10 + Check(d, kText);
    case Ask::DownThriceInList:
        (void)input::SelectListItem(Item(d, kList), 0);
        for (int i = 0; i < 3; ++i)
            (void)input::PressKey(d, VK_DOWN);
        return IdOf(::GetFocus()) * 10 + Send(d, kList, LB_GETCURSEL);
    case Ask::SpaceInCheckList: {
        (void)input::SelectListItem(Item(d, kChecks), 1);
        (void)input::PressKey(d, VK_SPACE);
        const auto* data = FindWindowData(Item(d, kChecks));
        return data->items[1].check * 10LL + data->items[0].check;
    }
    case Ask::SpaceOnCheckBox:
        (void)input::Focus(Item(d, kFlag));
        (void)input::PressKey(d, VK_SPACE);
        return Check(d, kFlag);
    case Ask::DownInMultiLineEdit:
        // The edit keeps the key: the dialog manager does not act on it.
        (void)input::Focus(Item(d, kNotes));
        return input::PressKey(d, VK_DOWN) == InputResult::Done ? 0 : IdOf(::GetFocus());
    case Ask::LetterIsMnemonic:
        (void)input::Focus(Item(d, kApply));
        Type(d, "l");
        return Check(d, kFlag);
    case Ask::GetDefId:
        return ::SendMessage(d, DM_GETDEFID, 0, 0);
    case Ask::SetDefIdToApply:
        ::SendMessage(d, DM_SETDEFID, kApply, 0);
        return LOWORD(::SendMessage(d, DM_GETDEFID, 0, 0)) * 100LL + ButtonType(d, kApply) * 10 +
               ButtonType(d, kOk);
    case Ask::NextDlgCtlNext:
        ::SendMessage(d, WM_NEXTDLGCTL, 0, 0);
        return IdOf(::GetFocus()) * 10 + AllSelected(d, kName);
    case Ask::NextDlgCtlHandle:
        ::SendMessage(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(d, kApply)), TRUE);
        return IdOf(::GetFocus());
    case Ask::ClickCheckBox:
        dlg.m_heard.clear();
        Send(d, kFlag, BM_CLICK);
        return Check(d, kFlag) * 10 + (dlg.Clicks(kFlag) == 1);
    case Ask::ClickThenGetState:
        Send(d, kFlag, BM_CLICK);
        return Send(d, kFlag, BM_GETSTATE);
    case Ask::SetTextPastLimit:
        Send(d, kName, EM_SETLIMITTEXT, 3);
        ::SetDlgItemText(d, kName, "Pre-Run");
        return static_cast<long long>(TextOf(d, kName).size());
    case Ask::ReplaceSelPastLimit:
        Send(d, kName, EM_SETLIMITTEXT, 9);
        Send(d, kName, EM_SETSEL, 7, 7);
        Send(d, kName, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("12345"));
        return TextOf(d, kName) == "Pre-Run12";
    case Ask::GetLimitAfterSet:
        Send(d, kName, EM_SETLIMITTEXT, 12);
        return Send(d, kName, EM_GETLIMITTEXT);
    case Ask::LimitZeroSingleLine:
        Send(d, kName, EM_LIMITTEXT, 0);
        return Send(d, kName, EM_GETLIMITTEXT);
    case Ask::LimitZeroMultiLine:
        Send(d, kNotes, EM_LIMITTEXT, 0);
        return Send(d, kNotes, EM_GETLIMITTEXT);
    case Ask::MultiLineDlgCode:
        return Send(d, kNotes, WM_GETDLGCODE);
    case Ask::SingleLineDlgCode:
        return Send(d, kName, WM_GETDLGCODE);
    case Ask::StaticCtrlId:
        return ::GetDlgCtrlID(::GetWindow(d, GW_CHILD));
    case Ask::StaticWindowLongId:
        return ::GetWindowLong(::GetWindow(d, GW_CHILD), GWL_ID);
    case Ask::ListSetCurSelNone: {
        Send(d, kList, LB_SETCURSEL, 1);
        const LRESULT answer = Send(d, kList, LB_SETCURSEL, static_cast<WPARAM>(-1));
        return answer * 10 + Send(d, kList, LB_GETCURSEL);
    }
    }
    return -12345;
}

TEST(DialogManager, AnswersAsWindowsDoes) {
    ASSERT_TRUE(Register());
    for (const rows::Case& row : rows::kCases) {
        CManagedDlg dialog(TemplateOf(row.dialog));
        long long answer = -12345;
        RunSteps(dialog, [&](HWND hwnd) { answer = Answer(row.ask, hwnd, dialog); });
        EXPECT_EQ(answer, row.windows) << row.name;
    }
}

} // namespace
} // namespace pendrake::test
