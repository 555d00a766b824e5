// The window model's store of windows, its change functions with their events, and the
// Win32 window functions on it.

#include "platform/window/WindowModel.h"

#include "platform/base/LastError.h"
#include "platform/base/TraceOutput.h"
#include "platform/window/DialogManager.h"
#include "platform/window/DialogView.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowState.h"
#include "platform/window/Wnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <thread>
#include <unordered_map>
#include <utility>

namespace pendrake::window {

// Holds the windows as records in one process-wide Model, keyed by handle; the Change functions
// write a window's state first and then tell the observers. The Win32 calls further down check the
// handle, then read the state, go through a change function, or send a message that the attached
// framework object or the default procedure answers. Parents, children and the focus are linked by
// handle rather than by pointer, so a window that is gone is simply not found. Observers and
// message handlers may run arbitrary code, which is why state is looked up again after telling
// them.
WindowObserver::~WindowObserver() = default;

// Sorts one general change into the narrower handlers. Several kinds share a handler: image and
// class-state changes arrive as OnTextChanged, and the item, selection and check-list kinds all
// arrive as OnListChanged.
void WindowObserver::OnChanged(const WindowChange& change) {
    const HWND w = change.window;
    switch (change.kind) {
    case WindowChangeKind::Text:
    case WindowChangeKind::Image:
    case WindowChangeKind::ClassState:
        OnTextChanged(w);
        break;
    case WindowChangeKind::Style: {
        // Both values must hold a DWORD, as ChangeStyle passes them, or std::get throws. The XOR
        // leaves the bits that differ: going from WS_VISIBLE | WS_DISABLED to WS_VISIBLE |
        // WS_BORDER leaves WS_DISABLED | WS_BORDER, so OnEnabledChanged and then OnStyleChanged
        // run, but not OnVisibleChanged.
        const DWORD moved = std::get<DWORD>(change.before) ^ std::get<DWORD>(change.after);
        if ((moved & WS_VISIBLE) != 0)
            OnVisibleChanged(w);
        if ((moved & WS_DISABLED) != 0)
            OnEnabledChanged(w);
        // Setting the same style again moves no bit, yet is still passed on as a style change.
        if ((moved & ~(WS_VISIBLE | WS_DISABLED)) != 0 || moved == 0)
            OnStyleChanged(w);
        break;
    }
    case WindowChangeKind::ExStyle:
        OnStyleChanged(w);
        break;
    case WindowChangeKind::Enabled:
        OnEnabledChanged(w);
        break;
    case WindowChangeKind::Visible:
        OnVisibleChanged(w);
        break;
    case WindowChangeKind::Check:
        OnCheckChanged(w);
        break;
    case WindowChangeKind::ItemInserted:
    case WindowChangeKind::ItemRemoved:
    case WindowChangeKind::ItemsCleared:
    case WindowChangeKind::ItemChanged:
    case WindowChangeKind::ListSelection:
    case WindowChangeKind::CheckList:
        OnListChanged(w);
        break;
    case WindowChangeKind::EditSelection:
        OnSelectionChanged(w);
        break;
    case WindowChangeKind::Rect:
        OnRectChanged(w);
        break;
    case WindowChangeKind::Font:
        OnFontChanged(w);
        break;
    case WindowChangeKind::Redraw:
        OnRedrawChanged(w);
        break;
    // These kinds have no narrower handler to go to.
    case WindowChangeKind::TextLimit:
    case WindowChangeKind::Id:
    case WindowChangeKind::DefaultId:
    case WindowChangeKind::Extra:
        break;
    }
}

ClassState::~ClassState() = default;

// Goes by the name in the class record, without regard to case; a null name matches nothing.
bool WindowData::Is(const char* name) const {
    return windowClass != nullptr && name != nullptr &&
           strcasecmp(windowClass->name.GetString(), name) == 0;
}

namespace {

// A window's state and the framework objects bound to it.
struct WindowRecord {
    WindowData state;
    CWnd* object = nullptr;          // the framework object attached to this window
    std::unique_ptr<CWnd> temporary; // a temporary object for FromHandle, owned here
};

struct Model {
    // Each record has its own allocation, so a WindowData pointer stays good while the map grows,
    // up to the moment its window is destroyed.
    std::unordered_map<std::uintptr_t, std::unique_ptr<WindowRecord>> windows;
    std::vector<HWND> topLevel;
    std::vector<WindowObserver*> observers;
    // The innermost modal dialog is last.
    std::vector<HWND> modalStack;
    HWND focus = nullptr;
    // Handles go up by 4 from here (0x10000, 0x10004, ...) and are not given out again, so one
    // kept after its window is gone finds nothing instead of a newer window.
    std::uintptr_t nextHandle = 0x10000;
    // Names no thread until the first window is created.
    std::thread::id userInterfaceThread;
    CRect workArea = CRect(0, 0, 1280, 1024);
};

// Never destroyed: framework objects of static lifetime may detach from their windows while
// the program's statics are being torn down.
Model& TheModel() {
    static auto* model = new Model;
    return *model;
}

// Null for a null or unknown handle. StateOf and FindWindowData come through here, so looking up a
// non-null handle is also what checks the calling thread.
WindowRecord* RecordOf(HWND window) {
    if (window == nullptr)
        return nullptr;
    CheckUserInterfaceThread();
    auto& windows = TheModel().windows;
    const auto it = windows.find(reinterpret_cast<std::uintptr_t>(window));
    return it == windows.end() ? nullptr : it->second.get();
}

WindowData* StateOf(HWND window) {
    WindowRecord* record = RecordOf(window);
    return record != nullptr ? &record->state : nullptr;
}

template <typename Fn> void Notify(Fn&& fn) {
    // A copy: an observer may add or remove observers while it is told.
    const std::vector<WindowObserver*> observers = TheModel().observers;
    for (WindowObserver* observer : observers)
        fn(*observer);
}

void Tell(HWND window, WindowChangeKind kind, WindowValue before, WindowValue after,
          int index = -1) {
    const WindowChange change{window, kind, std::move(before), std::move(after), index};
    Notify([&](WindowObserver& o) { o.OnChanged(change); });
}

// Replaces one field of a window's state and tells the change, old value first.
template <typename T>
void Change(HWND window, WindowChangeKind kind, T WindowData::*field, const T& value) {
    WindowData* data = StateOf(window);
    if (data == nullptr)
        return;
    // Copied before the write, because the observers are handed both values.
    T before = data->*field;
    // Written before anyone is told, so an observer that looks the window up finds the new value.
    // The record is not touched after Tell, since an observer may have destroyed the window by
    // then.
    data->*field = value;
    Tell(window, kind, std::move(before), value);
}

// A window without a live parent belongs to the top-level list. The reference leads into the
// parent's record or the model, so use it at once and do not keep it across a call that may
// destroy windows.
std::vector<HWND>& SiblingsOf(WindowData& data) {
    if (WindowData* parent = StateOf(data.parent))
        return parent->children;
    return TheModel().topLevel;
}

void RemoveHandle(std::vector<HWND>& list, HWND handle) {
    list.erase(std::remove(list.begin(), list.end(), handle), list.end());
}

// Climbs by parent and not by owner; a window counts as being in its own tree.
bool IsInTree(HWND root, HWND window) {
    for (HWND w = window; w != nullptr;) {
        if (w == root)
            return true;
        const WindowData* data = FindWindowData(w);
        w = data != nullptr ? data->parent : nullptr;
    }
    return false;
}

// In the window's own client coordinates, so it starts at 0, 0. A window 200 wide with insets of 3
// on each side has a client width of 194; one smaller than its frame gets 0 rather than a negative
// size.
CRect ClientRectOf(const WindowData& data) {
    return CRect(0, 0, std::max(0, data.rect.Width() - data.frame.left - data.frame.right),
                 std::max(0, data.rect.Height() - data.frame.top - data.frame.bottom));
}

void TellFocus(HWND window) {
    Notify([&](WindowObserver& o) { o.OnFocusChanged(window); });
}

} // namespace

// Does its work only in builds without NDEBUG. Until the first window has fixed the owning thread,
// a caller on any thread passes.
void CheckUserInterfaceThread() {
#ifndef NDEBUG
    const std::thread::id owner = TheModel().userInterfaceThread;
    if (owner != std::thread::id() && owner != std::this_thread::get_id()) {
        std::fputs("pendrake: the window model was used from a thread other than the "
                   "user-interface thread\n",
                   stderr);
        std::abort();
    }
#endif
}

// Null and an observer already in the list are ignored, so no observer is told the same change
// twice. The list does not own its observers.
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

const WindowData* FindWindowData(HWND window) {
    return StateOf(window);
}

std::size_t LiveWindowCount() {
    return TheModel().windows.size();
}

FrameInsets FrameInsetsFor(DWORD style, DWORD exStyle, bool topLevel) {
    // Classic metrics at 96 dpi: caption 19 (SM_CYCAPTION), dialog frame 3 (SM_CXDLGFRAME),
    // sizing frame 4, border 1; a client edge is 2 and a static edge 1.
    int edge = 0;
    // The widest matching frame wins, so the order of these tests matters. DS_MODALFRAME counts
    // only for top-level windows, because the low style bits mean something else on a control: the
    // same bit is ES_AUTOHSCROLL on an edit.
    if ((style & WS_THICKFRAME) != 0)
        edge = 4;
    else if ((style & WS_DLGFRAME) != 0 || (topLevel && (style & DS_MODALFRAME) != 0) ||
             (exStyle & WS_EX_DLGMODALFRAME) != 0)
        edge = 3;
    else if ((style & WS_BORDER) != 0)
        edge = 1;
    // The extended edges add to the frame already chosen: WS_BORDER with WS_EX_CLIENTEDGE gives 1
    // + 2 = 3 on each side.
    if ((exStyle & WS_EX_CLIENTEDGE) != 0)
        edge += 2;
    if ((exStyle & WS_EX_STATICEDGE) != 0)
        edge += 1;
    FrameInsets insets{edge, edge, edge, edge};
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; testing for
    // either one would give a caption to a merely bordered window. A captioned dialog frame ends
    // with insets of 3 at the sides and bottom and 3 + 19 = 22 at the top.
    if ((style & WS_CAPTION) == WS_CAPTION)
        insets.top += 19;
    return insets;
}

HWND CreateModelWindow(const WindowCreation& creation) {
    Model& model = TheModel();
    // The thread that creates the first window becomes the user-interface thread for good.
    if (model.userInterfaceThread == std::thread::id())
        model.userInterfaceThread = std::this_thread::get_id();
    CheckUserInterfaceThread();
    // A parent that is named but no longer exists makes creation fail before a handle is used up.
    if (creation.parent != nullptr && FindWindowData(creation.parent) == nullptr)
        return nullptr;
    auto record = std::make_unique<WindowRecord>();
    WindowData& data = record->state;
    const auto handle = reinterpret_cast<HWND>(model.nextHandle);
    model.nextHandle += 4;
    data.handle = handle;
    data.parent = creation.parent;
    data.owner = creation.owner;
    data.id = creation.id;
    data.className = creation.className;
    data.windowClass = FindWindowClass(creation.className);
    // With this fallback a created window has a class record to read from, as the lines below
    // need, even when its class name is unknown.
    if (data.windowClass == nullptr)
        data.windowClass = &UnregisteredClass();
    // The extra bytes start as zero, and their number is fixed here by the class; ExtraLong takes
    // its bounds from this size.
    data.extra.assign(static_cast<std::size_t>(data.windowClass->windowExtra), 0);
    if (data.windowClass->makeState != nullptr)
        data.classState = data.windowClass->makeState();
    data.text = creation.text;
    data.style = creation.style;
    data.exStyle = creation.exStyle;
    data.rect = creation.rect;
    data.font = creation.font;
    data.dialogTemplate = creation.dialogTemplate;
    data.defaultId = creation.defaultId;
    data.frame = FrameInsetsFor(creation.style, creation.exStyle, creation.parent == nullptr);
    // Moving the unique_ptr into the map leaves the record where it is, so the reference in data
    // stays valid for the next line.
    model.windows.emplace(reinterpret_cast<std::uintptr_t>(handle), std::move(record));
    SiblingsOf(data).push_back(handle);
    // Told last, when the window can already be found by its handle and through its parent's
    // children.
    Notify([&](WindowObserver& o) { o.OnCreated(handle); });
    return handle;
}

// Tears a window down from the inside out: WM_DESTROY first, then the children, the focus, the
// observers, the lists and the framework objects, and finally the record. Returns false only when
// the handle names no window at the start.
bool DestroyModelWindow(HWND window) {
    if (FindWindowData(window) == nullptr)
        return false;
    ::SendMessage(window, WM_DESTROY, 0, 0);
    // Children go first, last created first, so each still finds its parent.
    while (true) {
        // Looked up afresh on each pass, because a child's destruction runs handlers that may
        // change the list of children or destroy this window too.
        const WindowData* data = FindWindowData(window);
        if (data == nullptr || data->children.empty())
            break;
        DestroyModelWindow(data->children.back());
    }
    WindowRecord* record = RecordOf(window);
    // A handler destroyed this window in the meantime, so the work is already done.
    if (record == nullptr)
        return true;
    Model& model = TheModel();
    // Done while the window still has its parent links, which IsInTree climbs. Observers hear that
    // the focus is gone before they hear of the destruction.
    if (model.focus != nullptr && IsInTree(window, model.focus)) {
        model.focus = nullptr;
        TellFocus(nullptr);
    }
    // The record is still in place here, so an observer can read the window's last state.
    Notify([&](WindowObserver& o) { o.OnDestroyed(window); });
    RemoveHandle(SiblingsOf(record->state), window);
    RemoveHandle(model.modalStack, window);
    // Both objects learn of the end before the record goes; erasing it also deletes the temporary
    // object, which the record owns.
    if (CWnd* object = record->object)
        object->WindowDestroyed();
    if (record->temporary)
        record->temporary->WindowDestroyed();
    model.windows.erase(reinterpret_cast<std::uintptr_t>(window));
    return true;
}

// Adds up frame and position through the parents, since a child's rect is in its parent's client
// coordinates. A dialog at 100, 100 with insets of 3 left and 22 top has its client origin at 103,
// 122; a frameless child at 10, 10 in it has 113, 132. An unknown handle gives 0, 0.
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

// The change functions.

WindowData* WritableWindowData(HWND window) {
    return StateOf(window);
}

void TellChange(HWND window, WindowChangeKind kind, WindowValue before, WindowValue after,
                int index) {
    Tell(window, kind, std::move(before), std::move(after), index);
}

void ChangeText(HWND window, const CString& text) {
    Change(window, WindowChangeKind::Text, &WindowData::text, text);
}

void ChangeStyle(HWND window, DWORD style) {
    Change(window, WindowChangeKind::Style, &WindowData::style, style);
}

void ChangeExStyle(HWND window, DWORD exStyle) {
    Change(window, WindowChangeKind::ExStyle, &WindowData::exStyle, exStyle);
}

// Enabled and visible are style bits; their own kinds say which one moved.
void ChangeEnabled(HWND window, bool enabled) {
    WindowData* data = StateOf(window);
    if (data == nullptr)
        return;
    // The value told is "enabled", the reverse of the WS_DISABLED bit. It is told even when
    // nothing moved; EnableWindow filters out such calls beforehand.
    const bool before = (data->style & WS_DISABLED) == 0;
    data->style = enabled ? data->style & ~WS_DISABLED : data->style | WS_DISABLED;
    Tell(window, WindowChangeKind::Enabled, before, enabled);
}

void ChangeVisible(HWND window, bool visible) {
    WindowData* data = StateOf(window);
    if (data == nullptr)
        return;
    const bool before = (data->style & WS_VISIBLE) != 0;
    data->style = visible ? data->style | WS_VISIBLE : data->style & ~WS_VISIBLE;
    Tell(window, WindowChangeKind::Visible, before, visible);
}

void ChangeRect(HWND window, const CRect& rect) {
    Change(window, WindowChangeKind::Rect, &WindowData::rect, rect);
}

void ChangeFont(HWND window, HFONT font) {
    Change(window, WindowChangeKind::Font, &WindowData::font, font);
}

void ChangeRedraw(HWND window, bool redraw) {
    Change(window, WindowChangeKind::Redraw, &WindowData::redraw, redraw);
}

void ChangeId(HWND window, int id) {
    Change(window, WindowChangeKind::Id, &WindowData::id, id);
}

void ChangeDefaultId(HWND window, int id) {
    Change(window, WindowChangeKind::DefaultId, &WindowData::defaultId, id);
}

std::optional<LONG> ExtraLong(const WindowData& data, int offset) {
    // The whole LONG must fit. With 8 extra bytes and a 4-byte LONG, offset 4 is the last that
    // passes; 5 would need 9 bytes. The negative test comes first because the cast would turn a
    // negative offset into a huge one.
    if (offset < 0 || static_cast<std::size_t>(offset) + sizeof(LONG) > data.extra.size())
        return std::nullopt;
    LONG value = 0;
    // Copied bytewise, because an offset need not be aligned for a LONG.
    std::memcpy(&value, data.extra.data() + offset, sizeof(LONG));
    return value;
}

void ChangeExtraLong(HWND window, int offset, LONG value) {
    WindowData* data = StateOf(window);
    if (data == nullptr)
        return;
    const std::optional<LONG> before = ExtraLong(*data, offset);
    // An offset out of range changes nothing and tells nothing.
    if (!before)
        return;
    std::memcpy(data->extra.data() + offset, &value, sizeof(LONG));
    // The byte offset travels as the change's index, so an observer can tell which extra value
    // moved.
    Tell(window, WindowChangeKind::Extra, static_cast<int>(*before), static_cast<int>(value),
         offset);
}

CWnd* AttachedObject(HWND window) {
    const WindowRecord* record = RecordOf(window);
    return record != nullptr ? record->object : nullptr;
}

// A window has at most one attached object: a second one is refused, while attaching the same one
// again succeeds. The record does not own it.
bool AttachObject(HWND window, CWnd* object) {
    WindowRecord* record = RecordOf(window);
    if (record == nullptr || (record->object != nullptr && record->object != object))
        return false;
    record->object = object;
    return true;
}

void DetachObject(HWND window, const CWnd* object) {
    WindowRecord* record = RecordOf(window);
    // Only the object that is attached can detach itself, so a late call from another object
    // leaves the present one in place.
    if (record != nullptr && record->object == object)
        record->object = nullptr;
}

CWnd* TemporaryObject(HWND window, std::unique_ptr<CWnd> (*make)(const WindowClass&)) {
    WindowRecord* record = RecordOf(window);
    if (record == nullptr)
        return nullptr;
    // Made once and then kept, so repeated calls for one window give the same object until the
    // window is destroyed. The caller must not delete it.
    if (!record->temporary)
        record->temporary = make(ClassOf(record->state));
    return record->temporary.get();
}

std::vector<InvalidArea> InvalidAreas(HWND window) {
    // Hands out a copy, which later invalidations do not alter.
    const WindowData* data = FindWindowData(window);
    return data != nullptr ? data->invalid : std::vector<InvalidArea>{};
}

void ValidateModelWindow(HWND window) {
    if (WindowData* data = StateOf(window))
        data->invalid.clear();
}

HWND ActiveModalWindow() {
    const auto& stack = TheModel().modalStack;
    return stack.empty() ? nullptr : stack.back();
}
void PushModalWindow(HWND dialog) {
    TheModel().modalStack.push_back(dialog);
}
// Removes the dialog wherever it stands in the stack, so dialogs need not end in the reverse order
// of their start.
void PopModalWindow(HWND dialog) {
    RemoveHandle(TheModel().modalStack, dialog);
}

// A dialog that no longer exists counts as ended, so a loop waiting on this also stops when the
// dialog is destroyed; ModalResult then answers IDCANCEL.
bool IsModalEnded(HWND dialog) {
    const WindowData* data = FindWindowData(dialog);
    return data == nullptr || data->modalEnded;
}

int ModalResult(HWND dialog) {
    const WindowData* data = FindWindowData(dialog);
    return data != nullptr ? data->modalResult : IDCANCEL;
}

void SetWorkArea(const CRect& area) {
    // An empty area is ignored and the previous one stays.
    if (!area.IsRectEmpty())
        TheModel().workArea = area;
}

CRect WorkArea() {
    return TheModel().workArea;
}

// Stores the handle unchecked and tells no observer; SetFocus does both around it.
void SetFocusSilently(HWND window) {
    TheModel().focus = window;
}
HWND CurrentFocus() {
    return TheModel().focus;
}

// Win32's functions below reach the model's private parts through these.
namespace {

// Marks the dialog as ended and leaves the window itself alive. The result is stored before
// observers are told, so ModalResult is already right for them.
bool EndModal(HWND dialog, int result) {
    WindowData* data = StateOf(dialog);
    if (data == nullptr)
        return false;
    data->modalEnded = true;
    data->modalResult = result;
    Notify([&](WindowObserver& o) { o.OnModalEnded(dialog, result); });
    return true;
}

bool AddInvalidArea(HWND window, LPCRECT rect, bool erase) {
    WindowData* data = StateOf(window);
    if (data == nullptr)
        return false;
    const CRect client = ClientRectOf(*data);
    CRect area = client;
    // A null rect means the whole client area. One that lies wholly outside it succeeds without
    // recording or telling anything; one that overlaps is cut to the client area.
    if (rect != nullptr && !area.IntersectRect(*rect, client))
        return true;
    data->invalid.push_back({area, erase});
    Notify([&](WindowObserver& o) { o.OnInvalidated(window, area, erase); });
    return true;
}

} // namespace

} // namespace pendrake::window

