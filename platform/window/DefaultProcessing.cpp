// The dispatch of a window's default processing to its class, the processing every class
// shares (DefWindowProc), and the dialog class ("#32770").

#include "platform/window/DialogManager.h"
#include "platform/window/DisplayHooks.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowModel.h"
#include "platform/window/WindowState.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace pendrake::window {

namespace {

// `size` counts the terminating zero: "Cancel" with a size of 4 copies "Can" plus the zero and
// returns 3. Size 0 must be turned away first, because `size - 1` is unsigned and would wrap to a
// huge count.
LRESULT CopyText(const CString& text, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr || size == 0)
        return 0;
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), size - 1);
    std::memcpy(out, text.GetString(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

// Handles what is special to dialogs and passes the rest to DefWindowProc. Closing takes two
// steps: SC_CLOSE becomes WM_CLOSE, which becomes a Cancel command that CDialog's message map
// routes to OnCancel.
LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of a system command itself, so they are masked off before
        // the comparison.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            ::SendMessage(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_CLOSE: {
        // The close box means Cancel, unless the Cancel button is there and disabled.
        const HWND cancel = ::GetDlgItem(window, IDCANCEL);
        // Without a Cancel button the command is still sent, with a null control handle, so such a
        // dialog can be closed too.
        if (cancel != nullptr && !::IsWindowEnabled(cancel))
            return 0;
        ::SendMessage(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDCANCEL), BN_CLICKED),
                      reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_INITDIALOG:
        return TRUE;
    case DM_GETDEFID: {
        const WindowData* data = FindWindowData(window);
        // An id of 0 stands for no default button and gives a plain 0, without DC_HASDEFID in the
        // high word.
        if (data == nullptr || data->defaultId == 0)
            return 0;
        return static_cast<LRESULT>(MAKELPARAM(static_cast<WORD>(data->defaultId), DC_HASDEFID));
    }
    case DM_SETDEFID: {
        // The cast to SHORT sign-extends the id as CreateFromTemplate does for control ids, so
        // 0xFFFF and -1 name the same control.
        ChangeDefaultId(window, static_cast<SHORT>(LOWORD(wParam)));
        // The frame moves at once unless a focused push button keeps it.
        const WindowData* focus = FindWindowData(::GetFocus());
        MoveDefaultFrame(focus != nullptr && focus->parent == window ? ::GetFocus() : window);
        return TRUE;
    }
    case WM_NEXTDLGCTL: {
        // A control named by wParam (LOWORD(lParam) set), else the next or previous tab stop.
        HWND target = reinterpret_cast<HWND>(wParam);
        // When the low word of lParam is 0, wParam is a direction and not a handle: nonzero asks
        // for the previous tab stop, zero for the next. `target` must then be replaced before it
        // is used.
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) == 0)
            target = ::GetNextDlgTabItem(window, ::GetFocus(), wParam != 0 ? TRUE : FALSE);
        if (target != nullptr)
            FocusAsDialogManager(target);
        return 0;
    }
    default:
        return ::DefWindowProc(window, message, wParam, lParam);
    }
}

// Registers the dialog class during static initialisation, under the WC_DIALOG name that
// CreateFromTemplate gives its windows.
const ClassRegistration kDialogClass([] {
    WindowClass record;
    record.name = WC_DIALOG;
    record.procedure = DialogProc;
    return record;
}());

} // namespace

// Goes to the procedure of the window's own class, while the global DefWindowProc holds what the
// classes share. DialogProc falls through to DefWindowProc, so calling back from there into this
// function would recurse without end.
LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return 0;
    const WindowClass& windowClass = ClassOf(*data);
    // The class answers WM_GETDLGCODE in one place, for its procedure and the dialog manager.
    if (message == WM_GETDLGCODE && windowClass.dialogCode != nullptr)
        return windowClass.dialogCode(*data);
    return windowClass.procedure(window, message, wParam, lParam);
}

} // namespace pendrake::window

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace pendrake::window;
    const WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return 0;
    switch (message) {
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        // A null text clears the window's text.
        ChangeText(window, text != nullptr ? text : "");
        return TRUE;
    }
    case WM_GETTEXT:
        return CopyText(data->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return data->text.GetLength();
    case WM_SETREDRAW:
        // Repeating the current redraw state does nothing; only a real change reaches
        // ChangeRedraw.
        if (data->redraw != (wParam != 0))
            ChangeRedraw(window, wParam != 0);
        return 0;
    case WM_SETFONT:
        ChangeFont(window, reinterpret_cast<HFONT>(wParam));
        // For WM_SETFONT a nonzero lParam asks for an immediate repaint.
        if (lParam != 0)
            ::InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(data->font);
    case WM_ERASEBKGND: {
        const auto& hooks = GetDisplayHooks();
        // Without a hook the answer is 1, which tells the sender that the background needs no
        // further erasing.
        if (hooks.eraseBackground != nullptr)
            return hooks.eraseBackground(window, reinterpret_cast<HDC>(wParam));
        return 1;
    }
    default:
        return 0;
    }
}

namespace pendrake::window {

namespace {
// The static inside the function is built on first use, so hooks can be set or read during static
// initialisation, whatever the order of the source files.
DisplayHooks& Hooks() {
    static DisplayHooks hooks;
    return hooks;
}
} // namespace

// Replaces the whole set: a hook left null in `hooks` is switched off, and its callers take their
// fallback.
void SetDisplayHooks(const DisplayHooks& hooks) {
    Hooks() = hooks;
}
const DisplayHooks& GetDisplayHooks() {
    return Hooks();
}

// The two dialog faces at 8 points answer 6 by 13 without asking the hook, so their layout doesn't
// depend on the fonts the view has. Face names compare without regard to case.
DialogBaseUnits BaseUnitsForFont(const char* face, int pointSize) {
    constexpr DialogBaseUnits msSansSerif8{6, 13};
    const bool knownFace = face != nullptr && (strcasecmp(face, "MS Sans Serif") == 0 ||
                                               strcasecmp(face, "MS Shell Dlg") == 0);
    if (knownFace && pointSize == 8)
        return msSansSerif8;
    if (Hooks().baseUnits != nullptr && face != nullptr) {
        const DialogBaseUnits measured = Hooks().baseUnits(face, pointSize);
        // A measurement with a zero or negative side is dropped for the 6 by 13 default.
        if (measured.cx > 0 && measured.cy > 0)
            return measured;
    }
    return msSansSerif8;
}

} // namespace pendrake::window
