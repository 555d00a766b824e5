// What the user's input does to a dialog, the same under every view.

#include "platform/window/UserInput.h"

#include "platform/window/DialogKeys.h"
#include "platform/window/DialogManager.h"
#include "platform/window/InputListener.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowModel.h"
#include "platform/window/WindowState.h"
#include "platform/window/controls/CheckListBox.h"
#include "platform/window/controls/ListBox.h"

#include <optional>

using pendrake::window::FindWindowData;
using pendrake::window::WindowData;

namespace pendrake::window::input {

namespace {

// A control can take input when it and every window above it are visible and enabled.
InputResult Reachable(HWND window) {
    // Answers why a window cannot take input, or Done. Hidden is tested before Disabled, so a
    // control that is both answers Hidden.
    const WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return InputResult::NoSuchControl;
    // In Win32 this call already takes the parents into account, so one call covers the whole
    // chain.
    if (!::IsWindowVisible(window))
        return InputResult::Hidden;
    // The walk starts at the control itself and climbs parent by parent, because a disabled dialog
    // blocks its controls without setting WS_DISABLED on them.
    for (const WindowData* w = data; w != nullptr; w = FindWindowData(w->parent)) {
        if ((w->style & WS_DISABLED) != 0)
            return InputResult::Disabled;
    }
    return InputResult::Done;
}

// Asks the window procedure itself what kind of control it is. The zero lParam means that no
// particular key message is being asked about.
LRESULT DialogCode(HWND window) {
    return ::SendMessage(window, WM_GETDLGCODE, 0, 0);
}

// Answers a reference even for a handle that names no window, so callers can read `.input` without
// a null check; they test only the single hook they want.
const WindowClass& ClassOfWindow(HWND window) {
    const WindowData* data = FindWindowData(window);
    return data != nullptr ? ClassOf(*data) : UnregisteredClass();
}

// Asks each direct child in turn at the moment of the call, so it follows the default wherever it
// has moved. Visibility and enabling are not looked at here: the click that follows reports them.
HWND DefaultButton(HWND dialog) {
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        if ((DialogCode(child) & DLGC_DEFPUSHBUTTON) != 0)
            return child;
    // Null sends PressEnterUnnoticed on to its IDOK rule.
    return nullptr;
}

// An input as its listeners learn of it.
InputEvent Event(InputAction action, HWND target, int index = -1, std::string_view text = {}) {
    // An index of -1 stands for an input that concerns no list item. The checked flag has no
    // parameter here; the two check operations set it on the event afterwards.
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
    // Listeners hear of the start before the operation touches the model, so they can still see
    // the state it had. They hear it for inputs that are then refused, too.
    NotifyInputListeners([&](InputListener& listener) { listener.InputStarting(event); });
    const InputResult result = operation();
    // Listeners get only happened or not; the caller gets the exact reason from the returned
    // result.
    NotifyInputListeners([&](InputListener& listener) {
        listener.InputFinished(event, result == InputResult::Done);
    });
    return result;
}

} // namespace

} // namespace pendrake::window::input

namespace pendrake::window {

// Sends the control's WM_COMMAND as Win32 packs it: id in the low word, notification code in the
// high word, control handle in lParam. The cast keeps 16 bits of the id, so -1 arrives as 0xFFFF.
// The parent's handler has run when this returns and may have changed the windows, so look window
// data up again afterwards.
void NotifyParent(HWND control, WORD code) {
    const WindowData* data = FindWindowData(control);
    if (data == nullptr || data->parent == nullptr)
        return;
    ::SendMessage(data->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(data->id), code),
                  reinterpret_cast<LPARAM>(control));
}

// The click itself, without telling input listeners, for use inside an operation that is already
// noticed. Reachability comes first, so a hidden control without a click hook answers Hidden, not
// NotApplicable.
input::InputResult ClickWithoutNotice(HWND control) {
    const input::InputResult reachable = input::Reachable(control);
    if (reachable != input::InputResult::Done)
        return reachable;
    // What a click does belongs to the window class; a null hook means that the class takes no
    // clicks.
    const auto click = input::ClassOfWindow(control).input.click;
    return click != nullptr ? click(control) : input::InputResult::NotApplicable;
}

} // namespace pendrake::window

