// security show: the security stand-in's settings in force, and what the library's
// enquiries answer with them.

#include "tools/pendrake-host/StoreCommands.h"

#include "tools/pendrake-host/CommandLine.h"

#include "host/Security.h"
#include "host/standins/SecuritySettings.h"

#include <filesystem>
#include <ostream>

namespace pendrake::host {
namespace {

// The rights the library asks for.
constexpr UINT kLibraryRights[] = {2002, 2011, 3402, 3206, 3009, 4003,
                                   4201, 4006, 4210, 4205, 8001};

template <typename Range> std::string NumberList(const Range& numbers) {
    std::string list = "[";
    for (const auto number : numbers)
        list += (list.size() > 1 ? ", " : "") + std::to_string(number);
    return list + "]";
}

const char* Bool(bool value) {
    return value ? "true" : "false";
}

int Show(std::ostream& out) {
    const std::filesystem::path file = security::SecurityFilePath();
    const security::SecuritySettings settings = security::CurrentSecuritySettings();
    std::error_code error;
    out << "{\n  \"file\": " << JsonString(file.string())
        << ",\n  \"fileExists\": " << Bool(std::filesystem::exists(file, error))
        << ",\n  \"enabled\": " << Bool(CFileAccess::IsSecurityEnabled() != 0)
        << ",\n  \"rights\": {\"all\": " << Bool(settings.allRights && !settings.rightsUnreadable)
        << ", \"held\": " << NumberList(settings.held)
        << ", \"denied\": " << NumberList(settings.denied) << ", \"asked\": {";
    bool first = true;
    for (const UINT right : kLibraryRights) {
        out << (first ? "" : ", ") << "\"" << right
            << "\": " << Bool(CFileAccess::SecurityEnquireNoAudit(nullptr, right) != 0);
        first = false;
    }
    out << "}},\n  \"locations\": {\"restricted\": " << Bool(settings.locationsRestricted)
        << ", \"allowed\": [";
    for (std::size_t i = 0; i < settings.allowedFolders.size(); ++i)
        out << (i ? ", " : "") << JsonString(ToTerminalText(settings.allowedFolders[i]));
    char location[MAX_PATH] = {};
    int namingType = 0;
    const bool lims = CFileAccess::GetLimsLocation(location, &namingType) != 0;
    out << "]},\n  \"lims\": {\"configured\": " << Bool(lims)
        << ", \"location\": " << JsonString(ToTerminalText(location))
        << ", \"namingType\": " << (lims ? namingType : 0) << "},\n  \"problems\": [";
    for (std::size_t i = 0; i < settings.problems.size(); ++i)
        out << (i ? ",\n    " : "\n    ") << JsonString(settings.problems[i]);
    out << (settings.problems.empty() ? "]" : "\n  ]") << "\n}\n";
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
    if (args.size() == 1 && args[0] == "show")
        return Show(out);
    err << "pendrake-host: usage: security show\n";
    return 2;
}

} // namespace pendrake::host
