// What the model tells its observers and its windows when a dialog ends, an edit's selection
// or a window's font is set, a window moves, and a user toggles a three-state check list.

#include "platform/window/controls/CheckListBox.h"
#include "platform/window/DialogView.h"
#include "platform/window/UserInput.h"
#include "platform/window/WindowModel.h"
#include "platform/window/controls/Edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pendrake::test {
namespace {

using pendrake::window::FindWindowData;

// Turns each report into a short string, so a test can compare what was reported, how often and in
// what order with a single vector.
class EventLog : public pendrake::window::WindowObserver {
public:
    std::vector<std::string> events;
    // Whether the dialog still existed when its end was reported.
    bool dialogAliveAtEnd = false;

    void OnModalEnded(HWND dialog, int result) override {
        // Asked during the report itself; once EndDialog has returned, the test could no longer
        // tell what was true at that moment.
        dialogAliveAtEnd = ::IsWindow(dialog) != FALSE;
        events.push_back("ended " + std::to_string(result));
    }
    // The report carries just the window, so the selection is read from the model. That makes the
    // log depend on the model storing the new selection before it tells its observers.
    void OnSelectionChanged(HWND w) override {
        const auto* data = FindWindowData(w);
        events.push_back("selection " + std::to_string(EditStateOf(*data).selStart) + "-" +
                         std::to_string(EditStateOf(*data).selEnd));
    }
    void OnFontChanged(HWND) override { events.push_back("font"); }
};

// Observes the model for as long as it lives; owns the windows it creates.
class ModelEvents : public ::testing::Test {
protected:
    void SetUp() override { pendrake::window::AddWindowObserver(&log); }
    // The log is unregistered first, so destroying the windows adds no events, and the model holds
    // no pointer to the log once the fixture is gone.
    void TearDown() override {
        pendrake::window::RemoveWindowObserver(&log);
        for (HWND w : created)
            ::DestroyWindow(w);
    }
    HWND Create(const char* className, DWORD style, const CRect& rect, HWND parent = nullptr) {
        pendrake::window::WindowCreation creation;
        creation.className = className;
        creation.style = style;
        creation.rect = rect;
        creation.parent = parent;
        const HWND w = pendrake::window::CreateModelWindow(creation);
        // A child goes when its parent is destroyed, so only top-level windows are listed; listing
        // children too would have TearDown destroy handles that are already dead.
        if (parent == nullptr)
            created.push_back(w);
        return w;
    }
    HWND Dialog() {
        return Create(WC_DIALOG, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME,
                      CRect(100, 50, 400, 300));
    }

    EventLog log;
    std::vector<HWND> created;
};

TEST_F(ModelEvents, EndDialogReportsTheEndWhileTheDialogStillExists) {
    const HWND dialog = Dialog();
    EXPECT_TRUE(::EndDialog(dialog, 42));
    EXPECT_EQ(log.events, std::vector<std::string>{"ended 42"});
    EXPECT_TRUE(log.dialogAliveAtEnd);
    EXPECT_TRUE(pendrake::window::IsModalEnded(dialog));
    EXPECT_EQ(pendrake::window::ModalResult(dialog), 42);

    log.events.clear();
    // Keeps the handle's value for use after the window is destroyed: ending a dialog that no
    // longer exists must fail and report nothing.
    const HWND gone = dialog;
    ::DestroyWindow(dialog);
    // The dialog has been destroyed by hand, so TearDown must not do it again.
    created.clear();
    EXPECT_FALSE(::EndDialog(gone, IDOK));
    EXPECT_TRUE(log.events.empty());
}

TEST_F(ModelEvents, EverySetSelectionIsReported) {
    const HWND edit = Create(WC_EDIT, WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), Dialog());
    ::SetWindowText(edit, "abcdef");
    struct Case {
        int start;
        int end;
        const char* reported;
    };
    // The cases share one edit and depend on their order: the fourth collapses the selection to 4
    // because the one before it left 2-4. The text has 6 characters, which is where -1 and 99 end
    // up as the end position.
    const Case cases[] = {
        {0, -1, "selection 0-6"}, // all
        {4, 2, "selection 2-4"},  // ends in either order
        {4, 2, "selection 2-4"},  // the same again is reported too
        {-1, 0, "selection 4-4"}, // no selection, the caret where it ended
        {3, 99, "selection 3-6"}, // clamped to the text
    };
    for (const Case& c : cases) {
        // Emptied before each case, so that neither setting the text nor an earlier case counts.
        log.events.clear();
        ::SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
        EXPECT_EQ(log.events, std::vector<std::string>{c.reported}) << c.start << "," << c.end;
    }
    log.events.clear();
    // EM_GETSEL fills both values through pointers. Reading a selection must not be reported as
    // setting one.
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                  reinterpret_cast<LPARAM>(&end));
    EXPECT_TRUE(log.events.empty());
}

