#pragma once

// The host's project and sample-list files, made and shown for a person or a test:
//
//   project create DIR [--name TEXT] [--sample-list FILE] [--method FILE]
//   project show DIR
//   sample-list create FILE --samples N [--data-folder DIR]
//   sample-list show FILE
//
// Files are written whole (atomically) and never over an existing one; `show` prints JSON.

#include "tools/pendrake-host/Commands.h"

#include <iosfwd>

namespace pendrake::host {

int RunProjectCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                      std::ostream& err);
int RunSampleListCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                         std::ostream& err);

} // namespace pendrake::host
