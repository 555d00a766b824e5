#pragma once

// Every command of the host program, in the order its --help lists them. main.cpp applies the
// rules that hold for each alike: global options before or after the command, --help on every
// command, and a dialog command refused (with the same message) when no view can show it.
// The commands that show an exported dialog come from the list of exported dialogs
// (tools/dialogs): each row names its command, and the file that runs the command registers
// it with RegisterDialogCommand. A new dialog is its own files and one row of that list; any
// other command is one more row of the table in CommandTable.cpp.

#include "tools/pendrake-host/Commands.h"

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace pendrake::host {

using CommandFunction = int (*)(const GlobalOptions&, const Arguments&, std::ostream& out,
                                std::ostream& err);

struct CommandEntry {
    const char* name;
    // Its lines of the program's --help: arguments, then what it does.
    const char* synopsis;
    // True when it opens a dialog, which needs a view: --script, or a display for the Qt view.
    bool showsDialogs;
    // Answers a lone "--help" with its usage on `out` and status 0.
    CommandFunction run;
    // The verb of a group that opens a dialog when it is the first argument ("edit"); null
    // when none does.
    const char* dialogVerb = nullptr;
};

// A command that shows an exported dialog, as the file that runs it registers it. Without a
// dialog verb the command itself shows the dialog; with one, only that verb does.
struct DialogCommand {
    const char* name;
    const char* synopsis;
    CommandFunction run;
    const char* dialogVerb = nullptr;
};

// Called from a namespace-scope initialiser of the command's own file, before main; the
// result is only there to be stored.
bool RegisterDialogCommand(const DialogCommand& command);

// The commands: the program's own, with the exported dialogs' commands in the list's order
// (each once) where the dialogs come in the --help.
std::span<const CommandEntry> CommandTable();
// The command of that name; null for none.
const CommandEntry* FindCommand(std::string_view name);

// The command as its refusal names it ("start-run", "psd-doc edit") when it shows a dialog
// with these arguments; empty when it shows none.
std::string DialogCommandName(const CommandEntry& entry, const Arguments& args);

} // namespace pendrake::host
