// The Qt view follows what the model does outside a person's input at once: a dialog ended
// from code ends its window's loop, an edit's selection set from code shows on the widget, a
// new font shows on the control.

#include "tests/ui/qt/QtTestSupport.h"

#include "ui/qt/CaptureView.h"
#include "ui/qt/QtView.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/window/controls/CheckListBox.h"
#include "platform/module/Resources.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/DialogView.h"
#include "platform/window/WindowModel.h"
#include "tests/support/TestResources.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <iterator>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::qt::DialogWindow;

constexpr UINT kTemplate = 4300;
enum : int {
    kLine = 4301,
    kLines = 4302,
    kChecks = 4303,
};

// Each row gives id, kind, text, position, size and style, in dialog units. The two edits differ
// in ES_MULTILINE, which decides whether the view shows a QLineEdit or a QPlainTextEdit. The list
// box stays empty except in CThreeStateDlg, which fills it.
const DialogControlTemplate kControls[] = {
    {kLine, ControlKind::Edit, "", 7, 7, 100, 12, ES_AUTOHSCROLL},
    {kLines, ControlKind::Edit, "", 7, 24, 100, 40, ES_MULTILINE | ES_WANTRETURN},
    {kChecks, ControlKind::ListBox, nullptr, 7, 90, 100, 30, WS_TABSTOP},
    {IDOK, ControlKind::DefPushButton, "OK", 7, 70, 50, 14},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 60, 70, 50, 14},
};
const DialogTemplate kDialog = {"Model Events",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                0,
                                "MS Sans Serif",
                                8,
                                0,
                                0,
                                120,
                                125,
                                kControls,
                                std::size(kControls)};
const ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(kTemplate), &kDialog, sizeof(kDialog)}};
// Runs during static initialisation, before any test, so the dialogs below can name the template
// by its id alone. It comes after the tables it refers to, as objects in one source file are
// initialised in order.
const bool kRegistered = pendrake::test::RegisterResources(kResources);

TEST(ModelEventsQt, ADialogEndedFromCodeEndsItsLoopAtOnce) {
    ASSERT_TRUE(kRegistered);
    OffscreenApplication();
    // One round with the Qt view installed directly and one with the capturing view around it,
    // since the loop must end at once in both arrangements.
    for (const bool captured : {false, true}) {
        pendrake::qt::QtView qtView;
        // Pictures of the dialog as it opens, taken around the Qt view that runs it.
        int frames = 0;
        // Built in both rounds but installed only in the captured one, so the frame count below is
        // 1 or 0. It refers to qtView and is therefore declared after it and destroyed before it.
        pendrake::qt::CaptureView capture(
            qtView, [&frames](const pendrake::qt::CapturedFrame&) { ++frames; }, false);
        // The two views are different types, so one operand is cast to the shared base; the
        // conditional expression then has a common type to refer to.
        pendrake::window::DialogView& view =
            captured ? static_cast<pendrake::window::DialogView&>(capture) : qtView;
        pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&view);
        // Ends the dialog from a timer, as host code outside any input would. Should the loop
        // run on, a second timer stops every loop so that the test ends.
        bool stillRunning = false;
        QTimer later;
        later.setSingleShot(true);
        QObject::connect(&later, &QTimer::timeout, [&stillRunning] {
            stillRunning = true;
            QCoreApplication::exit(0);
        });
        // Set on the Qt view in both rounds, because the capturing view leaves the running of the
        // dialog to it.
        qtView.SetShownHandler([&](HWND dialog, DialogWindow& window) {
            // A zero timer fires from the event loop after this handler has returned, so EndDialog
            // is not called from within it. The handle is captured by value because the parameter
            // is gone by then, and with the window as context the timer is dropped if the window
            // goes first.
            QTimer::singleShot(0, &window, [dialog] { ::EndDialog(dialog, 77); });
            later.start(2000);
        });
        CDialog dialog(kTemplate);
        // 77 is neither IDOK nor IDCANCEL, so this result can only have come from the EndDialog
        // call.
        EXPECT_EQ(dialog.DoModal(), 77) << captured;
        later.stop();
        // Put back before the local views go out of scope; otherwise the installed pointer would
        // refer to a destroyed view.
        pendrake::window::SetDialogView(previous);
        EXPECT_FALSE(stillRunning) << "the loop ran on after EndDialog; captured " << captured;
        EXPECT_EQ(frames, captured ? 1 : 0);
    }
}

