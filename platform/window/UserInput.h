#pragma once

// The user's input as operations on the model, the same for every view: what a mouse click,
// typing or a key does to a dialog. Each answers whether the input could happen at all
// (a hidden or disabled control cannot be clicked).

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

#include <string_view>

namespace pendrake::window::input {

enum class InputResult {
    Done,
    NoSuchControl,
    Hidden,
    Disabled,
    NotApplicable, // the control does not take this input (a read-only edit, a group box, ...)
    NoSuchItem,
};

PLATFORM_API const char* DescribeInputResult(InputResult result);

// A click on a button: an auto check box toggles, an auto radio button checks itself and
// clears its group, then the parent gets BN_CLICKED.
PLATFORM_API InputResult Click(HWND control);
// Replaces the text of an edit as the user types it; the parent gets EN_CHANGE.
PLATFORM_API InputResult TypeText(HWND edit, std::string_view text);
// Toggles the check of an item of a check list box; the parent gets CLBN_CHKCHANGE.
PLATFORM_API InputResult ToggleListItem(HWND list, int index);
// Makes a check box or radio button checked or not, as a person does who looks first: clicked
// only while it is not so (a three-state box may take two clicks), else only focused. A radio
// button cannot be cleared by clicking it (NotApplicable).
PLATFORM_API InputResult SetCheck(HWND button, bool checked);
// The same for an item of a check list box: toggled only while it is not so.
PLATFORM_API InputResult SetListItemCheck(HWND list, int index, bool checked);
// Index of the first item with exactly this text, or -1.
PLATFORM_API int FindListItem(HWND list, std::string_view text);
// Selects an item of a list box; the parent gets LBN_SELCHANGE when the list notifies.
PLATFORM_API InputResult SelectListItem(HWND list, int index);
// Enter: presses the focused push button, else the default push button (IDOK when none).
PLATFORM_API InputResult PressEnter(HWND dialog);
// Escape: IDCANCEL.
PLATFORM_API InputResult PressEscape(HWND dialog);
// The close box: only on a window with a system menu; IDCANCEL.
PLATFORM_API InputResult PressCloseBox(HWND dialog);
// Moves the focus as a click would.
PLATFORM_API InputResult Focus(HWND control);
// Tab (Shift+Tab backwards): the focus goes to the next control with a tab stop in template
// order (DialogKeys.h); an edit reached so has its whole text selected.
PLATFORM_API InputResult PressTab(HWND dialog, bool backwards = false);
// A key as the dialog manager takes it (IsDialogMessage), Shift down or not: Tab, the arrows
// (the next control of the group; an automatic radio button reached so is chosen; a control
// that takes the arrows, such as a list box, gets them), Enter, Escape, Space (presses the
// focused button; toggles the focused item of a check list). NotApplicable when the key does
// nothing.
PLATFORM_API InputResult PressKey(HWND dialog, int virtualKey, bool shift = false);
// A typed character: into the focused edit (it replaces the selection; '\b' deletes), to a
// control that takes characters, else the mnemonic it is.
PLATFORM_API InputResult PressCharacter(HWND dialog, char character);
// Alt with a character: the control whose mnemonic it is. A button is clicked; a static's or a
// group box's mnemonic moves the focus to the control after it (an edit gets its whole text
// selected). NotApplicable when no control has that mnemonic: nothing happens.
PLATFORM_API InputResult PressMnemonic(HWND dialog, char key);
// The user moved a top-level window: its window rectangle's top left is now `x`, `y` on the
// screen (WM_MOVE, nothing repainted).
PLATFORM_API InputResult MoveByUser(HWND window, int x, int y);

} // namespace pendrake::window::input
