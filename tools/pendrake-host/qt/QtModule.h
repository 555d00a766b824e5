#pragma once

// The host program's window module: the Qt view, in a module of its own that the program opens
// only when it shows windows. A scripted run, and every command that shows nothing, loads no
// display library. The program and the module are built together; the version string keeps a
// module of another build from being used.

#include "ui/qt/QtHost.h"

#include <memory>
#include <string>

namespace pendrake::host {

struct QtModuleInterface {
    const char* version; // the package version the module was built as
    // Why the Qt view cannot show windows here; empty when it can.
    std::string (*refusal)();
    std::unique_ptr<qt::ViewInstallation> (*installQtView)(int& argc, char** argv);
    std::unique_ptr<qt::ViewInstallation> (*installScreenshots)(int& argc, char** argv,
                                                                const qt::ScreenshotOptions&);
};

// The module's one exported function, by this name.
inline constexpr const char* kQtModuleEntry = "PendrakeHostQtModule";
using QtModuleEntry = const QtModuleInterface* (*)();

} // namespace pendrake::host