TEST_F(ModelEvents, SetFontIsReported) {
    const HWND label = Create("Static", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), Dialog());
    // A made-up handle. The label has to keep it and give it back unchanged.
    const auto font = reinterpret_cast<HFONT>(std::uintptr_t{0x1234});
    ::SendMessage(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(log.events, std::vector<std::string>{"font"});
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessage(label, WM_GETFONT, 0, 0)), font);
    // Still the one event from WM_SETFONT: asking for the font reports nothing.
    EXPECT_EQ(log.events.size(), 1u);
}

// Records the move and size messages a window gets.
class MoveRecorder : public CWnd {
public:
    std::vector<std::string> messages;
    // Both messages pack two 16-bit values into lParam: a position for WM_MOVE, a width and height
    // for WM_SIZE. The casts to short keep the sign, so a client origin of -4, packed as 0xFFFC,
    // does not read as 65532.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const auto x = static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
        const auto y = static_cast<short>(HIWORD(static_cast<DWORD>(lParam)));
        if (message == WM_MOVE)
            messages.push_back("move " + std::to_string(x) + "," + std::to_string(y));
        else if (message == WM_SIZE)
            messages.push_back("size " + std::to_string(x) + "," + std::to_string(y));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The rectangles are those of the whole window, the messages speak of its client area. A child
// moved to (15, 25) with a border of 1 reports 16,26; resized to 90 by 30 it reports 88,28. The
// top-level window at (200, 150) reports 200 + 3 and 150 + 3 + 19, so 203,172. When both change,
// the move comes before the size.
TEST_F(ModelEvents, MoveWindowSendsMoveWithTheClientOrigin) {
    struct Case {
        const char* what;
        bool child;
        CRect to;
        std::vector<std::string> messages;
    };
    // The child has a border of 1; the top-level window a caption of 19 and frames of 3.
    const Case cases[] = {
        {"child moved", true, CRect(15, 25, 95, 45), {"move 16,26"}},
        {"child moved to negative", true, CRect(-5, -8, 75, 12), {"move -4,-7"}},
        {"child resized", true, CRect(10, 20, 100, 50), {"size 88,28"}},
        {"child moved and resized", true, CRect(0, 0, 60, 20), {"move 1,1", "size 58,18"}},
        {"child unchanged", true, CRect(10, 20, 90, 40), {}},
        {"top-level moved", false, CRect(200, 150, 500, 400), {"move 203,172"}},
    };
    for (const Case& c : cases) {
        const HWND dialog = Dialog();
        const HWND target = c.child ? Create(WC_EDIT, WS_CHILD | WS_VISIBLE | WS_BORDER,
                                             CRect(10, 20, 90, 40), dialog)
                                    : dialog;
        MoveRecorder recorder;
        // Attached after the window has been created, so messages from its creation are not
        // recorded.
        ASSERT_TRUE(recorder.SubclassWindow(target));
        ::MoveWindow(target, c.to.left, c.to.top, c.to.Width(), c.to.Height(), FALSE);
        EXPECT_EQ(recorder.messages, c.messages) << c.what;
        // The window lives on until TearDown, but the recorder ends with this pass of the loop, so
        // it lets go of the window first.
        recorder.Detach();
    }
}

TEST_F(ModelEvents, RepaintingMoveInvalidatesWhatTheWindowLeftInItsParent) {
    struct Case {
        const char* what;
        CRect to;
        BOOL repaint;
        // Expected in the parent's client coordinates: the child's old rectangle as a whole, even
        // when the child shrinks in place and still covers part of it.
        std::vector<CRect> parentInvalid;
    };
    const CRect from(10, 20, 90, 40);
    const Case cases[] = {
        {"moved, repainted", CRect(30, 50, 110, 70), TRUE, {from}},
        {"resized, repainted", CRect(10, 20, 50, 40), TRUE, {from}},
        {"moved, not repainted", CRect(30, 50, 110, 70), FALSE, {}},
        {"unchanged, repainted", from, TRUE, {}},
    };
    for (const Case& c : cases) {
        const HWND dialog = Dialog();
        const HWND child = Create(WC_EDIT, WS_CHILD | WS_VISIBLE, from, dialog);
        // Clears what creating the windows left invalid in the dialog, so that the areas found
        // below come from the move alone.
        pendrake::window::ValidateModelWindow(dialog);
        ::MoveWindow(child, c.to.left, c.to.top, c.to.Width(), c.to.Height(), c.repaint);
        const auto invalid = pendrake::window::InvalidAreas(dialog);
        // An ASSERT, because the loop indexes the expected list by the number of areas found.
        ASSERT_EQ(invalid.size(), c.parentInvalid.size()) << c.what;
        for (std::size_t i = 0; i < invalid.size(); ++i) {
            EXPECT_EQ(invalid[i].rect, c.parentInvalid[i]) << c.what;
            EXPECT_TRUE(invalid[i].erase) << c.what;
        }
        // The window itself is repainted as a whole.
        EXPECT_EQ(pendrake::window::InvalidAreas(child).size(), c.repaint ? 1u : 0u) << c.what;
    }
}

TEST_F(ModelEvents, AUsersToggleFollowsTheCheckListsStyle) {
    struct Case {
        UINT style;
        // The style may be set before or after the list is attached. BS_AUTO3STATE is tried both
        // ways and must give the same states.
        bool styleBeforeAttaching;
        std::vector<int> checks; // after each of four toggles
    };
    // Four toggles take a three-state item past its wrap, 0 to 1, 2, 0 and 1 again, while a
    // two-state item alternates. BS_3STATE steps on in the same way here, although a plain button
    // of that style leaves the change to its dialog.
    const Case cases[] = {
        {BS_AUTOCHECKBOX, true, {1, 0, 1, 0}},
        {BS_AUTO3STATE, true, {1, 2, 0, 1}},
        {BS_AUTO3STATE, false, {1, 2, 0, 1}},
        {BS_3STATE, false, {1, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        const HWND dialog = Dialog();
        const HWND list =
            Create(WC_LISTBOX, WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 60), dialog);
        CCheckListBox checks;
        if (c.styleBeforeAttaching)
            checks.SetCheckStyle(c.style);
        ASSERT_TRUE(checks.SubclassWindow(list));
        if (!c.styleBeforeAttaching)
            checks.SetCheckStyle(c.style);
        checks.AddString("Alpha");
        std::vector<int> seen;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pendrake::window::input::ToggleListItem(list, 0),
                      pendrake::window::input::InputResult::Done);
            seen.push_back(checks.GetCheck(0));
        }
        EXPECT_EQ(seen, c.checks) << c.style;
        // Both the list and its dialog outlive this local object, so it is detached before the
        // next pass.
        checks.Detach();
    }
}

