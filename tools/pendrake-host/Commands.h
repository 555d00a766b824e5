#pragma once

// The host program's command groups. main.cpp takes the global options out of the command
// line (before or after the command), then hands the rest to the group CommandTable.cpp names.
// Each answers a lone "--help" with its usage and returns the process's exit status: 0 on
// success, 1 when the operation itself failed, 2 on bad arguments.

#include <iosfwd>
#include <string>
#include <vector>

namespace pendrake::host {

struct GlobalOptions {
    std::string prefix;       // --prefix DIR, empty for the default
    std::string iniPath;      // --ini PATH, empty for CORVANTA.INI in the working directory
    std::string securityFile; // --security FILE, empty for the prefix's own
    std::string scriptPath;   // --script FILE: the scripted user plays the dialogs
    std::string recordPath;   // --record FILE: what the scripted user was shown
    std::string ui;           // --ui qt|headless, empty to choose by the display
    std::string screenshots;  // --screenshots DIR: pictures of what the scripted user saw

    // --record-script FILE: what the user did in the dialogs, written as a script.
    std::string recordScriptPath;
    // --secret NAME=VALUE, each time it is given: the secrets a script asks for.
    std::vector<std::string> secrets;
};

using Arguments = std::vector<std::string>;

int RunSettingsCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                       std::ostream& err);
int RunPathsCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                    std::ostream& err);
int RunCalibrationDocCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                             std::ostream& err);
int RunPsdDocCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                     std::ostream& err);

// A path argument: one that begins with a drive letter and a colon is a Windows path, any
// other a native path, which is handed on by its Windows name.
std::string WindowsPathArgument(const std::string& argument);

} // namespace pendrake::host
