// Every command of the host program, in the order its --help lists them.

#include "tools/pendrake-host/CommandTable.h"

#include "tools/pendrake-host/ProjectCommands.h"
#include "tools/pendrake-host/StoreCommands.h"

#include "tools/dialogs/ExportedDialogs.h"

#include <vector>

namespace pendrake::host {
namespace {

// Before the exported dialogs' commands.
constexpr CommandEntry kBeforeDialogs[] = {
    {"settings",
     "settings get SECTION KEY [--default TEXT]\n"
     "settings get-int SECTION KEY [--default N]\n"
     "settings set SECTION KEY VALUE\n"
     "settings set-int SECTION KEY N\n",
     false, RunSettingsCommand},
    {"paths",
     "paths map WINDOWS_PATH     the native file a Windows path names\n"
     "paths where                the prefix, the working folder and the settings file\n",
     false, RunPathsCommand},
};

// After the exported dialogs' commands.
constexpr CommandEntry kAfterDialogs[] = {
    {"reg",
     "reg query KEY [VALUE]      registry values as a JSON report (secrets masked)\n"
     "reg export [KEY]           registry keys in the Registry Editor format\n",
     false, RunRegCommand},
    {"security", "security show              the security settings in force, as a JSON report\n",
     false, RunSecurityCommand},
    {"project",
     "project create DIR [--name TEXT] [--sample-list FILE] [--method FILE]\n"
     "project show DIR           a project folder and its project file, as JSON\n",
     false, RunProjectCommand},
    {"sample-list",
     "sample-list create FILE --samples N [--data-folder DIR]\n"
     "sample-list show FILE      a sample list, as JSON\n",
     false, RunSampleListCommand},
};

// The match is exact, case included. The result points into the table passed in, so it lasts only
// as long as that table's storage.
const CommandEntry* FindCommandIn(std::span<const CommandEntry> table, std::string_view name) {
    for (const CommandEntry& entry : table)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

// A function-local static exists from its first use, so registrations made by other files'
// initialisers before main work in whatever order those files are initialised.
std::vector<DialogCommand>& RegisteredDialogCommands() {
    static std::vector<DialogCommand> commands;
    return commands;
}

const DialogCommand* FindRegisteredDialogCommand(std::string_view name) {
    for (const DialogCommand& command : RegisteredDialogCommands())
        if (name == command.name)
            return &command;
    return nullptr;
}

// The order follows the rows of ExportedDialogs, not the order of registration. A registered
// command that no row names does not reach the table.
std::vector<CommandEntry> BuildCommandTable() {
    std::vector<CommandEntry> table(std::begin(kBeforeDialogs), std::end(kBeforeDialogs));
    for (const dialogs::ExportedDialog& dialog : dialogs::ExportedDialogs()) {
        const DialogCommand* command = FindRegisteredDialogCommand(dialog.command);
        if (command == nullptr || FindCommandIn(table, dialog.command) != nullptr)
            continue; // a row with no command here is not offered; several rows share one
        // showsDialogs is true just when there is no dialog verb: "psd-doc" registers "edit", so
        // its entry is false and only that verb counts as a dialog.
        table.push_back({command->name, command->synopsis, command->dialogVerb == nullptr,
                         command->run, command->dialogVerb});
    }
    table.insert(table.end(), std::begin(kAfterDialogs), std::end(kAfterDialogs));
    return table;
}

} // namespace

// The struct is copied but its strings are only pointed to, so they must last for the whole run,
// as literals do. A command registered after the first CommandTable call is not listed.
bool RegisterDialogCommand(const DialogCommand& command) {
    RegisteredDialogCommands().push_back(command);
    return true;
}

std::span<const CommandEntry> CommandTable() {
    // Built once and never changed afterwards, so the span and the pointers FindCommand returns
    // stay valid.
    static const std::vector<CommandEntry> table = BuildCommandTable();
    return table;
}

std::string DialogCommandName(const CommandEntry& entry, const Arguments& args) {
    if (entry.showsDialogs)
        return entry.name;
    // For "psd-doc", the words "edit a.xml" give "psd-doc edit", while "edit --help" gives an
    // empty string because it only prints usage. Three words such as "edit a.xml --help" still
    // count as showing the dialog.
    if (entry.dialogVerb != nullptr && !args.empty() && args[0] == entry.dialogVerb &&
        !(args.size() == 2 && (args[1] == "--help" || args[1] == "-h")))
        return std::string(entry.name) + " " + entry.dialogVerb;
    return {};
}

const CommandEntry* FindCommand(std::string_view name) {
    return FindCommandIn(CommandTable(), name);
}

} // namespace pendrake::host
