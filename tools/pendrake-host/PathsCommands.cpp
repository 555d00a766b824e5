// `paths map WINDOWS_PATH` and `paths where`: how the library's Windows paths land on disk.

#include "tools/pendrake-host/CommandOptions.h"
#include "tools/pendrake-host/Commands.h"
#include "tools/pendrake-host/CommandLine.h"
#include "tools/pendrake-host/SettingsScope.h"

#include "platform/fs/WinPath.h"

#include <ostream>
#include <system_error>

namespace pendrake::host {
namespace {

// Each subcommand's arguments, for its parse and the group's usage alike.
void DeclareMap(CommandOptions& options, std::string& windowsPath) {
    options.Argument("WINDOWS_PATH", "the Windows path whose native file is printed", windowsPath)
        .CountRefusal("'map' takes one WINDOWS_PATH");
}

void DeclareWhere(CommandOptions& options) {
    options.CountRefusal("'where' takes no arguments");
}

std::string PathsUsage() {
    CommandOptions map;
    std::string windowsPath;
    DeclareMap(map, windowsPath);
    CommandOptions where;
    DeclareWhere(where);
    return map.Usage("[--prefix DIR] paths map", {},
                     {where.Synopsis("[--prefix DIR] [--ini PATH] paths where")});
}

int BadArguments(std::ostream& err, const std::string& message) {
    err << "pendrake-host paths: " << message << "\n" << PathsUsage();
    return 2;
}

// The native file of a Windows path, or a note when its drive has no mapping.
std::string NativeOf(const std::string& windowsPath) {
    const auto native = fs::ToNativePath(windowsPath);
    return native ? native->string() : "(no native mapping)";
}

int Map(const Arguments& args, std::ostream& out, std::ostream& err) {
    std::string given;
    CommandOptions options;
    DeclareMap(options, given);
    if (std::string problem; !options.Parse(Arguments(args.begin() + 1, args.end()), problem))
        return BadArguments(err, problem);
    const std::string windowsPath = ToLibraryText(given);
    const auto native = fs::ToNativePath(windowsPath);
    if (!native) {
        err << "pendrake-host: the drive of '" << given << "' has no native mapping\n";
        return 1;
    }
    out << native->string() << "\n";
    return 0;
}

int Where(const GlobalOptions& options, const Arguments& args, std::ostream& out,
          std::ostream& err) {
    CommandOptions where;
    DeclareWhere(where);
    if (std::string problem; !where.Parse(Arguments(args.begin() + 1, args.end()), problem))
        return BadArguments(err, problem);
    // The folders it names are made on first use; a prefix that cannot be made has none.
    std::error_code error;
    if (!fs::TryEnsurePrefix(error)) {
        err << "pendrake-host paths: cannot make the prefix " << fs::PrefixDir().string()
            << " and its working directory: " << error.message() << "\n";
        return 1;
    }
    // The settings file as a dialog would see it: inside a scope opened as the host does.
    const SettingsScope scope(options);
    const std::string settingsFile = scope.SettingsFile();
    const std::string workingDir = fs::HostWorkingDir().str();
    out << "prefix: " << fs::PrefixDir().string() << "\n"
        << "working directory: " << ToTerminalText(workingDir) << "\n"
        << "working directory (native): " << NativeOf(workingDir) << "\n"
        << "settings file: " << ToTerminalText(settingsFile) << "\n"
        << "settings file (native): " << NativeOf(settingsFile) << "\n";
    return 0;
}

} // namespace

int RunPathsCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                    std::ostream& err) {
    if (args.empty())
        return BadArguments(err, "missing subcommand");
    if (args[0] == "--help" || args[0] == "-h") {
        out << PathsUsage();
        return 0;
    }
    if (args[0] == "map")
        return Map(args, out, err);
    if (args[0] == "where")
        return Where(options, args, out, err);
    return BadArguments(err, "unknown subcommand '" + args[0] + "'");
}

} // namespace pendrake::host
