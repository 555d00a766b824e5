#pragma once

// The static class ("Static"): text labels, icons and pictures. It takes no input; a text
// static names the control after it, and its mnemonic moves the focus there unless the
// static has SS_NOPREFIX, which shows its '&' as it stands.

#include "platform/base/Export.h"
#include "platform/window/ControlType.h"
#include "platform/window/Wnd.h"

class PLATFORM_API CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
};

namespace ControlKind {
// A text label: it starts a group of the dialog's controls.
inline constexpr ControlType Label{WC_STATIC, SS_LEFT | WS_GROUP};
inline constexpr ControlType Static{WC_STATIC, SS_LEFT};
} // namespace ControlKind
