#pragma once

// What a program needs to show its dialogs with the Qt view, without including Qt:
//
//   if (pendrake::qt::DisplayAvailable()) {
//       auto view = pendrake::qt::InstallQtView(argc, argv); // real windows from here on
//       ... run the dialogs ...
//   }                                                        // the previous view is back
//
// and to keep pictures of what another view (the scripted user) shows:
//
//   session.Install();                                       // the headless view
//   auto shots = pendrake::qt::InstallScreenshots(argc, argv, {folder});
//   ... run the dialogs ...                                  // one PNG per dialog shown

#include "ui/qt/Export.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pendrake::qt {

// A window system is there to show windows on: $DISPLAY or $WAYLAND_DISPLAY is set.
UI_QT_API bool DisplayAvailable();

// Why InstallQtView would refuse to show windows here, in words for a person; empty when it
// can show them. It refuses when no display is set, when the display set cannot be reached
// (Qt would end the process), and when QT_QPA_PLATFORM names a platform that shows no window
// ("offscreen", "minimal"), where a modal dialog would wait for a person who cannot see it.
// A program that made its own QApplication is never refused: it drives its own platform.
UI_QT_API std::string QtViewRefusal();

// Without a session bus (no $DBUS_SESSION_BUS_ADDRESS and no bus socket in
// $XDG_RUNTIME_DIR) the address becomes "disabled:", so that Qt's screen-reader bridge does
// not have a bus started that would outlive the program; a present bus is used as it is.
// Done before the QApplication is made (InstallQtView and InstallScreenshots do it).
// Answers whether the address was set.
UI_QT_API bool KeepSessionBusFromStarting();

// An installed view: uninstalls it on destruction (the view current before comes back) and
// destroys the QApplication when it made it.
class UI_QT_API ViewInstallation {
public:
    virtual ~ViewInstallation();
    // What went wrong while the view was installed (a screenshot that could not be written),
    // one message each; empty when nothing did.
    virtual std::vector<std::string> Problems() const;
};

// Makes the Qt view the current view; creates the QApplication from argc/argv (which must
// outlive the result) unless one exists. Null when QtViewRefusal() has a reason.
UI_QT_API std::unique_ptr<ViewInstallation> InstallQtView(int& argc, char** argv);

struct ScreenshotOptions {
    std::filesystem::path folder;
    // File names: "01-6000-start-sample-list-run.png" in the order the dialogs opened;
    // without numbers "6000-start-sample-list-run.png" (a later dialog of the same template
    // and caption replaces the picture).
    bool numbered = true;
    // Also a picture of each dialog as it closes ("...-closed.png"): what the user entered.
    bool onClose = true;
};

// Wraps the current view: each dialog it runs is also built as Qt widgets on Qt's offscreen
// platform and written as PNG into the folder (created when missing) as it opens. Without a
// current view nothing is installed and null is answered. Creates the QApplication (offscreen)
// unless one exists.
UI_QT_API std::unique_ptr<ViewInstallation> InstallScreenshots(int& argc, char** argv,
                                                               const ScreenshotOptions& options);

} // namespace pendrake::qt
