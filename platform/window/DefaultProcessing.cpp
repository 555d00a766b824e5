// Default processing of the window classes: what a button, edit, static, list box or dialog
// does with a message that its framework object leaves alone.

#include "platform/window/DisplayHooks.h"
#include "platform/window/WindowModel.h"
#include "platform/window/WindowState.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace pendrake::window {

namespace {

DWORD ButtonType(const WindowData& data) {
    return data.style & BS_TYPEMASK;
}

bool HasCheckState(const WindowData& data) {
    switch (ButtonType(data)) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return true;
    default:
        return false;
    }
}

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

bool ValidIndex(const WindowData& data, WPARAM index) {
    return static_cast<std::size_t>(index) < data.items.size();
}

// How LB_FINDSTRING and LB_FINDSTRINGEXACT compare an item's text with the one asked for.
enum class ItemMatch { Prefix, Whole };

int FindItem(const WindowData& data, WPARAM startAfter, LPARAM text, ItemMatch match) {
    const char* wanted = reinterpret_cast<const char*>(text);
    if (wanted == nullptr || data.items.empty())
        return LB_ERR;
    const std::size_t count = data.items.size();
    const auto start = static_cast<int>(startAfter);
    const std::size_t first = (start < 0 || static_cast<std::size_t>(start) >= count)
                                  ? 0
                                  : static_cast<std::size_t>(start) + 1;
    const std::size_t length = std::strlen(wanted);
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t i = (first + n) % count;
        const CString& item = data.items[i].text;
        const bool found = match == ItemMatch::Whole
                               ? item.CompareNoCase(wanted) == 0
                               : strncasecmp(item.GetString(), wanted, length) == 0;
        if (found)
            return static_cast<int>(i);
    }
    return LB_ERR;
}

LRESULT ButtonProc(const WindowData& data, UINT message, WPARAM wParam, LPARAM lParam,
                   bool& handled) {
    handled = true;
    switch (message) {
    case BM_GETCHECK:
        return HasCheckState(data) ? data.check : BST_UNCHECKED;
    case BM_SETCHECK: {
        if (!HasCheckState(data))
            return 0;
        int check = static_cast<int>(wParam);
        const DWORD type = ButtonType(data);
        if (type != BS_3STATE && type != BS_AUTO3STATE && check == BST_INDETERMINATE)
            check = BST_CHECKED;
        if (check != BST_UNCHECKED && check != BST_CHECKED && check != BST_INDETERMINATE)
            check = BST_CHECKED;
        if (data.check != check)
            ChangeCheck(data.handle, check);
        return 0;
    }
    case BM_SETIMAGE: {
        const ButtonImage previous = ChangeImage(
            data.handle, ButtonImage{static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam)});
        return reinterpret_cast<LRESULT>(previous.image);
    }
    case BM_GETIMAGE:
        return static_cast<UINT>(wParam) == data.imageType ? reinterpret_cast<LRESULT>(data.image)
                                                           : 0;
    case BM_SETSTYLE: {
        ChangeStyle(data.handle, (data.style & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFFu));
        return 0;
    }
    case WM_GETDLGCODE: {
        switch (ButtonType(data)) {
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
        }
    }
    default:
        handled = false;
        return 0;
    }
}

