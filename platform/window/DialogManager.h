#pragma once

// The dialog manager's functions as Win32 offers them: the next control for Tab and for the
// arrow keys, the key input a dialog takes (IsDialogMessage), and where the focus goes when a
// dialog gets it. The user's keys (UserInput.h) and the views' keys all come through here.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/window/UserInput.h"
#include "platform/window/WinUser.h"

// The control after `control` (before it when `previous`) that takes Tab: WS_TABSTOP, visible
// and enabled, wrapping; without `control` the first (the last). `control` itself when no
// other takes it; null when none does.
PLATFORM_API HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (previous) visible and enabled control of `control`'s group, from the control with
// WS_GROUP that starts it to the next one that starts another, wrapping within it. `control`
// itself when no other qualifies.
PLATFORM_API HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Runs a key message meant for the dialog or one of its controls as the dialog manager does:
// WM_KEYDOWN Tab, the arrows, Enter, Escape and Space; WM_CHAR to the focused control (or a
// mnemonic when it takes no characters); WM_SYSCHAR as a mnemonic. FALSE for a message that
// is not a key message of this dialog.
PLATFORM_API BOOL IsDialogMessage(HWND dialog, LPMSG message);
// Whether a key is down (the high bit) as the view that delivers the keys reports it.
PLATFORM_API SHORT GetKeyState(int virtualKey);

namespace pendrake::window {

// The control a dialog gives the focus to when it gets the focus itself: its first tab stop,
// in a radio group the group's checked button, in a dialog without tab stops its first
// visible and enabled control. Null when it has none.
PLATFORM_API HWND InitialFocusControl(HWND dialog);
// Gives the focus to a control as the dialog manager does: an edit (DLGC_HASSETSEL) shows its
// whole text selected.
PLATFORM_API void FocusAsDialogManager(HWND control);
// The key state GetKeyState answers; the view (or the scripted user) sets it around a key.
PLATFORM_API void SetKeyDown(int virtualKey, bool down);
// A key message run by the dialog manager, with whether it did anything.
PLATFORM_API input::InputResult RunDialogKey(HWND dialog, const MSG& message);

} // namespace pendrake::window
