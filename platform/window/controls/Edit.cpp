// The edit class: its procedure, its WM_GETDLGCODE answer, typing and Enter, and CEdit, a thin
// wrapper over its messages.

#include "platform/window/controls/Edit.h"

#include "platform/window/WindowClass.h"
#include "platform/window/WindowState.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace pendrake::window {

const EditState& EditStateOf(const WindowData& window) {
    static const EditState none;
    return ClassStateOr(window, none);
}

void ChangeEditText(HWND window, const CString& text, TextRange selection) {
    WindowData* data = WritableWindowData(window);
    EditState* state = WritableClassState<EditState>(window);
    if (data == nullptr || state == nullptr)
        return;
    CString before = std::exchange(data->text, text);
    state->selStart = selection.start;
    state->selEnd = selection.end;
    TellChange(window, WindowChangeKind::Text, std::move(before), text);
}

void ChangeEditSelection(HWND window, TextRange selection) {
    EditState* state = WritableClassState<EditState>(window);
    if (state == nullptr)
        return;
    const TextRange before{std::exchange(state->selStart, selection.start),
                           std::exchange(state->selEnd, selection.end)};
    TellChange(window, WindowChangeKind::EditSelection, before, selection);
}

void ChangeTextLimit(HWND window, int limit) {
    if (EditState* state = WritableClassState<EditState>(window))
        TellChange(window, WindowChangeKind::TextLimit, std::exchange(state->textLimit, limit),
                   limit);
}

namespace {

LRESULT EditDialogCode(const WindowData& data) {
    // A multi-line edit takes every key, Enter included.
    const LRESULT allKeys = (data.style & ES_MULTILINE) != 0 ? DLGC_WANTALLKEYS : 0;
    return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | allKeys;
}

// No limit given: the most a single-line edit takes, and no limit at all for a multi-line one
// (which answers 0xFFFFFFFF).
int UnsetLimit(const WindowData& data) {
    return (data.style & ES_MULTILINE) != 0 ? -1 : 0x7FFFFFFE;
}

// How many characters fit within the limit.
std::size_t LimitOf(const WindowData& data) {
    return static_cast<std::size_t>(static_cast<DWORD>(EditStateOf(data).textLimit));
}

LRESULT EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowData* found = FindWindowData(window);
    if (found == nullptr)
        return 0;
    const WindowData& data = *found;
    const int length = data.text.GetLength();
    switch (message) {
    case WM_SETTEXT: {
        // An edit takes the whole text the program sets (its limit is for what a person types)
        // and puts the caret at the start.
        const char* text = reinterpret_cast<const char*>(lParam);
        ChangeEditText(window, text != nullptr ? text : "", TextRange{0, 0});
        return TRUE;
    }
    case EM_SETSEL: {
        auto start = static_cast<int>(static_cast<INT_PTR>(wParam));
        auto end = static_cast<int>(lParam);
        if (start < 0) {
            // -1 removes the selection, leaving the caret where the selection ended.
            const int caret = std::clamp(EditStateOf(data).selEnd, 0, length);
            ChangeEditSelection(window, TextRange{caret, caret});
            return 0;
        }
        if (end < 0 || end > length)
            end = length;
        start = std::min(start, length);
        ChangeEditSelection(window, TextRange{std::min(start, end), std::max(start, end)});
        return 0;
    }
    case EM_GETSEL:
        if (auto* s = reinterpret_cast<DWORD*>(wParam))
            *s = static_cast<DWORD>(EditStateOf(data).selStart);
        if (auto* e = reinterpret_cast<DWORD*>(lParam))
            *e = static_cast<DWORD>(EditStateOf(data).selEnd);
        return static_cast<LRESULT>(MAKELPARAM(static_cast<WORD>(EditStateOf(data).selStart),
                                               static_cast<WORD>(EditStateOf(data).selEnd)));
    case EM_LIMITTEXT: // also EM_SETLIMITTEXT
        ChangeTextLimit(window, wParam == 0
                                    ? UnsetLimit(data)
                                    : static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE)));
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(static_cast<DWORD>(EditStateOf(data).textLimit));
    case EM_SETREADONLY:
        ChangeStyle(window, wParam != 0 ? data.style | ES_READONLY : data.style & ~ES_READONLY);
        return TRUE;
    case EM_REPLACESEL: {
        // What replaces the selection is cut to what the limit leaves room for.
        const int start =
            std::clamp(std::min(EditStateOf(data).selStart, EditStateOf(data).selEnd), 0, length);
        const int end =
            std::clamp(std::max(EditStateOf(data).selStart, EditStateOf(data).selEnd), 0, length);
        const std::size_t kept = static_cast<std::size_t>(length - (end - start));
        const std::size_t room = LimitOf(data) > kept ? LimitOf(data) - kept : 0;
        const char* text = reinterpret_cast<const char*>(lParam);
        const std::string inserted = std::string(text != nullptr ? text : "").substr(0, room);
        CString replaced = data.text.Left(start) + CString(inserted.c_str()) + data.text.Mid(end);
        const int caret = start + static_cast<int>(inserted.size());
        ChangeEditText(window, replaced, TextRange{caret, caret});
        return 0;
    }
    default:
        return ::DefWindowProc(window, message, wParam, lParam);
    }
}