LRESULT EditProc(const WindowData& data, UINT message, WPARAM wParam, LPARAM lParam,
                 bool& handled) {
    handled = true;
    const int length = data.text.GetLength();
    switch (message) {
    case EM_SETSEL: {
        auto start = static_cast<int>(static_cast<INT_PTR>(wParam));
        auto end = static_cast<int>(lParam);
        if (start < 0) {
            // -1 removes the selection, leaving the caret where the selection ended.
            const int caret = std::clamp(data.selEnd, 0, length);
            ChangeEditSelection(data.handle, TextRange{caret, caret});
            return 0;
        }
        if (end < 0 || end > length)
            end = length;
        start = std::min(start, length);
        ChangeEditSelection(data.handle, TextRange{std::min(start, end), std::max(start, end)});
        return 0;
    }
    case EM_GETSEL:
        if (auto* s = reinterpret_cast<DWORD*>(wParam))
            *s = static_cast<DWORD>(data.selStart);
        if (auto* e = reinterpret_cast<DWORD*>(lParam))
            *e = static_cast<DWORD>(data.selEnd);
        return static_cast<LRESULT>(
            MAKELPARAM(static_cast<WORD>(data.selStart), static_cast<WORD>(data.selEnd)));
    case EM_LIMITTEXT:
        ChangeTextLimit(data.handle, wParam == 0
                                         ? 0x7FFFFFFE
                                         : static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE)));
        return 0;
    case EM_SETREADONLY: {
        ChangeStyle(data.handle,
                    wParam != 0 ? data.style | ES_READONLY : data.style & ~ES_READONLY);
        return TRUE;
    }
    case EM_REPLACESEL: {
        const char* text = reinterpret_cast<const char*>(lParam);
        CString replaced =
            data.text.Left(data.selStart) + CString(text) + data.text.Mid(data.selEnd);
        const int caret = data.selStart + static_cast<int>(text != nullptr ? std::strlen(text) : 0);
        ChangeText(data.handle, replaced, TextRange{caret, caret});
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    default:
        handled = false;
        return 0;
    }
}

LRESULT ListBoxProc(const WindowData& data, UINT message, WPARAM wParam, LPARAM lParam,
                    bool& handled) {
    handled = true;
    const auto& items = data.items;
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        ListItem item;
        item.text = reinterpret_cast<const char*>(lParam);
        std::size_t index = items.size();
        if (message == LB_INSERTSTRING) {
            const auto wanted = static_cast<int>(static_cast<INT_PTR>(wParam));
            if (wanted >= 0) {
                if (static_cast<std::size_t>(wanted) > items.size())
                    return LB_ERR;
                index = static_cast<std::size_t>(wanted);
            }
        } else if ((data.style & LBS_SORT) != 0) {
            index = 0;
            while (index < items.size() && items[index].text.CompareNoCase(item.text) <= 0)
                ++index;
        }
        InsertItem(data.handle, index, item);
        return static_cast<LRESULT>(index);
    }
    case LB_DELETESTRING: {
        if (!ValidIndex(data, wParam))
            return LB_ERR;
        RemoveItem(data.handle, static_cast<std::size_t>(wParam));
        return static_cast<LRESULT>(items.size());
    }
    case LB_RESETCONTENT:
        ClearItems(data.handle);
        return 0;
    case LB_GETCOUNT:
        return static_cast<LRESULT>(items.size());
    case LB_GETTEXTLEN:
        return ValidIndex(data, wParam) ? items[wParam].text.GetLength() : LB_ERR;
    case LB_GETTEXT: {
        // As in Win32 the buffer must hold LB_GETTEXTLEN + 1 characters.
        if (!ValidIndex(data, wParam) || lParam == 0)
            return LB_ERR;
        const CString& text = items[wParam].text;
        std::memcpy(reinterpret_cast<char*>(lParam), text.GetString(),
                    static_cast<std::size_t>(text.GetLength()) + 1);
        return text.GetLength();
    }
    case LB_GETITEMDATA:
        return ValidIndex(data, wParam) ? static_cast<LRESULT>(items[wParam].data) : LB_ERR;
    case LB_SETITEMDATA: {
        if (!ValidIndex(data, wParam))
            return LB_ERR;
        ListItem item = items[wParam];
        item.data = static_cast<DWORD_PTR>(lParam);
        ChangeItem(data.handle, static_cast<std::size_t>(wParam), item);
        return LB_OKAY;
    }
    case LB_GETCURSEL:
        return data.curSel;
    case LB_SETCURSEL: {
        if ((data.style & LBS_NOSEL) != 0)
            return LB_ERR;
        const auto index = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (index < 0 || !ValidIndex(data, wParam)) {
            ChangeListSelection(data.handle, -1);
            return index < 0 ? 0 : LB_ERR;
        }
        ChangeListSelection(data.handle, index);
        return index;
    }
    case LB_GETSEL:
        return ValidIndex(data, wParam) ? (data.curSel == static_cast<int>(wParam) ? 1 : 0)
                                        : LB_ERR;
    case LB_FINDSTRING:
        return FindItem(data, wParam, lParam, ItemMatch::Prefix);
    case LB_FINDSTRINGEXACT:
        return FindItem(data, wParam, lParam, ItemMatch::Whole);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default:
        handled = false;
        return 0;
    }
}

