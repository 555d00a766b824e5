// The window model's store of windows and the Win32 window functions on it.

#include "platform/window/WindowModel.h"

#include "platform/window/DialogView.h"
#include "platform/window/Wnd.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace pendrake::window {

// Defined after Wnd.h is included, so CWnd is a complete type wherever the members' construction
// or destruction needs it.
WindowData::WindowData() = default;
WindowData::~WindowData() = default;
WindowObserver::~WindowObserver() = default;

namespace {

// The whole state of the window system. The map owns each WindowData, while the lists hold bare
// handles and the observers are not owned. Handles start at 0x10000, grow by 4 and are not handed
// out again, so the handle of a destroyed window finds nothing rather than a newer window. The
// last entry of modalStack is the active modal window.
struct Model {
    std::unordered_map<std::uintptr_t, std::unique_ptr<WindowData>> windows;
    std::vector<HWND> topLevel;
    std::vector<WindowObserver*> observers;
    std::vector<HWND> modalStack;
    HWND focus = nullptr;
    std::uintptr_t nextHandle = 0x10000;
    CRect workArea = CRect(0, 0, 1280, 1024);
};

// Never destroyed: framework objects of static lifetime may detach from their windows while
// the program's statics are being torn down.
Model& TheModel() {
    // Made on the first call, so windows created during static initialisation elsewhere already
    // find it.
    static auto* model = new Model;
    return *model;
}

// An observer added during a round first hears the next event. One removed during a round may
// still get the current event, so it has to stay alive until the round ends.
template <typename Fn> void Notify(Fn&& fn) {
    // A copy: an observer may add or remove observers while it is told.
    const std::vector<WindowObserver*> observers = TheModel().observers;
    for (WindowObserver* observer : observers)
        fn(*observer);
}

// Top-level windows have a null parent, which finds no data, so they share the topLevel list.
// Ownership plays no part: an owned popup is listed there too.
std::vector<HWND>& SiblingsOf(WindowData& data) {
    if (WindowData* parent = FindWindowData(data.parent))
        return parent->children;
    return TheModel().topLevel;
}

// Removes each occurrence and keeps the order of the rest; a handle that is not listed changes
// nothing.
void RemoveHandle(std::vector<HWND>& list, HWND handle) {
    list.erase(std::remove(list.begin(), list.end(), handle), list.end());
}

// Climbs from the window through its parents, so the root counts as part of its own tree. Owners
// are not followed.
bool IsInTree(HWND root, HWND window) {
    for (HWND w = window; w != nullptr;) {
        if (w == root)
            return true;
        const WindowData* data = FindWindowData(w);
        w = data != nullptr ? data->parent : nullptr;
    }
    return false;
}

// The client area in its own coordinates. A 200 by 100 window with insets of 3, and 22 at the top,
// has a client area of 194 by 75. A window smaller than its frame gets zero, not a negative size.
CRect ClientRectOf(const WindowData& data) {
    return CRect(0, 0, std::max(0, data.rect.Width() - data.frame.left - data.frame.right),
                 std::max(0, data.rect.Height() - data.frame.top - data.frame.bottom));
}

} // namespace

