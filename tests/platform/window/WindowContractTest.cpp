// The window model's contract with its observers: every change of a window's state, whichever
// way it is made (Win32 functions, messages, the framework's wrappers), is told exactly once,
// with the value before and after, and the model then holds the value told.

#include "platform/window/controls/CheckListBox.h"
#include "platform/window/Controls.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowModel.h"
#include "platform/window/controls/Button.h"
#include "platform/window/controls/Edit.h"
#include "platform/window/controls/ListBox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace pendrake::test {
namespace {

using pendrake::window::ButtonImage;
using pendrake::window::CheckListStyle;
using pendrake::window::ListItem;
using pendrake::window::TextRange;
using pendrake::window::WindowChange;
using pendrake::window::WindowData;
using pendrake::window::WindowValue;
using Kind = pendrake::window::WindowChangeKind;

// Turns a value into text that shows its type as well as its content, so that two values can be
// compared as strings and a failure is readable. The int 1 gives 1, the DWORD 1 gives 0x1 and the
// bool gives true, so a change told with the wrong type does not match.
std::string Describe(const WindowValue& value) {
    std::ostringstream out;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // The types are matched exactly, which keeps bool, int and DWORD from falling into
            // each other's branch. A new alternative of WindowValue needs a branch of its own:
            // without one it prints nothing, and two different values of it would compare equal.
            if constexpr (std::is_same_v<T, std::monostate>)
                out << "none";
            else if constexpr (std::is_same_v<T, CString>)
                out << '"' << v.str() << '"';
            else if constexpr (std::is_same_v<T, bool>)
                out << (v ? "true" : "false");
            else if constexpr (std::is_same_v<T, DWORD>)
                out << "0x" << std::hex << v;
            else if constexpr (std::is_same_v<T, int>)
                out << v;
            else if constexpr (std::is_same_v<T, CRect>)
                out << v.left << ',' << v.top << ',' << v.right << ',' << v.bottom;
            else if constexpr (std::is_same_v<T, HFONT>)
                out << "font " << static_cast<const void*>(v);
            else if constexpr (std::is_same_v<T, ButtonImage>)
                out << "image " << v.type << ' ' << v.image;
            else if constexpr (std::is_same_v<T, TextRange>)
                out << v.start << '-' << v.end;
            else if constexpr (std::is_same_v<T, ListItem>)
                out << "item \"" << v.text.str() << "\" data " << v.data << " check " << v.check
                    << (v.enabled ? "" : " disabled");
            else if constexpr (std::is_same_v<T, CheckListStyle>)
                out << "check list " << v.checkList << " three-state " << v.threeState;
        },
        value);
    return out.str();
}

