// The host program's command line: global options, the command and the checks of both.

#include "tools/pendrake-host/HostOptions.h"

#include "tools/pendrake-host/CommandLine.h"

#include "host/standins/SecuritySettings.h"
#include "platform/base/CodePage.h"
#include "platform/fs/WinPath.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

namespace pendrake::host {
namespace {

struct GlobalOption {
    std::string_view name;
    std::string GlobalOptions::*value;
    bool native; // a native path the program uses itself: never crosses the code page
    // An option that may be given again and again: each value is kept (`value` is unused).
    std::vector<std::string> GlobalOptions::*values = nullptr;
};

constexpr GlobalOption kGlobalOptions[] = {
    {"--prefix", &GlobalOptions::prefix, true},
    {"--ini", &GlobalOptions::iniPath, false},
    {"--security", &GlobalOptions::securityFile, true},
    {"--script", &GlobalOptions::scriptPath, true},
    {"--record", &GlobalOptions::recordPath, true},
    {"--ui", &GlobalOptions::ui, true},
    {"--screenshots", &GlobalOptions::screenshots, true},
    {"--record-script", &GlobalOptions::recordScriptPath, true},
    // Never warned about nor shown: a secret's value goes only to the script.
    {"--secret", nullptr, true, &GlobalOptions::secrets},
};

// "--name VALUE" or "--name=VALUE" at args[index]; advances `index` past what it took.
// Answers the option taken, null when args[index] is none of them.
const GlobalOption* TakeGlobalOption(const std::vector<std::string>& args, std::size_t& index,
                                     GlobalOptions& options, std::string& problem) {
    const std::string& arg = args[index];
    for (const GlobalOption& option : kGlobalOptions) {
        std::string value;
        if (arg == option.name) {
            if (index + 1 >= args.size()) {
                problem = "'" + arg + "' needs a value";
                return &option;
            }
            value = args[++index];
        } else if (arg.size() > option.name.size() && arg.starts_with(option.name) &&
                   arg[option.name.size()] == '=') {
            value = arg.substr(option.name.size() + 1);
        } else {
            continue;
        }
        if (value.empty())
            problem = "'" + std::string(option.name) + "' needs a value";
        if (option.values != nullptr)
            (options.*option.values).push_back(value);
        else
            options.*option.value = value;
        return &option;
    }
    return nullptr;
}

// Whether two names reach the same file: compared by device and inode, so another spelling,
// a symbolic link or a second hard link is the same file. A name that reaches nothing is none.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool LosesCharacters(const std::string& utf8) {
    return ToTerminalText(ToLibraryText(utf8)) != utf8;
}

} // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line,
                      std::string& problem) {
    bool optionsEnded = false;
    for (std::size_t index = 0; index < args.size(); ++index) {
        const std::string& arg = args[index];
        if (optionsEnded) {
            line.arguments.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            continue;
        }
        if (arg == "--version") {
            line.version = true;
            continue;
        }
        if (TakeGlobalOption(args, index, line.options, problem) != nullptr) {
            if (!problem.empty())
                return false;
            continue;
        }
        if (line.command.empty()) {
            if (arg.size() > 1 && arg[0] == '-') {
                problem = "unknown option '" + arg + "'";
                return false;
            }
            line.command = arg;
            continue;
        }
        line.arguments.push_back(arg);
    }
    return true;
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
    if (!options.prefix.empty())
        fs::SetPrefixDir(std::filesystem::absolute(options.prefix));
    std::error_code error;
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
