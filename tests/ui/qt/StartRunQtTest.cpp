// The start-run dialog under the Qt view, driven through its widgets: the model sees the
// operations the scripted user would make, and the widgets show the model after each one.

#include "tests/support/TempPrefix.h"
#include "tests/ui/qt/QtTestSupport.h"

#include "ui/headless/HeadlessView.h"
#include "ui/qt/QtText.h"

#include "module/PendrakeResource.h"
#include "platform/window/MessageBox.h"
#include "platform/window/UserInput.h"
#include "run/SampleExecuteDlg.h"
#include "run/StartRunIds.h"
#include "platform/window/controls/ListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using namespace pendrake::run;
using pendrake::headless::ControlState;
using pendrake::headless::DialogScript;
using pendrake::headless::HeadlessView;
using pendrake::headless::Script;
using pendrake::qt::DialogWindow;

constexpr const char* kSection = "SampleExecute";
constexpr const char* kAcquire = "Acquire Sample Data";
constexpr int kBannerHeight = 42; // a 32-pixel image

class StartRunQtTest : public PrefixTest {
protected:
    // Both the Qt run and the scripted run start from this state, which their comparison depends
    // on. The range and banner are set after LoadSettings, so they hold whatever the settings
    // contain.
    void Prepare(CSampleExecuteDlg& dialog) {
        dialog.LoadSettings(kSection);
        dialog.m_nFromSample = 1;
        dialog.m_nToSample = 10;
        dialog.m_strBannerText = "Plate 7";
    }
    CPendrakeResource scope;
};

// Reads the check state from the model's list, not from the widget. A missing item or a window
// without data gives -1, which matches neither 0 nor 1 in the tests.
int ItemCheck(HWND dialog, int id, const char* text) {
    const HWND list = ::GetDlgItem(dialog, id);
    const int index = pendrake::window::input::FindListItem(list, text);
    const auto* data = pendrake::window::FindWindowData(list);
    return index < 0 || data == nullptr
               ? -1
               : ListBoxStateOf(*data).items[static_cast<std::size_t>(index)].check;
}

