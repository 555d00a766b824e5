// `settings get|get-int|set|set-int`: each opens a resource scope as the host does and calls
// the current application object's profile function, so the value lands in CORVANTA.INI in the
// host's working directory (or in the file --ini names).

#include "tools/pendrake-host/CommandOptions.h"
#include "tools/pendrake-host/Commands.h"
#include "tools/pendrake-host/CommandLine.h"
#include "tools/pendrake-host/SettingsScope.h"

#include "module/PendrakeResource.h"
#include "platform/fs/WinPath.h"
#include "platform/base/LastError.h"
#include "platform/module/AfxModule.h"
#include "platform/storage/AtomicFile.h"

#include <ostream>

namespace pendrake::host {
namespace {

// Reads and writes single profile values from the command line. The dispatcher at the end picks
// the subcommand from the first argument, and one declaration for each form serves both its parse
// and the usage text, so the two agree. Arguments are checked before a settings scope is opened: a
// bad one ends with status 2 and leaves the settings alone, while a missing application object or
// a refused write ends with 1. Text goes through ToLibraryText on its way to the profile functions
// and through ToTerminalText when a stored value is printed.
constexpr const char* kHead = "[--prefix DIR] [--ini PATH] settings ";

// SECTION KEY, then an optional "--default VALUE".
struct ReadArguments {
    std::string section;
    std::string key;
    // Unset when --default was not given: get then falls back to empty text and get-int to 0.
    std::optional<std::string> defaultValue;
};

// get and get-int alike, for their parse and the group's usage.
void DeclareRead(CommandOptions& options, const std::string& command, ReadArguments& read) {
    // This only binds the targets; a later Parse fills them, so `read` must still be alive when
    // the parser runs.
    options.Argument("SECTION", "the section of the settings file", read.section)
        .Argument("KEY", "the key in that section", read.key)
        .Text("--default", command == "get-int" ? "N" : "TEXT",
              "the answer when the key is not set", read.defaultValue)
        .CountRefusal(("'" + command + "' takes SECTION KEY and an optional --default").c_str());
}

// SECTION KEY VALUE (or N), every one needed.
struct WriteArguments {
    std::string section;
    std::string key;
    std::string value;
};

void DeclareWrite(CommandOptions& options, bool asInteger, WriteArguments& into) {
    options.Argument("SECTION", "the section of the settings file", into.section)
        .Argument("KEY", "the key in that section", into.key);
    // Both forms take three arguments and differ in wording alone. The integer stays text here,
    // and RunSettingsCommand checks it after the parse.
    if (asInteger)
        options.Argument("N", "the 32-bit integer written", into.value)
            .CountRefusal("'set-int' takes SECTION KEY N");
    else
        options.Argument("VALUE", "the text written", into.value)
            .CountRefusal("'set' takes SECTION KEY VALUE");
}

// The four forms, from their declarations; the lines of help are get's, which names them all.
std::string SettingsUsage() {
    const std::string head = kHead;
    // Nothing is parsed here, so one target can serve both read declarations; its fields stay
    // empty.
    ReadArguments read;
    CommandOptions get("option");
    DeclareRead(get, "get", read);
    CommandOptions getInt("option");
    DeclareRead(getInt, "get-int", read);
    WriteArguments write;
    CommandOptions set;
    DeclareWrite(set, false, write);
    CommandOptions setInt;
    DeclareWrite(setInt, true, write);
    return get.Usage(head + "get", {},
                     {getInt.Synopsis(head + "get-int"), set.Synopsis(head + "set"),
                      setInt.Synopsis(head + "set-int")});
}

int BadArguments(std::ostream& err, const std::string& message) {
    // The usage goes to `err` with the message, so `out` carries nothing but answers and requested
    // help.
    err << "pendrake-host settings: " << message << "\n" << SettingsUsage();
    return 2;
}

std::optional<ReadArguments> ParseReadArguments(const Arguments& args, std::string& problem) {
    ReadArguments read;
    CommandOptions options("option");
    // args[0] is the subcommand's own name, so the caller must pass at least that. It chooses the
    // wording, and the parse starts after it: from `get A B --default x` the parser sees `A B
    // --default x`.
    DeclareRead(options, args[0], read);
    if (!options.Parse(Arguments(args.begin() + 1, args.end()), problem))
        return std::nullopt;
    return read;
}

int Get(const GlobalOptions& options, const Arguments& args, std::ostream& out, std::ostream& err) {
    std::string problem;
    const auto read = ParseReadArguments(args, problem);
    if (!read)
        return BadArguments(err, problem);
    // The scope has to outlive every use of `app`, which is the application object current while
    // it is open. Opening it also applies --ini, so this comes before the read.
    SettingsScope scope(options);
    CWinApp* app = scope.App();
    if (app == nullptr) {
        err << "pendrake-host: no application object is current\n";
        return 1;
    }
    // Without --default, a key that is not set prints an empty line with status 0, just as a key
    // holding empty text does.
    const std::string fallback = ToLibraryText(read->defaultValue.value_or(""));
    const CString value = app->GetProfileString(ToLibraryText(read->section).c_str(),
                                                ToLibraryText(read->key).c_str(), fallback.c_str());
    out << ToTerminalText(value.str()) << "\n";
    return 0;
}

int GetInt(const GlobalOptions& options, const Arguments& args, std::ostream& out,
           std::ostream& err) {
    std::string problem;
    const auto read = ParseReadArguments(args, problem);
    if (!read)
        return BadArguments(err, problem);
    // The fallback is settled before the scope opens, so a --default that is no integer is refused
    // even when the key is set and the fallback would not be needed.
    int fallback = 0;
    if (read->defaultValue) {
        const auto parsed = ParseInt(*read->defaultValue);
        if (!parsed)
            return BadArguments(err, "--default needs a 32-bit integer, not '" +
                                         *read->defaultValue + "'");
        fallback = *parsed;
    }
    SettingsScope scope(options);
    CWinApp* app = scope.App();
    if (app == nullptr) {
        err << "pendrake-host: no application object is current\n";
        return 1;
    }
    // A stored -1 comes back as 4294967295, and the cast below prints it as -1 again.
    const UINT value = app->GetProfileInt(ToLibraryText(read->section).c_str(),
                                          ToLibraryText(read->key).c_str(), fallback);
    // Settings hold signed numbers; the framework hands them back as UINT.
    out << static_cast<int>(value) << "\n";
    return 0;
}

// With `asInteger`, `value` must already have passed ParseInt, because its result is dereferenced
// below without a test.
int Write(const GlobalOptions& options, const std::string& section, const std::string& key,
          const std::string& value, bool asInteger, std::ostream& err) {
    SettingsScope scope(options);
    CWinApp* app = scope.App();
    if (app == nullptr) {
        err << "pendrake-host: no application object is current\n";
        return 1;
    }
    const std::string librarySection = ToLibraryText(section);
    const std::string libraryKey = ToLibraryText(key);
    // Clears what an earlier call left behind, so that a stale error is not taken for the reason
    // this write failed.
    SetLastError(ERROR_SUCCESS);
    const BOOL written =
        asInteger
            ? app->WriteProfileInt(librarySection.c_str(), libraryKey.c_str(), *ParseInt(value))
            : app->WriteProfileString(librarySection.c_str(), libraryKey.c_str(),
                                      ToLibraryText(value).c_str());
    if (!written) {
        // Joining the three texts lets one search find a break in any of them. It runs only after
        // a refusal and takes precedence over the general reason, so a value of two lines is
        // reported as such.
        const bool lineBreak = (section + key + value).find_first_of("\r\n") != std::string::npos;
        err << "pendrake-host: could not write " << key << " in [" << section << "] of "
            << ToTerminalText(scope.SettingsFile()) << ": "
            << (lineBreak ? "a section, key or value may not hold a line break"
                          : WriteFailureReason(scope.SettingsFile()));
        // A FIFO or device in the file's place is refused at once; say what it is.
        if (const auto native = fs::ToNativePath(scope.SettingsFile())) {
            // Empty text means there is nothing to add about the file, and the message ends with
            // the reason alone.
            const std::string problem = storage::DescribeUnusableFile(*native);
            if (!problem.empty())
                err << " (it " << problem << ")";
        }
        err << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int RunSettingsCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                       std::ostream& err) {
    // Everything below reads args[0], so an empty list has to stop here.
    if (args.empty())
        return BadArguments(err, "missing subcommand");
    const std::string& command = args[0];
    // Help that was asked for goes to `out` with status 0; the same text after a mistake goes to
    // `err` with status 2.
    if (command == "--help" || command == "-h") {
        out << SettingsUsage();
        return 0;
    }
    if (command == "get")
        return Get(options, args, out, err);
    if (command == "get-int")
        return GetInt(options, args, out, err);
    if (command == "set" || command == "set-int") {
        const bool asInteger = command == "set-int";
        WriteArguments write;
        CommandOptions parser;
        DeclareWrite(parser, asInteger, write);
        if (std::string problem; !parser.Parse(Arguments(args.begin() + 1, args.end()), problem))
            return BadArguments(err, problem);
        // This is the check Write relies on for its unchecked ParseInt. Plain `set` skips it and
        // takes any text.
        if (asInteger && !ParseInt(write.value))
            return BadArguments(err, "'set-int' needs a 32-bit integer, not '" + write.value + "'");
        return Write(options, write.section, write.key, write.value, asInteger, err);
    }
    return BadArguments(err, "unknown subcommand '" + command + "'");
}

} // namespace pendrake::host
