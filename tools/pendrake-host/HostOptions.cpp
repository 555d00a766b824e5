// The host program's command line: global options, the command and the checks of both.

#include "tools/pendrake-host/HostOptions.h"

#include "tools/pendrake-host/CommandLine.h"

#include "host/standins/SecuritySettings.h"
#include "platform/base/CodePage.h"
#include "platform/fs/WinPath.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

namespace pendrake::host {
namespace {

struct GlobalOption {
    const char* name;
    const char* valueName; // in the usage text: "--prefix DIR"
    const char* help;      // its lines of the usage text
    std::string GlobalOptions::*value;
    bool native; // a native path the program uses itself: never crosses the code page
    // An option that may be given again and again: each value is kept (`value` is unused).
    std::vector<std::string> GlobalOptions::*values = nullptr;
};

// Every global option, once: its name, its help, where it goes. An option's value is text;
// what it must name is checked where it is used (ApplyEnvironment, CheckOptionCombination).
const GlobalOption kGlobalOptions[] = {
    {"--prefix", "DIR",
     "the prefix folder whose drive_c is drive C: (default $PENDRAKE_PREFIX,\n"
     "else ~/.pendrake)",
     &GlobalOptions::prefix, true},
    {"--ini", "PATH", "the settings file to use instead of CORVANTA.INI in the working folder",
     &GlobalOptions::iniPath, false},
    {"--security", "FILE", "the security stand-in's settings (default <prefix>/security.ini)",
     &GlobalOptions::securityFile, true},
    {"--script", "FILE", "a JSON script: the scripted user plays every dialog (docs/automation.md)",
     &GlobalOptions::scriptPath, true},
    {"--record", "FILE", "with --script: write what the dialogs showed, as JSON",
     &GlobalOptions::recordPath, true},
    {"--screenshots", "DIR", "with --script: a PNG of each dialog as it opens and closes",
     &GlobalOptions::screenshots, true},
    {"--ui", "qt|headless", "real windows (the default on a desktop) or the scripted user",
     &GlobalOptions::ui, true},
    {"--record-script", "FILE", "write what the user did in the dialogs as a script",
     &GlobalOptions::recordScriptPath, true},
    // Never warned about nor shown: a secret's value goes only to the script.
    {"--secret", "NAME=VALUE", "a secret the script asks for (else $PENDRAKE_SECRET_NAME)", nullptr,
     true, &GlobalOptions::secrets},
};

// The option a parse error names ("--prefix: 1 required TEXT missing"), else empty.
std::string OptionNamed(const std::string& message) {
    const std::size_t colon = message.find(':');
    return message.starts_with("--") && colon != std::string::npos ? message.substr(0, colon)
                                                                   : std::string();
}

// Whether two names reach the same file: compared by device and inode, so another spelling,
// a symbolic link or a second hard link is the same file. A name that reaches nothing is none.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Converts the text to the code page and back; a character the page lacks does not survive the
// trip, so the result differs.
bool LosesCharacters(const std::string& utf8) {
    return ToTerminalText(ToLibraryText(utf8)) != utf8;
}

} // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line,
                      std::string& problem) {
    // The global options, wherever they stand before "--"; everything else, in order, is the
    // command and its own arguments.
    CLI::App app;
    app.set_help_flag();
    app.allow_extras();
    for (const GlobalOption& option : kGlobalOptions) {
        CLI::Option* declared =
            option.values != nullptr
                ? app.add_option(option.name, line.options.*option.values, option.help)
                      ->allow_extra_args(false)
                : app.add_option(option.name, line.options.*option.value, option.help)
                      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        declared->type_name(option.valueName)->check([](const std::string& value) {
            return value.empty() ? "needs a value" : "";
        });
    }
    app.add_flag("-h,--help", line.help, "show this text; after a command, that command's usage");
    app.add_flag("--version", line.version, "the program's version");
    // "--prefix=" names no value (CLI11 would take the next argument for it).
    for (auto arg = args.begin(); arg != args.end() && *arg != "--"; ++arg) {
        for (const GlobalOption& option : kGlobalOptions) {
            if (*arg == std::string(option.name) + "=") {
                problem = "'" + std::string(option.name) + "' needs a value";
                return false;
            }
        }
    }
    try {
        // CLI11 reads its arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        const std::string option = OptionNamed(error.what());
        problem = option.empty() ? std::string(error.what()) : "'" + option + "' needs a value";
        return false;
    }
    // The first "--" ends the options; it is not an argument itself. Before it a command's own
    // option may be given as --name=VALUE too, which its command reads as --name VALUE.
    const std::vector<std::string> given = app.remaining();
    const auto ended = std::find(given.begin(), given.end(), "--");
    std::vector<std::string> rest;
    for (auto arg = given.begin(); arg != ended; ++arg) {
        const std::size_t equals = arg->find('=');
        if (arg->starts_with("--") && equals != std::string::npos && equals > 2) {
            rest.push_back(arg->substr(0, equals));
            rest.push_back(arg->substr(equals + 1));
        } else {
            rest.push_back(*arg);
        }
    }
    if (ended != given.end())
        rest.insert(rest.end(), ended + 1, given.end());
    if (!rest.empty()) {
        const std::string& first = rest.front();
        // Before the command, only the global options are known.
        if (first.size() > 1 && first[0] == '-') {
            problem = "unknown option '" + first + "'";
            return false;
        }
        line.command = first;
        line.arguments.assign(rest.begin() + 1, rest.end());
    }
    return true;
}

