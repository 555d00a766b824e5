// The Qt view's windows under a real X server and window manager: where a dialog opens and
// that it stays there, the title bar's buttons, an owner that cannot be used while its
// dialog runs, and no session bus left behind.

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"
#include "tests/ui/qt/x11/VirtualDisplay.h"

#include "ui/qt/QtView.h"

#include "module/PendrakeResource.h"
#include "platform/window/DialogView.h"
#include "platform/window/UserInput.h"
#include "platform/window/WindowModel.h"
#include "run/SampleExecuteDlg.h"
#include "run/StartRunIds.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using namespace pendrake::run;
using pendrake::qt::DialogWindow;
using pendrake::window::FindWindowData;

constexpr int kWaitMs = 5000;

using Steps = std::function<void(HWND, DialogWindow&)>;

// Runs the dialog under the Qt view on the virtual display; `steps` runs once its window is
// shown and framed by the window manager. A dialog the steps leave open is cancelled.
INT_PTR RunOnDisplay(CDialog& dialog, Steps steps) {
    pendrake::qt::QtView view;
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&view);
    bool shown = false;
    view.SetShownHandler([&](HWND hwnd, DialogWindow& window) {
        if (shown)
            return;
        shown = true;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, kWaitMs));
        QTest::qWait(200); // the window manager's frame and placement
        steps(hwnd, window);
        if (!pendrake::window::IsModalEnded(hwnd))
            ::EndDialog(hwnd, IDCANCEL);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        if (const HWND running = pendrake::window::ActiveModalWindow())
            ::EndDialog(running, IDCANCEL);
    });
    watchdog.start(4 * kWaitMs);
    const INT_PTR result = dialog.DoModal();
    pendrake::window::SetDialogView(previous);
    EXPECT_TRUE(shown) << "the dialog never showed";
    return result;
}

// The dialog window with this caption once it is shown (one another dialog opened).
DialogWindow* WaitForDialog(const QString& caption) {
    for (int waited = 0; waited < kWaitMs; waited += 20) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* window = dynamic_cast<DialogWindow*>(top);
            if (window != nullptr && window->isVisible() && window->windowTitle() == caption &&
                window->HasPainted())
                return window;
        }
        QTest::qWait(20);
    }
    return nullptr;
}

QPoint ModelTopLeft(HWND window) {
    const auto* data = FindWindowData(window);
    return data != nullptr ? QPoint(data->rect.left, data->rect.top) : QPoint(-1, -1);
}

QPoint ModelCentre(HWND window) {
    const auto* data = FindWindowData(window);
    return QPoint((data->rect.left + data->rect.right) / 2,
                  (data->rect.top + data->rect.bottom) / 2);
}

class WindowManagerQtTest : public PrefixTest {
protected:
    void SetUp() override {
        if (DisplayApplication() == nullptr)
            GTEST_SKIP() << WhyNoDisplay();
    }
    CPendrakeResource scope;
};

TEST_F(WindowManagerQtTest, ADialogOpensCentredAndStaysWhereItIsUntilMoved) {
    CSampleExecuteDlg dialog;
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 10;
    RunOnDisplay(dialog, [&](HWND hwnd, DialogWindow& window) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The model centred it on the screen, and the window is where the model put it.
        EXPECT_LE(std::abs(ModelCentre(hwnd).x() - screen.center().x()), 1);
        EXPECT_EQ(window.pos(), ModelTopLeft(hwnd));
        const QPoint opened = window.pos();
        // Keys and clicks leave it there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::mouseClick(window.WidgetFor(::GetDlgItem(hwnd, kIdToSample)), Qt::LeftButton);
        QTest::qWait(200);
        EXPECT_EQ(window.pos(), opened);
        // Moved (as a person drags it), the model learns the place, and it stays there.
        const QPoint dragged = opened - QPoint(150, 100);
        window.windowHandle()->setFramePosition(dragged);
        QTRY_COMPARE_WITH_TIMEOUT(window.pos(), dragged, kWaitMs);
        EXPECT_EQ(ModelTopLeft(hwnd), dragged);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(200);
        EXPECT_EQ(window.pos(), dragged);

        // A dialog it opens is centred on it, not stacked in a corner.
        QTimer::singleShot(0, [&] {
            DialogWindow* nested = WaitForDialog("Configure User Processes");
            ASSERT_NE(nested, nullptr);
            QTest::qWait(200);
            EXPECT_EQ(ModelCentre(nested->Dialog()), ModelCentre(hwnd));
            EXPECT_EQ(nested->pos(), ModelTopLeft(nested->Dialog()));
            ::EndDialog(nested->Dialog(), IDCANCEL);
        });
        QTest::mouseClick(window.WidgetFor(::GetDlgItem(hwnd, kIdUserProcesses)), Qt::LeftButton);
        EXPECT_EQ(window.pos(), dragged);
    });
}

// The actions the window manager offers on a window (its title bar's buttons).
std::string AllowedActions(const QWidget& window) {
    return WindowProperty(static_cast<unsigned long>(window.winId()), "_NET_WM_ALLOWED_ACTIONS");
}

bool Offers(const std::string& actions, const char* action) {
    return actions.find(action) != std::string::npos;
}

