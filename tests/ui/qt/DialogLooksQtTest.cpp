// What the Qt view's windows look like beside the model's rules: read-only edits, the message
// boxes' palette, and the file dialog's labels and extension rule.

#include "tests/support/TempPrefix.h"
#include "tests/ui/qt/QtTestSupport.h"

#include "ui/qt/QtRequests.h"
#include "ui/qt/DialogLook.h"

#include "module/PendrakeResource.h"
#include "platform/gdi/Colour.h"
#include "platform/window/DialogView.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowModel.h"
#include "run/RealtimeQCDlg.h"
#include "run/RealtimeQCIds.h"
#include "run/SampleExecuteDlg.h"
#include "run/SentrelEmailSetupDlg.h"
#include "run/SentrelEmailSetupIds.h"
#include "run/StartRunIds.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using namespace pendrake::run;
using namespace pendrake::run::qc;
using pendrake::qt::DialogWindow;
using pendrake::qt::SystemColour;
using pendrake::window::FindWindowData;

// The Base role is what Qt paints behind the text of an edit, so this is the colour a person sees
// there, as the widget's own palette has it.
QColor Background(const QWidget* widget) {
    return widget->palette().color(QPalette::Base);
}

// PrefixTest supplies the `prefix` that the file dialog test puts its program in. The resource
// scope is a member, so it is in place before a test body builds its dialog and goes only after
// that dialog has been destroyed.
class DialogLooksQtTest : public PrefixTest {
protected:
    CPendrakeResource scope;
};

TEST_F(DialogLooksQtTest, AReadOnlyEditHasTheButtonFaceBehindItsText) {
    CRealtimeQCDlg dialog(0, "", "Plate 7", nullptr);
    RunInQtView(dialog, [&](HWND hwnd, DialogWindow& window) {
        auto* method = WidgetOf<QLineEdit>(window, IDC_QC_METHOD_FILE);
        ASSERT_NE(method, nullptr);
        EXPECT_TRUE(method->isReadOnly());
        EXPECT_EQ(Background(method), SystemColour(COLOR_BTNFACE));
        // Made editable by code, it looks editable again.
        ::SendMessage(::GetDlgItem(hwnd, IDC_QC_METHOD_FILE), EM_SETREADONLY, FALSE, 0);
        EXPECT_FALSE(method->isReadOnly());
        EXPECT_EQ(Background(method), QApplication::palette().color(QPalette::Base));
        // Keeps the comparison above honest: if the application's Base colour were itself the
        // button face, the edit would pass both colour checks without having changed at all.
        EXPECT_NE(Background(method), SystemColour(COLOR_BTNFACE));
    });
}

// Whether the edit, focused, looks different half a blink period later: a blinking caret.
bool Blinks(QWidget* edit) {
    // A caret is drawn only in the widget with the focus. The short wait then lets the focus
    // change be handled and painted before the reference picture is taken; otherwise that repaint
    // could itself count as a blink.
    edit->setFocus(Qt::TabFocusReason);
    QTest::qWait(50);
    const QImage first = edit->grab().toImage();
    // Takes up to twelve pictures, 100 ms apart, and stops at the first that differs. Any changed
    // pixel counts, so nothing else in the edit may repaint meanwhile. An edit without a caret
    // costs the full 1.2 seconds.
    for (int waited = 0; waited < 1200; waited += 100) {
        QTest::qWait(100);
        if (edit->grab().toImage() != first)
            return true;
    }
    return false;
}

TEST_F(DialogLooksQtTest, AReadOnlyEditShowsNoCaret) {
    CRealtimeQCDlg dialog(0, "", "Plate 7", nullptr);
    RunInQtView(dialog, [&](HWND, DialogWindow& window) {
        auto* method = WidgetOf<QLineEdit>(window, IDC_QC_METHOD_FILE);
        auto* addresses = WidgetOf<QPlainTextEdit>(window, IDC_QC_ADDRESSES);
        ASSERT_TRUE(method != nullptr && addresses != nullptr);
        EXPECT_FALSE(Blinks(method));
        // An edit that takes typing does blink (the check can see a caret).
        ::EnableWindow(::GetDlgItem(window.Dialog(), IDC_QC_ADDRESSES), TRUE);
        EXPECT_TRUE(Blinks(addresses));
    });
}