void PrintGlobalOptions(std::ostream& out) {
    static constexpr std::size_t kColumn = 24;
    const auto row = [&out](std::string head, const char* help) {
        std::istringstream lines(help);
        bool first = true;
        for (std::string text; std::getline(lines, text); first = false) {
            std::string shown = first ? "  " + head : std::string();
            shown.resize(std::max(kColumn, shown.size() + 1), ' ');
            out << shown << text << "\n";
        }
    };
    for (const GlobalOption& option : kGlobalOptions)
        row(std::string(option.name) + " " + option.valueName, option.help);
    row("--version", "the program's version");
    row("--help, -h", "show this text; after a command, that command's usage");
}

std::string CheckOptionCombination(const GlobalOptions& options, bool haveQtView) {
    if (!options.ui.empty() && options.ui != "headless" && options.ui != "qt")
        return "unknown view '" + options.ui + "' (qt or headless)";
    if (options.ui == "qt" && !haveQtView)
        return "this build has no Qt view ('--ui qt')";
    if (options.ui == "qt" && !options.scriptPath.empty())
        return "'--script' plays the dialogs headless; it does not go with '--ui qt'";
    if (options.ui == "headless" && options.scriptPath.empty())
        return "'--ui headless' needs '--script FILE'";
    if (!options.recordPath.empty() && options.scriptPath.empty())
        return "'--record' needs '--script FILE'";
    if (!options.screenshots.empty() && options.scriptPath.empty())
        return "'--screenshots' needs '--script FILE'";
    if (!options.screenshots.empty() && !haveQtView)
        return "'--screenshots' needs the Qt view, which this build lacks";
    if (!options.recordScriptPath.empty() && !options.scriptPath.empty() &&
        SameFile(options.recordScriptPath, options.scriptPath))
        return "'--record-script' names the script '--script' plays; recording would replace it";
    return {};
}

int ApplyEnvironment(const GlobalOptions& options, std::ostream& err) {
    // The code page first: every text the library is given crosses it.
    const char* codePage = std::getenv("PENDRAKE_CODEPAGE");
    if (codePage != nullptr && *codePage != '\0' && !codepage::SetAnsiCodePage(codePage)) {
        err << "pendrake-host: PENDRAKE_CODEPAGE names '" << codePage
            << "', which is no code page this system knows (iconv -l lists them)\n";
        return 2;
    }
    // Made absolute, so a later change of working folder does not move the prefix.
    if (!options.prefix.empty())
        fs::SetPrefixDir(std::filesystem::absolute(options.prefix));
    std::error_code error;
    // Read back rather than taken from the option, so a prefix that was set by other means is
    // checked too. One that does not exist yet is accepted; an existing non-folder is refused.
    const std::filesystem::path prefix = fs::PrefixDir();
    if (std::filesystem::exists(prefix, error) && !std::filesystem::is_directory(prefix, error)) {
        err << "pendrake-host: the prefix " << prefix.string()
            << " is not a folder (--prefix or PENDRAKE_PREFIX must name a folder)\n";
        return 2;
    }
    if (!options.securityFile.empty()) {
        const std::filesystem::path file = std::filesystem::absolute(options.securityFile);
        if (!std::filesystem::is_regular_file(file, error)) {
            err << "pendrake-host: the security file " << file.string()
                << (std::filesystem::exists(file, error) ? " is not a file\n"
                                                         : " does not exist\n");
            return 2;
        }
        security::SetSecurityFile(file);
    }
    return 0;
}

void WarnAboutLostSecretCharacters(const std::string& secret, std::ostream& err) {
    err << "pendrake-host: warning: the secret " << secret << " has characters the code page "
        << codepage::AnsiCodePage()
        << " lacks; the dialog gets '?' for each (PENDRAKE_CODEPAGE chooses the code page)\n";
}

// Checks the command's arguments and the global options not marked native. Each affected text gets
// one warning, however many characters it loses, and nothing is stopped or altered.
void WarnAboutLostCharacters(const CommandLine& line, std::ostream& err) {
    std::vector<std::string> texts = line.arguments;
    for (const GlobalOption& option : kGlobalOptions)
        if (!option.native && option.value != nullptr && !(line.options.*option.value).empty())
            texts.push_back(line.options.*option.value);
    for (const std::string& text : texts) {
        if (!LosesCharacters(text))
            continue;
        err << "pendrake-host: warning: '" << text << "' has characters the code page "
            << codepage::AnsiCodePage()
            << " lacks; the library gets '?' for each (PENDRAKE_CODEPAGE chooses the code "
               "page)\n";
    }
}

} // namespace pendrake::host
