#pragma once

// What a screen reader is told about a control, by the rules Windows names dialog controls
// with: a button, check box, group box or static is named by its own text; an edit or list
// box by the static text just before it in template order (a group box there gives its
// caption). Which rule a control follows is its window class's (WindowClass.h). A control inside a
// group box carries the group's caption as description. Mnemonic markers are dropped ("&From" is
// "From").

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

namespace pendrake::window {

// The name; without a text of its own or a label before it, the nearest group's caption,
// else the dialog's caption, so that no control goes unnamed.
PLATFORM_API CString AccessibleName(HWND control);
// The caption of the smallest group box whose rectangle holds the control; empty when none.
PLATFORM_API CString AccessibleDescription(HWND control);
// A text as shown: "&&" is one '&', a single '&' is dropped.
PLATFORM_API CString WithoutMnemonicMarks(const CString& text);

} // namespace pendrake::window