LRESULT DialogProc(const WindowData& data, UINT message, WPARAM wParam, LPARAM, bool& handled) {
    handled = true;
    switch (message) {
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            ::SendMessage(data.handle, WM_CLOSE, 0, 0);
        return 0;
    case WM_CLOSE: {
        // The close box means Cancel, unless the Cancel button is there and disabled.
        const HWND cancel = ::GetDlgItem(data.handle, IDCANCEL);
        if (cancel != nullptr && !::IsWindowEnabled(cancel))
            return 0;
        ::SendMessage(data.handle, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDCANCEL), BN_CLICKED),
                      reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case WM_INITDIALOG:
        return TRUE;
    default:
        handled = false;
        return 0;
    }
}

} // namespace

LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowData* data = FindWindowData(window);
    if (data == nullptr)
        return 0;
    bool handled = false;
    LRESULT result = 0;
    switch (data->windowClass) {
    case WindowClass::Button:
        result = ButtonProc(*data, message, wParam, lParam, handled);
        break;
    case WindowClass::Edit:
        result = EditProc(*data, message, wParam, lParam, handled);
        break;
    case WindowClass::ListBox:
        result = ListBoxProc(*data, message, wParam, lParam, handled);
        break;
    case WindowClass::Dialog:
        result = DialogProc(*data, message, wParam, lParam, handled);
        break;
    case WindowClass::Static:
    case WindowClass::ComboBox:
    case WindowClass::Other:
        break;
    }
    if (handled)
        return result;

    switch (message) {
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        CString value = text != nullptr ? text : "";
        if (data->Is(WindowClass::Edit)) {
            // An edit takes the whole text the program sets (its limit is for what a person
            // types) and puts the caret at the start.
            ChangeText(window, value, TextRange{0, 0});
        } else {
            ChangeText(window, value);
        }
        return TRUE;
    }
    case WM_GETTEXT:
        return CopyText(data->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return data->text.GetLength();
    case WM_SETREDRAW:
        if (data->redraw != (wParam != 0))
            ChangeRedraw(window, wParam != 0);
        return 0;
    case WM_SETFONT:
        ChangeFont(window, reinterpret_cast<HFONT>(wParam));
        if (lParam != 0)
            ::InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(data->font);
    case WM_ERASEBKGND: {
        const auto& hooks = GetDisplayHooks();
        if (hooks.eraseBackground != nullptr)
            return hooks.eraseBackground(window, reinterpret_cast<HDC>(wParam));
        return 1;
    }
    case WM_GETDLGCODE:
        return data->Is(WindowClass::Static) ? DLGC_STATIC : 0;
    default:
        return 0;
    }
}

namespace {
DisplayHooks& Hooks() {
    static DisplayHooks hooks;
    return hooks;
}
} // namespace

void SetDisplayHooks(const DisplayHooks& hooks) {
    Hooks() = hooks;
}
const DisplayHooks& GetDisplayHooks() {
    return Hooks();
}

DialogBaseUnits BaseUnitsForFont(const char* face, int pointSize) {
    constexpr DialogBaseUnits msSansSerif8{6, 13};
    const bool knownFace = face != nullptr && (strcasecmp(face, "MS Sans Serif") == 0 ||
                                               strcasecmp(face, "MS Shell Dlg") == 0);
    if (knownFace && pointSize == 8)
        return msSansSerif8;
    if (Hooks().baseUnits != nullptr && face != nullptr) {
        const DialogBaseUnits measured = Hooks().baseUnits(face, pointSize);
        if (measured.cx > 0 && measured.cy > 0)
            return measured;
    }
    return msSansSerif8;
}

} // namespace pendrake::window
