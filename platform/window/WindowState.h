#pragma once

// The window model's change functions, for the window layer only (not exported). Each applies
// one change to a window's state and tells the observers the change with its old and new
// value, so no change can be made without its event. A handle that names no window is left
// alone. Which messages change what, and when a change is skipped, is the callers' business.

#include "platform/window/UserInput.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowModel.h"

#include <memory>
#include <optional>

namespace pendrake::window {

// Tells the observers one change of a window's state, made by a change function.
void TellChange(HWND window, WindowChangeKind kind, WindowValue before, WindowValue after,
                int index = -1);

// The window's class state of type State, for its class's change functions to alter (each
// tells its change with TellChange); null for no window or a class that keeps another.
template <typename State> State* WritableClassState(HWND window);
// The window's class state of type State, or null when its class keeps another (or none).
template <typename State> const State* ClassStateAs(const WindowData& window) {
    return dynamic_cast<const State*>(window.classState.get());
}
// The window's class state of type State, or `none` (its class's defaults) when it keeps none.
template <typename State> const State& ClassStateOr(const WindowData& window, const State& none) {
    const State* state = ClassStateAs<State>(window);
    return state != nullptr ? *state : none;
}

// A window's text. (An edit's text and selection change together: Edit.h.)
void ChangeText(HWND window, const CString& text);
void ChangeStyle(HWND window, DWORD style);
void ChangeExStyle(HWND window, DWORD exStyle);
void ChangeEnabled(HWND window, bool enabled);
void ChangeVisible(HWND window, bool visible);
void ChangeRect(HWND window, const CRect& rect);
void ChangeFont(HWND window, HFONT font);
void ChangeRedraw(HWND window, bool redraw);
void ChangeId(HWND window, int id);
void ChangeDefaultId(HWND window, int id);
// A LONG of the class's per-window bytes at `offset`; nothing when it lies outside them.
[[nodiscard]] std::optional<LONG> ExtraLong(const WindowData& data, int offset);
void ChangeExtraLong(HWND window, int offset, LONG value);

// The window's state for the change functions; null for a handle that names no window.
WindowData* WritableWindowData(HWND window);
template <typename State> State* WritableClassState(HWND window) {
    WindowData* data = WritableWindowData(window);
    return data != nullptr ? dynamic_cast<State*>(data->classState.get()) : nullptr;
}

// The framework object attached to a window and the temporary one FromHandle makes.
CWnd* AttachedObject(HWND window);
// Attaches `object` unless another object is attached; false when the window is gone too.
[[nodiscard]] bool AttachObject(HWND window, CWnd* object);
// Detaches `object` when it is the one attached.
void DetachObject(HWND window, const CWnd* object);
// The window's temporary object, made by `make` the first time (null for no window).
CWnd* TemporaryObject(HWND window, std::unique_ptr<CWnd> (*make)(const WindowClass&));

// Tells a control's parent a notification (WM_COMMAND with the control's id and `code`).
void NotifyParent(HWND control, WORD code);
// A click on a control as the user input makes it, without telling the input listeners (an
// Enter that presses a button is the Enter, not an input of its own).
[[nodiscard]] input::InputResult ClickWithoutNotice(HWND control);

// The focus given to a control by the keyboard (Tab, an arrow, a label's mnemonic): an edit
// shows its whole text selected. Input listeners learn of it as the focus given to that
// control (what a script replays).
input::InputResult FocusByKeyboard(HWND control);

void SetFocusSilently(HWND window);
HWND CurrentFocus();
// The dialog manager's rule for the default frame once a control of a dialog has the focus:
// a focused push button shows it, otherwise the dialog's default button does (DialogKeys.cpp).
void MoveDefaultFrame(HWND focus);

// The model is process-global while each thread has its own framework state: it belongs to
// the user-interface thread, the one that created the first window. In a debug build a use
// from any other thread stops the program with a message; a release build does not check.
void CheckUserInterfaceThread();

} // namespace pendrake::window
