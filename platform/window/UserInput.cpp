// What the user's input does to a dialog, the same under every view.

#include "platform/window/UserInput.h"

#include "platform/window/DialogKeys.h"
#include "platform/window/InputListener.h"
#include "platform/window/WindowModel.h"
#include "platform/window/WindowState.h"

#include <optional>

using pendrake::window::FindWindowData;
using pendrake::window::WindowData;

namespace pendrake::window::input {

namespace {

// A control can take input when it and every window above it are visible and enabled.
InputResult Reachable(HWND window) {
    const WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return InputResult::NoSuchControl;
    if (!::IsWindowVisible(window))
        return InputResult::Hidden;
    for (const WindowData* w = data; w != nullptr; w = FindWindowData(w->parent)) {
        if ((w->style & WS_DISABLED) != 0)
            return InputResult::Disabled;
    }
    return InputResult::Done;
}

void NotifyParent(HWND control, WORD code) {
    const WindowData* data = FindWindowData(control);
    if (data == nullptr || data->parent == nullptr)
        return;
    ::SendMessage(data->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(data->id), code),
                  reinterpret_cast<LPARAM>(control));
}

bool IsButtonClass(const WindowData& data) {
    return data.Is(WindowClass::Button);
}

void CheckRadioInGroup(HWND button) {
    // The group: back to the control that starts it, forward to the next one that starts one.
    HWND first = button;
    while ((static_cast<DWORD>(::GetWindowLong(first, GWL_STYLE)) & WS_GROUP) == 0) {
        const HWND previous = ::GetWindow(first, GW_HWNDPREV);
        if (previous == nullptr)
            break;
        first = previous;
    }
    HWND control = first;
    do {
        const WindowData* data = FindWindowData(control);
        const DWORD type = data != nullptr ? data->style & BS_TYPEMASK : 0;
        if (data != nullptr && IsButtonClass(*data) &&
            (type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON) && control != button)
            ::SendMessage(control, BM_SETCHECK, BST_UNCHECKED, 0);
        control = ::GetWindow(control, GW_HWNDNEXT);
    } while (control != nullptr &&
             (static_cast<DWORD>(::GetWindowLong(control, GWL_STYLE)) & WS_GROUP) == 0);
    ::SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
}

HWND DefaultButton(HWND dialog) {
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        const WindowData* data = FindWindowData(child);
        if (data != nullptr && IsButtonClass(*data) &&
            (data->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return child;
    }
    return nullptr;
}

// An input as its listeners learn of it.
InputEvent Event(InputAction action, HWND target, int index = -1, std::string_view text = {}) {
    InputEvent event;
    event.action = action;
    event.target = target;
    event.index = index;
    event.text = text;
    return event;
}

// Tells the input listeners that an operation starts and, once it has run, whether it
// happened at all.
template <class Operation> InputResult Noticed(const InputEvent& event, Operation&& operation) {
    NotifyInputListeners([&](InputListener& listener) { listener.InputStarting(event); });
    const InputResult result = operation();
    NotifyInputListeners([&](InputListener& listener) {
        listener.InputFinished(event, result == InputResult::Done);
    });
    return result;
}

} // namespace

const char* DescribeInputResult(InputResult result) {
    switch (result) {
    case InputResult::Done:
        return "done";
    case InputResult::NoSuchControl:
        return "no such control";
    case InputResult::Hidden:
        return "the control is hidden";
    case InputResult::Disabled:
        return "the control is disabled";
    case InputResult::NotApplicable:
        return "the control does not take this input";
    case InputResult::NoSuchItem:
        return "no such item";
    }
    return "unknown";
}

static InputResult FocusUnnoticed(HWND control) {
    const InputResult reachable = Reachable(control);
    if (reachable != InputResult::Done)
        return reachable;
    ::SetFocus(control);
    return InputResult::Done;
}

static InputResult ClickUnnoticed(HWND control) {
    const InputResult reachable = Reachable(control);
    if (reachable != InputResult::Done)
        return reachable;
    const WindowData* data = FindWindowData(control);
    if (!IsButtonClass(*data))
        return InputResult::NotApplicable;
    const DWORD type = data->style & BS_TYPEMASK;
    if (type == BS_GROUPBOX)
        return InputResult::NotApplicable;
    ::SetFocus(control);
    switch (type) {
    case BS_AUTOCHECKBOX: {
        const auto check = ::SendMessage(control, BM_GETCHECK, 0, 0);
        ::SendMessage(control, BM_SETCHECK, check == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED,
                      0);
        break;
    }
    case BS_AUTO3STATE: {
        const auto check = ::SendMessage(control, BM_GETCHECK, 0, 0);
        ::SendMessage(control, BM_SETCHECK, static_cast<WPARAM>((check + 1) % 3), 0);
        break;
    }
    case BS_AUTORADIOBUTTON:
        CheckRadioInGroup(control);
        break;
    default:
        break;
    }
    NotifyParent(control, BN_CLICKED);
    return InputResult::Done;
}

static InputResult TypeTextUnnoticed(HWND edit, std::string_view text) {
    const InputResult reachable = Reachable(edit);
    if (reachable != InputResult::Done)
        return reachable;
    const WindowData* data = FindWindowData(edit);
    if (!data->Is(WindowClass::Edit) || (data->style & ES_READONLY) != 0)
        return InputResult::NotApplicable;
    ::SetFocus(edit);
    CString typed(std::string(text.substr(0, static_cast<std::size_t>(data->textLimit))));
    if ((data->style & ES_UPPERCASE) != 0)
        typed.MakeUpper();
    else if ((data->style & ES_LOWERCASE) != 0)
        typed.MakeLower();
    if ((data->style & ES_MULTILINE) == 0) {
        // A single-line edit keeps what comes before the first line break.
        const int lineBreak = typed.FindOneOf("\r\n");
        if (lineBreak >= 0)
            typed = typed.Left(lineBreak);
    }
    ::SetWindowText(edit, typed);
    ::SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(typed.GetLength()), typed.GetLength());
    NotifyParent(edit, EN_CHANGE);
    return InputResult::Done;
}

