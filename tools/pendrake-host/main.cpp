// pendrake-host: plays the host's part. It loads the library, opens resource scopes, drives
// the library the way the host does and prints what came back.

#include "tools/pendrake-host/CommandTable.h"
#include "tools/pendrake-host/HostOptions.h"
#include "tools/pendrake-host/ScriptRecording.h"

#include "tools/pendrake-host/QtModuleLoader.h"

#include "platform/module/AfxModule.h"
#include "ui/headless/HostScript.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// The host's own application object, with its own settings store: what a settings call
// reaches while no resource scope is open.
CWinApp theHostApp("PendrakeHost");

constexpr const char* kUsageHead =
    "usage: pendrake-host [OPTIONS] COMMAND [ARGUMENTS] [OPTIONS]\n"
    "\n"
    "Plays the Corvanta host: opens resource scopes and drives the Pendrake library.\n"
    "\n"
    "Options (before or after the command; '--' ends them; each also as --name=VALUE):\n";

constexpr const char* kUsageCommands = "\n"
                                       "Commands:\n";

constexpr const char* kUsageTail =
    "\n"
    "A path argument that begins with a drive letter and a colon is a Windows path; any other\n"
    "is a native path. PENDRAKE_CODEPAGE names the ANSI code page (default WINDOWS-1252).\n"
    "Exit status: 0 success, 1 the operation failed, 2 bad arguments.\n";

// What every dialog command says when nothing could show its dialog.
constexpr const char* kNoView = "give --script FILE, or run where a display is";

void PrintUsage(std::ostream& out) {
    out << kUsageHead;
    pendrake::host::PrintGlobalOptions(out);
    out << kUsageCommands;
    for (const pendrake::host::CommandEntry& entry : pendrake::host::CommandTable()) {
        std::istringstream lines(entry.synopsis);
        for (std::string line; std::getline(lines, line);)
            out << "  " << line << "\n";
    }
    out << kUsageTail;
}

int BadArguments(const std::string& message) {
    std::cerr << "pendrake-host: " << message << "\nTry 'pendrake-host --help'.\n";
    return 2;
}