TEST_F(WindowManagerQtTest, TheTitleBarHasTheButtonsOfTheWindowsStyle) {
    CSampleExecuteDlg dialog;
    RunOnDisplay(dialog, [&](HWND hwnd, DialogWindow& startRun) {
        // "Start Sample List Run": system menu, no minimise or maximise box.
        const std::string actions = AllowedActions(startRun);
        ASSERT_FALSE(actions.empty());
        EXPECT_TRUE(Offers(actions, "_NET_WM_ACTION_CLOSE")) << actions;
        EXPECT_FALSE(Offers(actions, "_NET_WM_ACTION_MINIMIZE")) << actions;
        EXPECT_FALSE(Offers(actions, "_NET_WM_ACTION_MAXIMIZE")) << actions;
        QTimer::singleShot(0, [&] {
            DialogWindow* nested = WaitForDialog("Configure User Processes");
            ASSERT_NE(nested, nullptr);
            QTest::qWait(200);
            // "Configure User Processes" has no system menu: no close box either.
            const std::string nestedActions = AllowedActions(*nested);
            EXPECT_FALSE(Offers(nestedActions, "_NET_WM_ACTION_CLOSE")) << nestedActions;
            EXPECT_FALSE(Offers(nestedActions, "_NET_WM_ACTION_MINIMIZE")) << nestedActions;
            // Without a sizing border it keeps its size, even when the window manager makes it
            // fullscreen (icewm's Alt+F11).
            const QSize size = nested->size();
            if (FindProgram("xdotool").empty())
                nested->setWindowState(nested->windowState() | Qt::WindowFullScreen);
            else
                EXPECT_EQ(std::system("xdotool key alt+F11"), 0);
            QTest::qWait(400);
            EXPECT_EQ(nested->size(), size);
            EXPECT_FALSE(nested->isFullScreen());
            ::EndDialog(nested->Dialog(), IDCANCEL);
        });
        QTest::mouseClick(startRun.WidgetFor(::GetDlgItem(hwnd, kIdUserProcesses)), Qt::LeftButton);
    });
}

TEST_F(WindowManagerQtTest, TheOwnerOfARunningDialogCannotBeActivatedOrMinimisedAway) {
    CSampleExecuteDlg dialog;
    RunOnDisplay(dialog, [&](HWND hwnd, DialogWindow& startRun) {
        QTimer::singleShot(0, [&] {
            DialogWindow* nested = WaitForDialog("Configure User Processes");
            ASSERT_NE(nested, nullptr);
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), nested, kWaitMs);
            // The nested dialog is a transient window of its owner.
            ASSERT_NE(nested->windowHandle(), nullptr);
            EXPECT_EQ(nested->windowHandle()->transientParent(), startRun.windowHandle());
            startRun.activateWindow();
            QTest::qWait(300);
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), nested, kWaitMs);
            startRun.showMinimized();
            QTest::qWait(300);
            QTRY_VERIFY_WITH_TIMEOUT(!startRun.isMinimized(), kWaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), nested, kWaitMs);
            ::EndDialog(nested->Dialog(), IDCANCEL);
        });
        QTest::mouseClick(startRun.WidgetFor(::GetDlgItem(hwnd, kIdUserProcesses)), Qt::LeftButton);
    });
}

// Processes whose environment names this display: what a run on it started.
std::vector<std::string> ProcessesOnDisplay(const std::string& display) {
    std::vector<std::string> found;
    const std::string wanted = "DISPLAY=" + display;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr)
        return found;
    while (const dirent* entry = ::readdir(proc)) {
        const std::string pid = entry->d_name;
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(pid) == ::getpid())
            continue;
        std::ifstream environ("/proc/" + pid + "/environ", std::ios::binary);
        const std::string variables((std::istreambuf_iterator<char>(environ)),
                                    std::istreambuf_iterator<char>());
        bool onDisplay = false;
        for (std::size_t at = 0; at < variables.size();) {
            const std::size_t end = variables.find('\0', at);
            if (variables.compare(at, end - at, wanted) == 0)
                onDisplay = true;
            at = end == std::string::npos ? variables.size() : end + 1;
        }
        std::ifstream name("/proc/" + pid + "/comm");
        std::string comm;
        std::getline(name, comm);
        if (onDisplay && comm != "Xvfb" && comm != "icewm")
            found.push_back(comm + " (" + pid + ")");
    }
    ::closedir(proc);
    return found;
}

TEST_F(WindowManagerQtTest, ARunWithoutASessionBusLeavesNothingRunning) {
    // The host program shows the start-run dialog on this display for a moment and is ended;
    // nothing it started may stay behind.
    TempDir runtime("runtime");
    const std::vector<std::string> before = ProcessesOnDisplay(DisplayName());
    const ProgramResult run =
        RunProgram("/usr/bin/env",
                   {"-u", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR=" + runtime.Path().string(),
                    FindProgram("timeout"), "3", PENDRAKE_HOST_PROGRAM, "--prefix",
                    prefix.Path().string(), "start-run", "--section", "SampleExecute"});
    EXPECT_EQ(run.exitCode, 124) << "the dialog should have stayed open until ended: " << run.err;
    QTest::qWait(500);
    EXPECT_EQ(ProcessesOnDisplay(DisplayName()), before);
}

// With a display and no runtime folder in the environment, no command speaks of it: neither one
// that shows nothing nor one that shows a dialog (ended after a moment).
TEST_F(WindowManagerQtTest, NoCommandComplainsOfAMissingRuntimeFolder) {
    const std::vector<std::vector<std::string>> commands = {
        {"settings", "get", "SampleExecute", "FromSample"},
        {"start-run", "--section", "SampleExecute"},
    };
    for (const auto& command : commands) {
        std::vector<std::string> args = {
            "-u",       "XDG_RUNTIME_DIR",     FindProgram("timeout"), "2", PENDRAKE_HOST_PROGRAM,
            "--prefix", prefix.Path().string()};
        args.insert(args.end(), command.begin(), command.end());
        const ProgramResult run = RunProgram("/usr/bin/env", args);
        EXPECT_EQ(run.err.find("XDG_RUNTIME_DIR"), std::string::npos)
            << command[0] << ": " << run.err;
    }
}

} // namespace
} // namespace pendrake::test
