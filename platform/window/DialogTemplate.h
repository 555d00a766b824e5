#pragma once

// Dialog templates as data: one declarative table per dialog, registered as an RT_DIALOG
// resource of its module (the resource's data is a pointer to the DialogTemplate).
//
// A control's style is built as a resource script builds it: WS_CHILD | WS_VISIBLE, the
// defaults of its kind, then `style` added and `notStyle` taken away (notStyle = WS_VISIBLE
// makes a hidden control, WS_TABSTOP one that is skipped by the tab key).
//
// The standard controls' kinds are declared with their classes (platform/window/controls/);
// this header brings them all, so a template needs nothing else.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/base/Geometry.h"
#include "platform/window/ControlType.h"
#include "platform/window/DisplayHooks.h"
#include "platform/window/WinUser.h"

#include <cstddef>

struct DialogControlTemplate {
    int id;           // IDC_STATIC (-1) for a control that has none
    ControlType kind; // ControlKind::PushButton, ControlKind::Edit, ...
    const char* text; // may be null
    int x, y, cx, cy; // dialog units
    DWORD style = 0;  // added to the kind's defaults
    DWORD exStyle = 0;
    DWORD notStyle = 0;              // taken away from the defaults
    const char* className = nullptr; // only for ControlKind::Custom
};

struct DialogTemplate {
    const char* caption;
    DWORD style; // as given, e.g. WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
    DWORD exStyle;
    const char* fontName; // "MS Sans Serif"
    int pointSize;        // 8
    int x, y, cx, cy;     // dialog units
    const DialogControlTemplate* controls;
    std::size_t controlCount;
};

// The window class and full style of a template control.
PLATFORM_API const char* ControlClassName(const DialogControlTemplate& control);
PLATFORM_API DWORD ControlStyle(const DialogControlTemplate& control);

// Dialog units to pixels with the font's base units: x = MulDiv(x, cx, 4), y = MulDiv(y, cy, 8).
// A rectangle maps each edge, so its size in pixels is the difference of the mapped edges.
PLATFORM_API CRect MapDialogUnits(const CRect& dialogUnits,
                                  pendrake::window::DialogBaseUnits units);

// A template by name or id (MAKEINTRESOURCE) or "#id", looked up through the current resource
// handle and the chain of resource modules. Null when no module has it.
[[nodiscard]] PLATFORM_API const DialogTemplate* FindDialogTemplate(LPCSTR name);

// The standard controls' kinds.
#include "platform/window/controls/Button.h"
#include "platform/window/controls/Edit.h"
#include "platform/window/controls/GroupBox.h"
#include "platform/window/controls/ListBox.h"
#include "platform/window/controls/Static.h"
