// pendrake-host: plays the host's part. It loads the library, opens resource scopes, drives
// the library the way the host does and prints what came back.

#include "tools/pendrake-host/Commands.h"
#include "tools/pendrake-host/StoreCommands.h"

#include "platform/fs/WinPath.h"
#include "platform/module/AfxModule.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The host's own application object, with its own settings store: what a settings call
// reaches while no resource scope is open.
CWinApp theHostApp("PendrakeHost");

constexpr const char* kUsage =
    "usage: pendrake-host [--prefix DIR] [--ini PATH] COMMAND [ARGUMENTS]\n"
    "\n"
    "Plays the Corvanta host: opens resource scopes and drives the Pendrake library.\n"
    "\n"
    "Options:\n"
    "  --prefix DIR   the prefix folder whose drive_c is drive C: (default $PENDRAKE_PREFIX,\n"
    "                 else ~/.pendrake)\n"
    "  --ini PATH     the settings file to use instead of CORVANTA.INI in the working folder\n"
    "  --help         show this text\n"
    "\n"
    "Commands:\n"
    "  settings get SECTION KEY [--default TEXT]\n"
    "  settings get-int SECTION KEY [--default N]\n"
    "  settings set SECTION KEY VALUE\n"
    "  settings set-int SECTION KEY N\n"
    "  paths map WINDOWS_PATH     the native file a Windows path names\n"
    "  paths where                the prefix, the working folder and the settings file\n"
    "  calibration-doc ...        calibration command documents (calibration-doc --help)\n"
    "  psd-doc ...                PSD command documents (psd-doc --help)\n"
    "  reg query KEY [VALUE]      registry values as a JSON report (secrets masked)\n"
    "  reg export [KEY]           registry keys in the Registry Editor format\n"
    "  security show              the security settings in force, as a JSON report\n"
    "\n"
    "A path argument that begins with a drive letter and a colon is a Windows path; any other\n"
    "is a native path. Exit status: 0 success, 1 the operation failed, 2 bad arguments.\n";

int BadArguments(const std::string& message) {
    std::cerr << "pendrake-host: " << message << "\nTry 'pendrake-host --help'.\n";
    return 2;
}

// "--name VALUE" or "--name=VALUE"; advances `index` past what it took.
bool TakeOption(const std::vector<std::string>& args, std::size_t& index, std::string_view name,
                std::string& value, bool& missing) {
    const std::string& arg = args[index];
    if (arg == name) {
        if (index + 1 >= args.size()) {
            missing = true;
            return true;
        }
        value = args[++index];
        return true;
    }
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
        arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}

int Run(const std::vector<std::string>& args) {
    pendrake::host::GlobalOptions options;
    std::size_t index = 0;
    for (; index < args.size(); ++index) {
        const std::string& arg = args[index];
        bool missing = false;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (TakeOption(args, index, "--prefix", options.prefix, missing) ||
            TakeOption(args, index, "--ini", options.iniPath, missing)) {
            if (missing || (options.prefix.empty() && arg.rfind("--prefix", 0) == 0) ||
                (options.iniPath.empty() && arg.rfind("--ini", 0) == 0))
                return BadArguments("'" + arg + "' needs a value");
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-')
            return BadArguments("unknown option '" + arg + "'");
        break;
    }
    if (index >= args.size())
        return BadArguments("missing command");
    if (!options.prefix.empty())
        pendrake::fs::SetPrefixDir(std::filesystem::absolute(options.prefix));

    const std::string command = args[index];
    const pendrake::host::Arguments rest(args.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                                         args.end());
    if (command == "settings")
        return pendrake::host::RunSettingsCommand(options, rest, std::cout, std::cerr);
    if (command == "paths")
        return pendrake::host::RunPathsCommand(options, rest, std::cout, std::cerr);
    if (command == "calibration-doc")
        return pendrake::host::RunCalibrationDocCommand(options, rest, std::cout, std::cerr);
    if (command == "psd-doc")
        return pendrake::host::RunPsdDocCommand(options, rest, std::cout, std::cerr);
    if (command == "reg")
        return pendrake::host::RunRegCommand(options, rest, std::cout, std::cerr);
    if (command == "security")
        return pendrake::host::RunSecurityCommand(options, rest, std::cout, std::cerr);
    return BadArguments("unknown command '" + command + "'");
}

} // namespace

int main(int argc, char** argv) {
    // The host's own module state is current on its user-interface thread by default; say so
    // explicitly, as the host's code does.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    theHostApp.InitInstance();
    try {
        const int status = Run(std::vector<std::string>(argv + 1, argv + argc));
        std::cout.flush();
        return status;
    } catch (const std::exception& error) {
        std::cerr << "pendrake-host: " << error.what() << "\n";
        return 1;
    }
}
