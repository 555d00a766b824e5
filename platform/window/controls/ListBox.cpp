// The list box class: its procedure, its WM_GETDLGCODE answer, the user's choice of an item,
// and CListBox, a thin wrapper over its messages.

#include "platform/window/controls/ListBox.h"

#include "platform/window/WindowClass.h"
#include "platform/window/WindowState.h"
#include "platform/window/controls/CheckListBox.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <utility>

// Keeps a list's items and single selection in a ListBoxState and serves them through LB_
// messages. CListBox sends the messages; ListBoxProc checks their arguments, reads the state
// through ListBoxStateOf, and edits it through change functions that update the state first and
// then tell the change. User input takes another route: the class record hands Key and SelectItem
// to the input layer, and SelectItem can notify the parent, which LB_SETCURSEL does not.
// InsertItem, RemoveItem and ClearItems keep curSel in step with the items, so editing the vector
// directly would leave it on the wrong item.
IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace pendrake::window {

// The fallback is static because a reference to it is returned; it has no items and curSel -1.
const ListBoxState& ListBoxStateOf(const WindowData& window) {
    static const ListBoxState none;
    return ClassStateOr(window, none);
}

// An index equal to the size appends; a larger one changes nothing and tells nothing.
void InsertItem(HWND window, std::size_t index, const ListItem& item) {
    ListBoxState* list = WritableClassState<ListBoxState>(window);
    if (list == nullptr || index > list->items.size())
        return;
    list->items.insert(list->items.begin() + static_cast<std::ptrdiff_t>(index), item);
    // The selection follows its item: with curSel 2, an insert at 1 or 2 makes it 3 and one at 3
    // leaves it. No selection, -1, is below any index and stays.
    if (list->curSel >= static_cast<int>(index))
        ++list->curSel;
    TellChange(window, WindowChangeKind::ItemInserted, std::monostate{}, item,
               static_cast<int>(index));
}

void RemoveItem(HWND window, std::size_t index) {
    ListBoxState* list = WritableClassState<ListBoxState>(window);
    if (list == nullptr || index >= list->items.size())
        return;
    // Taken out before the erase, since the change told below carries the removed item.
    ListItem before = std::move(list->items[index]);
    list->items.erase(list->items.begin() + static_cast<std::ptrdiff_t>(index));
    const int removed = static_cast<int>(index);
    // Removing the selected item leaves no selection rather than passing it to a neighbour. With
    // curSel 3, removing 1 makes it 2 and removing 5 leaves it.
    if (list->curSel == removed)
        list->curSel = -1;
    else if (list->curSel > removed)
        --list->curSel;
    TellChange(window, WindowChangeKind::ItemRemoved, std::move(before), std::monostate{}, removed);
}

void ClearItems(HWND window) {
    ListBoxState* list = WritableClassState<ListBoxState>(window);
    if (list == nullptr)
        return;
    // Counted before the clear, because the change tells how many items went.
    const int count = static_cast<int>(list->items.size());
    list->items.clear();
    list->curSel = -1;
    TellChange(window, WindowChangeKind::ItemsCleared, count, 0);
}

// Replaces the whole item, so a caller changing one field must pass the others along too, as
// LB_SETITEMDATA does.
void ChangeItem(HWND window, std::size_t index, const ListItem& item) {
    ListBoxState* list = WritableClassState<ListBoxState>(window);
    if (list == nullptr || index >= list->items.size())
        return;
    ListItem before = std::exchange(list->items[index], item);
    TellChange(window, WindowChangeKind::ItemChanged, std::move(before), item,
               static_cast<int>(index));
}

// Stores the value unchecked: the callers here pass -1 or an index they have tested. The change is
// told even when the selection stays the same.
void ChangeListSelection(HWND window, int selection) {
    if (ListBoxState* list = WritableClassState<ListBoxState>(window))
        TellChange(window, WindowChangeKind::ListSelection, std::exchange(list->curSel, selection),
                   selection);
}

void ChangeCheckList(HWND window, CheckListStyle style) {
    ListBoxState* list = WritableClassState<ListBoxState>(window);
    if (list == nullptr)
        return;
    const CheckListStyle before{std::exchange(list->checkList, style.checkList),
                                std::exchange(list->threeStateChecks, style.threeState)};
    TellChange(window, WindowChangeKind::CheckList, before, style);
}

namespace {

// A negative index sent as WPARAM becomes a huge unsigned number, so this one comparison rejects
// -1 as well as an index past the end.
bool ValidIndex(const WindowData& data, WPARAM index) {
    return static_cast<std::size_t>(index) < ListBoxStateOf(data).items.size();
}

// How LB_FINDSTRING and LB_FINDSTRINGEXACT compare an item's text with the one asked for.
enum class ItemMatch { Prefix, Whole };

// Tries each item at most once, ignoring case, from the one after startAfter and wrapping round.
// The test for an empty list also keeps the modulo below from dividing by zero.
int FindItem(const WindowData& data, WPARAM startAfter, LPARAM text, ItemMatch match) {
    const char* wanted = reinterpret_cast<const char*>(text);
    if (wanted == nullptr || ListBoxStateOf(data).items.empty())
        return LB_ERR;
    const std::size_t count = ListBoxStateOf(data).items.size();
    const auto start = static_cast<int>(startAfter);
    // With three items, startAfter 1 gives the order 2, 0, 1, so the starting item comes last;
    // startAfter 2 gives 3, which the modulo turns into 0.
    const std::size_t first = (start < 0 || static_cast<std::size_t>(start) >= count)
                                  ? 0
                                  : static_cast<std::size_t>(start) + 1;
    const std::size_t length = std::strlen(wanted);
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t i = (first + n) % count;
        const CString& item = ListBoxStateOf(data).items[i].text;
        // Prefix compares only the first `length` bytes, so an empty search text matches the first
        // item tried.
        const bool found = match == ItemMatch::Whole
                               ? item.CompareNoCase(wanted) == 0
                               : strncasecmp(item.GetString(), wanted, length) == 0;
        if (found)
            return static_cast<int>(i);
    }
    return LB_ERR;
}

LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WindowData* found = FindWindowData(window);
    if (found == nullptr)
        return 0;
    const WindowData& data = *found;
    // A reference to the live vector, so after a change function has run it shows the new
    // contents.
    const auto& items = ListBoxStateOf(data).items;
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        ListItem item;
        item.text = reinterpret_cast<const char*>(lParam);
        std::size_t index = items.size();
        if (message == LB_INSERTSTRING) {
            // A negative position such as -1 appends. LBS_SORT is not consulted for
            // LB_INSERTSTRING.
            const auto wanted = static_cast<int>(static_cast<INT_PTR>(wParam));
            if (wanted >= 0) {
                if (static_cast<std::size_t>(wanted) > items.size())
                    return LB_ERR;
                index = static_cast<std::size_t>(wanted);
            }
        } else if ((data.style & LBS_SORT) != 0) {
            // Goes past items that compare equal, so equal texts keep the order they were added
            // in: adding "b" to "a", "B", "c" gives index 2. The scan relies on the earlier items
            // being in order.
            index = 0;
            while (index < items.size() && items[index].text.CompareNoCase(item.text) <= 0)
                ++index;
        }
        InsertItem(window, index, item);
        return static_cast<LRESULT>(index);
    }
    case LB_DELETESTRING: {
        if (!ValidIndex(data, wParam))
            return LB_ERR;
        RemoveItem(window, static_cast<std::size_t>(wParam));
        // The count left after the removal: deleting one of five items answers 4.
        return static_cast<LRESULT>(items.size());
    }
    case LB_RESETCONTENT:
        ClearItems(window);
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
        // The + 1 copies the terminator, which the answer leaves out.
        std::memcpy(reinterpret_cast<char*>(lParam), text.GetString(),
                    static_cast<std::size_t>(text.GetLength()) + 1);
        return text.GetLength();
    }
    case LB_GETITEMDATA:
        return ValidIndex(data, wParam) ? static_cast<LRESULT>(items[wParam].data) : LB_ERR;
    case LB_SETITEMDATA: {
        if (!ValidIndex(data, wParam))
            return LB_ERR;
        // Edits a copy, so that ChangeItem can still tell the old item as it was.
        ListItem item = items[wParam];
        item.data = static_cast<DWORD_PTR>(lParam);
        ChangeItem(window, static_cast<std::size_t>(wParam), item);
        return LB_OKAY;
    }
    case LB_GETCURSEL:
        return ListBoxStateOf(data).curSel;
    case LB_SETCURSEL: {
        // LBS_NOSEL refuses even a request to clear the selection, and no change is told.
        if ((data.style & LBS_NOSEL) != 0)
            return LB_ERR;
        const auto index = static_cast<int>(static_cast<INT_PTR>(wParam));
        // -1 (or an index past the end) clears the selection, and answers LB_ERR.
        if (index < 0 || !ValidIndex(data, wParam)) {
            ChangeListSelection(window, -1);
            return LB_ERR;
        }
        ChangeListSelection(window, index);
        return index;
    }
    case LB_GETSEL:
        return ValidIndex(data, wParam)
                   ? (ListBoxStateOf(data).curSel == static_cast<int>(wParam) ? 1 : 0)
                   : LB_ERR;
    case LB_FINDSTRING:
        return FindItem(data, wParam, lParam, ItemMatch::Prefix);
    case LB_FINDSTRINGEXACT:
        return FindItem(data, wParam, lParam, ItemMatch::Whole);
    default:
        return ::DefWindowProc(window, message, wParam, lParam);
    }
}

