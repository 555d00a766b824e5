#pragma once

// quantify, kestrune-calib and kestrune-dataset: the host's sequence around the three dataset
// dialogs, inside a resource scope, and a JSON report of what came back. The dialogs run in
// the view in force (the Qt view on a desktop, the scripted user with --script).

#include "tools/pendrake-host/Commands.h"

#include <iosfwd>

namespace pendrake::host {

// quantify [--brantel] [--morvane] [--params FILE.json] [--banner TEXT] [--lims-source TEXT]
int RunQuantifyCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                       std::ostream& err);
// kestrune-calib [--project DIR] [--sample-list TEXT] [--from N] [--to N] [--method PATH]
int RunKestruneCalibCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                            std::ostream& err);
// kestrune-dataset [--load] [--save] [--project DIR] [--sample-list TEXT] [--from N] [--to N]
//                  [--method PATH] [--calibration PATH]
int RunKestruneDatasetCommand(const GlobalOptions& options, const Arguments& args,
                              std::ostream& out, std::ostream& err);

} // namespace pendrake::host
