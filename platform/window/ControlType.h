#pragma once

// What a dialog template's control kind stands for: the window class it makes and the styles
// it has before the template adds and takes away its own. Each control's header names its
// kinds in the namespace ControlKind (ControlKind::PushButton in controls/Button.h), so a
// template writes them as a resource script does and a new kind is declared where its class is.

#include "platform/base/WinTypes.h"

struct ControlType {
    const char* className = nullptr; // null: the template control names its class
    DWORD style = 0;                 // the kind's default styles
    DWORD typeMask = 0; // style bits that form one value: a template's value replaces the default
    bool operator==(const ControlType&) const = default;
};

namespace ControlKind {
// A control of the class the template names (`className`), with nothing but its own styles.
inline constexpr ControlType Custom{};
} // namespace ControlKind
