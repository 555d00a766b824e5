#pragma once

// The QC monitoring dialogs as the host drives them:
//
//   realtime-qc --section NAME [--offer-batch] [--batch-method PATH] [--banner TEXT]
//       construct CRealtimeQCDlg, LoadSettings(NAME), DoModal, after IDOK SaveSettings(NAME)
//   email-setup
//       construct CSentrelEmailSetupDlg, LoadSettings, DoModal, after IDOK SaveSettings
//
// Each runs inside a resource scope and prints a JSON report: the DoModal result, whether
// SaveSettings was called, and every public field afterwards (the password masked). The
// dialog runs in whatever view the program installed (the scripted user of --script); without
// one DoModal answers -1 and the command fails.

#include "tools/pendrake-host/Commands.h"

#include <iosfwd>

namespace pendrake::host {

int RunRealtimeQcCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                         std::ostream& err);
int RunEmailSetupCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                         std::ostream& err);

} // namespace pendrake::host
