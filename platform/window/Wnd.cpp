// CWnd: attaching to model windows, dispatch through message maps, and the window operations.

#include "platform/window/Wnd.h"

#include "platform/window/Controls.h"
#include "platform/window/DataExchange.h"
#include "platform/window/DisplayHooks.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowState.h"

#include <vector>

using pendrake::window::FindWindowData;
using pendrake::window::WindowData;

namespace {

// Ties a CWnd object to a window handle and turns the messages that reach the object into handler
// calls. WindowProc records each message, and OnWndMsg looks for a handler along the chain of
// message maps, a WM_COMMAND going by way of OnCommand and OnCmdMsg; what finds no handler goes to
// DefWindowProc. A handler that wants the default processing as well calls Default, which replays
// the innermost recorded message. UpdateData sets a per-thread lockout that OnCommand consults.
// The window operations pass m_hWnd to the Win32 functions, so the state they read and change is
// the model's.
struct CurrentMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The messages being handled on this thread, innermost last; Default() answers for the last.
thread_local std::vector<CurrentMessage> t_messages;

// While a window exchanges its data, control notifications to it are ignored, as the
// framework does, so that filling the controls does not run handlers.
thread_local HWND t_lockoutNotifyWindow = nullptr;

// Searches the map given first and then its bases, so a derived class's entry hides a base's entry
// for the same message. Within one table the first match wins, so order matters where id ranges
// overlap. Every table must end with an AfxSig_end entry, because nothing else stops the inner
// loop.
const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
    for (; map != nullptr; map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nSig != AfxSig_end; ++entry) {
            if (entry->nMessage != message)
                continue;
            if (message == WM_COMMAND) {
                // Both ends of the id range belong to it: an entry with nID 100 and nLastID 102
                // takes 100, 101 and 102, provided the notification code is equal too. Other
                // messages ignore `code` and `id`.
                if (entry->nCode == code && id >= entry->nID && id <= entry->nLastID)
                    return entry;
            } else {
                return entry;
            }
        }
        if (map->pfnGetBaseMap == nullptr)
            break;
    }
    return nullptr;
}

} // namespace

// The root of the chain: a table holding only its end mark and no base function, so a search that
// gets here finds nothing and stops.
const AFX_MSGMAP* CWnd::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, {nullptr}}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const {
    return GetThisMessageMap();
}

CWnd::CWnd() = default;

// Only the tie is cut here; the window itself is not destroyed and lives on in the model without
// this object.
CWnd::~CWnd() {
    if (m_hWnd != nullptr) {
        pendrake::window::DetachObject(m_hWnd, this);
        m_hWnd = nullptr;
    }
}

// PostNcDestroy comes last, with the handle already cleared, and no member is touched after it, so
// an override may delete the object.
void CWnd::WindowDestroyed() {
    pendrake::window::DetachObject(m_hWnd, this);
    m_hWnd = nullptr;
    PostNcDestroy();
}

void CWnd::PostNcDestroy() {}
void CWnd::PreSubclassWindow() {}

CWnd* CWnd::FromHandlePermanent(HWND window) {
    return pendrake::window::AttachedObject(window);
}

namespace {

// The temporary object is of the control's own class, so code that treats the result of
// GetDlgItem as a CButton or CEdit, as framework code does, gets one.
std::unique_ptr<CWnd> TemporaryFor(const pendrake::window::WindowClass& windowClass) {
    if (windowClass.makeObject != nullptr)
        return windowClass.makeObject();
    return std::make_unique<CWnd>();
}

} // namespace

CWnd* CWnd::FromHandle(HWND window) {
    if (CWnd* attached = pendrake::window::AttachedObject(window))
        return attached;
    CWnd* temporary = pendrake::window::TemporaryObject(window, TemporaryFor);
    // A temporary object never goes through Attach, so its handle is set here. For a handle
    // without a window there is no object and the result is null.
    if (temporary != nullptr)
        temporary->m_hWnd = window;
    return temporary;
}

BOOL CWnd::Attach(HWND window) {
    // One object holds at most one window and one window at most one attached object. m_hWnd is
    // set only once the model has accepted the tie, so a failed Attach leaves the object as it
    // was.
    if (m_hWnd != nullptr || !pendrake::window::AttachObject(window, this))
        return FALSE;
    m_hWnd = window;
    return TRUE;
}

HWND CWnd::Detach() {
    const HWND window = m_hWnd;
    pendrake::window::DetachObject(window, this);
    m_hWnd = nullptr;
    return window;
}

