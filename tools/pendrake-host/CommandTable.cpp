// Every command of the host program, in the order its --help lists them.

#include "tools/pendrake-host/CommandTable.h"

#include "tools/pendrake-host/DatasetCommands.h"
#include "tools/pendrake-host/ProjectCommands.h"
#include "tools/pendrake-host/QcCommands.h"
#include "tools/pendrake-host/RunStartCommand.h"
#include "tools/pendrake-host/StoreCommands.h"

namespace pendrake::host {
namespace {

constexpr CommandEntry kCommands[] = {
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
    {"calibration-doc",
     "calibration-doc new|show|set FILE ...  calibration command documents\n"
     "calibration-doc edit FILE  complete the command file in its dialog; saves after OK\n",
     false, RunCalibrationDocCommand, "edit"},
    {"psd-doc",
     "psd-doc new|show|set FILE ...  PSD command documents\n"
     "psd-doc edit FILE [--project DIR] [--sample-list FILE]\n"
     "                           complete the command file in its dialog; saves after OK\n",
     false, RunPsdDocCommand, "edit"},
    {"start-run",
     "start-run --section NAME [--from N] [--to N] [--banner TEXT] [--upload-available]\n"
     "          [--psd-available]  the start-run dialog; prints its fields after the run\n",
     true, RunStartRunCommand},
    {"realtime-qc",
     "realtime-qc --section NAME [--offer-batch] [--batch-method PATH] [--banner TEXT]\n"
     "                           the real-time QC setup dialog; saves the section after OK\n",
     true, RunRealtimeQcCommand},
    {"email-setup",
     "email-setup                the QC e-mail configuration; saves the registry after OK\n", true,
     RunEmailSetupCommand},
    {"quantify",
     "quantify [--brantel] [--morvane] [--params FILE.json] [--banner TEXT] [--lims-source TEXT]\n"
     "                           the quantify dataset dialog; prints the record after OK\n",
     true, RunQuantifyCommand},
    {"kestrune-calib",
     "kestrune-calib ...         the Kestrune calibration dataset dialog (kestrune-calib --help)\n",
     true, RunKestruneCalibCommand},
    {"kestrune-dataset",
     "kestrune-dataset ...       the Kestrune dataset dialog (kestrune-dataset --help)\n", true,
     RunKestruneDatasetCommand},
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

} // namespace

std::span<const CommandEntry> CommandTable() {
    return kCommands;
}

std::string DialogCommandName(const CommandEntry& entry, const Arguments& args) {
    if (entry.showsDialogs)
        return entry.name;
    if (entry.dialogVerb != nullptr && !args.empty() && args[0] == entry.dialogVerb &&
        !(args.size() == 2 && (args[1] == "--help" || args[1] == "-h")))
        return std::string(entry.name) + " " + entry.dialogVerb;
    return {};
}

const CommandEntry* FindCommand(std::string_view name) {
    for (const CommandEntry& entry : kCommands)
        if (name == entry.name)
            return &entry;
    return nullptr;
}

} // namespace pendrake::host