// What the model holds now for the property a change of `kind` is about.
WindowValue Current(const WindowData& d, Kind kind, int index) {
    // The sign is tested before the cast because -1 would become a huge unsigned number. An index
    // with no item behind it gives the empty value, which Describe prints as none.
    const auto item = [&]() -> WindowValue {
        if (index >= 0 && static_cast<std::size_t>(index) < ListBoxStateOf(d).items.size())
            return ListBoxStateOf(d).items[static_cast<std::size_t>(index)];
        return std::monostate{};
    };
    switch (kind) {
    case Kind::Text:
        return d.text;
    case Kind::Image:
        return ButtonImage{ButtonStateOf(d).imageType, ButtonStateOf(d).image};
    case Kind::Style:
        return d.style;
    case Kind::ExStyle:
        return d.exStyle;
    case Kind::Enabled:
        // The change is told as enabled or not, while the style holds the opposite flag,
        // WS_DISABLED; hence the reversed test compared with Visible below.
        return (d.style & WS_DISABLED) == 0;
    case Kind::Visible:
        return (d.style & WS_VISIBLE) != 0;
    case Kind::Check:
        return ButtonStateOf(d).check;
    // Both kinds are about the item now standing at the index: after InsertString(1, "between")
    // that is the new item, with beta moved on to 2.
    case Kind::ItemInserted:
    case Kind::ItemChanged:
        return item();
    case Kind::ItemRemoved: // the item after it moved up
        return std::monostate{};
    // Clearing is told as item counts, such as 2 before and 0 after, not as a list of the items
    // lost.
    case Kind::ItemsCleared:
        return static_cast<int>(ListBoxStateOf(d).items.size());
    case Kind::ListSelection:
        return ListBoxStateOf(d).curSel;
    case Kind::CheckList:
        return CheckListStyle{ListBoxStateOf(d).checkList, ListBoxStateOf(d).threeStateChecks};
    case Kind::EditSelection:
        // The range reads in ascending order even when it was set backwards: SetSel(3, 1) on
        // "abcd" must be held as 1-3.
        return TextRange{EditStateOf(d).selStart, EditStateOf(d).selEnd};
    case Kind::TextLimit:
        return EditStateOf(d).textLimit;
    case Kind::Rect:
        return d.rect;
    case Kind::Font:
        return d.font;
    case Kind::Redraw:
        return d.redraw;
    case Kind::Id:
        return d.id;
    case Kind::DefaultId:
        return d.defaultId;
    // Here the index is a byte offset, not an item position. The whole LONG must fit: with two
    // LONGs of bytes, offset sizeof(LONG) is the last one accepted, and anything beyond reads as
    // 0. The copy avoids relying on the buffer's alignment.
    case Kind::Extra: {
        LONG value = 0;
        if (index >= 0 && static_cast<std::size_t>(index) + sizeof value <= d.extra.size())
            std::memcpy(&value, d.extra.data() + index, sizeof value);
        return static_cast<int>(value);
    }
    case Kind::ClassState: // only a class's own query reads it; no standard class tells one
        return std::monostate{};
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // out a new kind; this return covers values outside the cases.
    return std::monostate{};
}

// Records the changes themselves, not the per-kind events they are forwarded to.
class ChangeRecorder : public pendrake::window::WindowObserver {
public:
    // Copies, in the order told, so they can be examined after the recorder has been removed.
    std::vector<WindowChange> changes;
    void OnChanged(const WindowChange& change) override { changes.push_back(change); }
};

// The class and the exact style a control is created with. The Style cases work out their expected
// values from that style, so changing one of the constants below moves both sides together.
struct Control {
    const char* className;
    DWORD style;
};
constexpr Control kStatic{WC_STATIC, WS_CHILD | WS_VISIBLE};
constexpr Control kEdit{WC_EDIT, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL};
constexpr Control kCheckBox{WC_BUTTON, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX};
constexpr Control kPushButton{WC_BUTTON, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON};
constexpr Control kList{WC_LISTBOX, WS_CHILD | WS_VISIBLE | LBS_NOTIFY};

// A class of the host's, with two LONGs of per-window state.
constexpr const char* kGaugeClass = "ContractGauge";
// Registered while the program's globals are initialized, before a test creates a window of the
// class. The second LONG lets a case write at an offset other than 0 and so see that the offset is
// what gets told as the index.
const ATOM kGaugeAtom = [] {
    WNDCLASS gauge;
    gauge.lpfnWndProc = ::DefWindowProc;
    gauge.cbWndExtra = 2 * sizeof(LONG);
    gauge.lpszClassName = kGaugeClass;
    return ::RegisterClass(&gauge);
}();
constexpr Control kGauge{kGaugeClass, WS_CHILD | WS_VISIBLE};

// The control under test with the framework objects that wrap it.
struct Subject {
    // Neither the handle nor the wrappers own the window: the test creates it, puts its handle
    // into the wrappers and destroys it at the end of each case.
    HWND window = nullptr;
    CWnd wnd;
    CButton button;
    CEdit edit;
    CListBox list;
    // Not among the wrappers the test fills in itself; the cases that use it attach it in their
    // preparation with SubclassWindow.
    CCheckListBox checks;
};

struct Case {
    const char* what;
    Control control;
    std::function<void(Subject&)> prepare; // changes made before the recorder listens
    std::function<void(Subject&)> change;
    Kind kind;
    // The type counts here, because the comparison goes through Describe: an extended style must
    // be given as DWORD{0}, since a plain 0 would print as 0 and not as 0x0.
    WindowValue before;
    WindowValue after;
    // An item's position or a byte offset where the kind has one; -1 is what must be told for
    // changes of the window as a whole.
    int index = -1;
};

// No font or icon is loaded for these two. The cases only look for the same handle value in the
// change told and in the model.
const auto kFont = reinterpret_cast<HFONT>(0x5150);
const auto kIcon = reinterpret_cast<HICON>(0x1C0);

// Lets each case have something to call: the test runs the preparation without asking whether it
// is empty, and calling an empty std::function throws.
void NoPreparation(Subject&) {}
// The list is created without LBS_SORT, so strings are appended: alpha is 0, beta is 1, and a
// string added next must be told with index 2.
void TwoItems(Subject& s) {
    s.list.AddString("alpha");
    s.list.AddString("beta");
}
// An empty selection after the first character, so ReplaceSel("X") inserts without removing
// anything: abc becomes aXbc.
void AbcSelected1(Subject& s) {
    s.edit.SetWindowText("abc");
    s.edit.SetSel(1, 1);
}

// The defaults describe a string just added: no data, unchecked and enabled. A case then names
// only what its change alters.
ListItem Item(const char* text, DWORD_PTR data = 0, int check = 0, bool enabled = true) {
    ListItem item;
    item.text = text;
    item.data = data;
    item.check = check;
    item.enabled = enabled;
    return item;
}

// Each case must cause exactly one change once its preparation is done. Old values not set by a
// preparation come from CreateControl: an empty text, id 300 and the rectangle 10,10,60,30.
// MoveWindow takes a width and a height, while the rectangle told holds edges, so 5, 6, 20, 10
// becomes 5,6,25,16.
std::vector<Case> Cases() {
    return {
        {"SetWindowText", kStatic, NoPreparation,
         [](Subject& s) { ::SetWindowText(s.window, "Name"); }, Kind::Text, CString(""),
         CString("Name")},
        {"WM_SETTEXT", kEdit, NoPreparation,
         [](Subject& s) {
             ::SendMessage(s.window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("typed"));
         },
         Kind::Text, CString(""), CString("typed")},
        {"CWnd::SetWindowText", kStatic, NoPreparation,
         [](Subject& s) { s.wnd.SetWindowText("Label"); }, Kind::Text, CString(""),
         CString("Label")},
        {"CEdit::ReplaceSel", kEdit, AbcSelected1, [](Subject& s) { s.edit.ReplaceSel("X"); },
         Kind::Text, CString("abc"), CString("aXbc")},
        {"CButton::SetIcon", kPushButton, NoPreparation,
         [](Subject& s) { s.button.SetIcon(kIcon); }, Kind::Image, ButtonImage{},
         ButtonImage{IMAGE_ICON, kIcon}},
        {"SetWindowLong(GWL_STYLE)", kStatic, NoPreparation,
         [](Subject& s) {
             ::SetWindowLong(s.window, GWL_STYLE,
                             static_cast<LONG>(kStatic.style | WS_BORDER | WS_DISABLED));
         },
         Kind::Style, kStatic.style, kStatic.style | WS_BORDER | WS_DISABLED},
        {"CWnd::ModifyStyle", kStatic, NoPreparation,
         [](Subject& s) { s.wnd.ModifyStyle(0, WS_GROUP); }, Kind::Style, kStatic.style,
         kStatic.style | WS_GROUP},
        {"CButton::SetButtonStyle", kPushButton, NoPreparation,
         [](Subject& s) { s.button.SetButtonStyle(BS_DEFPUSHBUTTON); }, Kind::Style,
         kPushButton.style, (kPushButton.style & ~BS_TYPEMASK) | BS_DEFPUSHBUTTON},
        {"CEdit::SetReadOnly", kEdit, NoPreparation, [](Subject& s) { s.edit.SetReadOnly(); },
         Kind::Style, kEdit.style, kEdit.style | ES_READONLY},
        // The old value is the old extended style, not the style.
        {"SetWindowLong(GWL_EXSTYLE)", kStatic, NoPreparation,
         [](Subject& s) {
             ::SetWindowLong(s.window, GWL_EXSTYLE, static_cast<LONG>(WS_EX_CLIENTEDGE));
         },
         Kind::ExStyle, DWORD{0}, DWORD{WS_EX_CLIENTEDGE}},
        {"CWnd::ModifyStyleEx", kStatic, NoPreparation,
         [](Subject& s) { s.wnd.ModifyStyleEx(0, WS_EX_STATICEDGE); }, Kind::ExStyle, DWORD{0},
         DWORD{WS_EX_STATICEDGE}},
        {"EnableWindow", kStatic, NoPreparation,
         [](Subject& s) { ::EnableWindow(s.window, FALSE); }, Kind::Enabled, true, false},
        {"CWnd::EnableWindow", kStatic, [](Subject& s) { s.wnd.EnableWindow(FALSE); },
         [](Subject& s) { s.wnd.EnableWindow(TRUE); }, Kind::Enabled, false, true},
        {"ShowWindow", kStatic, NoPreparation, [](Subject& s) { ::ShowWindow(s.window, SW_HIDE); },
         Kind::Visible, true, false},
        {"CWnd::ShowWindow", kStatic, [](Subject& s) { s.wnd.ShowWindow(SW_HIDE); },
         [](Subject& s) { s.wnd.ShowWindow(SW_SHOW); }, Kind::Visible, false, true},
        {"BM_SETCHECK", kCheckBox, NoPreparation,
         [](Subject& s) { ::SendMessage(s.window, BM_SETCHECK, BST_CHECKED, 0); }, Kind::Check, 0,
         1},
        {"CButton::SetCheck", kCheckBox, [](Subject& s) { s.button.SetCheck(BST_CHECKED); },
         [](Subject& s) { s.button.SetCheck(BST_UNCHECKED); }, Kind::Check, 1, 0},
        {"LB_ADDSTRING", kList, TwoItems,
         [](Subject& s) {
             ::SendMessage(s.window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("gamma"));
         },
         Kind::ItemInserted, std::monostate{}, Item("gamma"), 2},
        {"CListBox::InsertString", kList, TwoItems,
         [](Subject& s) { s.list.InsertString(1, "between"); }, Kind::ItemInserted,
         std::monostate{}, Item("between"), 1},
        {"CListBox::DeleteString", kList, TwoItems, [](Subject& s) { s.list.DeleteString(1); },
         Kind::ItemRemoved, Item("beta"), std::monostate{}, 1},
        {"LB_RESETCONTENT", kList, TwoItems,
         [](Subject& s) { ::SendMessage(s.window, LB_RESETCONTENT, 0, 0); }, Kind::ItemsCleared, 2,
         0},
        {"CListBox::SetItemData", kList, TwoItems, [](Subject& s) { s.list.SetItemData(0, 77); },
         Kind::ItemChanged, Item("alpha"), Item("alpha", 77), 0},
        {"CCheckListBox::SetCheck", kList,
         [](Subject& s) {
             // The items go in through s.list and so must come before its Detach. Subclassing is
             // part of the preparation, so that whatever it changes in the list is not counted
             // with the change under test.
             TwoItems(s);
             s.list.Detach();
             s.checks.SubclassWindow(s.window);
         },
         [](Subject& s) { s.checks.SetCheck(1, 1); }, Kind::ItemChanged, Item("beta"),
         Item("beta", 0, 1), 1},
        {"CCheckListBox::Enable", kList,
         [](Subject& s) {
             // The same order as in the case above; here only the enabled flag of item 0 may
             // differ afterwards, with its text, data and check kept.
             TwoItems(s);
             s.list.Detach();
             s.checks.SubclassWindow(s.window);
         },
         [](Subject& s) { s.checks.Enable(0, FALSE); }, Kind::ItemChanged, Item("alpha"),
         Item("alpha", 0, 0, false), 0},
        {"CCheckListBox::SetCheckStyle", kList,
         [](Subject& s) {
             // No items are needed, since the check style belongs to the list. Subclassing has
             // already made it a check list, so the old value is {true, false} and the change adds
             // only the three-state part.
             s.list.Detach();
             s.checks.SubclassWindow(s.window);
         },
         [](Subject& s) { s.checks.SetCheckStyle(BS_AUTO3STATE); }, Kind::CheckList,
         CheckListStyle{true, false}, CheckListStyle{true, true}},
        {"CListBox::SetCurSel", kList, TwoItems, [](Subject& s) { s.list.SetCurSel(1); },
         Kind::ListSelection, -1, 1},
        {"LB_SETCURSEL out of range", kList,
         [](Subject& s) {
             // An item is selected first so that there is a selection to lose: index 9 lies beyond
             // the two items, and the selection goes from 0 to -1.
             TwoItems(s);
             s.list.SetCurSel(0);
         },
         [](Subject& s) { ::SendMessage(s.window, LB_SETCURSEL, 9, 0); }, Kind::ListSelection, 0,
         -1},
        {"CEdit::SetSel", kEdit, [](Subject& s) { s.edit.SetWindowText("abcd"); },
         [](Subject& s) { s.edit.SetSel(3, 1); }, Kind::EditSelection, TextRange{0, 0},
         TextRange{1, 3}},
        {"CEdit::LimitText", kEdit, NoPreparation, [](Subject& s) { s.edit.LimitText(5); },
         Kind::TextLimit, 30000, 5},
        {"MoveWindow", kStatic, NoPreparation,
         [](Subject& s) { ::MoveWindow(s.window, 5, 6, 20, 10, FALSE); }, Kind::Rect,
         CRect(10, 10, 60, 30), CRect(5, 6, 25, 16)},
        {"CWnd::MoveWindow", kStatic, NoPreparation,
         [](Subject& s) { s.wnd.MoveWindow(10, 10, 80, 20, FALSE); }, Kind::Rect,
         CRect(10, 10, 60, 30), CRect(10, 10, 90, 30)},
        {"CWnd::SetFont", kStatic, NoPreparation, [](Subject& s) { s.wnd.SetFont(kFont, FALSE); },
         Kind::Font, HFONT{}, kFont},
        {"CWnd::SetRedraw", kList, NoPreparation, [](Subject& s) { s.wnd.SetRedraw(FALSE); },
         Kind::Redraw, true, false},
        {"SetWindowLong(GWL_ID)", kStatic, NoPreparation,
         [](Subject& s) { ::SetWindowLong(s.window, GWL_ID, 321); }, Kind::Id, 300, 321},
        {"SetWindowLong(per-window bytes)", kGauge, NoPreparation,
         [](Subject& s) { ::SetWindowLong(s.window, sizeof(LONG), 77); }, Kind::Extra, 0, 77,
         sizeof(LONG)},
    };
}

class WindowContract : public ::testing::Test {
protected:
    // Each test gets its own dialog, the parent of the controls it creates, so no window state
    // passes from one test to another.
    void SetUp() override {
        pendrake::window::WindowCreation dialog;
        dialog.className = WC_DIALOG;
        dialog.style = WS_POPUP | WS_VISIBLE;
        dialog.rect = CRect(0, 0, 200, 100);
        m_dialog = pendrake::window::CreateModelWindow(dialog);
    }
    void TearDown() override { ::DestroyWindow(m_dialog); }

    // The rectangle and the id are the old values that the Rect and Id cases expect; altering them
    // here means altering those cases too.
    HWND CreateControl(const Control& control) const {
        pendrake::window::WindowCreation creation;
        creation.className = control.className;
        creation.style = control.style;
        creation.rect = CRect(10, 10, 60, 30);
        creation.id = 300;
        creation.parent = m_dialog;
        return pendrake::window::CreateModelWindow(creation);
    }

    HWND m_dialog = nullptr;
};

// Each case runs in the same steps: create the control, prepare it unobserved, make the change
// under the recorder, then compare the record with the case and with the model. A failed ASSERT
// ends the whole test, so the cases after it are not run.
TEST_F(WindowContract, EveryChangeIsToldOnceWithItsOldAndNewValue) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        // A fresh window and fresh wrappers for each case keep one case's state out of the next
        // one's old value.
        Subject s;
        s.window = CreateControl(c.control);
        ASSERT_NE(s.window, nullptr);
        // Each wrapper is attached in turn so that the case uses the one it names.
        CWnd* wrappers[] = {&s.wnd, &s.button, &s.edit, &s.list};
        // The handles are written again before each step because a preparation may have detached
        // s.list. Writing m_hWnd directly lets four wrappers share one window.
        const auto attachAndRun = [&](const std::function<void(Subject&)>& step) {
            for (CWnd* wrapper : wrappers)
                wrapper->m_hWnd = s.window; // a wrapper's calls go to its handle
            step(s);
        };
        attachAndRun(c.prepare);
        // Created after the preparation, so that its changes, such as the two strings added by
        // TwoItems, are not in the record.
        ChangeRecorder recorder;
        pendrake::window::AddWindowObserver(&recorder);
        attachAndRun(c.change);
        // Removed before the first check on the record: a failed ASSERT returns from the test, and
        // the observer list would otherwise keep a pointer to a destroyed local.
        pendrake::window::RemoveWindowObserver(&recorder);

        // Also guards front() below. One call must give one change even when it touches several
        // flags: setting WS_BORDER and WS_DISABLED through GWL_STYLE is told as a single Style
        // change, with no Enabled change beside it.
        ASSERT_EQ(recorder.changes.size(), 1u);
        const WindowChange& change = recorder.changes.front();
        EXPECT_EQ(change.window, s.window);
        EXPECT_EQ(change.kind, c.kind);
        EXPECT_EQ(change.index, c.index);
        EXPECT_EQ(Describe(change.before), Describe(c.before));
        EXPECT_EQ(Describe(change.after), Describe(c.after));
        const WindowData* data = pendrake::window::FindWindowData(s.window);
        ASSERT_NE(data, nullptr);
        // Reads the property back from the model, so that a change told but not stored fails as
        // well. For the per-window bytes this reads the LONG at the told offset and must find 77.
        EXPECT_EQ(Describe(Current(*data, c.kind, c.index)),
                  Describe(c.kind == Kind::ItemRemoved ? WindowValue{} : c.after));

        // The handles were written straight into the wrappers, so they are taken out the same way,
        // before the window is destroyed and before the wrappers' own destructors run.
        for (CWnd* wrapper : wrappers)
            wrapper->m_hWnd = nullptr;
        // Only the check list cases gave this wrapper the window, but the call is made for each
        // case, ahead of DestroyWindow.
        s.checks.Detach();
        ::DestroyWindow(s.window);
    }
}

