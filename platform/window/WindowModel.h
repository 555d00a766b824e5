#pragma once

// The window model: every window's state lives here, and every message is dispatched from
// here, synchronously, in the order Win32 would. Views observe the model and never hold state
// of their own that the model does not have.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Geometry.h"
#include "platform/window/WinUser.h"

#include <memory>
#include <vector>

class CWnd;
struct DialogTemplate;

namespace pendrake::window {

struct ListItem {
    CString text;
    DWORD_PTR data = 0;
    int check = 0;
    bool enabled = true;
    bool selected = false;
};

// A part of a client area that was invalidated, and whether its background is to be erased.
struct InvalidArea {
    CRect rect;
    bool erase = false;
};

// Thickness of the non-client parts of a window, in pixels.
struct FrameInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct WindowData {
    WindowData();
    ~WindowData();
    WindowData(const WindowData&) = delete;
    WindowData& operator=(const WindowData&) = delete;

    HWND handle = nullptr;
    HWND parent = nullptr;      // null for a top-level window
    HWND owner = nullptr;       // top-level windows: the window they belong to
    std::vector<HWND> children; // in creation order, which is the window manager's order
    int id = 0;
    CString className;
    DWORD style = 0;
    DWORD exStyle = 0;
    CString text;
    CRect rect; // window rectangle: parent's client coordinates, screen ones when top-level
    FrameInsets frame;
    HFONT font = nullptr;
    bool redraw = true;

    // Buttons.
    int check = 0;
    HANDLE image = nullptr;
    UINT imageType = 0;
    // Edits.
    int selStart = 0;
    int selEnd = 0;
    int textLimit = 30000;
    // List boxes; a check list box once the framework's check list object is attached.
    std::vector<ListItem> items;
    int curSel = -1;
    bool checkList = false;
    bool threeStateChecks = false; // a user's toggle cycles 0, 1, 2

    std::vector<InvalidArea> invalid;

    // Dialogs.
    const DialogTemplate* dialogTemplate = nullptr;
    int defaultId = 0; // the push button that is the default while no push button has the focus
    bool modalEnded = false;
    int modalResult = 0;

