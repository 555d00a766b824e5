#pragma once

// The window model: every window's state lives here, and every message is dispatched from
// here, synchronously, in the order Win32 would. Views observe the model and never hold state
// of their own that the model does not have.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/base/Geometry.h"
#include "platform/window/WinUser.h"

#include <cstdint>
#include <memory>
#include <variant>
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
    friend bool operator==(const ListItem& a, const ListItem& b) {
        return a.text == b.text && a.data == b.data && a.check == b.check &&
               a.enabled == b.enabled && a.selected == b.selected;
    }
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

// A window's class (WindowClass.h), resolved once from its class name when the window is
// created.
struct WindowClass;
struct ClassState;

// A window's state as the model keeps it. Only the model's change functions (inside the
// window layer) alter it; everyone else reads it through FindWindowData, which answers a
// read-only view. The record lives as long as its window.
struct WindowData {
    HWND handle = nullptr;
    HWND parent = nullptr;      // null for a top-level window
    HWND owner = nullptr;       // top-level windows: the window they belong to
    std::vector<HWND> children; // in creation order, which is the window manager's order
    int id = 0;
    CString className;
    const WindowClass* windowClass = nullptr; // never null once the window exists
    DWORD style = 0;
    DWORD exStyle = 0;
    CString text;
    CRect rect; // window rectangle: parent's client coordinates, screen ones when top-level
    FrameInsets frame;
    HFONT font = nullptr;
    bool redraw = true;

    std::vector<InvalidArea> invalid;
    // The per-window bytes of its class (GetWindowLong at 0, 4, ...).
    std::vector<std::uint8_t> extra;
    // What its class keeps for it besides (a button's check, a list's items), read through
    // the class's own query (platform/window/controls/).
    std::unique_ptr<ClassState> classState;

    // Dialogs.
    const DialogTemplate* dialogTemplate = nullptr;
    int defaultId = 0; // the push button that is the default while no push button has the focus
    bool modalEnded = false;
    int modalResult = 0;

    // Whether the window is of the class of this name (compared without regard to case).
    PLATFORM_API bool Is(const char* className) const;
};

// What changed in a window. Every change of a window's state is told to the observers as
// exactly one WindowChange, with the value before and after.
enum class WindowChangeKind : std::uint8_t {
    Text,          // CString; on an edit the selection moves with it (Windows' rule)
    Image,         // ButtonImage
    Style,         // DWORD
    ExStyle,       // DWORD
    Enabled,       // bool
    Visible,       // bool
    Check,         // int
    ItemInserted,  // after: ListItem at `index`; the selection moves along
    ItemRemoved,   // before: ListItem at `index`; the selection moves along
    ItemsCleared,  // int: the number of items; the selection goes
    ItemChanged,   // ListItem at `index` (item data, check, enabled)
    ListSelection, // int: the list's current selection
    CheckList,     // CheckListStyle
    EditSelection, // TextRange, reported even when it is the same
    TextLimit,     // int
    Rect,          // CRect
    Font,          // HFONT
    Redraw,        // bool
    Id,            // int
    Extra,         // int: a LONG of the class's per-window bytes at `index`
    DefaultId,     // int: a dialog's default push button (DM_SETDEFID)
    ClassState,    // int: a value of a class's own state, `index` saying which, for a class
                   // whose state has no kind above; told as a change of what it shows
};

struct TextRange {
    int start = 0;
    int end = 0;
    bool operator==(const TextRange&) const = default;
};
struct ButtonImage {
    UINT type = 0;
    HANDLE image = nullptr;
    bool operator==(const ButtonImage&) const = default;
};
struct CheckListStyle {
    bool checkList = false;
    bool threeState = false;
    bool operator==(const CheckListStyle&) const = default;
};

using WindowValue = std::variant<std::monostate, CString, DWORD, int, bool, CRect, HFONT,
                                 ButtonImage, TextRange, ListItem, CheckListStyle>;

struct WindowChange {
    HWND window = nullptr;
    WindowChangeKind kind = WindowChangeKind::Text;
    WindowValue before;
    WindowValue after;
    int index = -1; // the list item concerned, for the item kinds
};

// Observes changes to the model; a view implements the parts it shows.
// Every change of a window's state comes as OnChanged; its default tells the event of that
// kind below (a style change tells the visible, enabled and style events whose bits moved).
// Creation, destruction, focus, invalidation and a dialog's end come as their own events.
// The model is used from the user-interface thread only (checked in debug builds), so
// observers are told on that thread, synchronously, in the order the changes happen.
class PLATFORM_API WindowObserver {
public:
    virtual ~WindowObserver();
    virtual void OnChanged(const WindowChange& change);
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

// The state of a window, read-only, or null for a handle that names no window (any more).
PLATFORM_API const WindowData* FindWindowData(HWND window);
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
    const DialogTemplate* dialogTemplate = nullptr; // the template a dialog was made from
    int defaultId = 0;                              // a dialog's default push button
};
PLATFORM_API HWND CreateModelWindow(const WindowCreation& creation);
// Destroys a window and its children (children first), sending WM_DESTROY to each.
PLATFORM_API bool DestroyModelWindow(HWND window);

// Non-client thickness that a window of this style gets.
PLATFORM_API FrameInsets FrameInsetsFor(DWORD style, DWORD exStyle, bool topLevel);

// The client area's top-left corner in screen coordinates.
PLATFORM_API CPoint ClientOriginOnScreen(HWND window);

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

// A window's default processing: its class's procedure, for messages that its framework
// object does not handle; WM_GETDLGCODE is the class's answer where it gives one.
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
