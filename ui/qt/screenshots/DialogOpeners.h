#pragma once

// Every dialog of the library, as the host opens it: each opener builds the dialog inside a
// resource scope, fills it as the host does and runs it; its script (for the scripted user)
// leaves it again, opening the dialogs it leads to on the way.

#include "ui/headless/Script.h"

#include <functional>
#include <string>
#include <vector>

namespace pendrake::screenshots {

struct DialogOpener {
    std::string name; // what the dialog is, for the program's output
    pendrake::headless::Script script;
    std::function<void()> open; // runs the dialog with DoModal
};

std::vector<DialogOpener> LibraryDialogs();

} // namespace pendrake::screenshots
