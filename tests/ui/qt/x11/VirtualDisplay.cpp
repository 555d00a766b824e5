// The X tests' own X server and window manager, and the QApplication on them.

#include "tests/ui/qt/x11/VirtualDisplay.h"

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"

#include "ui/qt/QtHost.h"

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Starts a private X server and window manager once for the whole test program, then builds the
// QApplication the tests share. GoogleTest runs the environment's SetUp before the first test. A
// failure there records a reason and leaves the application null, which is how tests know to skip.
// The display name is stored as soon as the server reports it, because the property queries that
// wait for the window manager already need it.
extern char** environ;

namespace pendrake::test {

// Tries each folder of the list in turn. With PATH unset and "xprop" wanted, it tests
// /usr/bin/xprop, cuts the rest to "/bin", then tests /bin/xprop and stops for lack of a colon.
// Empty entries are skipped.
std::string FindProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string rest = path != nullptr ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string folder = rest.substr(0, colon);
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0)
            return folder + "/" + program;
        if (colon == std::string::npos)
            break;
        rest = rest.substr(colon + 1);
    }
    return std::string();
}

namespace {

bool OnPath(const std::string& program) {
    return !FindProgram(program).empty();
}

// Takes the arguments by value because argv points into their buffers, which must be writable and
// outlive the call. Returns -1 on failure, which End ignores.
pid_t Spawn(std::vector<std::string> args, const posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0)
        return -1;
    return pid;
}

// The guard matters: kill with 0 or -1 would signal a whole group of processes. Waiting reaps the
// child, and resetting the pid makes a second call harmless.
void End(pid_t& pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
}

class VirtualDisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // icewm unless the run names another window manager (the tests run under openbox too).
        const char* chosen = std::getenv("PENDRAKE_TEST_WINDOW_MANAGER");
        const std::string manager = chosen != nullptr && *chosen != '\0' ? chosen : "icewm";
        if (!OnPath("Xvfb") || !OnPath(manager) || !OnPath("xprop")) {
            why = "Xvfb, " + manager + " or xprop is not installed (tools/scripts/install-deps.sh)";
            return;
        }
        // The server writes its display number to the pipe once it takes connections.
        int fds[2];
        if (::pipe(fds) != 0) {
            why = "no pipe for the X server";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child needs only the write end, which it inherits under the number given to
        // -displayfd.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        server = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                        "1280x1024x24", "-nolisten", "tcp"},
                       &actions);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        char ch = 0;
        // Since the parent has closed its write end, a server that dies gives end of file here
        // instead of a hang. The ten seconds apply to each character, not to the whole number.
        while (server > 0 && ::poll(&ready, 1, 10000) > 0 && ::read(fds[0], &ch, 1) == 1 &&
               ch != '\n')
            number += ch;
        ::close(fds[0]);
        if (number.empty()) {
            why = "the X server did not start";
            End(server);
            return;
        }
        display = ":" + number;
        ::setenv("DISPLAY", display.c_str(), 1);
        ::unsetenv("WAYLAND_DISPLAY");
        windowManager = Spawn({manager});
        // The window manager is there once it names its check window on the root.
        for (int i = 0; i < 100 && WindowProperty(0, "_NET_SUPPORTING_WM_CHECK").empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (WindowProperty(0, "_NET_SUPPORTING_WM_CHECK").empty()) {
            why = "the window manager did not start";
            TearDown();
            return;
        }
        // A machine without a session bus, as the lab PC may be.
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        runtime = std::make_unique<TempDir>("runtime");
        ::chmod(runtime->Path().c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", runtime->Path().c_str(), 1);
        // The platform and the environment must be settled before QApplication is constructed, as
        // it reads them then.
        qputenv("QT_QPA_PLATFORM", "xcb");
        pendrake::qt::KeepSessionBusFromStarting();
        app = std::make_unique<QApplication>(argc, argv);
        // Tests open and close one dialog after another, so closing the last window must not quit
        // the application.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    void TearDown() override {
        // The application goes first, while its X connection still has a server. SetUp may already
        // have called this, which is fine as each step tolerates a repeat.
        app.reset();
        End(windowManager);
        End(server);
    }

    std::unique_ptr<QApplication> app;
    std::unique_ptr<TempDir> runtime;
    std::string why;
    std::string display;
    pid_t server = -1;
    pid_t windowManager = -1;

private:
    // QApplication keeps referring to argc and argv, so they live as long as this object.
    int argc = 1;
    char name[16] = "test_ui_qt_x11";
    char* argv[2] = {name, nullptr};
};

VirtualDisplayEnvironment* const theDisplay = static_cast<VirtualDisplayEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new VirtualDisplayEnvironment)); // owned by GoogleTest

} // namespace

QApplication* DisplayApplication() {
    return theDisplay->app.get();
}

const std::string& WhyNoDisplay() {
    return theDisplay->why;
}

const std::string& DisplayName() {
    return theDisplay->display;
}

std::string WindowProperty(unsigned long window, const char* property) {
    std::vector<std::string> args = {"-display", theDisplay->display};
    if (window == 0)
        args.push_back("-root");
    else
        args.insert(args.end(), {"-id", std::to_string(window)});
    args.push_back(property);
    const ProgramResult result = RunProgram(FindProgram("xprop"), args);
    // "NAME(TYPE) = value" or "NAME(WINDOW): window id # 0x..." when set; "NAME:  not found."
    // or "no such atom" otherwise.
    const auto type = result.out.find(')');
    if (result.exitCode != 0 || type == std::string::npos)
        return std::string();
    const auto value = result.out.find_first_not_of(" =:", type + 1);
    return value == std::string::npos ? std::string() : result.out.substr(value);
}

} // namespace pendrake::test
