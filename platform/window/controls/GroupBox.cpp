// The group box's rules, which the button class applies to its windows of this type.

#include "platform/window/controls/GroupBox.h"

#include "platform/window/WindowModel.h"

namespace pendrake::window {

bool IsGroupBox(const WindowData& window) {
    return window.Is(WC_BUTTON) && (window.style & BS_TYPEMASK) == BS_GROUPBOX;
}

LRESULT GroupBoxDialogCode() {
    return DLGC_STATIC;
}

} // namespace pendrake::window
