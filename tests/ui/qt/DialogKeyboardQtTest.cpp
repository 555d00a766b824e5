// The dialog keyboard in the Qt view, with real key events on the library's dialogs: Enter
// and its modified forms in a multi-line edit, Alt with and without a mnemonic, mnemonics of
// group boxes and labels, the tab key's order and selection, and the default frame and focus
// rectangle following the focus.

#include "tests/support/TempPrefix.h"
#include "tests/ui/qt/QtTestSupport.h"

#include "ui/qt/QtText.h"

#include "module/PendrakeResource.h"
#include "platform/window/DialogKeys.h"
#include "platform/window/DialogView.h"
#include "platform/window/WindowModel.h"
#include "run/SampleExecuteDlg.h"
#include "run/SentrelEmailSetupDlg.h"
#include "run/SentrelEmailSetupIds.h"
#include "run/StartRunIds.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using namespace pendrake::run;
using namespace pendrake::run::email;
using pendrake::qt::DialogWindow;
using pendrake::window::FindWindowData;

std::string ModelText(HWND dialog, int id) {
    const auto* data = FindWindowData(::GetDlgItem(dialog, id));
    return data != nullptr ? std::string(data->text.str()) : std::string("(none)");
}

int FocusedId(const DialogWindow& window) {
    const HWND control = window.ControlFor(QApplication::focusWidget());
    const auto* data = FindWindowData(control);
    return data != nullptr ? static_cast<short>(data->id) : 0;
}

// The state a style draws a push button in: what the person sees of its focus.
QStyle::State DrawnState(QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    return option.state;
}

// Whether the button, as painted, shows a dotted rectangle inside its edges: every other pixel
// of the line three pixels below its top edge in the text colour.
bool ShowsDottedFocusRectangle(QPushButton* button) {
    const QImage image = button->grab().toImage();
    const QColor ink = button->palette().color(QPalette::ButtonText);
    const int y = 3;
    int dots = 0;
    for (int x = 4; x < image.width() - 4; ++x)
        if (image.pixelColor(x, y) == ink)
            ++dots;
    return dots >= (image.width() - 8) / 3;
}

class DialogKeyboardQtTest : public PrefixTest {
protected:
    CPendrakeResource scope;
};

