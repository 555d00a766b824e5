// Installing the Qt views for a program: the QApplication, the view, and undoing both.

#include "ui/qt/QtHost.h"

#include "ui/qt/CaptureView.h"
#include "ui/qt/DisplayProbe.h"
#include "ui/qt/QtImages.h"
#include "ui/qt/QtView.h"

#include "platform/fs/ScratchFolder.h"
#include "platform/gdi/Png.h"
#include "platform/window/DialogView.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>
#include <system_error>

namespace pendrake::qt {

namespace {

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// A private runtime folder for Qt where the session has none (a build machine, a terminal
// without a login session, a display reached without one): Qt wants one and complains on
// standard error otherwise.
class RuntimeFolder {
public:
    RuntimeFolder() {
        if (EnvironmentSet("XDG_RUNTIME_DIR"))
            return;
        m_folder = std::make_unique<pendrake::fs::ScratchFolder>("pendrake-runtime");
        if (m_folder->Made()) // made with mode 0700, as Qt requires
            ::setenv("XDG_RUNTIME_DIR", m_folder->Path().c_str(), 1);
    }
    ~RuntimeFolder() {
        if (m_folder && m_folder->Made())
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

private:
    std::unique_ptr<pendrake::fs::ScratchFolder> m_folder;
};

// The QApplication of the program: made here unless the program has one.
class ApplicationScope {
public:
    ApplicationScope(int& argc, char** argv, bool offscreen) {
        if (QApplication::instance() != nullptr)
            return;
        if (offscreen)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Before the bus check: a runtime folder the session has is the one that counts.
        KeepSessionBusFromStarting();
        m_runtime = std::make_unique<RuntimeFolder>();
        m_app = std::make_unique<QApplication>(argc, argv);
        // Dialogs come and go; the program decides when it ends, not the last window.
        QApplication::setQuitOnLastWindowClosed(false);
    }

private:
    std::unique_ptr<RuntimeFolder> m_runtime; // outlives the application
    std::unique_ptr<QApplication> m_app;
};

template <class View> class Installation : public ViewInstallation {
public:
    template <class... Args>
    Installation(int& argc, char** argv, bool offscreen, Args&&... args)
        : m_app(argc, argv, offscreen), m_view(std::forward<Args>(args)...),
          m_previous(pendrake::window::SetDialogView(&m_view)) {}
    ~Installation() override {
        if (pendrake::window::GetDialogView() == &m_view)
            pendrake::window::SetDialogView(m_previous);
    }
    View& GetView() { return m_view; }
    std::vector<std::string> Problems() const override { return *m_problems; }
    void SetProblemList(std::shared_ptr<std::vector<std::string>> problems) {
        m_problems = std::move(problems);
    }

private:
    std::shared_ptr<std::vector<std::string>> m_problems =
        std::make_shared<std::vector<std::string>>();
    ApplicationScope m_app; // first made, last gone: the view's widgets need it
    View m_view;
    pendrake::window::DialogView* m_previous;
};

void WriteFrame(const ScreenshotOptions& options, const CapturedFrame& frame,
                std::vector<std::string>& problems) {
    std::string name = FrameFileStem(frame);
    if (options.numbered) {
        char number[16];
        std::snprintf(number, sizeof number, "%02d-", frame.sequence);
        name = number + name;
    }
    if (frame.closing)
        name += "-closed";
    const auto file = options.folder / (name + ".png");
    if (!pendrake::gdi::WritePng(ToSurface(frame.image), file))
        problems.push_back("cannot write the screenshot " + file.string());
}

} // namespace

ViewInstallation::~ViewInstallation() = default;

bool KeepSessionBusFromStarting() {
    if (EnvironmentSet("DBUS_SESSION_BUS_ADDRESS"))
        return false;
    if (EnvironmentSet("XDG_RUNTIME_DIR")) {
        std::error_code error;
        const auto socket = std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "bus";
        if (std::filesystem::exists(socket, error))
            return false;
    }
    // Without a bus, asking for one would start one (dbus-launch) that stays after the
    // program has ended.
    return ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1) == 0;
}

std::vector<std::string> ViewInstallation::Problems() const {
    return {};
}

bool DisplayAvailable() {
    return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY");
}

std::string QtViewRefusal() {
    if (QApplication::instance() != nullptr)
        return {};
    const std::string platform = EnvironmentSet("QT_QPA_PLATFORM")
                                     ? std::string(std::getenv("QT_QPA_PLATFORM"))
                                     : std::string();
    // "name:options" names the platform "name".
    const std::string name = platform.substr(0, platform.find(':'));
    if (name == "offscreen" || name == "minimal")
        return "QT_QPA_PLATFORM=" + name +
               " shows no window, so a dialog would wait for a person who cannot see it: "
               "unset QT_QPA_PLATFORM, or give --script FILE";
    if (!name.empty() && name != "xcb" && name.rfind("wayland", 0) != 0)
        return {}; // a platform of its own (a frame buffer, VNC): Qt reaches it itself
    const std::string x = EnvironmentSet("DISPLAY") ? std::getenv("DISPLAY") : "";
    const std::string wayland =
        EnvironmentSet("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    if (x.empty() && wayland.empty())
        return "no display is set ($DISPLAY, $WAYLAND_DISPLAY): give --script FILE, or run "
               "where a display is";
    const std::string runtime =
        EnvironmentSet("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    const bool reachable = (name != "xcb" && WaylandDisplayReachable(wayland, runtime)) ||
                           (name.rfind("wayland", 0) != 0 && XDisplayReachable(x));
    if (reachable)
        return {};
    return "the display " + (x.empty() ? wayland : x) +
           " cannot be reached: give --script FILE, or run where a display is";
}

std::unique_ptr<ViewInstallation> InstallQtView(int& argc, char** argv) {
    // Where Qt would end the program or show nothing, the caller says why instead.
    if (!QtViewRefusal().empty())
        return nullptr;
    return std::make_unique<Installation<QtView>>(argc, argv, false);
}

std::unique_ptr<ViewInstallation> InstallScreenshots(int& argc, char** argv,
                                                     const ScreenshotOptions& options) {
    pendrake::window::DialogView* inner = pendrake::window::GetDialogView();
    if (inner == nullptr)
        return nullptr;
    std::error_code error;
    std::filesystem::create_directories(options.folder, error);
    auto problems = std::make_shared<std::vector<std::string>>();
    auto sink = [options, problems](const CapturedFrame& frame) {
        WriteFrame(options, frame, *problems);
    };
    auto installation = std::make_unique<Installation<CaptureView>>(
        argc, argv, true, *inner, std::move(sink), options.onClose);
    installation->SetProblemList(std::move(problems));
    return installation;
}

} // namespace pendrake::qt
