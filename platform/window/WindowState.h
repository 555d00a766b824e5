#pragma once

// The window model's change functions, for the window layer only (not exported). Each applies
// one change to a window's state and tells the observers the change with its old and new
// value, so no change can be made without its event. A handle that names no window is left
// alone. Which messages change what, and when a change is skipped, is the callers' business.

#include "platform/window/UserInput.h"
#include "platform/window/WindowModel.h"

#include <memory>
#include <optional>

namespace pendrake::window {

// A window's text; on an edit the selection becomes `selection` as part of the same change.
void ChangeText(HWND window, const CString& text, std::optional<TextRange> selection = {});
// Answers the image the button had.
ButtonImage ChangeImage(HWND window, ButtonImage image);
void ChangeStyle(HWND window, DWORD style);
void ChangeExStyle(HWND window, DWORD exStyle);
void ChangeEnabled(HWND window, bool enabled);
void ChangeVisible(HWND window, bool visible);
void ChangeCheck(HWND window, int check);
// List items. Inserting and removing move the selection along with the items; clearing
// removes it. `index` must name an item (or, inserting, the end).
void InsertItem(HWND window, std::size_t index, const ListItem& item);
void RemoveItem(HWND window, std::size_t index);
void ClearItems(HWND window);
void ChangeItem(HWND window, std::size_t index, const ListItem& item);
void ChangeListSelection(HWND window, int selection);
void ChangeCheckList(HWND window, CheckListStyle style);
void ChangeEditSelection(HWND window, TextRange selection);
void ChangeTextLimit(HWND window, int limit);
void ChangeRect(HWND window, const CRect& rect);
void ChangeFont(HWND window, HFONT font);
void ChangeRedraw(HWND window, bool redraw);
void ChangeId(HWND window, int id);
void ChangeDefaultId(HWND window, int id);
// A LONG of the class's per-window bytes at `offset`; nothing when it lies outside them.
[[nodiscard]] std::optional<LONG> ExtraLong(const WindowData& data, int offset);
void ChangeExtraLong(HWND window, int offset, LONG value);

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