int FindListItem(HWND list, std::string_view text) {
    const WindowData* data = FindWindowData(list);
    if (data == nullptr)
        return -1;
    for (std::size_t i = 0; i < data->items.size(); ++i) {
        if (std::string_view(data->items[i].text.str()) == text)
            return static_cast<int>(i);
    }
    return -1;
}

static InputResult ToggleListItemUnnoticed(HWND list, int index) {
    const InputResult reachable = Reachable(list);
    if (reachable != InputResult::Done)
        return reachable;
    const WindowData* data = FindWindowData(list);
    if (!data->checkList)
        return InputResult::NotApplicable;
    if (index < 0 || static_cast<std::size_t>(index) >= data->items.size())
        return InputResult::NoSuchItem;
    if (!data->items[static_cast<std::size_t>(index)].enabled)
        return InputResult::Disabled;
    ::SetFocus(list);
    data = FindWindowData(list);
    if (data == nullptr || static_cast<std::size_t>(index) >= data->items.size())
        return InputResult::NoSuchItem;
    if ((data->style & LBS_NOSEL) == 0)
        ChangeListSelection(list, index);
    ListItem item = data->items[static_cast<std::size_t>(index)];
    // A three-state list goes unchecked, checked, indeterminate, unchecked again.
    if (data->threeStateChecks)
        item.check = (item.check + 1) % 3;
    else
        item.check = item.check == 0 ? 1 : 0;
    ChangeItem(list, static_cast<std::size_t>(index), item);
    NotifyParent(list, CLBN_CHKCHANGE);
    return InputResult::Done;
}

