#pragma once

// Opens the host program's window module (the Qt view) when the program is about to show
// windows: beside the program in its build folder, else in the package's library folder.

#include "tools/pendrake-host/qt/QtModule.h"

#include <string>

namespace pendrake::host {

// The module's functions, or null with the reason in `problem` (not installed, not loadable,
// of another version). The module stays loaded for the rest of the process.
const QtModuleInterface* LoadQtModule(std::string& problem);

} // namespace pendrake::host