TEST_F(DialogLooksQtTest, AnEditableEditKeepsTheWindowColour) {
    CSentrelEmailSetupDlg dialog;
    RunInQtView(dialog, [&](HWND, DialogWindow& window) {
        auto* server = WidgetOf<QLineEdit>(window, email::IDC_EMAIL_SERVER);
        ASSERT_NE(server, nullptr);
        // The counterpart of the read-only case: the button face must not reach edits that take
        // typing.
        EXPECT_EQ(Background(server), QApplication::palette().color(QPalette::Base));
    });
}

TEST_F(DialogLooksQtTest, MessageBoxesUseTheDialogsPalette) {
    CSampleExecuteDlg dialog;
    // A valid range of 1 to 10 to start from, so the 0 typed below is the only thing wrong when OK
    // is clicked.
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 10;
    // Set only inside the box handler. If no box came up, the palette checks there would not run,
    // and the test would pass without this flag.
    bool shown = false;
    RunInQtView(dialog, [&](HWND, DialogWindow& window) {
        ReplaceText(WidgetOf<QLineEdit>(window, kIdFromSample), "0");
        // The handler has to be in place before the click that raises the box, and it closes the
        // box itself because nobody else is there to answer it.
        WhenQtBoxAppears([&](QWidget* box) {
            shown = dynamic_cast<QMessageBox*>(box) != nullptr;
            EXPECT_EQ(box->palette().color(QPalette::Window), SystemColour(COLOR_BTNFACE));
            EXPECT_EQ(box->palette().color(QPalette::Button), SystemColour(COLOR_BTNFACE));
            box->close();
        });
        ClickWidget(WidgetOf<QPushButton>(window, IDOK)); // the range check refuses 0
    });
    EXPECT_TRUE(shown);
}

// A Yes/No box has no close box and Escape answers nothing; a box with Cancel takes Escape. The
// icon shows; the buttons carry none.
TEST_F(DialogLooksQtTest, MessageBoxesCloseAsWindowsBoxesDo) {
    // For each style, whether Escape closes the box and what the call then returns. Escape gives
    // IDCANCEL on the OK/Cancel box; the Yes/No box ignores it, and its IDNO comes from the click
    // on No further down.
    const struct {
        UINT style;
        bool dismissed; // Escape answers
        int answer;
    } cases[] = {{MB_YESNO | MB_ICONEXCLAMATION, false, IDNO},
                 {MB_OKCANCEL | MB_ICONEXCLAMATION, true, IDCANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        pendrake::window::MessageBoxRequest request;
        request.text = "\"Plate 7.spl\" already exists. Overwrite it?";
        request.caption = "Save Sample List";
        request.style = c.style;
        // Registered ahead of the RunQtMessageBox call below, which returns only once the box has
        // its answer. A failed ASSERT in here leaves just this lambda, not the test.
        WhenQtBoxAppears([&](QWidget* shown) {
            auto* box = dynamic_cast<QMessageBox*>(shown);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            for (QAbstractButton* button : box->buttons())
                EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
            // The close button's window flag goes with Escape: present on the box that can be
            // dismissed, absent on the one that must be answered.
            EXPECT_EQ((box->windowFlags() & Qt::WindowCloseButtonHint) != 0, c.dismissed);
            // The key goes to the widget with the focus, as a real key press would. The box itself
            // is the fallback when no widget has the focus.
            QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                                   : box,
                            Qt::Key_Escape);
            QTest::qWait(20);
            EXPECT_EQ(box->isVisible(), !c.dismissed);
            // The Yes/No box is still up after Escape, so it is answered here; left open, it would
            // keep RunQtMessageBox from returning. The button is found by its text, which includes
            // the mnemonic's ampersand.
            if (box->isVisible())
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == "&No")
                        button->click();
        });
        EXPECT_EQ(pendrake::qt::RunQtMessageBox(request, nullptr), c.answer);
    }
}