// Asks the dialog to leave arrow keys and typed characters to the list; otherwise the dialog would
// use the arrows to move between controls.
LRESULT ListBoxDialogCode(const WindowData&) {
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// The user's choice of an item selects it; the parent hears LBN_SELCHANGE when the list
// notifies. A list without selection takes no choice.
input::InputResult SelectItem(HWND list, int index) {
    const WindowData* data = FindWindowData(list);
    if ((data->style & LBS_NOSEL) != 0)
        return input::InputResult::NotApplicable;
    if (index < 0 || static_cast<std::size_t>(index) >= ListBoxStateOf(*data).items.size())
        return input::InputResult::NoSuchItem;
    // Read before SetFocus, since focus handlers may change or destroy the window; `data` is not
    // used after that call.
    const bool notify = (data->style & LBS_NOTIFY) != 0;
    ::SetFocus(list);
    // Selected before the parent is notified, so a handler that asks for LB_GETCURSEL gets the new
    // choice.
    ChangeListSelection(list, index);
    if (notify)
        NotifyParent(list, LBN_SELCHANGE);
    return input::InputResult::Done;
}

// A key for the list: the arrows move the selection up and down, stopping at the ends, as the
// user's choice; Space toggles the check of the selected item of a check list.
input::InputResult Key(HWND list, int key) {
    const WindowData* data = FindWindowData(list);
    if (key == VK_SPACE)
        return ListBoxStateOf(*data).checkList && ListBoxStateOf(*data).curSel >= 0
                   ? input::ToggleListItem(list, ListBoxStateOf(*data).curSel)
                   : input::InputResult::NotApplicable;
    if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT)
        return input::InputResult::NotApplicable;
    if (ListBoxStateOf(*data).items.empty() || (data->style & LBS_NOSEL) != 0)
        return input::InputResult::NotApplicable;
    const int last = static_cast<int>(ListBoxStateOf(*data).items.size()) - 1;
    const int step = key == VK_UP || key == VK_LEFT ? -1 : 1;
    // With three items, Down from 1 gives 2; from 2 the clamp holds it at 2, and the test below
    // then answers NotApplicable. With nothing selected, any arrow goes to item 0.
    const int next = ListBoxStateOf(*data).curSel < 0
                         ? 0
                         : std::clamp(ListBoxStateOf(*data).curSel + step, 0, last);
    if (next == ListBoxStateOf(*data).curSel)
        return input::InputResult::NotApplicable;
    return input::SelectListItem(list, next);
}

