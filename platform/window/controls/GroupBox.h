#pragma once

// The group box: a button of type BS_GROUPBOX. It takes neither the focus nor a click; its
// caption names the control after it and describes the controls inside it to a screen
// reader, and its mnemonic moves the focus to the control after it.

#include "platform/base/Export.h"
#include "platform/window/ControlType.h"
#include "platform/window/WinUser.h"

namespace pendrake::window {
struct WindowData;
// Whether a window of the button class is a group box (for the window layer).
bool IsGroupBox(const WindowData& window);
// The group box's WM_GETDLGCODE answer.
LRESULT GroupBoxDialogCode();
} // namespace pendrake::window

namespace ControlKind {
inline constexpr ControlType GroupBox{WC_BUTTON, BS_GROUPBOX, BS_TYPEMASK};
} // namespace ControlKind