bool HoldsCheck(HWND control) {
    const WindowData* data = FindWindowData(control);
    if (data == nullptr || !IsButtonClass(*data))
        return false;
    switch (data->style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

namespace {

bool IsRadioButton(const WindowData& data) {
    const DWORD type = data.style & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// The check of item `index` of a list; none when there is no such item.
std::optional<int> ItemCheck(HWND list, int index) {
    const WindowData* data = FindWindowData(list);
    if (data == nullptr || index < 0 || static_cast<std::size_t>(index) >= data->items.size())
        return std::nullopt;
    return data->items[static_cast<std::size_t>(index)].check;
}

} // namespace

static InputResult SetCheckUnnoticed(HWND button, bool checked) {
    const WindowData* data = FindWindowData(button);
    if (data == nullptr)
        return InputResult::NoSuchControl;
    if (!HoldsCheck(button))
        return InputResult::NotApplicable;
    // Indeterminate is neither checked nor clear.
    const LRESULT wanted = checked ? BST_CHECKED : BST_UNCHECKED;
    const auto state = [button] { return ::SendMessage(button, BM_GETCHECK, 0, 0); };
    if (state() == wanted) {
        // Already so: the person's hand went there, but did not click.
        if (Reachable(button) == InputResult::Done)
            ::SetFocus(button);
        return InputResult::Done;
    }
    if (!checked && IsRadioButton(*data))
        return InputResult::NotApplicable;
    // A three-state box may need two clicks; a box whose dialog keeps it as it was stops.
    // A second click its dialog refuses (the first disabled the box) leaves the first done.
    for (int clicks = 0; clicks < 2 && state() != wanted; ++clicks) {
        const auto before = state();
        if (const InputResult result = ClickUnnoticed(button); result != InputResult::Done)
            return clicks == 0 ? result : InputResult::Done;
        if (state() == before)
            break;
    }
    return InputResult::Done;
}

static InputResult SetListItemCheckUnnoticed(HWND list, int index, bool checked) {
    const WindowData* data = FindWindowData(list);
    if (data == nullptr)
        return InputResult::NoSuchControl;
    if (!data->checkList)
        return InputResult::NotApplicable;
    const int wanted = checked ? BST_CHECKED : BST_UNCHECKED;
    std::optional<int> check = ItemCheck(list, index);
    if (!check)
        return InputResult::NoSuchItem;
    if (*check == wanted) {
        // Already so: the item is taken as a toggle takes it (focus and selection), unchanged.
        const InputResult reachable = Reachable(list);
        if (reachable == InputResult::Done &&
            data->items[static_cast<std::size_t>(index)].enabled) {
            ::SetFocus(list);
            data = FindWindowData(list);
            if (data != nullptr && (data->style & LBS_NOSEL) == 0 &&
                static_cast<std::size_t>(index) < data->items.size())
                ChangeListSelection(list, index);
        }
        return InputResult::Done;
    }
    for (int toggles = 0; toggles < 2 && check && *check != wanted; ++toggles) {
        const int before = *check;
        if (const InputResult result = ToggleListItemUnnoticed(list, index);
            result != InputResult::Done)
            return toggles == 0 ? result : InputResult::Done;
        check = ItemCheck(list, index);
        if (check == before)
            break;
    }
    return InputResult::Done;
}

static InputResult SelectListItemUnnoticed(HWND list, int index) {
    const InputResult reachable = Reachable(list);
    if (reachable != InputResult::Done)
        return reachable;
    const WindowData* data = FindWindowData(list);
    if (!data->Is(WindowClass::ListBox) || (data->style & LBS_NOSEL) != 0)
        return InputResult::NotApplicable;
    if (index < 0 || static_cast<std::size_t>(index) >= data->items.size())
        return InputResult::NoSuchItem;
    const bool notify = (data->style & LBS_NOTIFY) != 0;
    ::SetFocus(list);
    ChangeListSelection(list, index);
    if (notify)
        NotifyParent(list, LBN_SELCHANGE);
    return InputResult::Done;
}

static InputResult PressEnterUnnoticed(HWND dialog) {
    const InputResult reachable = Reachable(dialog);
    if (reachable != InputResult::Done)
        return reachable;
    const HWND focus = ::GetFocus();
    if (const WindowData* f = FindWindowData(focus); f != nullptr && f->parent == dialog) {
        const DWORD type = f->style & BS_TYPEMASK;
        if (f->Is(WindowClass::Edit) &&
            (f->style & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN)) {
            ::SendMessage(focus, EM_SETSEL, static_cast<WPARAM>(f->text.GetLength()),
                          f->text.GetLength());
            ::SendMessage(focus, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("\r\n"));
            NotifyParent(focus, EN_CHANGE);
            return InputResult::Done;
        }
        if (IsButtonClass(*f) && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON))
            return ClickUnnoticed(focus);
    }
    const HWND button = DefaultButton(dialog);
    if (button != nullptr)
        return ClickUnnoticed(button);
    // No default button: the dialog gets IDOK, unless an IDOK control is there and disabled.
    const HWND ok = ::GetDlgItem(dialog, IDOK);
    if (ok != nullptr && !::IsWindowEnabled(ok))
        return InputResult::Disabled;
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDOK), BN_CLICKED),
                  reinterpret_cast<LPARAM>(ok));
    return InputResult::Done;
}

static InputResult PressEscapeUnnoticed(HWND dialog) {
    const InputResult reachable = Reachable(dialog);
    if (reachable != InputResult::Done)
        return reachable;
    const HWND cancel = ::GetDlgItem(dialog, IDCANCEL);
    if (cancel != nullptr && !::IsWindowEnabled(cancel))
        return InputResult::Disabled;
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDCANCEL), BN_CLICKED),
                  reinterpret_cast<LPARAM>(cancel));
    return InputResult::Done;
}