TEST(ModelEventsQt, ASelectionSetFromCodeShowsAtOnce) {
    struct Case {
        int id;
        const char* text;
        int start;
        int end;
        int qtStart; // Qt's positions: the model's CR LF is one LF
        int qtEnd;
    };
    // In the third case the model's 5 lies after one CR LF and its 9 after two, so Qt's positions
    // are 5 - 1 = 4 and 9 - 2 = 7. A range of 0 to -1 selects everything: six characters in the
    // model's "ab\r\ncd", five in Qt's.
    const Case cases[] = {
        {kLine, "abcdef", 1, 3, 1, 3},
        {kLine, "abcdef", 0, -1, 0, 6},
        {kLines, "ab\r\ncd\r\nef", 5, 9, 4, 7},
        {kLines, "ab\r\ncd", 0, -1, 0, 5},
    };
    for (const Case& c : cases) {
        CDialog dialog(kTemplate);
        RunInQtView(dialog, [&](HWND window, DialogWindow& qtWindow) {
            const HWND edit = ::GetDlgItem(window, c.id);
            ::SetWindowText(edit, c.text);
            ::SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
            // No case expects -1, so the checks fail if neither kind of widget is found or if the
            // QLineEdit has no selection.
            int start = -1;
            int end = -1;
            if (auto* line = WidgetOf<QLineEdit>(qtWindow, c.id)) {
                start = line->selectionStart();
                end = line->selectionEnd();
            } else if (auto* lines = WidgetOf<QPlainTextEdit>(qtWindow, c.id)) {
                start = lines->textCursor().selectionStart();
                end = lines->textCursor().selectionEnd();
            }
            EXPECT_EQ(start, c.qtStart) << c.text;
            EXPECT_EQ(end, c.qtEnd) << c.text;
        });
    }
}

TEST(ModelEventsQt, TypingKeepsThePersonsCursor) {
    CDialog dialog(kTemplate);
    RunInQtView(dialog, [&](HWND, DialogWindow& qtWindow) {
        auto* line = WidgetOf<QLineEdit>(qtWindow, kLine);
        ASSERT_NE(line, nullptr);
        ReplaceText(line, "abc");
        // Puts the cursor between a and b, away from the end. The typed X lands at 1 and moves the
        // cursor to 2; a view that copied the model's caret back after each key would send it to
        // 4.
        line->setCursorPosition(1);
        QTest::keyClicks(line, "X");
        EXPECT_EQ(line->text(), "aXbc");
        EXPECT_EQ(line->cursorPosition(), 2); // the model's caret is at the end
        EXPECT_TRUE(WidgetsShowModel(qtWindow));
    });
}

TEST(ModelEventsQt, ANewFontShowsAtOnce) {
    // Declared before the dialog so that the font outlives the control that is given its handle.
    CFont bold;
    LOGFONT description{};
    // A negative height asks for a character height of 20 pixels rather than a cell height, and
    // 700 is the bold weight.
    description.lfHeight = -20;
    description.lfWeight = 700;
    std::snprintf(description.lfFaceName, sizeof description.lfFaceName, "%s", "Arial");
    ASSERT_TRUE(bold.CreateFontIndirect(&description));
    CDialog dialog(kTemplate);
    RunInQtView(dialog, [&](HWND window, DialogWindow& qtWindow) {
        auto* line = WidgetOf<QLineEdit>(qtWindow, kLine);
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->font().bold());
        const int before = line->font().pixelSize();
        ::SendDlgItemMessage(window, kLine, WM_SETFONT, reinterpret_cast<WPARAM>(HFONT(bold)),
                             FALSE);
        // No events are processed between the message and these checks, so the view must have
        // changed the widget while WM_SETFONT was being handled.
        EXPECT_TRUE(line->font().bold());
        EXPECT_NE(line->font().pixelSize(), before);
    });
}

// A three-state check list: each click on an item shows the model's next state.
class CThreeStateDlg : public CDialog {
public:
    CThreeStateDlg() : CDialog(kTemplate) {}
    CCheckListBox m_checks;

protected:
    // The base class comes first, as in any MFC dialog. The check style is set before the list is
    // attached, and the string is added last because AddString needs the window that
    // SubclassDlgItem attaches.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_checks.SetCheckStyle(BS_AUTO3STATE);
        m_checks.SubclassDlgItem(kChecks, this);
        m_checks.AddString("one");
        return TRUE;
    }
};

TEST(ModelEventsQt, AThreeStateCheckListShowsEachStateOfItsCycle) {
    CThreeStateDlg dialog;
    RunInQtView(dialog, [&](HWND, DialogWindow& qtWindow) {
        auto* list = WidgetOf<QListWidget>(qtWindow, kChecks);
        ASSERT_NE(list, nullptr);
        // The item starts unchecked, so three clicks bring it back there, and the fourth shows
        // that the cycle starts again. The model is compared after each click, so the two cannot
        // drift apart and meet again unnoticed.
        for (const Qt::CheckState expected :
             {Qt::Checked, Qt::PartiallyChecked, Qt::Unchecked, Qt::Checked}) {
            ClickListItem(list, 0);
            EXPECT_EQ(list->item(0)->checkState(), expected);
            EXPECT_TRUE(WidgetsShowModel(qtWindow));
        }
    });
}

} // namespace
} // namespace pendrake::test
