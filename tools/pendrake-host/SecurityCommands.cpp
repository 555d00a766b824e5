// security show: the security stand-in's settings in force, and what the library's
// enquiries answer with them.

#include "tools/pendrake-host/StoreCommands.h"

#include "tools/pendrake-host/CommandLine.h"
#include "tools/pendrake-host/JsonReport.h"

#include "host/Security.h"
#include "host/standins/SecuritySettings.h"

#include <filesystem>
#include <ostream>

namespace pendrake::host {
namespace {

// The rights the library asks for.
constexpr UINT kLibraryRights[] = {2002, 2011, 3402, 3206, 3009, 4003,
                                   4201, 4006, 4210, 4205, 8001};

// Puts the settings as read beside the answers CFileAccess gives, so a reader can compare what is
// configured with what the library is told. It always returns 0; problems in the settings appear
// in the report, not in the status.
int Show(std::ostream& out) {
    const std::filesystem::path file = security::SecurityFilePath();
    const security::SecuritySettings settings = security::CurrentSecuritySettings();
    std::error_code error;
    Json asked;
    // Each right is a member named by its number, such as "2002", holding true when the enquiry
    // answers anything but 0.
    for (const UINT right : kLibraryRights)
        asked[std::to_string(right)] = CFileAccess::SecurityEnquireNoAudit(nullptr, right) != 0;
    Json rights;
    // Unreadable rights override the setting, so "all" is shown as false even when allRights is
    // set.
    rights["all"] = settings.allRights && !settings.rightsUnreadable;
    rights["held"] = settings.held;
    rights["denied"] = settings.denied;
    rights["asked"] = std::move(asked);
    Json allowed = Json::array();
    for (const auto& folder : settings.allowedFolders)
        allowed.push_back(ToTerminalText(folder));
    Json locations;
    locations["restricted"] = settings.locationsRestricted;
    locations["allowed"] = std::move(allowed);
    // Zeroed so that the location is an empty text if the call writes nothing to it.
    char location[MAX_PATH] = {};
    int namingType = 0;
    const bool configured = CFileAccess::GetLimsLocation(location, &namingType) != 0;
    Json lims;
    lims["configured"] = configured;
    lims["location"] = ToTerminalText(location);
    // The naming type counts only when a location is configured; otherwise 0 is shown, whatever
    // the call left in the variable.
    lims["namingType"] = configured ? namingType : 0;
    Json report;
    report["file"] = file.string();
    // The overload with an error code does not throw; a path that cannot be examined is shown as
    // not existing.
    report["fileExists"] = std::filesystem::exists(file, error);
    report["enabled"] = CFileAccess::IsSecurityEnabled() != 0;
    report["rights"] = std::move(rights);
    report["locations"] = std::move(locations);
    report["lims"] = std::move(lims);
    report["problems"] = settings.problems;
    WriteJson(out, report);
    return 0;
}

} // namespace

int RunSecurityCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                       std::ostream& err) {
    (void)options; // the prefix and the security file are already in force
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << "usage: pendrake-host [--security FILE] security show\n"
               "Prints the security settings in force and what the library's enquiries "
               "answer, as JSON.\n";
        return 0;
    }
    // The word must stand alone: show with anything after it ends in the usage message and status
    // 2.
    if (args.size() == 1 && args[0] == "show")
        return Show(out);
    err << "pendrake-host: usage: security show\n";
    return 2;
}

} // namespace pendrake::host
