#pragma once

// Window classes as RegisterClass makes them. A window's class is a registered record: its
// name, class styles, window procedure and per-window extra bytes, as Win32 keeps them, and
// what the window layer asks of it besides: the framework object FromHandle makes for its
// windows, its WM_GETDLGCODE answer, how its windows are named to a screen reader and which
// of the user's input operations it takes. Each standard control registers its class from its
// own file (platform/window/controls/); a host registers its own with RegisterClass.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/window/UserInput.h"
#include "platform/window/WinUser.h"

#include <cstdint>
#include <memory>
#include <string_view>

class CWnd;

using ATOM = WORD;

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0; // per-window bytes, read and written with GetWindowLong at 0, 4, ...
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HANDLE hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
};

// Registers a class; 0 when the name is taken or the record is incomplete. Names compare
// without regard to case, as Win32's do.
PLATFORM_API ATOM RegisterClass(const WNDCLASS* windowClass);
// The class is no longer found by name; windows made from it keep it.
PLATFORM_API BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
PLATFORM_API BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* windowClass);
// Calls a window procedure, as a procedure that subclasses another passes messages on.
PLATFORM_API LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam,
                                    LPARAM lParam);
// The processing every window class shares (text, font, redraw, the background).
PLATFORM_API LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace pendrake::window {

struct WindowData;

// The per-window state a standard class keeps for each of its windows (a button's check, a
// list's items), beside the shared record; each class derives its own.
struct PLATFORM_API ClassState {
    virtual ~ClassState();
};

// How a screen reader learns a control's name: from its own text, or from the label before it.
enum class AccessibleNaming : std::uint8_t { OwnText, ByLabel };

// The user's input operations a class takes, each run once the control is known to be
// reachable (visible and enabled). A null one: the class does not take that input.
struct ClassInput {
    input::InputResult (*click)(HWND control) = nullptr;
    input::InputResult (*typeText)(HWND control, std::string_view text) = nullptr;
    input::InputResult (*toggleItem)(HWND control, int index) = nullptr;
    input::InputResult (*selectItem)(HWND control, int index) = nullptr;
    // Enter while the control has the focus; false when the control leaves Enter to the dialog.
    bool (*enter)(HWND control, input::InputResult& result) = nullptr;
    // A key (WM_KEYDOWN) the dialog manager leaves to the focused control.
    input::InputResult (*key)(HWND control, int virtualKey) = nullptr;
    // The focus came by the keyboard (Tab, a label's mnemonic).
    void (*focusedByKeyboard)(HWND control) = nullptr;
};

struct WindowClass {
    CString name;
    UINT style = 0; // CS_ class styles
    WNDPROC procedure = nullptr;
    int windowExtra = 0; // bytes of per-window state, zero when a window is made
    // The typed per-window state of a standard class, made with each window (null: none).
    std::unique_ptr<ClassState> (*makeState)() = nullptr;
    HINSTANCE module = nullptr;
    // The framework object of the class's windows that FromHandle makes (a plain CWnd if null).
    std::unique_ptr<CWnd> (*makeObject)() = nullptr;
    // The WM_GETDLGCODE answer; null leaves the message to the procedure.
    LRESULT (*dialogCode)(const WindowData& window) = nullptr;
    AccessibleNaming naming = AccessibleNaming::OwnText;
    // The text's '&' is shown as it stands, and marks no mnemonic.
    bool (*literalText)(const WindowData& window) = nullptr;
    // Its text's mnemonic reaches the window (buttons, statics).
    bool takesMnemonic = false;
    // Names the control after it for a screen reader (a text label, a group box).
    bool (*labels)(const WindowData& window) = nullptr;
    // Holds the controls inside its rectangle (a group box): they carry its caption.
    bool (*groups)(const WindowData& window) = nullptr;
    // A template's text for the control is its window text (a list box has none).
    bool takesTemplateText = true;
    ClassInput input;
};

// Registers a standard class of the window layer, from its own file at start-up.
class PLATFORM_API ClassRegistration {
public:
    explicit ClassRegistration(WindowClass record);
};

// The class registered under this name, or null.
[[nodiscard]] PLATFORM_API const WindowClass* FindWindowClass(const char* name);
// The class of a window made under a name no class has: DefWindowProc's behaviour only.
PLATFORM_API const WindowClass& UnregisteredClass();
PLATFORM_API const WindowClass& ClassOf(const WindowData& window);

} // namespace pendrake::window