#if PENDRAKE_HAVE_QT_VIEW
constexpr bool kHaveQtView = true;
#else
constexpr bool kHaveQtView = false;
#endif

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// A window system is named: the Qt view is the default there. Whether it answers is asked
// only when a dialog is to be shown, by the Qt view itself.
bool QtDisplay() {
    return kHaveQtView && (EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY"));
}

// The screenshot folder exists (made when missing) and takes files; the reason when not.
std::string ScreenshotFolderProblem(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return "cannot make the screenshot folder " + folder.string() + ": " + error.message();
    if (!std::filesystem::is_directory(folder, error))
        return "the screenshot folder " + folder.string() + " is not a folder";
    if (::access(folder.c_str(), W_OK) != 0)
        return "cannot write screenshots into " + folder.string() + ": " +
               std::system_category().message(errno);
    return {};
}

// The view the dialogs of a command show in, installed for the life of the object: the Qt
// view on a desktop, the scripted user with --script, optionally with pictures of what the
// scripted user was shown.
class ViewChoice {
public:
    explicit ViewChoice(const pendrake::host::GlobalOptions& options)
        : m_qt(options.ui == "qt" ||
               (options.ui.empty() && options.scriptPath.empty() && QtDisplay())) {}

    // True when a dialog will have somewhere to show.
    bool CanShowDialogs(const pendrake::host::GlobalOptions& options) const {
        return m_qt || !options.scriptPath.empty();
    }

    // Installs the view for a command; `shown` names the command when it shows dialogs (the
    // Qt view is opened only then), empty when it shows none.
    int Install(const pendrake::host::GlobalOptions& options, const std::string& shown, int& argc,
                char** argv) {
        if (m_qt) {
            if (shown.empty())
                return 0; // nothing to show: the display is never touched
            if (!kHaveQtView || !QtDisplayNamed())
                return BadArguments("'--ui qt' needs a display");
            std::string problem;
            const pendrake::host::QtModuleInterface* qt = pendrake::host::LoadQtModule(problem);
            if (qt == nullptr) {
                std::cerr << "pendrake-host: " << shown << " shows a dialog: " << problem << "\n";
                return 2;
            }
            if (const std::string refusal = qt->refusal(); !refusal.empty()) {
                std::cerr << "pendrake-host: " << shown << " shows a dialog: " << refusal << "\n";
                return 2;
            }
            m_view = pendrake::host::InstalledQtView(qt, qt->installQtView(argc, argv));
            if (!m_view)
                return BadArguments("'--ui qt' needs a display");
            return 0;
        }
        if (options.scriptPath.empty())
            return 0; // no view: the commands that show dialogs were refused already
        std::string error;
        m_session.SetSecrets(pendrake::host::ScriptSecretsOf(options));
        if (!m_session.LoadScriptFile(options.scriptPath, error))
            return BadArguments(error);
        for (const std::string& secret : m_session.SecretsLosingCharacters())
            pendrake::host::WarnAboutLostSecretCharacters(secret, std::cerr);
        if (!options.screenshots.empty()) {
            if (const std::string problem = ScreenshotFolderProblem(options.screenshots);
                !problem.empty()) {
                std::cerr << "pendrake-host: " << problem << "\n";
                return 1;
            }
        }
        m_session.Install();
        m_scripted = true;
        if (!options.screenshots.empty() && !shown.empty()) {
            std::string problem;
            const pendrake::host::QtModuleInterface* qt = pendrake::host::LoadQtModule(problem);
            if (qt == nullptr) {
                std::cerr << "pendrake-host: --screenshots: " << problem << "\n";
                return 2;
            }
            m_view = pendrake::host::InstalledQtView(
                qt, qt->installScreenshots(argc, argv, options.screenshots.c_str()));
        }
        return 0;
    }

    // Ends the run: the script's leftovers are errors, the record is written. Answers the
    // command's status, made 1 when the script and the dialogs disagreed or a picture could
    // not be written.
    int Finish(const pendrake::host::GlobalOptions& options, int status) {
        if (m_view) {
            for (const std::string& problem : m_view.Problems()) {
                std::cerr << "pendrake-host: " << problem << "\n";
                status = status == 0 ? 1 : status;
            }
        }
        m_view.Reset();
        if (!m_scripted)
            return status;
        return pendrake::host::FinishScriptedRun(m_session, options, status, std::cerr);
    }

private:
    // QT_QPA_PLATFORM may name a platform of its own; the Qt view judges it.
    static bool QtDisplayNamed() {
        return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY") ||
               EnvironmentSet("QT_QPA_PLATFORM");
    }

    bool m_qt;
    // Declared first, so it goes last: a screenshot view wraps the session's view.
    pendrake::headless::HostScriptSession m_session;
    pendrake::host::InstalledQtView m_view;
    bool m_scripted = false;
};

// A command's usage: what it answers to a lone --help (its dialog verb's, after that verb),
// else its lines of the program's.
int CommandHelp(const pendrake::host::CommandEntry& entry,
                const pendrake::host::GlobalOptions& options,
                const pendrake::host::Arguments& args) {
    std::ostringstream out;
    std::ostringstream err;
    pendrake::host::Arguments asked{"--help"};
    if (entry.dialogVerb != nullptr && !args.empty() && args[0] == entry.dialogVerb)
        asked.insert(asked.begin(), entry.dialogVerb);
    if (entry.run(options, asked, out, err) == 0 && !out.str().empty()) {
        std::cout << out.str();
        return 0;
    }
    std::istringstream lines(entry.synopsis);
    bool first = true;
    for (std::string line; std::getline(lines, line); first = false)
        std::cout << (first ? "usage: pendrake-host " : "       pendrake-host ") << line << "\n";
    return 0;
}

int Run(const std::vector<std::string>& args, int& argc, char** argv) {
    pendrake::host::CommandLine line;
    std::string problem;
    if (!pendrake::host::ParseCommandLine(args, line, problem))
        return BadArguments(problem);
    if (line.version && !line.help) {
        std::cout << "pendrake-host " << PENDRAKE_VERSION << "\n";
        return 0;
    }
    if (line.command.empty()) {
        if (line.help) {
            PrintUsage(std::cout);
            return 0;
        }
        return BadArguments("missing command");
    }
    const pendrake::host::CommandEntry* entry = pendrake::host::FindCommand(line.command);
    if (entry == nullptr)
        return BadArguments("unknown command '" + line.command + "'");
    const pendrake::host::GlobalOptions& options = line.options;
    if (line.help)
        return CommandHelp(*entry, options, line.arguments);

    if (const std::string bad = pendrake::host::CheckOptionCombination(options, kHaveQtView);
        !bad.empty())
        return BadArguments(bad);
    if (const std::string bad = pendrake::host::SecretOptionProblem(options); !bad.empty())
        return BadArguments(bad);
    if (const int status = pendrake::host::ApplyEnvironment(options, std::cerr); status != 0)
        return status;
    pendrake::host::WarnAboutLostCharacters(line, std::cerr);

    pendrake::host::SessionRecording recording(options);
    ViewChoice view(options);
    const std::string shown = pendrake::host::DialogCommandName(*entry, line.arguments);
    if (!shown.empty() && !view.CanShowDialogs(options)) {
        std::cerr << "pendrake-host: " << shown << " shows a dialog: " << kNoView << "\n";
        return 2;
    }
    if (const int status = view.Install(options, shown, argc, argv); status != 0)
        return status;
    const int status =
        view.Finish(options, entry->run(options, line.arguments, std::cout, std::cerr));
    return recording.Finish(status, std::cerr);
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