// A check input brings a box, a radio button or a check list's item to the state wanted, as a
// person does who looks first: clicks while it is not so, none when it is (only the focus
// moves), and a refusal where no click can get there.
TEST_F(ModelEvents, ACheckInputClicksOnlyUntilTheStateIsTheOneWanted) {
    using pendrake::window::input::InputResult;
    struct Case {
        const char* name;
        DWORD style;
        int before;
        bool wanted;
        InputResult result;
        int after;
        int clicks; // BN_CLICKED the dialog got
    };
    // A three-state box goes from 2 to 0 to 1, so reaching checked takes two clicks and reaching
    // clear takes one. BS_CHECKBOX does not change by itself: one click is sent, the state stays 0
    // and the clicking stops, still with Done. Done therefore does not promise that the wanted
    // state was reached.
    const Case cases[] = {
        {"box to checked", BS_AUTOCHECKBOX, 0, true, InputResult::Done, 1, 1},
        {"box already so", BS_AUTOCHECKBOX, 1, true, InputResult::Done, 1, 0},
        {"box to clear", BS_AUTOCHECKBOX, 1, false, InputResult::Done, 0, 1},
        {"three states, indeterminate to checked", BS_AUTO3STATE, 2, true, InputResult::Done, 1, 2},
        {"three states, indeterminate to clear", BS_AUTO3STATE, 2, false, InputResult::Done, 0, 1},
        {"radio to checked", BS_AUTORADIOBUTTON, 0, true, InputResult::Done, 1, 1},
        {"radio cannot be cleared", BS_AUTORADIOBUTTON, 1, false, InputResult::NotApplicable, 1, 0},
        {"a box its dialog does not change", BS_CHECKBOX, 0, true, InputResult::Done, 0, 1},
        {"disabled, already so", BS_AUTOCHECKBOX | WS_DISABLED, 1, true, InputResult::Done, 1, 0},
        {"disabled, not so", BS_AUTOCHECKBOX | WS_DISABLED, 0, true, InputResult::Disabled, 0, 0},
        {"a push button", BS_PUSHBUTTON, 0, true, InputResult::NotApplicable, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND dialog = Dialog();
        const HWND button = Create(WC_BUTTON, WS_CHILD | WS_VISIBLE | WS_TABSTOP | c.style,
                                   CRect(0, 0, 80, 20), dialog);
        ::SendMessage(button, BM_SETCHECK, static_cast<WPARAM>(c.before), 0);
        // Sits on the dialog and not on the button, because a button sends its notifications to
        // its parent.
        struct ClickCounter : CWnd {
            int clicks = 0;
            BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
                // The high word holds the notification code; other codes a button may send, such
                // as those about the focus, are not clicks.
                clicks += HIWORD(wParam) == BN_CLICKED ? 1 : 0;
                return CWnd::OnCommand(wParam, lParam);
            }
        } counter;
        ASSERT_TRUE(counter.SubclassWindow(dialog));
        EXPECT_EQ(pendrake::window::input::SetCheck(button, c.wanted), c.result);
        EXPECT_EQ(::SendMessage(button, BM_GETCHECK, 0, 0), c.after);
        EXPECT_EQ(counter.clicks, c.clicks);
        counter.Detach();
    }

    // The same rule for the items of a check list. "Beta" is checked beforehand and "Alpha" is
    // not, so one call has to toggle and the other finds its item as wanted.
    const HWND dialog = Dialog();
    const HWND list =
        Create(WC_LISTBOX, WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 60), dialog);
    CCheckListBox checks;
    ASSERT_TRUE(checks.SubclassWindow(list));
    checks.AddString("Alpha");
    checks.AddString("Beta");
    checks.SetCheck(1, 1);
    using pendrake::window::input::SetListItemCheck;
    EXPECT_EQ(SetListItemCheck(list, 0, true), InputResult::Done);
    EXPECT_EQ(SetListItemCheck(list, 1, true), InputResult::Done);
    EXPECT_EQ(checks.GetCheck(0), 1);
    EXPECT_EQ(checks.GetCheck(1), 1);
    EXPECT_EQ(checks.GetCurSel(), 1) << "an item already so is taken as a toggle takes it";
    // The list has items 0 and 1, so index 5 is refused with a result of its own.
    EXPECT_EQ(SetListItemCheck(list, 5, true), InputResult::NoSuchItem);
    checks.Detach();
}

} // namespace
} // namespace pendrake::test