// Works the dialog through Qt widgets, then repeats the steps with a script under the headless
// view and compares the two closing states. A step added to one side has to be added to the other.
TEST_F(StartRunQtTest, WidgetsShowTheModelAfterEveryStepAndTheModelSeesWhatAScriptDoes) {
    CSampleExecuteDlg inQt;
    Prepare(inQt);
    // Handed by address to RunInQtView and later compared with the state the headless view
    // recorded.
    std::vector<ControlState> closedInQt;
    const INT_PTR result = RunInQtView(
        inQt,
        [&](HWND dialog, DialogWindow& window) {
            ASSERT_TRUE(WidgetsShowModel(window));
            // The banner pushed every control down, and the window grew with it.
            auto* list = WidgetOf<QListWidget>(window, kIdProcessList);
            ASSERT_NE(list, nullptr);
            EXPECT_GE(list->y(), kBannerHeight);
            EXPECT_EQ(list->selectionMode(), QAbstractItemView::NoSelection);
            // The index comes from the model's list but is also used as the widget's row, so both
            // must keep the same order.
            const int acquire = pendrake::window::input::FindListItem(
                ::GetDlgItem(dialog, kIdProcessList), kAcquire);
            ASSERT_GE(acquire, 0);
            auto* qc = WidgetOf<QCheckBox>(window, kIdRealtimeQC);
            ASSERT_NE(qc, nullptr);
            EXPECT_TRUE(qc->isEnabled());

            // Unticking "Acquire Sample Data" disables QC monitoring; ticking it enables it.
            ClickListItem(list, acquire);
            EXPECT_EQ(ItemCheck(dialog, kIdProcessList, kAcquire), 0);
            // The model's window and the Qt widget are asked separately, so a failure tells which
            // of the two is behind.
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, kIdRealtimeQC)));
            EXPECT_FALSE(qc->isEnabled());
            EXPECT_EQ(list->item(acquire)->checkState(), Qt::Unchecked);
            EXPECT_TRUE(WidgetsShowModel(window));
            // Ticking the item again is needed later: the QC box must be enabled to be clicked,
            // and m_bAcquire is expected to end as 1.
            ClickListItem(list, acquire);
            EXPECT_EQ(ItemCheck(dialog, kIdProcessList, kAcquire), 1);
            EXPECT_TRUE(qc->isEnabled());
            EXPECT_TRUE(WidgetsShowModel(window));
            // A click on the text, off the box, toggles nothing.
            ClickListItemText(list, acquire);
            EXPECT_EQ(ItemCheck(dialog, kIdProcessList, kAcquire), 1);
            EXPECT_EQ(list->item(acquire)->checkState(), Qt::Checked);

            ReplaceText(WidgetOf<QLineEdit>(window, kIdFromSample), "5");
            ReplaceText(WidgetOf<QLineEdit>(window, kIdToSample), "20");
            CString text;
            ::GetDlgItemText(dialog, kIdFromSample, text.GetBuffer(16), 16);
            // GetBuffer hands out raw storage, so ReleaseBuffer must set the string's length from
            // the terminator before text is used again.
            text.ReleaseBuffer();
            EXPECT_STREQ(text, "5");
            ClickWidget(WidgetOf<QCheckBox>(window, kIdPriority));
            EXPECT_EQ(::IsDlgButtonChecked(dialog, kIdPriority), 1u);
            ClickWidget(qc);
            EXPECT_EQ(::IsDlgButtonChecked(dialog, kIdRealtimeQC), 1u);
            EXPECT_TRUE(WidgetsShowModel(window));
            ClickWidget(WidgetOf<QPushButton>(window, IDOK));
        },
        &closedInQt);
    ASSERT_EQ(result, IDOK);
    // Prepare set 1 and 10, so finding 5 and 20 here shows that the typed text reached the
    // dialog's members.
    EXPECT_EQ(inQt.m_nFromSample, 5);
    EXPECT_EQ(inQt.m_nToSample, 20);
    EXPECT_EQ(inQt.m_bPriority, 1);
    EXPECT_EQ(inQt.m_bRealtimeQC, 1);
    EXPECT_EQ(inQt.m_bAcquire, 1);

    // The scripted user doing the same ends in the same state, control for control. It starts
    // from the same (empty) settings: a prefix of its own.
    TempPrefix freshSettings;
    CSampleExecuteDlg scripted;
    Prepare(scripted);
    Script script;
    // The two toggles mirror the two clicks on the item's box. The click on its text has no
    // counterpart, since it changes nothing.
    script.Dialog(DialogScript(kSampleExecuteTemplate)
                      .Toggle(kIdProcessList, kAcquire)
                      .Toggle(kIdProcessList, kAcquire)
                      .Type(kIdFromSample, "5")
                      .Type(kIdToSample, "20")
                      .Click(kIdPriority)
                      .Click(kIdRealtimeQC)
                      .Click(IDOK));
    HeadlessView headless(script);
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&headless);
    EXPECT_EQ(scripted.DoModal(), IDOK);
    // Put back before the ASSERT below, which would otherwise return on failure with the local
    // headless view still installed.
    pendrake::window::SetDialogView(previous);
    ASSERT_FALSE(headless.GetRecord().HasErrors());
    const auto& closedHeadless = headless.GetRecord().Dialogs().front()->closed;
    // The loop indexes both lists by one counter, so their sizes must agree first.
    ASSERT_EQ(closedInQt.size(), closedHeadless.size());
    for (std::size_t i = 0; i < closedInQt.size(); ++i) {
        const ControlState& q = closedInQt[i];
        const ControlState& h = closedHeadless[i];
        // Adds the control's id to any failure message in this pass, as the loop would otherwise
        // not tell which control differs.
        SCOPED_TRACE("control " + std::to_string(h.id));
        EXPECT_EQ(q.id, h.id);
        EXPECT_EQ(q.text, h.text);
        EXPECT_EQ(q.enabled, h.enabled);
        EXPECT_EQ(q.visible, h.visible);
        EXPECT_EQ(q.check, h.check);
        EXPECT_EQ(q.items, h.items);
        EXPECT_EQ(q.style, h.style);
        // std::tie builds tuples of references, so the four edges are compared in one check.
        EXPECT_EQ(std::tie(q.left, q.top, q.right, q.bottom),
                  std::tie(h.left, h.top, h.right, h.bottom));
    }
    EXPECT_EQ(scripted.m_nFromSample, inQt.m_nFromSample);
    EXPECT_EQ(scripted.m_bRealtimeQC, inQt.m_bRealtimeQC);
}

// The sample number 0 lies just below the accepted range of 1 to 10000, so OK must raise the
// message and leave the dialog running.
TEST_F(StartRunQtTest, ARangeTheDialogRefusesShowsAQtMessageBoxAndKeepsTheDialogOpen) {
    CSampleExecuteDlg dialog;
    Prepare(dialog);
    bool boxSeen = false;
    const INT_PTR result = RunInQtView(dialog, [&](HWND hwnd, DialogWindow& window) {
        auto* from = WidgetOf<QLineEdit>(window, kIdFromSample);
        ReplaceText(from, "0");
        // Registered before OK is clicked, because the box opens during that click and has to be
        // dismissed before ClickWidget can return.
        WhenQtBoxAppears([&](QWidget* shown) {
            auto* box = dynamic_cast<QMessageBox*>(shown);
            ASSERT_NE(box, nullptr);
            boxSeen = true;
            EXPECT_EQ(box->text(), "Please enter an integer between 1 and 10000.");
            EXPECT_EQ(box->windowTitle(),
                      pendrake::qt::ToQString(pendrake::window::ApplicationCaption()));
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            // An ASSERT, because front() below needs a list that is not empty.
            ASSERT_EQ(box->buttons().size(), 1);
            EXPECT_EQ(box->buttons().front()->text(), "OK");
            QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        });
        ClickWidget(WidgetOf<QPushButton>(window, IDOK));
        EXPECT_TRUE(boxSeen);
        // The click has returned and the box is gone, yet the dialog's modal state must not have
        // ended.
        EXPECT_FALSE(pendrake::window::IsModalEnded(hwnd));
        // The failed check put the focus on the edit, and the window shows it there.
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hwnd, kIdFromSample));
        EXPECT_EQ(window.focusWidget(), from);
        // The refused text is selected, so typing would replace it.
        EXPECT_EQ(from->selectedText(), "0");
        // Closes the dialog so that RunInQtView can return, with IDCANCEL as its result.
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
}

} // namespace
} // namespace pendrake::test
