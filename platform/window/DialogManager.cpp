// The dialog manager: the tab and group order, the keys a dialog takes, and its focus.

#include "platform/window/DialogManager.h"

#include "platform/window/DialogKeys.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowModel.h"
#include "platform/window/WindowState.h"
#include "platform/window/controls/Edit.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using pendrake::window::FindWindowData;
using pendrake::window::WindowData;
namespace input = pendrake::window::input;
using input::InputResult;

namespace {

LRESULT DialogCode(HWND control) {
    return ::SendMessage(control, WM_GETDLGCODE, 0, 0);
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(::GetWindowLong(window, GWL_STYLE));
}

// A control can have the focus when it is visible and enabled itself; the dialog's own state
// does not count (it is still hidden while it initialises).
bool Focusable(HWND control) {
    return (StyleOf(control) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

bool IsAutoRadio(HWND control) {
    return (DialogCode(control) & DLGC_RADIOBUTTON) != 0 &&
           (StyleOf(control) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

// The controls of `control`'s group in template order.
std::vector<HWND> GroupOf(HWND control) {
    HWND first = control;
    while ((StyleOf(first) & WS_GROUP) == 0) {
        const HWND previous = ::GetWindow(first, GW_HWNDPREV);
        if (previous == nullptr)
            break;
        first = previous;
    }
    std::vector<HWND> group{first};
    for (HWND next = ::GetWindow(first, GW_HWNDNEXT);
         next != nullptr && (StyleOf(next) & WS_GROUP) == 0; next = ::GetWindow(next, GW_HWNDNEXT))
        group.push_back(next);
    return group;
}

bool IsControlOf(HWND dialog, HWND control) {
    const WindowData* data = FindWindowData(control);
    return data != nullptr && data->parent == dialog;
}

std::set<int>& KeysDown() {
    static std::set<int> keys;
    return keys;
}

bool ShiftDown() {
    return ::GetKeyState(VK_SHIFT) < 0;
}

// Tab: the next tab stop, reached by the keyboard.
InputResult Tab(HWND dialog, bool backwards) {
    const HWND next = pendrake::window::NextTabStop(dialog, ::GetFocus(), backwards);
    if (next == nullptr)
        return InputResult::NotApplicable;
    return pendrake::window::FocusByKeyboard(next);
}

// An arrow outside a control that takes the arrows: the next control of the group; an
// automatic radio button reached so is chosen.
InputResult Arrow(HWND dialog, bool previous) {
    const HWND focus = ::GetFocus();
    const HWND from =
        IsControlOf(dialog, focus) ? focus : ::GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (from == nullptr)
        return InputResult::NotApplicable;
    // A label of the group takes no focus: the arrow goes on past it.
    HWND next = ::GetNextDlgGroupItem(dialog, from, previous ? TRUE : FALSE);
    while (next != nullptr && next != from && (DialogCode(next) & DLGC_STATIC) != 0)
        next = ::GetNextDlgGroupItem(dialog, next, previous ? TRUE : FALSE);
    if (next == nullptr || next == focus || (DialogCode(next) & DLGC_STATIC) != 0)
        return InputResult::NotApplicable;
    if (IsAutoRadio(next) && ::SendMessage(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
        return input::Click(next); // the click focuses it too
    return pendrake::window::FocusByKeyboard(next);
}

// A mnemonic: a button is clicked, a label's sends the focus to the control after it.
InputResult Mnemonic(HWND dialog, char key) {
    const HWND control = pendrake::window::MnemonicControl(dialog, key);
    if (FindWindowData(control) == nullptr)
        return InputResult::NotApplicable;
    if ((DialogCode(control) & DLGC_STATIC) != 0) {
        const HWND target = pendrake::window::ControlAfterLabel(control);
        if (target == nullptr)
            return InputResult::NotApplicable;
        return pendrake::window::FocusByKeyboard(target);
    }
    return input::Click(control); // listeners learn of it as the click it is
}

// A character for an edit: it replaces the selection (Backspace removes it, or the character
// before the caret), within the edit's limit, as the typed text of the edit.
InputResult EditCharacter(HWND edit, char character) {
    const WindowData* data = FindWindowData(edit);
    const std::string text = data->text.str();
    const auto start = static_cast<std::size_t>(
        std::clamp(EditStateOf(*data).selStart, 0, data->text.GetLength()));
    const auto end =
        static_cast<std::size_t>(std::clamp(EditStateOf(*data).selEnd, 0, data->text.GetLength()));
    std::string typed;
    std::size_t from = std::min(start, end);
    const std::size_t to = std::max(start, end);
    if (character == '\b') {
        if (from == to && from > 0)
            --from;
    } else {
        typed.assign(1, character);
        const auto limit =
            static_cast<std::size_t>(static_cast<DWORD>(EditStateOf(*data).textLimit));
        if (text.size() - (to - from) + 1 > limit)
            return InputResult::NotApplicable;
    }
    const std::string result = text.substr(0, from) + typed + text.substr(to);
    const InputResult typedResult = input::TypeText(edit, result);
    if (typedResult == InputResult::Done) {
        const auto caret = static_cast<WPARAM>(from + typed.size());
        ::SendMessage(edit, EM_SETSEL, caret, static_cast<LPARAM>(caret));
    }
    return typedResult;
}

InputResult Character(HWND dialog, char character) {
    const HWND focus = ::GetFocus();
    if (IsControlOf(dialog, focus) && (DialogCode(focus) & DLGC_WANTCHARS) != 0) {
        const WindowData* data = FindWindowData(focus);
        if (pendrake::window::ClassOf(*data).input.typeText != nullptr)
            return static_cast<unsigned char>(character) >= 0x20 || character == '\b'
                       ? EditCharacter(focus, character)
                       : InputResult::NotApplicable;
        // Space is the list's key (it has been pressed already); other characters do nothing.
        return InputResult::NotApplicable;
    }
    return Mnemonic(dialog, character);
}

InputResult KeyDown(HWND dialog, int key) {
    const HWND focus = IsControlOf(dialog, ::GetFocus()) ? ::GetFocus() : nullptr;
    const LRESULT code = focus != nullptr ? DialogCode(focus) : 0;
    switch (key) {
    case VK_TAB:
        if ((code & DLGC_WANTTAB) != 0)
            break;
        return Tab(dialog, ShiftDown());
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if ((code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) != 0)
            break;
        return Arrow(dialog, key == VK_LEFT || key == VK_UP);
    case VK_RETURN:
        return input::PressEnter(dialog);
    case VK_ESCAPE:
        return input::PressEscape(dialog);
    case VK_SPACE:
        // Space presses the focused button; other controls take it as a character.
        if ((code & DLGC_BUTTON) != 0)
            return input::Click(focus);
        break;
    default:
        break;
    }
    if (focus == nullptr)
        return InputResult::NotApplicable;
    const auto controlKey = pendrake::window::ClassOf(*FindWindowData(focus)).input.key;
    return controlKey != nullptr ? controlKey(focus, key) : InputResult::NotApplicable;
}

} // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    return pendrake::window::NextTabStop(dialog, control, previous != FALSE);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (FindWindowData(dialog) == nullptr)
        return nullptr;
    if (control == nullptr)
        control = ::GetWindow(dialog, GW_CHILD);
    if (!IsControlOf(dialog, control))
        return nullptr;
    std::vector<HWND> group = GroupOf(control);
    if (previous != FALSE)
        std::reverse(group.begin(), group.end());
    const auto at = std::find(group.begin(), group.end(), control);
    const std::size_t start = static_cast<std::size_t>(at - group.begin());
    for (std::size_t i = 1; i < group.size(); ++i) {
        const HWND candidate = group[(start + i) % group.size()];
        if (Focusable(candidate))
            return candidate;
    }
    return control;
}

BOOL IsDialogMessage(HWND dialog, LPMSG message) {
    if (message == nullptr || FindWindowData(dialog) == nullptr ||
        (message->hwnd != dialog && !IsControlOf(dialog, message->hwnd)))
        return FALSE;
    switch (message->message) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR:
        (void)pendrake::window::RunDialogKey(dialog, *message);
        return TRUE;
    default:
        // Every other message of the dialog's windows is dispatched here too, and is then
        // processed: the caller's loop must not dispatch it again.
        ::SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
        return TRUE;
    }
}

SHORT GetKeyState(int virtualKey) {
    return KeysDown().count(virtualKey) != 0 ? static_cast<SHORT>(0x8000) : 0;
}

namespace pendrake::window {

HWND InitialFocusControl(HWND dialog) {
    HWND first = ::GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (first == nullptr) {
        for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT))
            if (Focusable(child))
                return child;
        return nullptr;
    }
    // In a radio group the focus goes to the button that is chosen.
    if ((DialogCode(first) & DLGC_RADIOBUTTON) != 0)
        for (HWND member : GroupOf(first))
            if ((DialogCode(member) & DLGC_RADIOBUTTON) != 0 && Focusable(member) &&
                ::SendMessage(member, BM_GETCHECK, 0, 0) == BST_CHECKED)
                return member;
    return first;
}

void FocusAsDialogManager(HWND control) {
    ::SetFocus(control);
    if (::GetFocus() == control && (DialogCode(control) & DLGC_HASSETSEL) != 0)
        ::SendMessage(control, EM_SETSEL, 0, -1);
}

void SetKeyDown(int virtualKey, bool down) {
    if (down)
        KeysDown().insert(virtualKey);
    else
        KeysDown().erase(virtualKey);
}

InputResult RunDialogKey(HWND dialog, const MSG& message) {
    const auto character = static_cast<char>(static_cast<unsigned char>(message.wParam));
    switch (message.message) {
    case WM_KEYDOWN:
        return KeyDown(dialog, static_cast<int>(message.wParam));
    case WM_CHAR:
        return Character(dialog, character);
    case WM_SYSCHAR:
        return Mnemonic(dialog, character);
    default:
        return InputResult::NotApplicable;
    }
}

} // namespace pendrake::window
