// `project` and `sample-list`: the project and sample-data stand-ins' files.

#include "tools/pendrake-host/CommandOptions.h"
#include "tools/pendrake-host/ProjectCommands.h"

#include "tools/pendrake-host/CommandLine.h"
#include "tools/pendrake-host/JsonReport.h"

#include "host/SampleFile.h"
#include "host/TeskProject.h"
#include "host/standins/ProjectFile.h"
#include "host/standins/SampleListFormat.h"
#include "platform/base/CodePage.h"
#include "platform/fs/WinPath.h"
#include "platform/storage/AtomicFile.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace pendrake::host {
namespace {

// The usage prints this text after the option list built by Declare; it covers DIR and the path
// forms, which no option's own help line explains.
constexpr const char* kProjectAbout =
    "DIR is the project's folder; create makes it with Data, Methdb and Acqudb in it and\n"
    "writes its project file (Project.tpj). FILE is the project's current sample list or PSD\n"
    "method. A path is a Windows path (C:\\...) or a native path.\n";

// The 10000 here and in CreateSampleList's refusal is plain text, while the check itself uses
// kMaxSamples, so a change to that limit has to be made in all three places.
constexpr const char* kSampleListAbout =
    "N is 0 to 10000; each sample's data file is named in DIR when one is given.\n";

// project create's options, for its parse and its usage alike.
struct ProjectOptions {
    // Left unset when the option is absent, so CreateProject can fall back to the folder's name; a
    // value that was given wins.
    std::optional<std::string> name;
    std::optional<std::string> sampleList;
    std::optional<std::string> method;
};

// Binds each option to a field of the caller's struct, which therefore has to outlive the parse.
// TakeOptions picks this overload or the sample-list one by the type of struct it is handed.
void Declare(CommandOptions& options, ProjectOptions& project) {
    options.Text("--name", "TEXT", "the project's name (default: the folder's name)", project.name)
        .Text("--sample-list", "FILE", "the project's current sample list", project.sampleList)
        .Text("--method", "FILE", "the project's current PSD method", project.method);
}

// Declares the options into a throwaway struct just to render them, so an option added to Declare
// shows up in the help without a second edit.
std::string ProjectUsage() {
    CommandOptions options;
    ProjectOptions project;
    Declare(options, project);
    return options.Usage("project create DIR", kProjectAbout, {"project show DIR"});
}

// sample-list create's options.
struct SampleListOptions {
    // Kept as text rather than a number, so that CreateSampleList can quote exactly what was typed
    // when it refuses the value.
    std::optional<std::string> count;
    std::optional<std::string> dataFolder;
};

void Declare(CommandOptions& options, SampleListOptions& list) {
    options.Text("--samples", "N", "how many samples the list holds", list.count)
        .Needed()
        .Text("--data-folder", "DIR", "the folder each sample's data file is named in",
              list.dataFolder);
}

std::string SampleListUsage() {
    CommandOptions options;
    SampleListOptions list;
    Declare(options, list);
    return options.Usage("sample-list create FILE", kSampleListAbout, {"sample-list show FILE"});
}

// Returns 2, the status for a malformed command line, so callers can write `return Bad(...)`.
// Failures met while reading or writing files return 1 instead and print no usage.
int Bad(std::ostream& err, const char* command, const std::string& message,
        const std::string& usage) {
    err << "pendrake-host " << command << ": " << message << "\n" << usage;
    return 2;
}

// Writes a new file whole; never replaces one that is there.
int WriteNewFile(const char* command, const std::string& windowsPath, const std::string& bytes,
                 std::ostream& err) {
    // A path whose drive has no native mapping yields no value, and nothing on disk has been
    // touched at that point.
    const auto native = fs::ToNativePath(windowsPath);
    if (!native) {
        err << "pendrake-host " << command << ": '" << ToTerminalText(windowsPath)
            << "' names no file on a known drive\n";
        return 1;
    }
    std::error_code error;
    // Tested before any folder is made, so a refusal here leaves the disk as this function found
    // it. The error-code overload reports trouble through its argument instead of throwing.
    if (std::filesystem::exists(*native, error)) {
        err << "pendrake-host " << command << ": '" << ToTerminalText(windowsPath)
            << "' exists already; it is left as it is\n";
        return 1;
    }
    // The error code is what tells success from failure: create_directories also returns false
    // when the folder is already there, which is fine here. The write is tried only when the
    // folder step left no error, so the message below describes whichever of the two steps failed.
    std::filesystem::create_directories(native->parent_path(), error);
    if (error || !storage::ReplaceFileContents(*native, bytes, error)) {
        err << "pendrake-host " << command << ": could not write '" << ToTerminalText(windowsPath)
            << "': " << error.message() << "\n";
        return 1;
    }
    return 0;
}

// The options after the fixed arguments; false with a message for anything else.
template <class Options>
bool TakeOptions(const Arguments& args, std::size_t first, Options& into, std::string& problem) {
    // The parser and the target struct meet only here: Declare ties them together, and Parse then
    // fills the struct or sets the problem text.
    CommandOptions options;
    Declare(options, into);
    // With first = 2, the arguments `create DIR --name X` leave `--name X` to parse. Capping the
    // start at the argument count keeps the iterator within the range when fewer arguments are
    // given.
    const std::size_t start = std::min(first, args.size());
    return options.Parse(Arguments(args.begin() + static_cast<std::ptrdiff_t>(start), args.end()),
                         problem);
}

// Checks everything it was given before touching the disk, then makes the subfolders and writes
// the project file last. args[1] may be read without a check because RunGroup has already insisted
// on two arguments.
int CreateProject(const Arguments& args, std::ostream& out, std::ostream& err) {
    ProjectOptions given;
    std::string problem;
    if (!TakeOptions(args, 2, given, problem))
        return Bad(err, "project", problem, ProjectUsage());
    const std::optional<std::string>& name = given.name;
    const std::optional<std::string>& sampleList = given.sampleList;
    const std::optional<std::string>& method = given.method;
    // The folder is made a full Windows path first, so the native folder, the project file's path
    // and the line printed at the end all derive from the same absolute name.
    const std::string folder = fs::FullWindowsPath(WindowsPathArgument(args[1])).str();
    const auto native = fs::ToNativePath(folder);
    if (!native)
        return Bad(err, "project", "'" + args[1] + "' names no folder on a known drive",
                   ProjectUsage());

    pendrake::project::ProjectFile project;
    // The name is stored as it was typed, or taken from the last component of the native folder: a
    // folder ending in `Run7` gives the name `Run7`.
    project.settings["Name"] = name ? *name : native->filename().string();
    if (sampleList)
        project.currentFiles[CTeskProject::kSampleListKind] =
            codepage::AnsiToUtf8(WindowsPathArgument(*sampleList));
    if (method)
        project.currentFiles[CTeskProject::kPsdMethodKind] =
            codepage::AnsiToUtf8(WindowsPathArgument(*method));
    // Each setting has to stay on one line of the project file, so a carriage return or line feed
    // in a value is refused before anything is written.
    for (const auto& [key, value] : project.settings)
        if (value.find_first_of("\r\n") != std::string::npos)
            return Bad(err, "project", "a name holds no line break", ProjectUsage());
    // The length is taken after the conversion to UTF-8, which can lengthen a path holding
    // non-ASCII characters. MAX_PATH is 260 and counts the terminating null, so 259 bytes pass and
    // 260 are refused.
    for (const auto& [kind, path] : project.currentFiles)
        if (path.size() >= MAX_PATH || path.find_first_of("\r\n") != std::string::npos)
            return Bad(err, "project", "a current file's path must fit in 259 bytes on one line",
                       ProjectUsage());

    std::error_code error;
    for (const char* sub : {"Data", "Methdb", "Acqudb"})
        std::filesystem::create_directories(*native / sub, error);
    // CTeskProject works out the file's path from the folder, and ShowProject asks it the same
    // way, so create and show agree on where the file lies.
    CString file;
    CTeskProject(folder.c_str()).GetProjectFile(file);
    // Any status but 0 has already been explained on err by WriteNewFile, so it is just passed on.
    if (const int status =
            WriteNewFile("project", file.str(), pendrake::project::FormatProjectFile(project), err))
        return status;
    out << "project " << ToTerminalText(folder) << ": " << ToTerminalText(file.str()) << "\n";
    return 0;
}

// Prints a JSON report whether or not the project loads. A failed load also puts its reason on err
// and returns 1, so a script can rely on the status and still read the report.
int ShowProject(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2)
        return Bad(err, "project", "'show' takes only DIR", ProjectUsage());
    const std::string folder = fs::FullWindowsPath(WindowsPathArgument(args[1])).str();
    CTeskProject project(folder.c_str());
    CString file;
    project.GetProjectFile(file);
    const bool loaded = project.LoadSettings() != 0;
    Json report;
    report["folder"] = ToTerminalText(folder);
    report["projectFile"] = ToTerminalText(file.str());
    report["loaded"] = loaded;
    // This shorter report holds folder, projectFile, loaded and problem; the settings,
    // currentFiles and skipped members appear only after a successful load.
    if (!loaded) {
        report["problem"] = project.LoadProblem();
        WriteJson(out, report);
        err << "pendrake-host project: '" << args[1]
            << "' is not a project: " << project.LoadProblem() << "\n";
        return 1;
    }
    // The settings' keys are unique without regard to case, so each is a new member.
    Json settings = Json::object();
    for (const auto& [key, value] : project.Settings())
        AddNewMember(settings, key, value);
    Json currentFiles = Json::array();
    // Gathers two kinds of omission: lines the loader passed over, and current files whose path
    // cannot be fetched in the loop below.
    Json skipped = Json::array();
    for (const std::string& line : project.SkippedLines())
        skipped.push_back(line);
    for (const int kind : project.CurrentFileKinds()) {
        CString path;
        // A return of 0 means no path came back. The kind is then listed under skipped with its
        // reason instead of vanishing from the report.
        if (project.GetCurrentFile(kind, path) == 0) {
            skipped.push_back(pendrake::project::KindName(kind) +
                              ": the full path is 260 bytes or more, passed over");
            continue;
        }
        Json entry;
        entry["kind"] = kind;
        entry["name"] = pendrake::project::KindName(kind);
        entry["path"] = ToTerminalText(path.str());
        currentFiles.push_back(std::move(entry));
    }
    report["settings"] = std::move(settings);
    report["currentFiles"] = std::move(currentFiles);
    report["skipped"] = std::move(skipped);
    WriteJson(out, report);
    return 0;
}