// Built during static initialization. makeState must create a ListBoxState, the type the change
// functions ask for.
const ClassRegistration kListBoxClass([] {
    WindowClass record;
    record.name = WC_LISTBOX;
    record.procedure = ListBoxProc;
    record.makeObject = []() -> std::unique_ptr<CWnd> { return std::make_unique<CListBox>(); };
    record.makeState = []() -> std::unique_ptr<ClassState> {
        return std::make_unique<ListBoxState>();
    };
    record.dialogCode = ListBoxDialogCode;
    record.naming = AccessibleNaming::ByLabel;
    record.takesTemplateText = false;
    record.input.toggleItem = ToggleCheckListItem;
    record.input.selectItem = SelectItem;
    record.input.key = Key;
    return record;
}());

} // namespace

} // namespace pendrake::window

int CListBox::GetCount() const {
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}

int CListBox::AddString(LPCTSTR text) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

// An index of -1 survives the trip through WPARAM, because the procedure casts it back to a signed
// number, and appends.
int CListBox::InsertString(int index, LPCTSTR text) {
    return static_cast<int>(
        SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}

int CListBox::DeleteString(UINT index) {
    return static_cast<int>(SendMessage(LB_DELETESTRING, index));
}
void CListBox::ResetContent() {
    SendMessage(LB_RESETCONTENT);
}

// Asks for the length first to size the buffer. A bad index empties `text` and answers LB_ERR;
// otherwise the result is the length without the terminator.
int CListBox::GetText(int index, CString& text) const {
    const int length = GetTextLen(index);
    if (length < 0) {
        text.Empty();
        return LB_ERR;
    }
    char* buffer = text.GetBufferSetLength(length);
    const auto result = static_cast<int>(
        SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
    text.ReleaseBuffer(length);
    return result;
}

int CListBox::GetTextLen(int index) const {
    return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
}

// A bad index comes back as LB_ERR with all bits set, which looks the same as an item holding that
// value.
DWORD_PTR CListBox::GetItemData(int index) const {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
    return static_cast<int>(
        SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

int CListBox::GetCurSel() const {
    return static_cast<int>(SendMessage(LB_GETCURSEL));
}
// SetCurSel(-1) clears the selection yet answers LB_ERR, so that result alone does not mean
// failure.
int CListBox::SetCurSel(int index) {
    return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index)));
}

// Pass -1 to start at the first item, or the last result to look for the next match; a lone match
// is found again after wrapping.
int CListBox::FindString(int startAfter, LPCTSTR text) const {
    return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(startAfter),
                                        reinterpret_cast<LPARAM>(text)));
}

int CListBox::FindStringExact(int startAfter, LPCTSTR text) const {
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter),
                                        reinterpret_cast<LPARAM>(text)));
}