// Typing replaces the text, in the case the edit's style asks for, up to its limit and, on a
// single line, up to the first line break; the parent hears EN_CHANGE.
input::InputResult TypeText(HWND edit, std::string_view text) {
    const WindowData* data = FindWindowData(edit);
    if ((data->style & ES_READONLY) != 0)
        return input::InputResult::NotApplicable;
    ::SetFocus(edit);
    CString typed(std::string(text.substr(0, LimitOf(*data))));
    if ((data->style & ES_UPPERCASE) != 0)
        typed.MakeUpper();
    else if ((data->style & ES_LOWERCASE) != 0)
        typed.MakeLower();
    if ((data->style & ES_MULTILINE) == 0) {
        // A single-line edit keeps what comes before the first line break.
        const int lineBreak = typed.FindOneOf("\r\n");
        if (lineBreak >= 0)
            typed = typed.Left(lineBreak);
    }
    ::SetWindowText(edit, typed);
    ::SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(typed.GetLength()), typed.GetLength());
    NotifyParent(edit, EN_CHANGE);
    return input::InputResult::Done;
}

// Enter in a multi-line edit that wants it adds a line break at the end; any other edit
// leaves Enter to the dialog.
bool Enter(HWND edit, input::InputResult& result) {
    const WindowData* data = FindWindowData(edit);
    if (data == nullptr ||
        (data->style & (ES_MULTILINE | ES_WANTRETURN)) != (ES_MULTILINE | ES_WANTRETURN))
        return false;
    ::SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(data->text.GetLength()),
                  data->text.GetLength());
    ::SendMessage(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("\r\n"));
    NotifyParent(edit, EN_CHANGE);
    result = input::InputResult::Done;
    return true;
}

// Reached by the keyboard, an edit shows its whole text selected, as the dialog manager
// selects it.
void FocusedByKeyboard(HWND edit) {
    ::SendMessage(edit, EM_SETSEL, 0, -1);
}

const ClassRegistration kEditClass([] {
    WindowClass record;
    record.name = WC_EDIT;
    record.procedure = EditProc;
    record.makeObject = []() -> std::unique_ptr<CWnd> { return std::make_unique<CEdit>(); };
    record.makeState = []() -> std::unique_ptr<ClassState> {
        return std::make_unique<EditState>();
    };
    record.dialogCode = EditDialogCode;
    record.naming = AccessibleNaming::ByLabel;
    record.input.typeText = TypeText;
    record.input.enter = Enter;
    record.input.focusedByKeyboard = FocusedByKeyboard;
    return record;
}());

} // namespace

} // namespace pendrake::window

void CEdit::SetSel(int start, int end, BOOL) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
}

void CEdit::GetSel(int& start, int& end) const {
    DWORD s = 0;
    DWORD e = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}

void CEdit::LimitText(int maxChars) {
    SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(maxChars));
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(readOnly)));
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL canUndo) {
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
}