    CWnd* object = nullptr;          // the framework object attached to this window
    std::unique_ptr<CWnd> temporary; // a temporary object for FromHandle, owned here
};

// Observes changes to the model; a view implements the parts it shows.
class PLATFORM_API WindowObserver {
public:
    virtual ~WindowObserver();
    virtual void OnCreated(HWND) {}
    virtual void OnDestroyed(HWND) {}
    virtual void OnTextChanged(HWND) {}
    virtual void OnEnabledChanged(HWND) {}
    virtual void OnVisibleChanged(HWND) {}
    virtual void OnRectChanged(HWND) {}
    virtual void OnCheckChanged(HWND) {}
    virtual void OnListChanged(HWND) {}
    virtual void OnRedrawChanged(HWND) {}
    virtual void OnInvalidated(HWND, const CRect&, bool /*erase*/) {}
    virtual void OnFocusChanged(HWND /*newFocus*/) {}
    virtual void OnStyleChanged(HWND) {}
    // An edit's selection was set (EM_SETSEL), even to what it was.
    virtual void OnSelectionChanged(HWND) {}
    // A window got a font (WM_SETFONT).
    virtual void OnFontChanged(HWND) {}
    // EndDialog ended a dialog with this code; its windows still exist.
    virtual void OnModalEnded(HWND /*dialog*/, int /*result*/) {}
};

PLATFORM_API void AddWindowObserver(WindowObserver* observer);
PLATFORM_API void RemoveWindowObserver(WindowObserver* observer);

// The state of a window, or null for a handle that names no window (any more).
PLATFORM_API WindowData* FindWindowData(HWND window);
// Number of windows that exist; used to check that dialogs leave nothing behind.
PLATFORM_API std::size_t LiveWindowCount();

// Creates a window in the model and tells the observers. `parent` null makes it top-level.
struct WindowCreation {
    CString className;
    CString text;
    DWORD style = 0;
    DWORD exStyle = 0;
    CRect rect;
    int id = 0;
    HWND parent = nullptr;
    HWND owner = nullptr;
    HFONT font = nullptr;
};
PLATFORM_API HWND CreateModelWindow(const WindowCreation& creation);
// Destroys a window and its children (children first), sending WM_DESTROY to each.
PLATFORM_API bool DestroyModelWindow(HWND window);

// Non-client thickness that a window of this style gets.
PLATFORM_API FrameInsets FrameInsetsFor(DWORD style, DWORD exStyle, bool topLevel);

// The client area's top-left corner in screen coordinates.
PLATFORM_API CPoint ClientOriginOnScreen(HWND window);

// Tells the observers; used by the controls' own processing.
PLATFORM_API void NotifyTextChanged(HWND window);
PLATFORM_API void NotifyCheckChanged(HWND window);
PLATFORM_API void NotifyListChanged(HWND window);
// Inside the window layer only.
void NotifyRedrawChanged(HWND window);
void NotifyRectChange(HWND window);
void NotifyInvalidated(HWND window, const CRect& area, bool erase);
void NotifyFocusChange(HWND window);
void NotifyStyleChange(HWND window, DWORD oldStyle);
void NotifySelectionChanged(HWND window);
void NotifyFontChanged(HWND window);
void SetFocusSilently(HWND window);
// The dialog manager's rule for the default frame once a control of a dialog has the focus:
// a focused push button shows it, otherwise the dialog's default button does (DialogKeys.cpp).
void MoveDefaultFrame(HWND focus);
HWND CurrentFocus();

// Invalid areas of a window's client area since the last ValidateModelWindow.
PLATFORM_API std::vector<InvalidArea> InvalidAreas(HWND window);
PLATFORM_API void ValidateModelWindow(HWND window);

// The screen's work area, where dialogs without owner are centred; a view with a real
// screen sets it (1280 x 1024 until then).
PLATFORM_API void SetWorkArea(const CRect& area);
PLATFORM_API CRect WorkArea();

// The modal dialogs now running, innermost last.
PLATFORM_API HWND ActiveModalWindow();
PLATFORM_API void PushModalWindow(HWND dialog);
PLATFORM_API void PopModalWindow(HWND dialog);

// A window's default processing: the behaviour of its window class (button, edit, static,
// list box, dialog) for messages that its framework object does not handle.
PLATFORM_API LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace pendrake::window

// Win32's window functions on the model.
PLATFORM_API BOOL IsWindow(HWND window);
PLATFORM_API HWND GetDlgItem(HWND dialog, int id);
PLATFORM_API int GetDlgCtrlID(HWND window);
PLATFORM_API HWND GetParent(HWND window);
PLATFORM_API HWND GetWindow(HWND window, UINT command);
PLATFORM_API LONG GetWindowLong(HWND window, int index);
PLATFORM_API LONG SetWindowLong(HWND window, int index, LONG value);
PLATFORM_API BOOL EnableWindow(HWND window, BOOL enable);
PLATFORM_API BOOL IsWindowEnabled(HWND window);
PLATFORM_API BOOL ShowWindow(HWND window, int command);
PLATFORM_API BOOL IsWindowVisible(HWND window);
PLATFORM_API BOOL SetWindowText(HWND window, LPCSTR text);
PLATFORM_API int GetWindowText(HWND window, LPSTR buffer, int size);
PLATFORM_API int GetWindowTextLength(HWND window);
PLATFORM_API BOOL GetWindowRect(HWND window, LPRECT rect);
PLATFORM_API BOOL GetClientRect(HWND window, LPRECT rect);
PLATFORM_API BOOL ScreenToClient(HWND window, LPPOINT point);
PLATFORM_API BOOL ClientToScreen(HWND window, LPPOINT point);
PLATFORM_API BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
PLATFORM_API BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
PLATFORM_API HWND SetFocus(HWND window);
PLATFORM_API HWND GetFocus();
PLATFORM_API LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
PLATFORM_API LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam,
                                        LPARAM lParam);
PLATFORM_API BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
PLATFORM_API UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
PLATFORM_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
PLATFORM_API UINT IsDlgButtonChecked(HWND dialog, int id);
PLATFORM_API BOOL DestroyWindow(HWND window);
PLATFORM_API BOOL EndDialog(HWND dialog, INT_PTR result);
