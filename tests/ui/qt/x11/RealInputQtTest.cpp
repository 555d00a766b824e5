// Every dialog under a real window manager, driven as a person drives it: real mouse and key
// events through the X server (xdotool). The mouse reaches every enabled control of every
// dialog; the keyboard walks every dialog's tab stops and groups; the arrows choose in a
// radio group; the edit with the first focus takes typing in place of its old text.

#include "tests/support/TempPrefix.h"
#include "tests/ui/qt/x11/VirtualDisplay.h"
#include "tools/dialogs/ExportedDialogs.h"

#include "ui/qt/QtView.h"

#include "platform/window/DialogKeys.h"
#include "platform/window/DialogManager.h"
#include "platform/window/UserInput.h"
#include "platform/window/DialogView.h"
#include "platform/window/WindowModel.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::qt::DialogWindow;
using pendrake::window::FindWindowData;

constexpr int kWaitMs = 5000;

using Steps = std::function<void(HWND, DialogWindow&)>;

// Runs the exported dialog under the Qt view; `steps` runs in it once it is shown and framed
// (a dialog opened from another is opened by its button first). Open dialogs are cancelled.
void RunExported(const pendrake::dialogs::ExportedDialog& exported, const Steps& steps) {
    pendrake::qt::QtView view;
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&view);
    bool ran = false;
    view.SetShownHandler([&](HWND hwnd, DialogWindow& window) {
        const auto* data = FindWindowData(hwnd);
        const bool parent = exported.openedFromTemplate != 0 && !ran &&
                            ::GetDlgItem(hwnd, exported.openedByButton) != nullptr &&
                            data->dialogTemplate != nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, kWaitMs));
        QTest::qWait(150); // the window manager's frame and placement
        if (parent && exported.openedByButton != 0 && ::GetWindowTextLength(hwnd) >= 0 &&
            exported.openedFromTemplate != exported.templateId && !ran) {
            pendrake::window::input::Click(::GetDlgItem(hwnd, exported.openedByButton));
            if (!pendrake::window::IsModalEnded(hwnd))
                ::EndDialog(hwnd, IDCANCEL);
            return;
        }
        if (ran)
            return;
        ran = true;
        steps(hwnd, window);
        if (!pendrake::window::IsModalEnded(hwnd))
            ::EndDialog(hwnd, IDCANCEL);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        while (const HWND running = pendrake::window::ActiveModalWindow()) {
            if (pendrake::window::IsModalEnded(running))
                break;
            ::EndDialog(running, IDCANCEL);
        }
    });
    watchdog.start(60000);
    exported.open();
    pendrake::window::SetDialogView(previous);
    EXPECT_TRUE(ran) << exported.name << " never showed";
}