namespace pendrake::window::input {

// Answers string literals, which the caller must not free. The switch has no default, which lets a
// compiler warn when a new enumerator has no text here.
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
    // Reached only by a value outside the enumerators.
    return "unknown";
}

// The shared core of Focus and FocusByKeyboard; each of them adds its own notice around it.
static InputResult FocusUnnoticed(HWND control) {
    const InputResult reachable = Reachable(control);
    if (reachable != InputResult::Done)
        return reachable;
    ::SetFocus(control);
    return InputResult::Done;
}

static InputResult ClickUnnoticed(HWND control) {
    return ClickWithoutNotice(control);
}

// Checks reachability, then leaves the edit and its notification to the class's typeText hook.
static InputResult TypeTextUnnoticed(HWND edit, std::string_view text) {
    const InputResult reachable = Reachable(edit);
    if (reachable != InputResult::Done)
        return reachable;
    const auto typeText = ClassOfWindow(edit).input.typeText;
    return typeText != nullptr ? typeText(edit, text) : InputResult::NotApplicable;
}

// Compares text byte for byte, so case matters, unlike Win32's LB_FINDSTRINGEXACT. It only reads
// the model: a hidden or disabled list can be searched too. With duplicate texts the lowest index
// wins.
int FindListItem(HWND list, std::string_view text) {
    const WindowData* data = FindWindowData(list);
    if (data == nullptr)
        return -1;
    for (std::size_t i = 0; i < ListBoxStateOf(*data).items.size(); ++i) {
        if (std::string_view(ListBoxStateOf(*data).items[i].text.str()) == text)
            return static_cast<int>(i);
    }
    return -1;
}

// The index goes to the class hook as it came. SetListItemCheckUnnoticed has already checked it
// through ItemCheck when it calls this.
static InputResult ToggleListItemUnnoticed(HWND list, int index) {
    const InputResult reachable = Reachable(list);
    if (reachable != InputResult::Done)
        return reachable;
    const auto toggleItem = ClassOfWindow(list).input.toggleItem;
    return toggleItem != nullptr ? toggleItem(list, index) : InputResult::NotApplicable;
}

// A check box or radio button, as the dialog manager tells them apart: a button that is no
// push button (a group box answers as a static).
static bool HoldsCheck(HWND control) {
    if (FindWindowData(control) == nullptr)
        return false;
    // With Win32's codes a radio button answers 0x2040, which has the button bit and none of 0x30,
    // so it passes. A plain push button answers 0x2020 and is turned away by the 0x20.
    const LRESULT code = DialogCode(control);
    return (code & DLGC_BUTTON) != 0 && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0;
}

namespace {

// The check of item `index` of a list; none when there is no such item.
std::optional<int> ItemCheck(HWND list, int index) {
    // The optional keeps a missing item apart from an unchecked one, whose check is 0. Window data
    // is looked up on each call, so it may be asked again after a handler has changed the list.
    const WindowData* data = FindWindowData(list);
    if (data == nullptr || index < 0 ||
        static_cast<std::size_t>(index) >= ListBoxStateOf(*data).items.size())
        return std::nullopt;
    return ListBoxStateOf(*data).items[static_cast<std::size_t>(index)].check;
}

} // namespace