BOOL CWnd::SubclassWindow(HWND window) {
    if (!Attach(window))
        return FALSE;
    // Called after attaching, so an override can already use m_hWnd; a plain Attach does not call
    // it.
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (parent == nullptr)
        return FALSE;
    const HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return control != nullptr ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    return Detach();
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendDlgItemMessage(m_hWnd, id, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The record must be in place before any handler runs, since Default reads it. Handlers can
    // send further messages, so records nest, and Pop removes this one even when a handler throws.
    t_messages.push_back({m_hWnd, message, wParam, lParam});
    struct Pop {
        ~Pop() { t_messages.pop_back(); }
    } pop;
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return pendrake::window::DefaultWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    if (t_messages.empty())
        return 0;
    // Taken as a copy: the default processing may send messages that grow the vector and would
    // leave a reference dangling.
    const CurrentMessage current = t_messages.back();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    LRESULT answer = 0;
    if (message == WM_COMMAND) {
        // A command without a handler returns FALSE, which lets WindowProc go on to the default
        // processing; a handled one answers 1.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (result != nullptr)
            *result = 1;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = FindEntry(GetMessageMap(), message, 0, 0);
    if (entry == nullptr)
        return FALSE;
    // nSig says which member of the `pfn` union the entry filled, so each case must call through
    // the member that belongs to its signature.
    switch (entry->nSig) {
    case AfxSig_vv:
        (this->*entry->pfn.pfn_vv)();
        break;
    // The two words of lParam become separate arguments: 0x00640140 gives 320 from the low word
    // and 100 from the high word.
    case AfxSig_vwii:
        (this->*entry->pfn.pfn_vwii)(static_cast<UINT>(wParam),
                                     LOWORD(static_cast<DWORD_PTR>(lParam)),
                                     HIWORD(static_cast<DWORD_PTR>(lParam)));
        break;
    // wParam carries a device context handle. Without a dcFromHandle hook the handler gets a null
    // CDC.
    case AfxSig_bD: {
        const auto& hooks = pendrake::window::GetDisplayHooks();
        CDC* dc = hooks.dcFromHandle != nullptr ? hooks.dcFromHandle(reinterpret_cast<HDC>(wParam))
                                                : nullptr;
        answer = (this->*entry->pfn.pfn_bD)(dc);
        break;
    }
    case AfxSig_lwl:
        answer = (this->*entry->pfn.pfn_lwl)(wParam, lParam);
        break;
    // An entry with another signature counts as not handled, so the message still gets its default
    // processing.
    default:
        return FALSE;
    }
    if (result != nullptr)
        *result = answer;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A control's notification while this window exchanges its data is dropped.
    if (lParam != 0 && t_lockoutNotifyWindow != nullptr && t_lockoutNotifyWindow == m_hWnd)
        return TRUE;
    // The low word is the control's id and the high word the notification code: 0x030003E9 is id
    // 1001 with code 0x0300.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

BOOL CWnd::OnCmdMsg(UINT id, int code) {
    // The code is cut to 16 bits to compare with the table's nCode, so -1 is looked up as 65535.
    const AFX_MSGMAP_ENTRY* entry =
        FindEntry(GetMessageMap(), WM_COMMAND, static_cast<UINT>(static_cast<WORD>(code)), id);
    if (entry == nullptr || entry->nSig != AfxSig_vv)
        return FALSE;
    (this->*entry->pfn.pfn_vv)();
    return TRUE;
}

// The arguments are ignored here: Default passes on the message as it was recorded, so an override
// that hands changed values to this base has no effect on the default processing.
void CWnd::OnSize(UINT, int, int) {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnClose() {
    Default();
}

CWnd* CWnd::GetDlgItem(int id) const {
    return FromHandle(::GetDlgItem(m_hWnd, id));
}
int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}
CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}
CWnd* CWnd::GetWindow(UINT command) const {
    return FromHandle(::GetWindow(m_hWnd, command));
}
CWnd* CWnd::GetNextWindow(UINT command) const {
    // Any command other than GW_HWNDPREV is taken as GW_HWNDNEXT.
    return FromHandle(::GetWindow(m_hWnd, command == GW_HWNDPREV ? GW_HWNDPREV : GW_HWNDNEXT));
}
CWnd* CWnd::GetTopWindow() const {
    return FromHandle(::GetWindow(m_hWnd, GW_CHILD));
}

BOOL CWnd::EnableWindow(BOOL enable) {
    return ::EnableWindow(m_hWnd, enable);
}
BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}
BOOL CWnd::ShowWindow(int command) {
    return ::ShowWindow(m_hWnd, command);
}
BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}
void CWnd::SetWindowText(LPCTSTR text) {
    ::SetWindowText(m_hWnd, text);
}
int CWnd::GetWindowText(LPTSTR buffer, int size) const {
    return ::GetWindowText(m_hWnd, buffer, size);
}