// Builds the whole list in memory before writing, so a refused count or a formatting problem
// leaves no file behind.
int CreateSampleList(const Arguments& args, std::ostream& out, std::ostream& err) {
    SampleListOptions given;
    std::string problem;
    if (!TakeOptions(args, 2, given, problem))
        return Bad(err, "sample-list", problem, SampleListUsage());
    const std::optional<std::string>& count = given.count;
    const std::optional<std::string>& dataFolder = given.dataFolder;
    // The count is dereferenced just below, so its presence is tested here whatever the parser has
    // already enforced.
    if (!count)
        return Bad(err, "sample-list", "'create' needs --samples N", SampleListUsage());
    const std::optional<int> samples = ParseInt(*count);
    // Text that is no integer is refused together with numbers out of range. 0 is accepted and
    // makes an empty list, while -1 is refused.
    if (!samples || *samples < 0 || *samples > pendrake::samples::kMaxSamples)
        return Bad(err, "sample-list", "--samples takes 0 to 10000, not '" + *count + "'",
                   SampleListUsage());
    const std::string folder = dataFolder ? WindowsPathArgument(*dataFolder) : std::string();
    std::string text;
    if (!pendrake::samples::FormatSampleList(pendrake::samples::NumberedSamples(*samples, folder),
                                             text, problem))
        return Bad(err, "sample-list", problem, SampleListUsage());
    const std::string path = WindowsPathArgument(args[1]);
    if (const int status = WriteNewFile("sample-list", path, text, err))
        return status;
    out << "sample list " << ToTerminalText(path) << ": " << *samples << " samples\n";
    return 0;
}