// A change to what a window already holds is told or not as Win32's messages are: a repeated
// check or redraw flag is no change, a repeated text or selection still is.
TEST_F(WindowContract, RepeatingAValueIsToldOnlyWhereWindowsTellsIt) {
    struct Repeat {
        const char* what;
        Control control;
        std::function<void(HWND)> change;
        // How many changes the second, identical call must produce: 0 where the value already held
        // makes it no change, 1 where it is told again.
        std::size_t toldTheSecondTime;
    };
    const Repeat repeats[] = {
        {"BM_SETCHECK", kCheckBox, [](HWND w) { ::SendMessage(w, BM_SETCHECK, BST_CHECKED, 0); },
         0},
        {"WM_SETREDRAW", kList, [](HWND w) { ::SendMessage(w, WM_SETREDRAW, FALSE, 0); }, 0},
        {"EnableWindow", kStatic, [](HWND w) { ::EnableWindow(w, FALSE); }, 0},
        {"ShowWindow", kStatic, [](HWND w) { ::ShowWindow(w, SW_HIDE); }, 0},
        {"SetWindowText", kStatic, [](HWND w) { ::SetWindowText(w, "same"); }, 1},
        {"EM_SETSEL", kEdit, [](HWND w) { ::SendMessage(w, EM_SETSEL, 0, 0); }, 1},
    };
    for (const Repeat& r : repeats) {
        SCOPED_TRACE(r.what);
        const HWND w = CreateControl(r.control);
        // The first call brings the window to the value and is not recorded; only the repeat below
        // is counted.
        r.change(w);
        ChangeRecorder recorder;
        pendrake::window::AddWindowObserver(&recorder);
        r.change(w);
        pendrake::window::RemoveWindowObserver(&recorder);
        // EXPECT and not ASSERT, so a failure still lets the window be destroyed and the remaining
        // rows run.
        EXPECT_EQ(recorder.changes.size(), r.toldTheSecondTime);
        ::DestroyWindow(w);
    }
}

