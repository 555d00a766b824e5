#pragma once

// The host program's window module: the Qt view, in a module of its own that the program opens
// only when it shows windows. A scripted run, and every command that shows nothing, loads no
// display library. The program and the module are built together; the version string keeps a
// module of another build from being used. The program sees an installed view only as an
// opaque handle, so it needs nothing of the Qt view's library to link.

#include <string>
#include <vector>

namespace pendrake::host {

struct QtModuleInterface {
    const char* version; // the package version the module was built as
    // Why the Qt view cannot show windows here; empty when it can.
    std::string (*refusal)();
    // Each answers a new installed view that `uninstall` ends (the earlier view comes back),
    // or null when none could be installed.
    void* (*installQtView)(int& argc, char** argv);
    void* (*installScreenshots)(int& argc, char** argv, const char* folder);
    // What went wrong while the view was installed, one message each.
    std::vector<std::string> (*problems)(const void* view);
    void (*uninstall)(void* view);
};

// The module's one exported function, by this name.
inline constexpr const char* kQtModuleEntry = "PendrakeHostQtModule";
using QtModuleEntry = const QtModuleInterface* (*)();

} // namespace pendrake::host
