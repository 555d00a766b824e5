#pragma once

// The button class ("Button") in its kinds: push and default push buttons, check boxes (two
// and three states) and radio buttons. The group box, a button kind of its own that takes no
// input, is in GroupBox.h.

#include "platform/base/Export.h"
#include "platform/window/ControlType.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowModel.h"
#include "platform/window/Wnd.h"

class PLATFORM_API CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)

public:
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP bitmap);
};

namespace ControlKind {
inline constexpr ControlType PushButton{WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, BS_TYPEMASK};
inline constexpr ControlType DefPushButton{WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, BS_TYPEMASK};
inline constexpr ControlType CheckBox{WC_BUTTON, BS_CHECKBOX | WS_TABSTOP, BS_TYPEMASK};
inline constexpr ControlType AutoCheckBox{WC_BUTTON, BS_AUTOCHECKBOX | WS_TABSTOP, BS_TYPEMASK};
inline constexpr ControlType RadioButton{WC_BUTTON, BS_RADIOBUTTON, BS_TYPEMASK};
inline constexpr ControlType AutoRadioButton{WC_BUTTON, BS_AUTORADIOBUTTON, BS_TYPEMASK};
} // namespace ControlKind

namespace pendrake::window {

// A button's own state: its check (BM_SETCHECK) and its image (BM_SETIMAGE).
struct PLATFORM_API ButtonState : ClassState {
    int check = 0;
    HANDLE image = nullptr;
    UINT imageType = 0;
};

// The button's state, read-only; a window of another class answers a button's defaults.
PLATFORM_API const ButtonState& ButtonStateOf(const WindowData& window);

// The button's change functions, each telling its change.
void ChangeCheck(HWND window, int check);
// Answers the image the button had.
ButtonImage ChangeImage(HWND window, ButtonImage image);

} // namespace pendrake::window
