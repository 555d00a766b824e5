// What a view observing the model is told, in the order it happens.

#include "ScriptedRun.h"
#include "TestDialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;

// Writes events as a word and a control id, such as "check 103". A window without an id, which
// here means the dialog itself, gives the bare word, so "visible" and "visible 202" are different
// events.
class Log : public pendrake::window::WindowObserver {
public:
    std::vector<std::string> events;
    void OnCreated(HWND w) override { Add("created", w); }
    void OnDestroyed(HWND w) override { Add("destroyed", w); }
    void OnTextChanged(HWND w) override { Add("text", w); }
    void OnEnabledChanged(HWND w) override { Add("enabled", w); }
    void OnVisibleChanged(HWND w) override { Add("visible", w); }
    void OnRectChanged(HWND w) override { Add("rect", w); }
    void OnCheckChanged(HWND w) override { Add("check", w); }
    void OnListChanged(HWND w) override { Add("list", w); }
    void OnRedrawChanged(HWND w) override { Add("redraw", w); }
    void OnInvalidated(HWND w, const CRect&, bool) override { Add("invalidated", w); }
    // Matches the whole text, so counting "visible" finds the dialog's own event and leaves out
    // those of its controls.
    size_t Count(const std::string& event) const {
        return static_cast<size_t>(std::count(events.begin(), events.end(), event));
    }
    // Counts one kind of event over the dialog and its controls together. Calling rfind with
    // position 0 tests just the start of the text.
    size_t CountStartingWith(const std::string& prefix) const {
        return static_cast<size_t>(
            std::count_if(events.begin(), events.end(),
                          [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
    }

private:
    void Add(const char* what, HWND w) {
        // The id is looked up when the event arrives and stored as text, so the log can still be
        // read after the windows are gone.
        const int id = ::GetDlgCtrlID(w);
        events.push_back(std::string(what) + (id != 0 ? " " + std::to_string(id) : ""));
    }
};

// Each line of the probe makes one kind of change after the base has filled the controls, so the
// counts below can be traced back to single calls. Two calls of SetRedraw, off and on, give the
// two "redraw 108" events.
TEST(Observers, SeeEveryChangeOfTheModel) {
    struct Probe : CWindowTestDlg {
        BOOL OnInitDialog() override {
            CWindowTestDlg::OnInitDialog();
            GetDlgItem(kName)->EnableWindow(FALSE);
            GetDlgItem(kHidden)->ShowWindow(SW_SHOW);
            m_list.SetRedraw(FALSE);
            m_list.SetRedraw(TRUE);
            GetDlgItem(kAsk)->Invalidate();
            return TRUE;
        }
    } dialog;
    Log log;
    // Registered before the dialog is created, since the creation events are part of what is
    // counted.
    pendrake::window::AddWindowObserver(&log);
    INT_PTR result = 0;
    RunScripted(dialog, DialogScript(kMainTemplate).Type(kCount, "6").Click(kFlag).Click(IDOK),
                result);
    pendrake::window::RemoveWindowObserver(&log);
    EXPECT_EQ(result, IDOK);

    EXPECT_EQ(log.events.front(), "created");  // the dialog first
    EXPECT_EQ(log.events.back(), "destroyed"); // and last
    // Fifteen is the dialog plus the 14 controls of its template. The same number must be
    // destroyed.
    EXPECT_EQ(log.CountStartingWith("created"), 15u);
    EXPECT_EQ(log.CountStartingWith("destroyed"), 15u);
    EXPECT_EQ(log.Count("enabled 102"), 1u);
    EXPECT_EQ(log.Count("visible 202"), 1u);
    EXPECT_EQ(log.Count("redraw 108"), 2u);
    EXPECT_EQ(log.Count("invalidated 110"), 1u);
    EXPECT_GE(log.Count("list 108"), 4u);  // three items and a check
    EXPECT_GE(log.Count("text 101"), 2u);  // filled, then typed
    EXPECT_EQ(log.Count("check 103"), 1u); // the click; filling with the same value is no change
    EXPECT_EQ(log.Count("visible"), 1u);   // the dialog shown after its initialisation
}

// The refused step breaks the script, so the click on OK is not reached and the dialog ends with
// IDCANCEL. The error text shows that it was the typing that was turned down.
TEST(Observers, ReadOnlyEditsRefuseTyping) {
    struct Probe : CWindowTestDlg {
        BOOL OnInitDialog() override {
            CWindowTestDlg::OnInitDialog();
            static_cast<CEdit*>(GetDlgItem(kName))->SetReadOnly(TRUE);
            return TRUE;
        }
    } dialog;
    // Set before the run, so the edit is filled with it and any change made to the member would be
    // seen at the end.
    dialog.m_strName = "fixed";
    INT_PTR result = 0;
    const auto record =
        RunScripted(dialog, DialogScript(kMainTemplate).Type(kName, "changed").Click(IDOK), result);
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(record.Errors().size(), 1u);
    EXPECT_NE(record.Errors()[0].find("does not take this input"), std::string::npos);
    EXPECT_EQ(dialog.m_strName, "fixed");
}

} // namespace
} // namespace pendrake::test
