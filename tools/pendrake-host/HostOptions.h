#pragma once

// The host program's command line: the global options, wherever they stand, the command and
// its own arguments; then the checks of what the options name (the prefix is a folder, the
// security file exists, the code page is known), made before anything is touched.

#include "tools/pendrake-host/Commands.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace pendrake::host {

struct CommandLine {
    GlobalOptions options;
    std::string command;  // empty when none was given
    Arguments arguments;  // the command's own, in order, the global options taken out
    bool help = false;    // --help or -h anywhere before "--"
    bool version = false; // --version anywhere before "--"
};

// Global options may come before or after the command; "--" ends them (what follows is the
// command's). False with the reason for bad arguments.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line,
                      std::string& problem);

// The global options' lines of the usage text, from their declarations.
void PrintGlobalOptions(std::ostream& out);

// The options that do not go together or name no valid choice; empty when all is well.
std::string CheckOptionCombination(const GlobalOptions& options, bool haveQtView);

// Puts the prefix, the security file and the code page in force after checking each:
// 0, or the exit status with the reason written to `err`.
int ApplyEnvironment(const GlobalOptions& options, std::ostream& err);

// A warning on `err` for each argument that has characters the ANSI code page lacks, which
// the library would receive as '?'.
void WarnAboutLostCharacters(const CommandLine& line, std::ostream& err);
// The same warning for a secret the script takes, naming the secret, never showing its value.
void WarnAboutLostSecretCharacters(const std::string& secret, std::ostream& err);

} // namespace pendrake::host