// Opening the file is also the test of its format: a return of 0 covers every reason it cannot be
// used, and OpenProblem supplies the words.
int ShowSampleList(const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2)
        return Bad(err, "sample-list", "'show' takes only FILE", SampleListUsage());
    const std::string path = WindowsPathArgument(args[1]);
    CSampleFile file;
    if (file.Open(path.c_str(), CSampleFile::modeRead) == 0) {
        err << "pendrake-host sample-list: '" << args[1]
            << "' is not a sample list: " << file.OpenProblem() << "\n";
        return 1;
    }
    // Each text field goes through the same conversion as the paths, so that the report is in the
    // terminal's encoding throughout.
    const auto text = [](const CString& value) { return ToTerminalText(value.str()); };
    Json rows = Json::array();
    for (const SampleRecord& sample : file.Samples()) {
        Json row;
        row["number"] = sample.number;
        row["name"] = text(sample.name);
        row["vial"] = text(sample.vial);
        row["type"] = text(sample.type);
        row["dataFile"] = text(sample.dataFile);
        row["method"] = text(sample.method);
        row["comment"] = text(sample.comment);
        rows.push_back(std::move(row));
    }
    Json report;
    report["file"] = ToTerminalText(path);
    report["samples"] = file.GetLength();
    report["rows"] = std::move(rows);
    WriteJson(out, report);
    return 0;
}

// Shared front of both command groups. The checks run in a fixed order: no argument, help, unknown
// subcommand, missing path. So `project delete` is told that the subcommand is unknown, not that
// it needs a path.
template <class Create, class Show>
int RunGroup(const char* command, const std::string& usage, const Arguments& args,
             std::ostream& out, std::ostream& err, Create create, Show show) {
    if (args.empty())
        return Bad(err, command, "a subcommand is needed", usage);
    // Help was asked for, so the usage goes to out with status 0; after a mistake the same text
    // goes to err with status 2.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << usage;
        return 0;
    }
    if (args[0] != "create" && args[0] != "show")
        return Bad(err, command, "unknown subcommand '" + args[0] + "'", usage);
    // Both handlers read args[1] without testing for it and depend on this check.
    if (args.size() < 2)
        return Bad(err, command, "'" + args[0] + "' needs a path", usage);
    return args[0] == "create" ? create(args, out, err) : show(args, out, err);
}

} // namespace

// The global options are left unnamed because neither project subcommand reads them.
int RunProjectCommand(const GlobalOptions&, const Arguments& args, std::ostream& out,
                      std::ostream& err) {
    return RunGroup("project", ProjectUsage(), args, out, err, CreateProject, ShowProject);
}

int RunSampleListCommand(const GlobalOptions&, const Arguments& args, std::ostream& out,
                         std::ostream& err) {
    return RunGroup("sample-list", SampleListUsage(), args, out, err, CreateSampleList,
                    ShowSampleList);
}

} // namespace pendrake::host
