// The dialog manager's keyboard rules: tab stops, mnemonics and the default frame.

#include "platform/window/DialogKeys.h"

#include "platform/window/WindowClass.h"
#include "platform/window/WindowModel.h"

#include <algorithm>
#include <vector>

namespace pendrake::window {

namespace {

// What the dialog manager knows of a control is its WM_GETDLGCODE answer.
LRESULT DialogCode(HWND control) {
    return ::SendMessage(control, WM_GETDLGCODE, 0, 0);
}

bool IsPushButton(HWND control) {
    return (DialogCode(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// A static or a group box: it passes its mnemonic on to the control after it.
bool IsLabelLike(HWND control) {
    return (DialogCode(control) & DLGC_STATIC) != 0;
}

// The mnemonic the control takes: its class takes them and shows '&' as a mark.
char TakenMnemonic(const WindowData& data) {
    const WindowClass& windowClass = ClassOf(data);
    if (!windowClass.takesMnemonic ||
        (windowClass.literalText != nullptr && windowClass.literalText(data)))
        return 0;
    return MnemonicOf(data.text);
}

// Visible and enabled, up to the dialog; the dialog's own state does not count (it is hidden
// while it initialises, and a disabled dialog takes no keys in the first place).
bool CanHaveFocus(HWND window) {
    const WindowData* w = FindWindowData(window);
    if (w == nullptr)
        return false;
    for (; w != nullptr && w->parent != nullptr; w = FindWindowData(w->parent))
        if ((w->style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE)
            return false;
    return true;
}

std::vector<HWND> Controls(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

// The controls in search order: those after `from`, then the rest up to it (it last).
std::vector<HWND> AfterInOrder(HWND dialog, HWND from, bool backwards) {
    std::vector<HWND> controls = Controls(dialog);
    if (backwards)
        std::reverse(controls.begin(), controls.end());
    std::vector<HWND> ordered;
    std::size_t start = 0;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == from)
            start = i + 1;
    for (std::size_t i = 0; i < controls.size(); ++i)
        ordered.push_back(controls[(start + i) % controls.size()]);
    return ordered;
}

} // namespace

char FoldMnemonic(char key) {
    const auto byte = static_cast<unsigned char>(key);
    // ASCII and the Latin letters of the Windows code page's upper half (not the multiplication
    // sign).
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
        return static_cast<char>(byte + 0x20);
    return key;
}

char MnemonicOf(const CString& text) {
    const char* s = text.GetString();
    for (int i = 0; i < text.GetLength(); ++i) {
        if (s[i] != '&')
            continue;
        if (i + 1 >= text.GetLength())
            return 0;
        if (s[i + 1] == '&') {
            ++i;
            continue;
        }
        return FoldMnemonic(s[i + 1]);
    }
    return 0;
}

HWND NextTabStop(HWND dialog, HWND from, bool backwards) {
    for (HWND control : AfterInOrder(dialog, from, backwards)) {
        const WindowData* data = FindWindowData(control);
        if (data != nullptr && (data->style & WS_TABSTOP) != 0 && CanHaveFocus(control))
            return control;
    }
    return nullptr;
}

HWND MnemonicControl(HWND dialog, char key) {
    const char folded = FoldMnemonic(key);
    if (folded == 0)
        return nullptr;
    for (HWND control : AfterInOrder(dialog, ::GetFocus(), false)) {
        const WindowData* data = FindWindowData(control);
        if (data == nullptr || !CanHaveFocus(control))
            continue;
        if (TakenMnemonic(*data) == folded)
            return control;
    }
    return nullptr;
}

HWND ControlAfterLabel(HWND label) {
    for (HWND next = ::GetWindow(label, GW_HWNDNEXT); next != nullptr;
         next = ::GetWindow(next, GW_HWNDNEXT)) {
        if (FindWindowData(next) != nullptr && !IsLabelLike(next) && CanHaveFocus(next))
            return next;
    }
    return nullptr;
}

void MoveDefaultFrame(HWND focus) {
    const WindowData* focused = FindWindowData(focus);
    if (focused == nullptr)
        return;
    const HWND dialog = focused->Is(WC_DIALOG) ? focus : focused->parent;
    const WindowData* dialogData = FindWindowData(dialog);
    if (dialogData == nullptr || !dialogData->Is(WC_DIALOG) || dialogData->defaultId == 0)
        return;
    // A focused push button is the default; otherwise the dialog's own default button is.
    const HWND framed = IsPushButton(focus) ? focus : ::GetDlgItem(dialog, dialogData->defaultId);
    for (HWND control : Controls(dialog)) {
        const WindowData* data = FindWindowData(control);
        if (data == nullptr || !IsPushButton(control))
            continue;
        const DWORD wanted = control == framed ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if ((data->style & BS_TYPEMASK) != wanted)
            ::SendMessage(control, BM_SETSTYLE, (data->style & 0xFFFFu & ~BS_TYPEMASK) | wanted,
                          TRUE);
    }
}

} // namespace pendrake::window