namespace model = pendrake::window;
using model::FindWindowData;
using model::WindowData;

namespace {

// The window's state; for a handle that names no window, null with the thread's last error
// ERROR_INVALID_WINDOW_HANDLE, as Win32's window functions leave it.
const WindowData* Checked(HWND window) {
    const WindowData* data = FindWindowData(window);
    if (data == nullptr)
        ::SetLastError(static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    return data;
}

} // namespace

BOOL IsWindow(HWND window) {
    return FindWindowData(window) != nullptr ? TRUE : FALSE;
}

HWND GetDlgItem(HWND dialog, int id) {
    const WindowData* data = Checked(dialog);
    if (data == nullptr)
        return nullptr;
    for (HWND child : data->children) {
        const WindowData* c = FindWindowData(child);
        // Identifiers compare by their low 16 bits, so -1 and 65535 are the same. Among children
        // with equal identifiers the first in the list is found.
        if (c != nullptr && static_cast<WORD>(c->id) == static_cast<WORD>(id))
            return child;
    }
    ::SetLastError(static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));
    return nullptr;
}

int GetDlgCtrlID(HWND window) {
    const WindowData* data = Checked(window);
    return data != nullptr ? data->id : 0;
}

HWND GetParent(HWND window) {
    const WindowData* data = Checked(window);
    if (data == nullptr)
        return nullptr;
    // A window without a parent answers with its owner, which may be null; that null sets no
    // error.
    return data->parent != nullptr ? data->parent : data->owner;
}