void CWnd::GetWindowText(CString& text) const {
    const int length = ::GetWindowTextLength(m_hWnd);
    // The size passed below is one more than the length, for the terminating null: "Save" has
    // length 4 and is read with size 5. ReleaseBuffer then sets the length from the text really
    // written.
    char* buffer = text.GetBufferSetLength(length);
    ::GetWindowText(m_hWnd, buffer, length + 1);
    text.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLength(m_hWnd);
}
DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE));
}
DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    const DWORD style = GetStyle();
    // Removal comes before adding, so a bit in both masks ends up set: style 5 with remove 1 and
    // add 3 gives 4 | 3 = 7. An unchanged result sends nothing to the model and returns FALSE.
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
    const DWORD style = GetExStyle();
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLong(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(changed));
    return TRUE;
}

void CWnd::SetRedraw(BOOL redraw) {
    SendMessage(WM_SETREDRAW, static_cast<WPARAM>(redraw), 0);
}
void CWnd::SetFont(HFONT font, BOOL redraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}
HFONT CWnd::GetFontHandle() const {
    return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
}

void CWnd::GetWindowRect(LPRECT rect) const {
    ::GetWindowRect(m_hWnd, rect);
}
void CWnd::GetClientRect(LPRECT rect) const {
    ::GetClientRect(m_hWnd, rect);
}
void CWnd::ScreenToClient(LPPOINT point) const {
    ::ScreenToClient(m_hWnd, point);
}

void CWnd::ScreenToClient(LPRECT rect) const {
    if (rect == nullptr)
        return;
    // Both corners are converted as points, so the size stays the same: with the client origin at
    // (100, 50), the rectangle (110, 60, 210, 90) becomes (10, 10, 110, 40).
    POINT topLeft{rect->left, rect->top};
    POINT bottomRight{rect->right, rect->bottom};
    ::ScreenToClient(m_hWnd, &topLeft);
    ::ScreenToClient(m_hWnd, &bottomRight);
    *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CWnd::ClientToScreen(LPPOINT point) const {
    ::ClientToScreen(m_hWnd, point);
}

void CWnd::ClientToScreen(LPRECT rect) const {
    if (rect == nullptr)
        return;
    POINT topLeft{rect->left, rect->top};
    POINT bottomRight{rect->right, rect->bottom};
    ::ClientToScreen(m_hWnd, &topLeft);
    ::ClientToScreen(m_hWnd, &bottomRight);
    *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
    // The rectangle's edges become a position and a size: (10, 20, 110, 50) moves the window to
    // (10, 20) with width 100 and height 30. A null rectangle moves nothing.
    if (rect != nullptr)
        ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left,
                     rect->bottom - rect->top, repaint);
}

void CWnd::Invalidate(BOOL erase) {
    ::InvalidateRect(m_hWnd, nullptr, erase);
}
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) {
    ::InvalidateRect(m_hWnd, rect, erase);
}

CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}
CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) {
    ::SetDlgItemText(m_hWnd, id, text);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    // Emptied first, so a missing control gives an empty text and length 0, not what the caller's
    // string held before.
    text.Empty();
    if (CWnd* item = GetDlgItem(id))
        item->GetWindowText(text);
    return text.GetLength();
}

void CWnd::CheckDlgButton(int id, UINT check) {
    ::CheckDlgButton(m_hWnd, id, check);
}
UINT CWnd::IsDlgButtonChecked(int id) const {
    return ::IsDlgButtonChecked(m_hWnd, id);
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    // Both end ids are included. With 101 to 103 and checkId 102, buttons 101 and 103 are cleared
    // and 102 is checked; a checkId outside the range clears them all.
    for (int id = firstId; id <= lastId; ++id)
        ::CheckDlgButton(m_hWnd, id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::MessageBox(LPCTSTR text, LPCTSTR caption, UINT type) {
    const CString shown =
        caption != nullptr ? CString(caption) : pendrake::window::ApplicationCaption();
    return ::MessageBox(m_hWnd, text, shown, type);
}

void CWnd::DoDataExchange(CDataExchange*) {}

// Returns FALSE without a window or when the exchange throws CUserException. Nothing is rolled
// back: values moved before the throw stay moved. Other exceptions pass through to the caller.
BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    if (m_hWnd == nullptr)
        return FALSE;
    CDataExchange exchange(this, saveAndValidate);
    // The previous lockout is kept because an exchange can start inside another window's exchange;
    // Restore puts it back on every way out, exceptions included.
    const HWND previousLockout = t_lockoutNotifyWindow;
    t_lockoutNotifyWindow = m_hWnd;
    struct Restore {
        HWND previous;
        ~Restore() { t_lockoutNotifyWindow = previous; }
    } restore{previousLockout};
    try {
        DoDataExchange(&exchange);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

// Thrown inside DoDataExchange, this abandons the rest of the exchange and makes UpdateData return
// FALSE.
void AfxThrowUserException() {
    throw CUserException();
}
