#pragma once

// `calibration-doc edit FILE` and `psd-doc edit FILE`: the host's automation sequence. The
// command file is loaded (a missing one starts a new document), a person completes it in the
// interface dialog (ShowDialog), and after OK it is saved. A JSON report gives the result,
// whether the file was saved, and every field of the document afterwards.

#include "tools/pendrake-host/Commands.h"

#include <iosfwd>
#include <string>

namespace pendrake::host {

// `args` starts with "edit".
int RunCalibrationDocEdit(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                          std::ostream& err);
int RunPsdDocEdit(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                  std::ostream& err);

// "psd-doc edit FILE [--project DIR] ...": the edit's form, from its declarations, for the
// group's usage.
std::string CalibrationDocEditSynopsis();
std::string PsdDocEditSynopsis();

} // namespace pendrake::host