// Reads the check, clicks only if it differs, and reads it again after each click. The kind of
// control is settled before reachability, so a hidden push button answers NotApplicable.
static InputResult SetCheckUnnoticed(HWND button, bool checked) {
    const WindowData* data = FindWindowData(button);
    if (data == nullptr)
        return InputResult::NoSuchControl;
    if (!HoldsCheck(button))
        return InputResult::NotApplicable;
    // Indeterminate is neither checked nor clear.
    const LRESULT wanted = checked ? BST_CHECKED : BST_UNCHECKED;
    // A lambda rather than a stored value: each click runs the dialog's handlers, which may set
    // the check themselves.
    const auto state = [button] { return ::SendMessage(button, BM_GETCHECK, 0, 0); };
    if (state() == wanted) {
        // Already so: the person's hand went there, but did not click.
        if (Reachable(button) == InputResult::Done)
            ::SetFocus(button);
        // Done even for a hidden or disabled button, since the state asked for already holds.
        return InputResult::Done;
    }
    // Clicking a radio button never clears it, so no click is tried.
    if (!checked && (DialogCode(button) & DLGC_RADIOBUTTON) != 0)
        return InputResult::NotApplicable;
    // A three-state box may need two clicks; a box whose dialog keeps it as it was stops.
    // A second click its dialog refuses (the first disabled the box) leaves the first done.
    for (int clicks = 0; clicks < 2 && state() != wanted; ++clicks) {
        // An automatic three-state box goes 0, 1, 2, 0. Clearing a checked one passes through
        // indeterminate: the first click makes it 2, the second 0, and the loop ends at its limit
        // of two.
        const auto before = state();
        if (const InputResult result = ClickUnnoticed(button); result != InputResult::Done)
            return clicks == 0 ? result : InputResult::Done;
        if (state() == before)
            break;
    }
    // Done says that a click happened, not that the check is now as wanted; a caller that depends
    // on the state has to read it.
    return InputResult::Done;
}

// The list counterpart of SetCheckUnnoticed, working on the item's stored check instead of
// BM_GETCHECK. A missing item is reported before reachability is looked at.
static InputResult SetListItemCheckUnnoticed(HWND list, int index, bool checked) {
    const WindowData* data = FindWindowData(list);
    if (data == nullptr)
        return InputResult::NoSuchControl;
    // An ordinary list box has items but no checks to set.
    if (!ListBoxStateOf(*data).checkList)
        return InputResult::NotApplicable;
    const int wanted = checked ? BST_CHECKED : BST_UNCHECKED;
    std::optional<int> check = ItemCheck(list, index);
    if (!check)
        return InputResult::NoSuchItem;
    if (*check == wanted) {
        // Already so: the item is taken as a toggle takes it (focus and selection), unchanged.
        if (Reachable(list) == InputResult::Done)
            TakeCheckListItem(list, index);
        return InputResult::Done;
    }
    for (int toggles = 0; toggles < 2 && check && *check != wanted; ++toggles) {
        // Kept to notice a toggle that changed nothing; a second one would then be pointless.
        const int before = *check;
        if (const InputResult result = ToggleListItemUnnoticed(list, index);
            result != InputResult::Done)
            return toggles == 0 ? result : InputResult::Done;
        // Read afresh because the parent's handler may have removed items. If the item is gone,
        // the empty optional ends the loop and the answer is still Done, as the toggle took place.
        check = ItemCheck(list, index);
        if (check == before)
            break;
    }
    return InputResult::Done;
}

// Selection follows the same pattern as the toggle: reachability first, then the class's hook.
static InputResult SelectListItemUnnoticed(HWND list, int index) {
    const InputResult reachable = Reachable(list);
    if (reachable != InputResult::Done)
        return reachable;
    const auto selectItem = ClassOfWindow(list).input.selectItem;
    return selectItem != nullptr ? selectItem(list, index) : InputResult::NotApplicable;
}