static InputResult PressCloseBoxUnnoticed(HWND dialog) {
    const InputResult reachable = Reachable(dialog);
    if (reachable != InputResult::Done)
        return reachable;
    const auto style = static_cast<DWORD>(::GetWindowLong(dialog, GWL_STYLE));
    if ((style & WS_SYSMENU) == 0 || (style & WS_CAPTION) != WS_CAPTION)
        return InputResult::NotApplicable;
    ::SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    return InputResult::Done;
}

// The operations as the views call them: each one noticed by the input listeners. Enter's own
// click of a button is part of the Enter, not an input of its own.
InputResult Focus(HWND control) {
    return Noticed(Event(InputAction::Focus, control), [&] { return FocusUnnoticed(control); });
}

InputResult Click(HWND control) {
    return Noticed(Event(InputAction::Click, control), [&] { return ClickUnnoticed(control); });
}

InputResult TypeText(HWND edit, std::string_view text) {
    return Noticed(Event(InputAction::Type, edit, -1, text),
                   [&] { return TypeTextUnnoticed(edit, text); });
}

InputResult ToggleListItem(HWND list, int index) {
    return Noticed(Event(InputAction::Toggle, list, index),
                   [&] { return ToggleListItemUnnoticed(list, index); });
}

InputResult SetCheck(HWND button, bool checked) {
    InputEvent event = Event(InputAction::Check, button);
    event.checked = checked;
    return Noticed(event, [&] { return SetCheckUnnoticed(button, checked); });
}

InputResult SetListItemCheck(HWND list, int index, bool checked) {
    InputEvent event = Event(InputAction::Check, list, index);
    event.checked = checked;
    return Noticed(event, [&] { return SetListItemCheckUnnoticed(list, index, checked); });
}

InputResult SelectListItem(HWND list, int index) {
    return Noticed(Event(InputAction::Select, list, index),
                   [&] { return SelectListItemUnnoticed(list, index); });
}

InputResult PressEnter(HWND dialog) {
    return Noticed(Event(InputAction::Enter, dialog), [&] { return PressEnterUnnoticed(dialog); });
}

InputResult PressEscape(HWND dialog) {
    return Noticed(Event(InputAction::Escape, dialog),
                   [&] { return PressEscapeUnnoticed(dialog); });
}

InputResult PressCloseBox(HWND dialog) {
    return Noticed(Event(InputAction::CloseBox, dialog),
                   [&] { return PressCloseBoxUnnoticed(dialog); });
}

namespace {

// Focus reached by the keyboard: an edit shows its whole text selected, as the dialog manager
// selects it. Input listeners learn of it as the focus given to that control (what a script
// replays).
InputResult FocusFromKeyboard(HWND control) {
    return Noticed(Event(InputAction::Focus, control), [&] {
        const InputResult result = FocusUnnoticed(control);
        const WindowData* data = FindWindowData(control);
        if (result == InputResult::Done && data != nullptr && data->Is(WindowClass::Edit))
            ::SendMessage(control, EM_SETSEL, 0, -1);
        return result;
    });
}

} // namespace

InputResult PressTab(HWND dialog, bool backwards) {
    const InputResult reachable = Reachable(dialog);
    if (reachable != InputResult::Done)
        return reachable;
    const HWND next = NextTabStop(dialog, ::GetFocus(), backwards);
    if (next == nullptr)
        return InputResult::NotApplicable;
    return FocusFromKeyboard(next);
}

InputResult PressMnemonic(HWND dialog, char key) {
    const InputResult reachable = Reachable(dialog);
    if (reachable != InputResult::Done)
        return reachable;
    const HWND control = MnemonicControl(dialog, key);
    const WindowData* data = FindWindowData(control);
    if (data == nullptr)
        return InputResult::NotApplicable;
    if (data->Is(WindowClass::Static) ||
        (IsButtonClass(*data) && (data->style & BS_TYPEMASK) == BS_GROUPBOX)) {
        const HWND target = ControlAfterLabel(control);
        if (target == nullptr)
            return InputResult::NotApplicable;
        return FocusFromKeyboard(target);
    }
    return Click(control); // listeners learn of it as the click it is
}

InputResult MoveByUser(HWND window, int x, int y) {
    const WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return InputResult::NoSuchControl;
    if (data->parent != nullptr)
        return InputResult::NotApplicable;
    if (data->rect.left == x && data->rect.top == y)
        return InputResult::Done;
    ::MoveWindow(window, x, y, data->rect.Width(), data->rect.Height(), FALSE);
    return InputResult::Done;
}

} // namespace pendrake::window::input