TEST_F(DialogKeyboardQtTest, CtrlAndShiftEnterBreakTheRecipientsLinePlainEnterPressesOK) {
    CSentrelEmailSetupDlg dialog;
    const INT_PTR result = RunInQtView(dialog, [&](HWND hwnd, DialogWindow& window) {
        auto* recipients = WidgetOf<QPlainTextEdit>(window, IDC_EMAIL_ADDRESSES);
        ASSERT_NE(recipients, nullptr);
        recipients->setFocus();
        QTest::keyClicks(recipients, "a@lab.org");
        QTest::keyClick(recipients, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(recipients, "b@lab.org");
        QTest::keyClick(recipients, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
        QTest::keyClicks(recipients, "c@lab.org");
        EXPECT_FALSE(pendrake::window::IsModalEnded(hwnd)) << "a modified Enter ended the dialog";
        EXPECT_EQ(ModelText(hwnd, IDC_EMAIL_ADDRESSES), "a@lab.org\r\nb@lab.org\r\nc@lab.org");
        EXPECT_TRUE(WidgetsShowModel(window));
        // The keypad's Enter is Enter: the default button, OK.
        QTest::keyClick(recipients, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_TRUE(pendrake::window::IsModalEnded(hwnd));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(std::string(dialog.m_strEmailAddresses.str()), "a@lab.org\r\nb@lab.org\r\nc@lab.org");
}

TEST_F(DialogKeyboardQtTest, AltWithoutAMnemonicTypesNothingAndALabelsMnemonicSelectsItsEdit) {
    CSampleExecuteDlg dialog;
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 96;
    RunInQtView(dialog, [&](HWND hwnd, DialogWindow& window) {
        auto* from = WidgetOf<QLineEdit>(window, kIdFromSample);
        auto* to = WidgetOf<QLineEdit>(window, kIdToSample);
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        ClickWidget(from);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        for (const Qt::Key key : {Qt::Key_P, Qt::Key_X, Qt::Key_9})
            QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        EXPECT_EQ(from->text(), "1");
        EXPECT_EQ(ModelText(hwnd, kIdFromSample), "1");
        EXPECT_EQ(QApplication::focusWidget(), from);

        // Alt+T: "&To" sends the focus to its edit with the whole text selected; typing
        // replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), to);
        EXPECT_EQ(to->selectedText(), "96");
        QTest::keyClicks(to, "5");
        EXPECT_EQ(ModelText(hwnd, kIdToSample), "5");
        // Alt+I is the check box's mnemonic: a click.
        QTest::keyClick(to, Qt::Key_I, Qt::AltModifier);
        EXPECT_EQ(::IsDlgButtonChecked(hwnd, kIdPriority), static_cast<UINT>(BST_CHECKED));
        EXPECT_TRUE(WidgetsShowModel(window));
    });
}

TEST_F(DialogKeyboardQtTest, TabFollowsTheTemplatesTabStopsAndTypingReplacesTheEditsText) {
    CSampleExecuteDlg dialog;
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 51;
    RunInQtView(dialog, [&](HWND hwnd, DialogWindow& window) {
        // The model's order of tab stops, from the control that has the focus on opening.
        std::vector<int> expected;
        HWND at = ::GetFocus();
        for (int i = 0; i < 10; ++i) {
            at = pendrake::window::NextTabStop(hwnd, at, false);
            expected.push_back(static_cast<short>(FindWindowData(at)->id));
        }
        std::vector<int> reached;
        bool typed = false;
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.push_back(FocusedId(window));
            if (reached.back() == kIdToSample && !typed) {
                EXPECT_EQ(WidgetOf<QLineEdit>(window, kIdToSample)->selectedText(), "51");
                QTest::keyClicks(QApplication::focusWidget(), "5");
                typed = true;
            }
        }
        EXPECT_EQ(reached, expected);
        // The process list has no tab stop: the tab key never reaches it.
        EXPECT_EQ(std::count(reached.begin(), reached.end(), kIdProcessList), 0);
        EXPECT_EQ(std::count(reached.begin(), reached.end(), kIdUserProcesses), 1);
        EXPECT_EQ(ModelText(hwnd, kIdToSample), "5");
        // Shift+Tab goes back the same way.
        const int last = reached.back();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(FocusedId(window), last);
    });
}

TEST_F(DialogKeyboardQtTest, GroupMnemonicsMoveTheFocusIntoTheirGroup) {
    CSampleExecuteDlg dialog;
    dialog.m_strPreRunName = "Pre";
    dialog.m_strPostRunName = "Post";
    bool ran = false;
    RunInQtView(dialog, [&](HWND, DialogWindow& startRun) {
        WhenDialogShows("Configure User Processes", [&](HWND, DialogWindow& window) {
            ran = true;
            QWidget* start = QApplication::focusWidget();
            ASSERT_NE(start, nullptr);
            QTest::keyClick(start, Qt::Key_O, Qt::AltModifier);
            EXPECT_EQ(FocusedId(window), kIdPostRunName);
            EXPECT_EQ(WidgetOf<QLineEdit>(window, kIdPostRunName)->selectedText(), "Post");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
            EXPECT_EQ(FocusedId(window), kIdPreRunName);
            // The template's tab stops, in its order (the statics and groups take none).
            std::vector<int> reached;
            for (int i = 0; i < 8; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                reached.push_back(FocusedId(window));
            }
            EXPECT_EQ(reached, (std::vector<int>{kIdPreRunBrowse, kIdPreRunProcess, kIdPostRunName,
                                                 kIdPostRunBrowse, kIdPostRunProcess, IDOK,
                                                 IDCANCEL, kIdPreRunName}));
        });
        ClickWidget(WidgetOf<QPushButton>(startRun, kIdUserProcesses));
    });
    EXPECT_TRUE(ran);
}

// An edit without ES_AUTOHSCROLL (the Name edit) stops taking characters at its right edge; one
// with it (the Process edit) scrolls and takes them all.
TEST_F(DialogKeyboardQtTest, AnEditThatDoesNotScrollStopsAtItsRightEdge) {
    CSampleExecuteDlg dialog;
    bool ran = false;
    RunInQtView(dialog, [&](HWND, DialogWindow& startRun) {
        WhenDialogShows("Configure User Processes", [&](HWND processes, DialogWindow& window) {
            ran = true;
            const QString typed(120, QLatin1Char('W'));
            for (const int id : {kIdPostRunName, kIdPostRunProcess}) {
                auto* edit = WidgetOf<QLineEdit>(window, id);
                ASSERT_NE(edit, nullptr);
                edit->setFocus();
                QTest::keyClicks(edit, typed);
            }
            const std::string name = ModelText(processes, kIdPostRunName);
            EXPECT_FALSE(name.empty());
            EXPECT_LT(name.size(), 120U);
            auto* nameEdit = WidgetOf<QLineEdit>(window, kIdPostRunName);
            EXPECT_LE(nameEdit->fontMetrics().horizontalAdvance(QString::fromStdString(name)),
                      nameEdit->width());
            EXPECT_EQ(ModelText(processes, kIdPostRunProcess), typed.toStdString());
        });
        ClickWidget(WidgetOf<QPushButton>(startRun, kIdUserProcesses));
    });
    EXPECT_TRUE(ran);
}

TEST_F(DialogKeyboardQtTest, TheDefaultFrameAndTheFocusRectangleFollowTheFocus) {
    CSampleExecuteDlg dialog;
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 10;
    const INT_PTR result = RunInQtView(dialog, [&](HWND hwnd, DialogWindow& window) {
        auto* userProcesses = WidgetOf<QPushButton>(window, kIdUserProcesses);
        auto* ok = WidgetOf<QPushButton>(window, IDOK);
        auto* cancel = WidgetOf<QPushButton>(window, IDCANCEL);
        ASSERT_TRUE(userProcesses != nullptr && ok != nullptr && cancel != nullptr);
        // On opening the focus is on "User Processes...": it shows the focus rectangle and the
        // default frame.
        ASSERT_EQ(QApplication::focusWidget(), userProcesses);
        const QStyle::State focused = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        EXPECT_EQ(DrawnState(userProcesses) & focused, focused);
        EXPECT_TRUE(userProcesses->isDefault());
        EXPECT_FALSE(ok->isDefault());
        // The focused button is told from a default one by its dotted focus rectangle.
        EXPECT_TRUE(ShowsDottedFocusRectangle(userProcesses));
        EXPECT_FALSE(ShowsDottedFocusRectangle(ok));
        // Off the push buttons, OK has the default frame again.
        ClickWidget(WidgetOf<QLineEdit>(window, kIdFromSample));
        EXPECT_TRUE(ok->isDefault());
        EXPECT_FALSE(userProcesses->isDefault());
        // A push button reached by the mouse shows its focus rectangle too, and Enter
        // presses it.
        cancel->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(DrawnState(cancel) & focused, focused);
        EXPECT_TRUE(cancel->isDefault());
        EXPECT_FALSE(ok->isDefault());
        QTest::keyClick(cancel, Qt::Key_Return);
        EXPECT_TRUE(pendrake::window::IsModalEnded(hwnd));
    });
    EXPECT_EQ(result, IDCANCEL);
}

} // namespace
} // namespace pendrake::test
