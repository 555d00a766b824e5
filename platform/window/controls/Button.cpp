// The button class: its procedure, its WM_GETDLGCODE answer, what a click does to each kind,
// and CButton, a thin wrapper over its messages.

#include "platform/window/controls/Button.h"

#include "platform/window/WindowClass.h"
#include "platform/window/WindowState.h"
#include "platform/window/controls/GroupBox.h"

#include <utility>

IMPLEMENT_DYNAMIC(CButton, CWnd)

namespace pendrake::window {

const ButtonState& ButtonStateOf(const WindowData& window) {
    static const ButtonState none;
    return ClassStateOr(window, none);
}

void ChangeCheck(HWND window, int check) {
    if (ButtonState* state = WritableClassState<ButtonState>(window))
        TellChange(window, WindowChangeKind::Check, std::exchange(state->check, check), check);
}

ButtonImage ChangeImage(HWND window, ButtonImage image) {
    ButtonState* state = WritableClassState<ButtonState>(window);
    if (state == nullptr)
        return {};
    const ButtonImage before{std::exchange(state->imageType, image.type),
                             std::exchange(state->image, image.image)};
    TellChange(window, WindowChangeKind::Image, before, image);
    return before;
}

namespace {

DWORD ButtonType(const WindowData& data) {
    return data.style & BS_TYPEMASK;
}

bool HasCheckState(const WindowData& data) {
    switch (ButtonType(data)) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return true;
    default:
        return false;
    }
}

LRESULT ButtonDialogCode(const WindowData& data) {
    switch (ButtonType(data)) {
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return GroupBoxDialogCode();
    default:
        return DLGC_BUTTON;
    }
}

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowData* found = FindWindowData(window);
    if (found == nullptr)
        return 0;
    const WindowData& data = *found;
    switch (message) {
    case BM_GETCHECK:
        return HasCheckState(data) ? ButtonStateOf(data).check : BST_UNCHECKED;
    case BM_GETSTATE:
        // The check in the low bits, then whether the button has the focus; a button is
        // pushed only while a mouse button or Space holds it, which the model does not see.
        return (HasCheckState(data) ? ButtonStateOf(data).check : BST_UNCHECKED) |
               (::GetFocus() == window ? BST_FOCUS : 0);
    case BM_CLICK:
        // A click as the user's: the state changes and the parent hears BN_CLICKED; a
        // disabled or hidden button takes none.
        (void)ClickWithoutNotice(window);
        return 0;
    case BM_SETCHECK: {
        if (!HasCheckState(data))
            return 0;
        int check = static_cast<int>(wParam);
        const DWORD type = ButtonType(data);
        if (type != BS_3STATE && type != BS_AUTO3STATE && check == BST_INDETERMINATE)
            check = BST_CHECKED;
        if (check != BST_UNCHECKED && check != BST_CHECKED && check != BST_INDETERMINATE)
            check = BST_CHECKED;
        if (ButtonStateOf(data).check != check)
            ChangeCheck(window, check);
        return 0;
    }
    case BM_SETIMAGE: {
        const ButtonImage previous = ChangeImage(
            window, ButtonImage{static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam)});
        return reinterpret_cast<LRESULT>(previous.image);
    }
    case BM_GETIMAGE:
        return static_cast<UINT>(wParam) == ButtonStateOf(data).imageType
                   ? reinterpret_cast<LRESULT>(ButtonStateOf(data).image)
                   : 0;
    case BM_SETSTYLE:
        ChangeStyle(window, (data.style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu));
        return 0;
    default:
        return ::DefWindowProc(window, message, wParam, lParam);
    }
}

bool IsRadio(HWND window) {
    return (::SendMessage(window, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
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
        if (control != button && IsRadio(control))
            ::SendMessage(control, BM_SETCHECK, BST_UNCHECKED, 0);
        control = ::GetWindow(control, GW_HWNDNEXT);
    } while (control != nullptr &&
             (static_cast<DWORD>(::GetWindowLong(control, GWL_STYLE)) & WS_GROUP) == 0);
    ::SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
}

// A click: an auto check box toggles, an auto radio button checks itself and clears its
// group, then the parent hears BN_CLICKED. A group box takes no click.
input::InputResult Click(HWND control) {
    const WindowData* data = FindWindowData(control);
    const DWORD type = ButtonType(*data);
    if (type == BS_GROUPBOX)
        return input::InputResult::NotApplicable;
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
    return input::InputResult::Done;
}

// Enter on a focused push button presses it; other buttons leave Enter to the dialog.
bool Enter(HWND control, input::InputResult& result) {
    const WindowData* data = FindWindowData(control);
    const DWORD type = data != nullptr ? ButtonType(*data) : 0;
    if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON)
        return false;
    result = ClickWithoutNotice(control);
    return true;
}

const ClassRegistration kButtonClass([] {
    WindowClass record;
    record.name = WC_BUTTON;
    record.procedure = ButtonProc;
    record.makeObject = []() -> std::unique_ptr<CWnd> { return std::make_unique<CButton>(); };
    record.makeState = []() -> std::unique_ptr<ClassState> {
        return std::make_unique<ButtonState>();
    };
    record.dialogCode = ButtonDialogCode;
    record.takesMnemonic = true;
    record.labels = IsGroupBox;
    record.groups = IsGroupBox;
    record.input.click = Click;
    record.input.enter = Enter;
    return record;
}());

} // namespace

} // namespace pendrake::window

int CButton::GetCheck() const {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}
void CButton::SetCheck(int check) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}
UINT CButton::GetButtonStyle() const {
    return GetStyle() & 0xFFFFu;
}

void CButton::SetButtonStyle(UINT style, BOOL redraw) {
    SendMessage(BM_SETSTYLE, style, redraw);
}

HICON CButton::SetIcon(HICON icon) {
    return reinterpret_cast<HICON>(
        SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}

HICON CButton::GetIcon() const {
    return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON));
}

HBITMAP CButton::SetBitmap(HBITMAP bitmap) {
    return reinterpret_cast<HBITMAP>(
        SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}