void Xdotool(const std::string& arguments) {
    const std::string command = "xdotool " + arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Waits until `done` holds, letting Qt deliver the X server's events.
bool WaitFor(const std::function<bool()>& done, int limitMs = 2000) {
    for (int waited = 0; waited < limitMs; waited += 10) {
        if (done())
            return true;
        QTest::qWait(10);
    }
    return done();
}

LRESULT DialogCode(HWND control) {
    return ::SendMessage(control, WM_GETDLGCODE, 0, 0);
}

bool TakesInput(HWND control) {
    return ::IsWindowVisible(control) && ::IsWindowEnabled(control) &&
           (DialogCode(control) & DLGC_STATIC) == 0;
}

std::vector<HWND> Controls(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

std::string Name(HWND control) {
    const auto* data = FindWindowData(control);
    return "control " + std::to_string(data->id) + " \"" + data->text.str() + "\"";
}

// The focus the dialog reaches on the screen.
HWND Focus() {
    return ::GetFocus();
}

class RealInputQtTest : public PrefixTest {
protected:
    void SetUp() override {
        if (DisplayApplication() == nullptr)
            GTEST_SKIP() << WhyNoDisplay();
        if (FindProgram("xdotool").empty())
            GTEST_SKIP() << "xdotool is not installed (tools/scripts/install-deps.sh)";
    }
};

// The mouse alone: a press on the centre of each enabled control gives it the focus (the
// button is released off it, so nothing is pressed). A group box over a control lets it
// through.
TEST_F(RealInputQtTest, TheMouseReachesEveryEnabledControlOfEveryDialog) {
    for (const auto& exported : pendrake::dialogs::ExportedDialogs()) {
        SCOPED_TRACE(exported.name);
        RunExported(exported, [&](HWND dialog, DialogWindow& window) {
            const QPoint away = window.mapToGlobal(QPoint(1, 1));
            for (HWND control : Controls(dialog)) {
                if (!TakesInput(control) || !::IsWindowVisible(control))
                    continue;
                const QWidget* widget = window.WidgetFor(control);
                ASSERT_NE(widget, nullptr) << Name(control);
                const QPoint centre = widget->mapToGlobal(widget->rect().center());
                Xdotool("mousemove --sync " + std::to_string(centre.x()) + " " +
                        std::to_string(centre.y()) + " mousedown 1");
                const bool reached = WaitFor([&] { return Focus() == control; }, 1000);
                Xdotool("mousemove --sync " + std::to_string(away.x()) + " " +
                        std::to_string(away.y()) + " mouseup 1");
                QTest::qWait(20);
                EXPECT_TRUE(reached) << Name(control) << " cannot be reached by the mouse";
                if (pendrake::window::IsModalEnded(dialog))
                    break;
            }
        });
    }
}

// A label's mnemonic (or its own) reaches the control.
bool ReachedByMnemonic(HWND dialog, HWND control) {
    if (pendrake::window::MnemonicOf(FindWindowData(control)->text) != 0)
        return true;
    for (HWND label : Controls(dialog))
        if ((DialogCode(label) & DLGC_STATIC) != 0 &&
            pendrake::window::MnemonicOf(FindWindowData(label)->text) != 0 &&
            pendrake::window::ControlAfterLabel(label) == control)
            return true;
    return false;
}

// The keyboard alone: Tab walks the dialog's tab stops in the dialog manager's order, Down
// reaches the other buttons of a radio group (choosing an automatic one).
TEST_F(RealInputQtTest, TheKeyboardReachesEveryEnabledControlOfEveryDialog) {
    for (const auto& exported : pendrake::dialogs::ExportedDialogs()) {
        SCOPED_TRACE(exported.name);
        RunExported(exported, [&](HWND dialog, DialogWindow&) {
            std::set<HWND> reached{Focus()};
            std::size_t stops = 0;
            for (HWND stop = ::GetNextDlgTabItem(dialog, nullptr, FALSE);
                 stop != nullptr && stops < 100; stop = ::GetNextDlgTabItem(dialog, stop, FALSE)) {
                ++stops;
                if (stop == ::GetNextDlgTabItem(dialog, nullptr, TRUE))
                    break;
            }
            for (std::size_t i = 0; i <= stops && !pendrake::window::IsModalEnded(dialog); ++i) {
                const HWND expected = ::GetNextDlgTabItem(dialog, Focus(), FALSE);
                Xdotool("key Tab");
                EXPECT_TRUE(WaitFor([&] { return Focus() == expected; }))
                    << "Tab did not reach " << Name(expected);
                reached.insert(Focus());
                if ((DialogCode(Focus()) & DLGC_RADIOBUTTON) == 0)
                    continue;
                for (HWND next = ::GetNextDlgGroupItem(dialog, Focus(), FALSE);
                     next != nullptr && reached.count(next) == 0;
                     next = ::GetNextDlgGroupItem(dialog, next, FALSE)) {
                    Xdotool("key Down");
                    EXPECT_TRUE(WaitFor([&] { return Focus() == next; }))
                        << "Down did not reach " << Name(next);
                    reached.insert(next);
                    if ((::GetWindowLong(next, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
                        EXPECT_EQ(::SendMessage(next, BM_GETCHECK, 0, 0), BST_CHECKED)
                            << "Down did not choose " << Name(next);
                    }
                }
            }
            // Every tab stop and every button of a radio group was reached; a control the
            // template gives neither (nor a mnemonic) is the template's own choice.
            for (HWND control : Controls(dialog)) {
                const bool keyed = (::GetWindowLong(control, GWL_STYLE) & WS_TABSTOP) != 0 ||
                                   (DialogCode(control) & DLGC_RADIOBUTTON) != 0;
                if (TakesInput(control) && keyed) {
                    EXPECT_TRUE(reached.count(control) != 0 || ReachedByMnemonic(dialog, control))
                        << Name(control) << " cannot be reached by the keyboard";
                }
            }
        });
    }
}

// The edit with the first focus shows its text selected, so what a person types replaces it.
TEST_F(RealInputQtTest, TypingIntoTheFirstEditReplacesItsText) {
    int edits = 0;
    for (const auto& exported : pendrake::dialogs::ExportedDialogs()) {
        SCOPED_TRACE(exported.name);
        RunExported(exported, [&](HWND, DialogWindow&) {
            const HWND focus = Focus();
            const auto* data = FindWindowData(focus);
            if (data == nullptr || !data->Is(WC_EDIT) || data->text.IsEmpty() ||
                (data->style & (ES_READONLY | ES_MULTILINE)) != 0)
                return;
            ++edits;
            Xdotool("type --delay 20 7");
            EXPECT_TRUE(WaitFor([&] { return FindWindowData(focus)->text == "7"; }))
                << "the edit holds \"" << FindWindowData(focus)->text.str() << "\"";
        });
    }
    EXPECT_GT(edits, 0) << "no dialog opens with the focus in an edit that holds a text";
}

} // namespace
} // namespace pendrake::test
