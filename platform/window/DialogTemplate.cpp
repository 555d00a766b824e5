// Dialog templates: control classes and styles, dialog units, and the look-up of a template
// through the resource chain.

#include "platform/window/DialogTemplate.h"

#include "platform/module/AfxModule.h"
#include "platform/module/Resources.h"
#include "platform/window/WinUser.h"

#include <cstdlib>

namespace {

struct KindDefaults {
    const char* className;
    DWORD style;
};

KindDefaults DefaultsOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
        return {WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP};
    case ControlKind::DefPushButton:
        return {WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP};
    case ControlKind::CheckBox:
        return {WC_BUTTON, BS_CHECKBOX | WS_TABSTOP};
    case ControlKind::AutoCheckBox:
        return {WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP};
    case ControlKind::RadioButton:
        return {WC_BUTTON, BS_RADIOBUTTON};
    case ControlKind::AutoRadioButton:
        return {WC_BUTTON, BS_AUTORADIOBUTTON};
    case ControlKind::GroupBox:
        return {WC_BUTTON, BS_GROUPBOX};
    case ControlKind::Edit:
        return {WC_EDIT, ES_LEFT | WS_BORDER | WS_TABSTOP};
    case ControlKind::Label:
        return {WC_STATIC, SS_LEFT | WS_GROUP};
    case ControlKind::Static:
        return {WC_STATIC, SS_LEFT};
    case ControlKind::ListBox:
        return {WC_LISTBOX, LBS_NOTIFY | WS_BORDER};
    case ControlKind::Custom:
        break;
    }
    return {nullptr, 0};
}

} // namespace

const char* ControlClassName(const DialogControlTemplate& control) {
    if (control.kind == ControlKind::Custom)
        return control.className != nullptr ? control.className : WC_STATIC;
    return DefaultsOf(control.kind).className;
}

DWORD ControlStyle(const DialogControlTemplate& control) {
    DWORD style = WS_CHILD | WS_VISIBLE | DefaultsOf(control.kind).style | control.style;
    // Type bits of buttons are one value, not flags: a given type replaces the default one.
    if (control.kind != ControlKind::Custom && (control.style & BS_TYPEMASK) != 0 &&
        DefaultsOf(control.kind).className == WC_BUTTON)
        style = (style & ~BS_TYPEMASK) | (control.style & BS_TYPEMASK);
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
