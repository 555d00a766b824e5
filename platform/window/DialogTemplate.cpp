// Dialog templates: control classes and styles, dialog units, and the look-up of a template
// through the resource chain.

#include "platform/window/DialogTemplate.h"

#include "platform/module/AfxModule.h"
#include "platform/module/Resources.h"
#include "platform/window/WinUser.h"

#include <cstdlib>

const char* ControlClassName(const DialogControlTemplate& control) {
    if (control.kind.className == nullptr)
        return control.className != nullptr ? control.className : WC_STATIC;
    return control.kind.className;
}

DWORD ControlStyle(const DialogControlTemplate& control) {
    DWORD style = WS_CHILD | WS_VISIBLE | control.kind.style | control.style;
    // Type bits (a button's type) are one value, not flags: a given type replaces the default.
    const DWORD typeMask = control.kind.typeMask;
    if ((control.style & typeMask) != 0)
        style = (style & ~typeMask) | (control.style & typeMask);
    return style & ~control.notStyle;
}

CRect MapDialogUnits(const CRect& du, pendrake::window::DialogBaseUnits units) {
    return CRect(MulDiv(du.left, units.cx, 4), MulDiv(du.top, units.cy, 8),
                 MulDiv(du.right, units.cx, 4), MulDiv(du.bottom, units.cy, 8));
}

const DialogTemplate* FindDialogTemplate(LPCSTR name) {
    if (name == nullptr)
        return nullptr;
    // "#6000" names the template with id 6000, as in Win32.
    if (!IS_INTRESOURCE(name) && name[0] == '#') {
        char* end = nullptr;
        const long id = std::strtol(name + 1, &end, 10);
        if (end != name + 1 && *end == '\0' && id > 0 && id <= 0xFFFF)
            name = MAKEINTRESOURCE(static_cast<unsigned>(id));
    }
    const HINSTANCE module = AfxFindResourceHandle(name, RT_DIALOG);
    if (module == nullptr)
        return nullptr;
    const HRSRC resource = FindResource(module, name, RT_DIALOG);
    if (resource == nullptr)
        return nullptr;
    return static_cast<const DialogTemplate*>(LockResource(LoadResource(module, resource)));
}