HWND GetWindow(HWND window, UINT command) {
    const WindowData* data = Checked(window);
    if (data == nullptr)
        return nullptr;
    if (command == GW_CHILD)
        return data->children.empty() ? nullptr : data->children.front();
    if (command == GW_OWNER)
        return data->owner;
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
    const WindowData* data = Checked(window);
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
        // The GWL_ indices are negative and extra offsets start at 0, so the two cannot collide. A
        // stored 0 and a failure both return 0; the failure also sets the last error.
        if (const auto value = model::ExtraLong(*data, index))
            return *value;
        ::SetLastError(static_cast<DWORD>(ERROR_INVALID_INDEX));
        return 0;
    }
}

LONG SetWindowLong(HWND window, int index, LONG value) {
    const WindowData* data = Checked(window);
    if (data == nullptr)
        return 0;
    switch (index) {
    case GWL_STYLE: {
        // Taken before the change, because data points at the live state and would show the new
        // style afterwards.
        const auto previous = static_cast<LONG>(data->style);
        model::ChangeStyle(window, static_cast<DWORD>(value));
        return previous;
    }
    case GWL_EXSTYLE: {
        const auto previous = static_cast<LONG>(data->exStyle);
        model::ChangeExStyle(window, static_cast<DWORD>(value));
        return previous;
    }
    case GWL_ID: {
        const LONG previous = data->id;
        model::ChangeId(window, value);
        return previous;
    }
    default: {
        const auto previous = model::ExtraLong(*data, index);
        if (!previous) {
            ::SetLastError(static_cast<DWORD>(ERROR_INVALID_INDEX));
            return 0;
        }
        model::ChangeExtraLong(window, index, value);
        return *previous;
    }
    }
}

