#pragma once

// The dialog manager's keyboard rules on the model: which control the tab key reaches next,
// which control a mnemonic names, and which push button shows the default frame. The input
// operations of UserInput.h use them; a view asks them only to show the same answer.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

namespace pendrake::window {

// The mnemonic of a control's text ("&From" gives 'f'), folded to lower case; 0 when the text
// has none ("&&" is a literal '&').
PLATFORM_API char MnemonicOf(const CString& text);
// Lower case of one code-page character, for comparing mnemonics without regard to case.
PLATFORM_API char FoldMnemonic(char key);

// The control after `from` (before it, going backwards) in template order that takes the tab
// key: visible, enabled, with WS_TABSTOP; the search wraps. Without `from` among the dialog's
// controls it starts at the beginning (the end). Null when no control takes it.
PLATFORM_API HWND NextTabStop(HWND dialog, HWND from, bool backwards);

// The control whose text carries the mnemonic `key`, searched after the focused control and
// wrapping, as the dialog manager does; hidden and disabled controls and statics with
// SS_NOPREFIX never match. Null when none does.
PLATFORM_API HWND MnemonicControl(HWND dialog, char key);

// Where a static's or a group box's mnemonic sends the focus: the next control after it in
// template order that can have the focus (visible, enabled, neither a static nor a group box).
PLATFORM_API HWND ControlAfterLabel(HWND label);

} // namespace pendrake::window
