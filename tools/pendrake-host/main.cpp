// pendrake-host: plays the host's part. It loads the library, opens resource scopes, drives
// the library the way the host does and prints what came back.

#include "tools/pendrake-host/Commands.h"
#include "tools/pendrake-host/DatasetCommands.h"
#include "tools/pendrake-host/QcCommands.h"
#include "tools/pendrake-host/RunStartCommand.h"
#include "tools/pendrake-host/StoreCommands.h"

#include "host/standins/SecuritySettings.h"
#include "platform/fs/WinPath.h"
#include "platform/module/AfxModule.h"
#include "ui/headless/HostScript.h"
#if PENDRAKE_HAVE_QT_VIEW
#include "ui/qt/QtHost.h"
#endif

#include <exception>
#include <memory>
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
    "usage: pendrake-host [OPTIONS] COMMAND [ARGUMENTS]\n"
    "\n"
    "Plays the Corvanta host: opens resource scopes and drives the Pendrake library.\n"
    "\n"
    "Options:\n"
    "  --prefix DIR   the prefix folder whose drive_c is drive C: (default $PENDRAKE_PREFIX,\n"
    "                 else ~/.pendrake)\n"
    "  --ini PATH     the settings file to use instead of CORVANTA.INI in the working folder\n"
    "  --security FILE  the security stand-in's settings (default <prefix>/security.ini)\n"
    "  --script FILE  a JSON script: the scripted user plays every dialog (docs/automation.md)\n"
    "  --record FILE  with --script: write what the dialogs showed, as JSON\n"
    "  --screenshots DIR  with --script: a PNG of each dialog as it opens and closes\n"
    "  --ui qt|headless  real windows (the default on a desktop) or the scripted user\n"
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
    "  start-run --section NAME [--from N] [--to N] [--banner TEXT] [--upload-available]\n"
    "            [--psd-available]  the start-run dialog; prints its fields after the run\n"
    "  realtime-qc --section NAME [--offer-batch] [--batch-method PATH] [--banner TEXT]\n"
    "                             the real-time QC setup dialog; saves the section after OK\n"
    "  email-setup                the QC e-mail configuration; saves the registry after OK\n"
    "  quantify [--brantel] [--morvane] [--params FILE.json] [--banner TEXT] [--lims-source TEXT]\n"
    "                             the quantify dataset dialog; prints the record after OK\n"
    "  kestrune-calib ...         the Kestrune calibration dataset dialog (kestrune-calib --help)\n"
    "  kestrune-dataset ...       the Kestrune dataset dialog (kestrune-dataset --help)\n"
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

int RunCommand(const pendrake::host::GlobalOptions& options, const std::string& command,
               const pendrake::host::Arguments& rest);

#if PENDRAKE_HAVE_QT_VIEW
constexpr bool kHaveQtView = true;
using QtViewInstallation = std::unique_ptr<pendrake::qt::ViewInstallation>;
#else
constexpr bool kHaveQtView = false;
struct NoQtView {};
using QtViewInstallation = std::unique_ptr<NoQtView>;
#endif

// The view the dialogs of a command show in, installed for the life of the object: the Qt
// view on a desktop, the scripted user with --script, optionally with pictures of what the
// scripted user was shown.
class ViewChoice {
public:
    int Install(const pendrake::host::GlobalOptions& options, [[maybe_unused]] int& argc,
                [[maybe_unused]] char** argv) {
        const bool qt =
            options.ui == "qt" || (options.ui.empty() && options.scriptPath.empty() && QtDisplay());
        if (qt) {
#if PENDRAKE_HAVE_QT_VIEW
            m_view = pendrake::qt::InstallQtView(argc, argv);
#endif
            if (!m_view)
                return BadArguments("'--ui qt' needs a display");
            return 0;
        }
        if (options.scriptPath.empty())
            return 0; // no view: a dialog cannot open, and the command says so
        std::string error;
        if (!m_session.LoadScriptFile(options.scriptPath, error))
            return BadArguments(error);
        m_session.Install();
        m_scripted = true;
#if PENDRAKE_HAVE_QT_VIEW
        if (!options.screenshots.empty())
            m_view = pendrake::qt::InstallScreenshots(argc, argv, {options.screenshots});
#endif
        return 0;
    }

    // Ends the run: the script's leftovers are errors, the record is written. Answers the
    // command's status, made 1 when the script and the dialogs disagreed.
    int Finish(const pendrake::host::GlobalOptions& options, int status) {
        m_view.reset();
        if (!m_scripted)
            return status;
        m_session.Finish();
        std::string error;
        if (!options.recordPath.empty() && !m_session.WriteRecordFile(options.recordPath, error)) {
            std::cerr << "pendrake-host: " << error << "\n";
            status = 1;
        }
        if (m_session.HadErrors()) {
            std::cerr << "pendrake-host: the script did not match what the dialogs showed"
                      << (options.recordPath.empty() ? "" : "; see the record") << "\n";
            if (status == 0)
                status = 1;
        }
        return status;
    }

private:
    static bool QtDisplay() {
#if PENDRAKE_HAVE_QT_VIEW
        return pendrake::qt::DisplayAvailable();
#else
        return false;
#endif
    }