// Null and repeated registrations are ignored, so an observer hears each event once. The caller
// keeps ownership and must remove the observer before destroying it.
void AddWindowObserver(WindowObserver* observer) {
    auto& observers = TheModel().observers;
    if (observer != nullptr &&
        std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

void RemoveWindowObserver(WindowObserver* observer) {
    auto& observers = TheModel().observers;
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

// The gateway from a handle to its data; null, unknown and destroyed handles give null. The
// pointer lasts only until the window is destroyed, and a message handler or an observer can do
// that, so look the window up again after calling out.
WindowData* FindWindowData(HWND window) {
    if (window == nullptr)
        return nullptr;
    auto& windows = TheModel().windows;
    const auto it = windows.find(reinterpret_cast<std::uintptr_t>(window));
    return it == windows.end() ? nullptr : it->second.get();
}

std::size_t LiveWindowCount() {
    return TheModel().windows.size();
}

// The first matching frame sets the edge, and the extended edges add to it. A bordered child with
// a client edge gets 1 + 2 = 3 on each side; a captioned top-level window with a sizing frame gets
// 4, and 4 + 19 = 23 at the top. DS_MODALFRAME counts for top-level windows alone, since its bit
// means something else on a control.
FrameInsets FrameInsetsFor(DWORD style, DWORD exStyle, bool topLevel) {
    // Classic metrics at 96 dpi: caption 19 (SM_CYCAPTION), dialog frame 3 (SM_CXDLGFRAME),
    // sizing frame 4, border 1; a client edge is 2 and a static edge 1.
    int edge = 0;
    if ((style & WS_THICKFRAME) != 0)
        edge = 4;
    else if ((style & WS_DLGFRAME) != 0 || (topLevel && (style & DS_MODALFRAME) != 0) ||
             (exStyle & WS_EX_DLGMODALFRAME) != 0)
        edge = 3;
    else if ((style & WS_BORDER) != 0)
        edge = 1;
    if ((exStyle & WS_EX_CLIENTEDGE) != 0)
        edge += 2;
    if ((exStyle & WS_EX_STATICEDGE) != 0)
        edge += 1;
    FrameInsets insets{edge, edge, edge, edge};
    // Both bits must be set, or a plain WS_BORDER window would get room for a title bar.
    if ((style & WS_CAPTION) == WS_CAPTION)
        insets.top += 19;
    return insets;
}

// Fails with null only for a parent that is given but does not exist; the owner is not checked.
// New windows go to the end of their siblings, so creation order is the order GetDlgItem and
// GetWindow see. No WM_CREATE is sent from here.
HWND CreateModelWindow(const WindowCreation& creation) {
    Model& model = TheModel();
    if (creation.parent != nullptr && FindWindowData(creation.parent) == nullptr)
        return nullptr;
    auto data = std::make_unique<WindowData>();
    const auto handle = reinterpret_cast<HWND>(model.nextHandle);
    model.nextHandle += 4;
    data->handle = handle;
    data->parent = creation.parent;
    data->owner = creation.owner;
    data->id = creation.id;
    data->className = creation.className;
    data->text = creation.text;
    data->style = creation.style;
    data->exStyle = creation.exStyle;
    data->rect = creation.rect;
    data->font = creation.font;
    data->frame = FrameInsetsFor(creation.style, creation.exStyle, creation.parent == nullptr);
    // The reference outlives the move below: only the owning pointer moves into the map, not the
    // object it points to.
    WindowData& stored = *data;
    model.windows.emplace(reinterpret_cast<std::uintptr_t>(handle), std::move(data));
    SiblingsOf(stored).push_back(handle);
    // Told last, when the window can be found and is listed among its siblings.
    Notify([&](WindowObserver& o) { o.OnCreated(handle); });
    return handle;
}

// Runs from the outside in for WM_DESTROY and from the inside out for removal: the window hears
// the message first, then its children are destroyed, then it goes itself. False means there was
// no such window at the start.
bool DestroyModelWindow(HWND window) {
    WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return false;
    ::SendMessage(window, WM_DESTROY, 0, 0);
    // Children go first, last created first, so each still finds its parent.
    while (true) {
        // Looked up anew on each turn, since handlers run by the previous step may have destroyed
        // this window or more of its children.
        data = FindWindowData(window);
        if (data == nullptr || data->children.empty())
            break;
        DestroyModelWindow(data->children.back());
    }
    // If a handler has already destroyed the window, the work is done and the call still succeeds.
    data = FindWindowData(window);
    if (data == nullptr)
        return true;
    Model& model = TheModel();
    // The focus is given up before the window disappears, so it does not stay on a dead handle,
    // and observers hear of that before OnDestroyed.
    if (model.focus != nullptr && IsInTree(window, model.focus)) {
        model.focus = nullptr;
        Notify([&](WindowObserver& o) { o.OnFocusChanged(nullptr); });
    }
    // The data is still in the map here, so observers can read the window's text, id and parent;
    // its children are already gone.
    Notify([&](WindowObserver& o) { o.OnDestroyed(window); });
    RemoveHandle(SiblingsOf(*data), window);
    RemoveHandle(model.modalStack, window);
    // The attached objects are told while the handle is still valid. The erase comes last because
    // it frees the data these steps read.
    if (CWnd* object = data->object)
        object->WindowDestroyed();
    if (data->temporary)
        data->temporary->WindowDestroyed();
    model.windows.erase(reinterpret_cast<std::uintptr_t>(window));
    return true;
}

// Adds up position and frame through all the parents. For a dialog at (100, 50) with insets of 3
// and 22, a child at (10, 20) with an edge of 2 has its client origin at (115, 94).
CPoint ClientOriginOnScreen(HWND window) {
    const WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return CPoint();
    CPoint origin(data->rect.left + data->frame.left, data->rect.top + data->frame.top);
    if (data->parent != nullptr) {
        const CPoint parentOrigin = ClientOriginOnScreen(data->parent);
        origin.Offset(parentOrigin.x, parentOrigin.y);
    }
    return origin;
}

// This and the other Notify functions only pass the event on and change nothing. Most events carry
// just the handle, so update the model first, or observers will read the old state.
void NotifyTextChanged(HWND window) {
    Notify([&](WindowObserver& o) { o.OnTextChanged(window); });
}
void NotifyCheckChanged(HWND window) {
    Notify([&](WindowObserver& o) { o.OnCheckChanged(window); });
}
void NotifyListChanged(HWND window) {
    Notify([&](WindowObserver& o) { o.OnListChanged(window); });
}
void NotifyRedrawChanged(HWND window) {
    Notify([&](WindowObserver& o) { o.OnRedrawChanged(window); });
}

// Returns a copy, so the caller can clear or add areas while going through it.
std::vector<InvalidArea> InvalidAreas(HWND window) {
    const WindowData* data = FindWindowData(window);
    return data != nullptr ? data->invalid : std::vector<InvalidArea>{};
}

void ValidateModelWindow(HWND window) {
    if (WindowData* data = FindWindowData(window))
        data->invalid.clear();
}

HWND ActiveModalWindow() {
    const auto& stack = TheModel().modalStack;
    return stack.empty() ? nullptr : stack.back();
}
void PushModalWindow(HWND dialog) {
    TheModel().modalStack.push_back(dialog);
}
// Removes the dialog wherever it stands in the stack, so modal windows need not end in reverse
// order.
void PopModalWindow(HWND dialog) {
    RemoveHandle(TheModel().modalStack, dialog);
}

// A destroyed dialog counts as ended, so a loop waiting on it stops; ModalResult then answers
// IDCANCEL.
bool IsModalEnded(HWND dialog) {
    const WindowData* data = FindWindowData(dialog);
    return data == nullptr || data->modalEnded;
}

int ModalResult(HWND dialog) {
    const WindowData* data = FindWindowData(dialog);
    return data != nullptr ? data->modalResult : IDCANCEL;
}

// An empty rectangle is ignored and the previous area stays in force.
void SetWorkArea(const CRect& area) {
    if (!area.IsRectEmpty())
        TheModel().workArea = area;
}

CRect WorkArea() {
    return TheModel().workArea;
}

// Stores the handle without checking it or telling observers; SetFocus does both around this call.
void SetFocusSilently(HWND window) {
    TheModel().focus = window;
}
HWND CurrentFocus() {
    return TheModel().focus;
}

void NotifyFocusChange(HWND window) {
    Notify([&](WindowObserver& o) { o.OnFocusChanged(window); });
}

void NotifyRectChange(HWND window) {
    Notify([&](WindowObserver& o) { o.OnRectChanged(window); });
}

void NotifyInvalidated(HWND window, const CRect& area, bool erase) {
    Notify([&](WindowObserver& o) { o.OnInvalidated(window, area, erase); });
}

void NotifySelectionChanged(HWND window) {
    Notify([&](WindowObserver& o) { o.OnSelectionChanged(window); });
}

void NotifyFontChanged(HWND window) {
    Notify([&](WindowObserver& o) { o.OnFontChanged(window); });
}

// Compares the old style with the one already stored and raises an event for each kind of change.
// Going from 0x50010000 to 0x58010000 differs in WS_DISABLED alone, so only OnEnabledChanged
// follows.
void NotifyStyleChange(HWND window, DWORD oldStyle) {
    const WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return;
    const DWORD changed = oldStyle ^ data->style;
    if ((changed & WS_VISIBLE) != 0)
        Notify([&](WindowObserver& o) { o.OnVisibleChanged(window); });
    if ((changed & WS_DISABLED) != 0)
        Notify([&](WindowObserver& o) { o.OnEnabledChanged(window); });
    // No difference at all also counts as a style change: that is how SetWindowLong reports a new
    // extended style, which this comparison cannot see.
    if ((changed & ~(WS_VISIBLE | WS_DISABLED)) != 0 || changed == 0)
        Notify([&](WindowObserver& o) { o.OnStyleChanged(window); });
}

} // namespace pendrake::window

using pendrake::window::FindWindowData;
using pendrake::window::WindowData;

BOOL IsWindow(HWND window) {
    return FindWindowData(window) != nullptr ? TRUE : FALSE;
}

// Searches direct children only, and the first created wins when ids repeat, as with several
// IDC_STATIC labels. Ids are compared as 16 bits, the width WM_COMMAND carries, so -1 and 65535
// match.
HWND GetDlgItem(HWND dialog, int id) {
    const WindowData* data = FindWindowData(dialog);
    if (data == nullptr)
        return nullptr;
    for (HWND child : data->children) {
        const WindowData* c = FindWindowData(child);
        if (c != nullptr && static_cast<WORD>(c->id) == static_cast<WORD>(id))
            return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND window) {
    const WindowData* data = FindWindowData(window);
    return data != nullptr ? data->id : 0;
}

HWND GetParent(HWND window) {
    const WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return nullptr;
    // As in Win32, a top-level window answers with its owner here; use GetWindow with GW_OWNER to
    // tell the two apart.
    return data->parent != nullptr ? data->parent : data->owner;
}

HWND GetWindow(HWND window, UINT command) {
    WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return nullptr;
    if (command == GW_CHILD)
        return data->children.empty() ? nullptr : data->children.front();
    if (command == GW_OWNER)
        return data->owner;
    // A top-level window is treated as its own only sibling, so first and last give the window
    // itself, and next and previous give null.
    std::vector<HWND> siblings;
    if (const WindowData* parent = FindWindowData(data->parent))
        siblings = parent->children;
    else
        siblings = {window};
    const auto it = std::find(siblings.begin(), siblings.end(), window);
    switch (command) {
    case GW_HWNDFIRST:
        return siblings.front();
    case GW_HWNDLAST:
        return siblings.back();
    case GW_HWNDNEXT:
        return (it == siblings.end() || it + 1 == siblings.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return (it == siblings.end() || it == siblings.begin()) ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

LONG GetWindowLong(HWND window, int index) {
    const WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return static_cast<LONG>(data->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(data->exStyle);
    case GWL_ID:
        return data->id;
    default:
        return 0;
    }
}

// Returns the previous value. Zero is ambiguous: an unknown window, an unsupported index or a
// value that was zero.
LONG SetWindowLong(HWND window, int index, LONG value) {
    WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return 0;
    LONG previous = 0;
    switch (index) {
    case GWL_STYLE: {
        previous = static_cast<LONG>(data->style);
        data->style = static_cast<DWORD>(value);
        pendrake::window::NotifyStyleChange(window, static_cast<DWORD>(previous));
        break;
    }
    case GWL_EXSTYLE:
        previous = static_cast<LONG>(data->exStyle);
        data->exStyle = static_cast<DWORD>(value);
        // Passing the current style as the old one makes the difference zero, which raises
        // OnStyleChanged alone.
        pendrake::window::NotifyStyleChange(window, data->style);
        break;
    case GWL_ID:
        previous = data->id;
        data->id = value;
        break;
    default:
        break;
    }
    return previous;
}

// The result is whether the window was disabled before, not whether the call worked: disabling an
// enabled window returns FALSE. Observers hear nothing when the state stays the same.
BOOL EnableWindow(HWND window, BOOL enable) {
    WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return FALSE;
    const bool wasDisabled = (data->style & WS_DISABLED) != 0;
    const DWORD old = data->style;
    if (enable)
        data->style &= ~WS_DISABLED;
    else
        data->style |= WS_DISABLED;
    if (old != data->style)
        pendrake::window::NotifyStyleChange(window, old);
    return wasDisabled ? TRUE : FALSE;
}

// Looks at the window's own bit; a disabled parent does not count, whereas IsWindowVisible does
// look at the parents.
BOOL IsWindowEnabled(HWND window) {
    const WindowData* data = FindWindowData(window);
    return data != nullptr && (data->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

// Every command except SW_HIDE makes the window visible. The result is its earlier visible bit.
BOOL ShowWindow(HWND window, int command) {
    WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return FALSE;
    const bool wasVisible = (data->style & WS_VISIBLE) != 0;
    const DWORD old = data->style;
    if (command == SW_HIDE)
        data->style &= ~WS_VISIBLE;
    else
        data->style |= WS_VISIBLE;
    if (old != data->style)
        pendrake::window::NotifyStyleChange(window, old);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
    for (const WindowData* data = FindWindowData(window); data != nullptr;
         data = FindWindowData(data->parent)) {
        if ((data->style & WS_VISIBLE) == 0)
            return FALSE;
    }
    // The loop also falls through for an unknown window, which must not count as visible.
    return FindWindowData(window) != nullptr ? TRUE : FALSE;
}

BOOL SetWindowText(HWND window, LPCSTR text) {
    if (FindWindowData(window) == nullptr)
        return FALSE;
    // Sent as a message, so an attached object's WindowProc can handle the change.
    return static_cast<BOOL>(::SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int GetWindowText(HWND window, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return 0;
    // Terminated first, so the caller has a valid empty string even if the message writes nothing.
    buffer[0] = '\0';
    return static_cast<int>(::SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(size),
                                          reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) {
    return static_cast<int>(::SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
    const WindowData* data = FindWindowData(window);
    if (data == nullptr || rect == nullptr)
        return FALSE;
    // A child's rectangle is stored relative to its parent's client area. With the parent's client
    // origin at (103, 72), a child at (10, 20) is at (113, 92) on the screen.
    CRect r = data->rect;
    if (data->parent != nullptr) {
        const CPoint origin = pendrake::window::ClientOriginOnScreen(data->parent);
        r.OffsetRect(origin.x, origin.y);
    }
    *rect = r;
    return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
    const WindowData* data = FindWindowData(window);
    if (data == nullptr || rect == nullptr)
        return FALSE;
    *rect = pendrake::window::ClientRectOf(*data);
    return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
    if (FindWindowData(window) == nullptr || point == nullptr)
        return FALSE;
    const CPoint origin = pendrake::window::ClientOriginOnScreen(window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
    if (FindWindowData(window) == nullptr || point == nullptr)
        return FALSE;
    const CPoint origin = pendrake::window::ClientOriginOnScreen(window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

// Stores the new rectangle, tells observers, then sends WM_MOVE and WM_SIZE for what really
// changed, and last marks areas for repainting. Negative sizes become zero. An unchanged rectangle
// with repaint still notifies and invalidates, but sends neither message.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return FALSE;
    const CRect oldClient = pendrake::window::ClientRectOf(*data);
    const CRect oldRect = data->rect;
    // Copied now, because the WM_MOVE and WM_SIZE handlers may destroy the window before the
    // parent is needed at the end.
    const HWND parent = data->parent;
    const CRect newRect(x, y, x + std::max(0, width), y + std::max(0, height));
    if (newRect == oldRect && !repaint)
        return TRUE;
    data->rect = newRect;
    const pendrake::window::FrameInsets frame = data->frame;
    pendrake::window::NotifyRectChange(window);
    const CRect newClient = pendrake::window::ClientRectOf(*data);
    if (newRect.TopLeft() != oldRect.TopLeft()) {
        // The client area's origin: in the parent's client area, on the screen when top-level.
        ::SendMessage(window, WM_MOVE, 0,
                      MAKELPARAM(static_cast<WORD>(newRect.left + frame.left),
                                 static_cast<WORD>(newRect.top + frame.top)));
    }
    // Compares client sizes: a window that stays smaller than its frame keeps an empty client area
    // and gets no WM_SIZE.
    if (newClient.Size() != oldClient.Size()) {
        ::SendMessage(window, WM_SIZE, SIZE_RESTORED,
                      MAKELPARAM(static_cast<WORD>(newClient.Width()),
                                 static_cast<WORD>(newClient.Height())));
    }
    if (repaint) {
        ::InvalidateRect(window, nullptr, TRUE);
        // The parent repaints what the window covered before, with its background erased.
        if (parent != nullptr && newRect != oldRect && !oldRect.IsRectEmpty())
            ::InvalidateRect(parent, &oldRect, TRUE);
    }
    return TRUE;
}

// Null means the whole client area, and other rectangles are cut to it: in a client area of 194 by
// 75, (180, 60, 220, 90) becomes (180, 60, 194, 75). A rectangle wholly outside succeeds without
// recording anything. Areas pile up unmerged until ValidateModelWindow clears them.
BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase) {
    WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return FALSE;
    const CRect client = pendrake::window::ClientRectOf(*data);
    CRect area = client;
    if (rect != nullptr && !area.IntersectRect(*rect, client))
        return TRUE;
    data->invalid.push_back({area, erase != FALSE});
    pendrake::window::NotifyInvalidated(window, area, erase != FALSE);
    return TRUE;
}

// Null takes the focus away from all windows. The new focus is stored before observers are told,
// so GetFocus already gives it to them. Setting the same window again tells nobody. A null result
// means an unknown window or no earlier focus.
HWND SetFocus(HWND window) {
    const HWND previous = ::GetFocus();
    if (window != nullptr && FindWindowData(window) == nullptr)
        return nullptr;
    pendrake::window::SetFocusSilently(window);
    if (previous != window) {
        pendrake::window::NotifyFocusChange(window);
        pendrake::window::MoveDefaultFrame(window);
    }
    return previous;
}

HWND GetFocus() {
    const HWND focus = pendrake::window::CurrentFocus();
    return FindWindowData(focus) != nullptr ? focus : nullptr;
}

// Runs synchronously. A window with a CWnd attached gets its WindowProc, the others the model's
// default handling. Zero for an unknown window looks the same as a handler's zero.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return 0;
    if (CWnd* object = data->object)
        return object->WindowProc(message, wParam, lParam);
    return pendrake::window::DefaultWindowProc(window, message, wParam, lParam);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND item = ::GetDlgItem(dialog, id);
    return item != nullptr ? ::SendMessage(item, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    const HWND item = ::GetDlgItem(dialog, id);
    return item != nullptr ? ::SetWindowText(item, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    const HWND item = ::GetDlgItem(dialog, id);
    // Empties the buffer when the control does not exist, so the caller does not read stale text.
    if (item == nullptr) {
        if (buffer != nullptr && size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(::GetWindowText(item, buffer, size));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    const HWND item = ::GetDlgItem(dialog, id);
    if (item == nullptr)
        return FALSE;
    ::SendMessage(item, BM_SETCHECK, check, 0);
    return TRUE;
}

// A control that does not exist answers 0, the same as BST_UNCHECKED.
UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(::SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL DestroyWindow(HWND window) {
    return pendrake::window::DestroyModelWindow(window) ? TRUE : FALSE;
}

// Only marks the dialog as ended and keeps the result; the window lives until it is destroyed.
// Both fields are set before observers are told, so IsModalEnded and ModalResult already answer
// correctly to them.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    WindowData* data = FindWindowData(dialog);
    if (data == nullptr)
        return FALSE;
    data->modalEnded = true;
    data->modalResult = static_cast<int>(result);
    const int code = data->modalResult; // an observer may destroy the dialog
    pendrake::window::Notify(
        [&](pendrake::window::WindowObserver& o) { o.OnModalEnded(dialog, code); });
    return TRUE;
}
