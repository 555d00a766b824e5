#pragma once

// start-run: the host's start of a sample-list run. Inside a resource scope it constructs the
// start-run dialog, loads it from a section of CORVANTA.INI, sets the fields the host sets
// (sample range, banner text, the two availability flags), runs it, and prints a JSON report
// of DoModal's result and every public field afterwards. The dialog runs in the view in force
// (the scripted user of --script); without one there is nothing to show it.

#include "tools/pendrake-host/Commands.h"

#include <iosfwd>

namespace pendrake::host {

// start-run --section NAME [--from N] [--to N] [--banner TEXT] [--upload-available]
//           [--psd-available]
int RunStartRunCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                       std::ostream& err);

} // namespace pendrake::host