BOOL EnableWindow(HWND window, BOOL enable) {
    const WindowData* data = Checked(window);
    if (data == nullptr)
        return FALSE;
    const bool wasDisabled = (data->style & WS_DISABLED) != 0;
    // Kept now, since an observer told of the change below may destroy the window and with it the
    // state data points at.
    const HWND parent = data->parent;
    // Both sides are equal just when the state has to move: a disabled window being enabled, or an
    // enabled one being disabled. A call that asks for the present state tells nobody.
    if (wasDisabled == (enable != FALSE))
        model::ChangeEnabled(window, enable != FALSE);
    // A control of a dialog that loses the focus by being disabled passes it on to the next
    // tab stop, as the dialog manager does; elsewhere nothing has the focus any more.
    if (enable == FALSE && ::GetFocus() == window) {
        const WindowData* parentData = FindWindowData(parent);
        HWND next = nullptr;
        if (parentData != nullptr && parentData->Is(WC_DIALOG))
            next = ::GetNextDlgTabItem(parent, window, FALSE);
        // The search can come back to the window being disabled when there is no other stop. Then
        // the dialog itself is given the focus.
        if (next != nullptr && next != window)
            model::FocusAsDialogManager(next);
        else
            ::SetFocus(parentData != nullptr && parentData->Is(WC_DIALOG) ? parent : nullptr);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    const WindowData* data = Checked(window);
    return data != nullptr && (data->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL ShowWindow(HWND window, int command) {
    const WindowData* data = Checked(window);
    if (data == nullptr)
        return FALSE;
    // The result tells whether the window was visible before, not whether the call succeeded.
    // Every command but SW_HIDE counts as showing.
    const bool wasVisible = (data->style & WS_VISIBLE) != 0;
    const bool visible = command != SW_HIDE;
    if (visible != wasVisible)
        model::ChangeVisible(window, visible);
    return wasVisible ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
    // A window is visible only if it and all its parents have WS_VISIBLE, so a shown control in a
    // hidden dialog gives FALSE. An unknown handle skips the loop, which is why the last line
    // looks it up again.
    for (const WindowData* data = FindWindowData(window); data != nullptr;
         data = FindWindowData(data->parent)) {
        if ((data->style & WS_VISIBLE) == 0)
            return FALSE;
    }
    return FindWindowData(window) != nullptr ? TRUE : FALSE;
}

BOOL SetWindowText(HWND window, LPCSTR text) {
    if (Checked(window) == nullptr)
        return FALSE;
    // Sent as a message so that an attached framework object can handle it before the default
    // processing.
    return static_cast<BOOL>(::SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int GetWindowText(HWND window, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return 0;
    // Emptied first, so the caller has a terminated string even if the handle is bad or the
    // message is not answered.
    buffer[0] = '\0';
    return static_cast<int>(::SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(size),
                                          reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) {
    return static_cast<int>(::SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL GetWindowRect(HWND window, LPRECT rect) {
    const WindowData* data = Checked(window);
    if (data == nullptr || rect == nullptr)
        return FALSE;
    CRect r = data->rect;
    // A child's rect is moved by its parent's client origin: 10, 10 in a client area that starts
    // at 103, 122 becomes 113, 132. A top-level rect is in screen coordinates already.
    if (data->parent != nullptr) {
        const CPoint origin = model::ClientOriginOnScreen(data->parent);
        r.OffsetRect(origin.x, origin.y);
    }
    *rect = r;
    return TRUE;
}

BOOL GetClientRect(HWND window, LPRECT rect) {
    const WindowData* data = Checked(window);
    if (data == nullptr || rect == nullptr)
        return FALSE;
    *rect = model::ClientRectOf(*data);
    return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point) {
    if (Checked(window) == nullptr || point == nullptr)
        return FALSE;
    const CPoint origin = model::ClientOriginOnScreen(window);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point) {
    if (Checked(window) == nullptr || point == nullptr)
        return FALSE;
    const CPoint origin = model::ClientOriginOnScreen(window);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    const WindowData* data = Checked(window);
    if (data == nullptr)
        return FALSE;
    // The old values are copied before ChangeRect, as data shows the new rect afterwards and may
    // be gone if an observer destroys the window.
    const CRect oldClient = model::ClientRectOf(*data);
    const CRect oldRect = data->rect;
    const HWND parent = data->parent;
    // A negative width or height counts as 0, so the rect is never inverted.
    const CRect newRect(x, y, x + std::max(0, width), y + std::max(0, height));
    if (newRect == oldRect && !repaint)
        return TRUE;
    const model::FrameInsets frame = data->frame;
    model::ChangeRect(window, newRect);
    const WindowData* moved = FindWindowData(window);
    // If the window went away while the change was told, the old client area stands in, and no
    // WM_SIZE follows.
    const CRect newClient = moved != nullptr ? model::ClientRectOf(*moved) : oldClient;
    // Sent only when the corner moved. With insets of 3 left and 22 top, a move to 10, 10 sends
    // 13, 32; negative coordinates travel as their low 16 bits.
    if (newRect.TopLeft() != oldRect.TopLeft()) {
        // The client area's origin: in the parent's client area, on the screen when top-level.
        ::SendMessage(window, WM_MOVE, 0,
                      MAKELPARAM(static_cast<WORD>(newRect.left + frame.left),
                                 static_cast<WORD>(newRect.top + frame.top)));
    }
    // Compares client sizes, not window sizes: a window that stays smaller than its frame keeps a
    // client size of 0 and gets no WM_SIZE.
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

BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase) {
    if (Checked(window) == nullptr)
        return FALSE;
    return model::AddInvalidArea(window, rect, erase != FALSE) ? TRUE : FALSE;
}

HWND SetFocus(HWND window) {
    // Read through GetFocus, so a window that no longer exists is not reported as the previous
    // focus.
    const HWND previous = ::GetFocus();
    const WindowData* data = window != nullptr ? Checked(window) : nullptr;
    // A null window is a valid request to clear the focus; only a non-null handle that names no
    // window fails.
    if (window != nullptr && data == nullptr)
        return nullptr;
    // A dialog given the focus passes it to the control it starts with, as the dialog
    // manager does (an edit shows its text selected).
    if (data != nullptr && data->Is(WC_DIALOG))
        if (const HWND control = model::InitialFocusControl(window)) {
            model::FocusAsDialogManager(control);
            return previous;
        }
    model::SetFocusSilently(window);
    // Setting the focus where it already is tells no one and leaves the default button's frame
    // alone.
    if (previous != window) {
        model::TellFocus(window);
        model::MoveDefaultFrame(window);
    }
    return previous;
}

HWND GetFocus() {
    const HWND focus = model::CurrentFocus();
    // SetFocusSilently takes any handle, so the stored one is checked here before it is given out.
    return FindWindowData(focus) != nullptr ? focus : nullptr;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Checked(window) == nullptr)
        return 0;
    // The attached object sees the message first and decides what reaches the default processing.
    // The record's temporary object is not asked.
    if (CWnd* object = model::AttachedObject(window))
        return object->WindowProc(message, wParam, lParam);
    return model::DefaultWindowProc(window, message, wParam, lParam);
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
    if (item == nullptr) {
        // A missing control leaves an empty string, as long as the buffer has room for its
        // terminator.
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
    // Tells that the control was found, not that it took the check; the message's answer is not
    // used.
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    // A missing control gives 0, the same as an unchecked button; the last error tells them apart.
    return static_cast<UINT>(::SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL DestroyWindow(HWND window) {
    if (Checked(window) == nullptr)
        return FALSE;
    return model::DestroyModelWindow(window) ? TRUE : FALSE;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    if (Checked(dialog) == nullptr)
        return FALSE;
    // The result is kept as an int, so a wider INT_PTR loses its upper bits.
    return model::EndModal(dialog, static_cast<int>(result)) ? TRUE : FALSE;
}