// The class is resolved once, without regard to case, and decides the window's behaviour.
TEST_F(WindowContract, TheClassNameIsResolvedOnceWithoutRegardToCase) {
    using pendrake::window::FindWindowClass;
    // The pointers are compared, so both spellings must lead to the same class record, not merely
    // to equal ones.
    EXPECT_EQ(FindWindowClass("button"), FindWindowClass(WC_BUTTON));
    EXPECT_EQ(FindWindowClass("EDIT"), FindWindowClass(WC_EDIT));
    // #32770 is the name Windows gives its dialog class. A name that is not registered, and a null
    // name, must both answer null.
    EXPECT_NE(FindWindowClass("#32770"), nullptr);
    EXPECT_EQ(FindWindowClass("SysListView32"), nullptr);
    EXPECT_EQ(FindWindowClass(nullptr), nullptr);

    // The odd spelling must give a working button, not just a matching name: the check set by
    // message can be read back only if the button's own message handling is in place.
    const HWND box = CreateControl({"bUtToN", kCheckBox.style});
    EXPECT_TRUE(pendrake::window::FindWindowData(box)->Is(WC_BUTTON));
    ::SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(::SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    ::DestroyWindow(box);
}

// The model belongs to the user-interface thread; a debug build stops a use from another one.
TEST_F(WindowContract, UseFromAnotherThreadStopsADebugBuild) {
    // In this style the death test's child process runs the test program anew instead of
    // continuing from a bare fork, which suits a statement that starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A local copy lets the lambda capture the handle by value, without the fixture.
    const HWND dialog = m_dialog;
    // Without debug checks the macro just runs the statement and expects no death. The join is
    // needed then, since destroying a thread that is still joinable ends the program.
    EXPECT_DEBUG_DEATH(std::thread([dialog] { ::IsWindow(dialog); }).join(),
                       "other than the user-interface thread");
}

} // namespace
} // namespace pendrake::test