TEST_F(DialogLooksQtTest, TheFileDialogShowsTheModelsMnemonicsAndTakesANameWithoutExtension) {
    // The program lies on the prefix's drive C, so that "prerun", typed without its extension, has
    // a file to lead to.
    std::filesystem::create_directories(prefix.OnDriveC("Corvanta"));
    std::ofstream(prefix.OnDriveC("Corvanta/prerun.exe")) << "program";
    CSampleExecuteDlg dialog;
    std::string chosen;
    // Three windows are nested here. At each level the handler for the next window is registered
    // first and the button that opens it is clicked afterwards, so the innermost handler runs
    // while both outer clicks are still in progress.
    RunInQtView(dialog, [&](HWND, DialogWindow& startRun) {
        WhenDialogShows("Configure User Processes", [&](HWND processes, DialogWindow& window) {
            WhenQtBoxAppears([&](QWidget* shown) {
                auto* files = dynamic_cast<QFileDialog*>(shown);
                ASSERT_NE(files, nullptr);
                // "D&irectory:" has its field as buddy: Qt shows the letter underlined and
                // Alt+I goes there.
                auto* lookIn = files->findChild<QLabel*>("lookInLabel");
                ASSERT_NE(lookIn, nullptr);
                EXPECT_EQ(lookIn->text(), "D&irectory:");
                EXPECT_NE(lookIn->buddy(), nullptr);
                // These object names belong to the widgets of Qt's own file dialog. A platform's
                // native dialog has no such children, and the lookups would give null.
                auto* fileName = files->findChild<QLabel*>("fileNameLabel");
                ASSERT_NE(fileName, nullptr);
                EXPECT_NE(fileName->buddy(), nullptr);
                auto* name = files->findChild<QLineEdit*>("fileNameEdit");
                ASSERT_NE(name, nullptr);
                name->clear();
                QTest::keyClicks(name, "prerun");
                auto* buttons = files->findChild<QDialogButtonBox*>("buttonBox");
                ASSERT_NE(buttons, nullptr);
                QPushButton* accept = nullptr;
                // The accept button is found by its role, so the test does not depend on its
                // label. The cast holds because a QDialogButtonBox keeps its buttons as
                // QPushButtons.
                for (QAbstractButton* button : buttons->buttons())
                    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                        accept = static_cast<QPushButton*>(button);
                ASSERT_NE(accept, nullptr);
                // Checked before the click, since a click on a disabled button does nothing and
                // would leave the file dialog open.
                EXPECT_TRUE(accept->isEnabled()) << "a name without extension is refused";
                QTest::mouseClick(accept, Qt::LeftButton);
            });
            ClickWidget(WidgetOf<QPushButton>(window, kIdPreRunBrowse));
            // By now the click has returned and the file dialog is done. The result is read from
            // the model's control rather than from the Qt widget, which shows that the choice got
            // through to the model.
            const auto* process = FindWindowData(::GetDlgItem(processes, kIdPreRunProcess));
            ASSERT_NE(process, nullptr);
            // Copied to a string outside the handlers, so it can be compared after the dialogs
            // have closed. If one of the handlers never ran, it stays empty and the comparison
            // fails.
            chosen = process->text.str();
        });
        ClickWidget(WidgetOf<QPushButton>(startRun, kIdUserProcesses));
    });
    EXPECT_EQ(chosen, "C:\\Corvanta\\prerun.exe");
}

} // namespace
} // namespace pendrake::test