    // Declared first, so it goes last: a screenshot view wraps the session's view.
    pendrake::headless::HostScriptSession m_session;
    QtViewInstallation m_view;
    bool m_scripted = false;
};

int Run(const std::vector<std::string>& args, int& argc, char** argv) {
    pendrake::host::GlobalOptions options;
    std::size_t index = 0;
    for (; index < args.size(); ++index) {
        const std::string& arg = args[index];
        bool missing = false;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        std::string* const values[] = {
            &options.prefix,     &options.iniPath, &options.securityFile, &options.scriptPath,
            &options.recordPath, &options.ui,      &options.screenshots};
        const char* const names[] = {"--prefix", "--ini", "--security",   "--script",
                                     "--record", "--ui",  "--screenshots"};
        bool taken = false;
        for (std::size_t n = 0; n < std::size(names) && !taken; ++n) {
            if (TakeOption(args, index, names[n], *values[n], missing)) {
                if (missing || values[n]->empty())
                    return BadArguments("'" + arg + "' needs a value");
                taken = true;
            }
        }
        if (taken)
            continue;
        if (arg.size() > 1 && arg[0] == '-')
            return BadArguments("unknown option '" + arg + "'");
        break;
    }
    if (index >= args.size())
        return BadArguments("missing command");
    if (!options.prefix.empty())
        pendrake::fs::SetPrefixDir(std::filesystem::absolute(options.prefix));
    if (!options.securityFile.empty())
        pendrake::security::SetSecurityFile(std::filesystem::absolute(options.securityFile));
    if (options.ui == "qt" && !kHaveQtView)
        return BadArguments("this build has no Qt view ('--ui qt')");
    if (!options.ui.empty() && options.ui != "headless" && options.ui != "qt")
        return BadArguments("unknown view '" + options.ui + "' (qt or headless)");
    if (options.ui == "qt" && !options.scriptPath.empty())
        return BadArguments("'--script' plays the dialogs headless; it does not go with '--ui qt'");
    if (options.ui == "headless" && options.scriptPath.empty())
        return BadArguments("'--ui headless' needs '--script FILE'");
    if (!options.recordPath.empty() && options.scriptPath.empty())
        return BadArguments("'--record' needs '--script FILE'");
    if (!options.screenshots.empty() && options.scriptPath.empty())
        return BadArguments("'--screenshots' needs '--script FILE'");
    if (!options.screenshots.empty() && !kHaveQtView)
        return BadArguments("'--screenshots' needs the Qt view, which this build lacks");

    const std::string command = args[index];
    const pendrake::host::Arguments rest(args.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                                         args.end());
    ViewChoice view;
    if (const int status = view.Install(options, argc, argv); status != 0)
        return status;
    return view.Finish(options, RunCommand(options, command, rest));
}

int RunCommand(const pendrake::host::GlobalOptions& options, const std::string& command,
               const pendrake::host::Arguments& rest) {
    if (command == "settings")
        return pendrake::host::RunSettingsCommand(options, rest, std::cout, std::cerr);
    if (command == "paths")
        return pendrake::host::RunPathsCommand(options, rest, std::cout, std::cerr);
    if (command == "calibration-doc")
        return pendrake::host::RunCalibrationDocCommand(options, rest, std::cout, std::cerr);
    if (command == "psd-doc")
        return pendrake::host::RunPsdDocCommand(options, rest, std::cout, std::cerr);
    if (command == "start-run")
        return pendrake::host::RunStartRunCommand(options, rest, std::cout, std::cerr);
    if (command == "realtime-qc")
        return pendrake::host::RunRealtimeQcCommand(options, rest, std::cout, std::cerr);
    if (command == "email-setup")
        return pendrake::host::RunEmailSetupCommand(options, rest, std::cout, std::cerr);
    if (command == "quantify")
        return pendrake::host::RunQuantifyCommand(options, rest, std::cout, std::cerr);
    if (command == "kestrune-calib")
        return pendrake::host::RunKestruneCalibCommand(options, rest, std::cout, std::cerr);
    if (command == "kestrune-dataset")
        return pendrake::host::RunKestruneDatasetCommand(options, rest, std::cout, std::cerr);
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
        const int status = Run(std::vector<std::string>(argv + 1, argv + argc), argc, argv);
        std::cout.flush();
        return status;
    } catch (const std::exception& error) {
        std::cerr << "pendrake-host: " << error.what() << "\n";
        return 1;
    }
}