// Tries three takers in order: the focused control, the default button, then a bare IDOK command.
static InputResult PressEnterUnnoticed(HWND dialog) {
    const InputResult reachable = Reachable(dialog);
    if (reachable != InputResult::Done)
        return reachable;
    const HWND focus = ::GetFocus();
    // The focus counts only when it is a direct child of this dialog; a focus in another window
    // must not take this dialog's Enter.
    if (const WindowData* f = FindWindowData(focus); f != nullptr && f->parent == dialog) {
        // The focused control may take Enter itself (a push button, a multi-line edit).
        InputResult result = InputResult::Done;
        // The hook answers true when it took the key and then leaves the outcome in `result`. On
        // false, Enter goes on to the default button.
        const auto enter = ClassOf(*f).input.enter;
        if (enter != nullptr && enter(focus, result))
            return result;
    }
    const HWND button = DefaultButton(dialog);
    // A hidden or disabled default button ends the Enter with that refusal; the IDOK rule below is
    // not tried.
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

// The dialog needs no Cancel button: without one IDCANCEL is still sent, with a null control
// handle. An existing one stops Escape only by being disabled, not by being hidden.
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
    // WS_CAPTION is two bits, so the whole mask is compared. A test for non-zero would also accept
    // a window that has just a border.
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
    // The wanted state must be on the event before Noticed runs, because InputStarting already
    // receives it.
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

} // namespace pendrake::window::input

namespace pendrake::window {

// Focus reached by a key rather than a click. The class hook runs inside the notice, so listeners
// hear InputFinished only after its effect, such as an edit's text being selected.
input::InputResult FocusByKeyboard(HWND control) {
    using input::InputResult;
    return input::Noticed(input::Event(InputAction::Focus, control), [&] {
        const InputResult result = input::FocusUnnoticed(control);
        const auto focused = input::ClassOfWindow(control).input.focusedByKeyboard;
        if (result == InputResult::Done && focused != nullptr)
            focused(control);
        return result;
    });
}

} // namespace pendrake::window

namespace pendrake::window::input {

namespace {

// A key message for the dialog, run by the dialog manager while the keys that go with it are
// down.
InputResult DialogMessage(HWND dialog, UINT message, WPARAM key, bool shift) {
    // Nothing has been pressed yet at this point, so an early return leaves the Shift state
    // untouched.
    const InputResult reachable = Reachable(dialog);
    if (reachable != InputResult::Done)
        return reachable;
    MSG msg;
    // As in a message loop, the key is addressed to the focused window; the dialog itself stands
    // in when nothing has the focus.
    msg.hwnd = ::GetFocus() != nullptr ? ::GetFocus() : dialog;
    msg.message = message;
    msg.wParam = key;
    SetKeyDown(VK_SHIFT, shift);
    const InputResult result = RunDialogKey(dialog, msg);
    // Shift must be released before returning, or the next key would be taken as shifted.
    SetKeyDown(VK_SHIFT, false);
    return result;
}

} // namespace

InputResult PressKey(HWND dialog, int virtualKey, bool shift) {
    return DialogMessage(dialog, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), shift);
}

// The cast through unsigned char keeps characters above 0x7F positive: where char is signed, 0xE9
// would otherwise be widened from -23 to a huge WPARAM.
InputResult PressCharacter(HWND dialog, char character) {
    return DialogMessage(dialog, WM_CHAR, static_cast<unsigned char>(character), false);
}

InputResult PressTab(HWND dialog, bool backwards) {
    return PressKey(dialog, VK_TAB, backwards);
}

// WM_SYSCHAR is how Win32 delivers a character typed with Alt held, so the Alt key itself needs no
// simulated state here.
InputResult PressMnemonic(HWND dialog, char key) {
    return DialogMessage(dialog, WM_SYSCHAR, static_cast<unsigned char>(key), false);
}

// Does not ask Reachable: a hidden or disabled top-level window can be moved as well.
InputResult MoveByUser(HWND window, int x, int y) {
    const WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return InputResult::NoSuchControl;
    if (data->parent != nullptr)
        return InputResult::NotApplicable;
    // A move to the same place ends here, so MoveWindow is not called for it.
    if (data->rect.left == x && data->rect.top == y)
        return InputResult::Done;
    ::MoveWindow(window, x, y, data->rect.Width(), data->rect.Height(), FALSE);
    return InputResult::Done;
}

} // namespace pendrake::window::input
