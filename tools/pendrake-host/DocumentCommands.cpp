// `calibration-doc` and `psd-doc`: create, show and change command documents the way the host
// does, through Create, Load, the setters and Save.

#include "tools/pendrake-host/CommandOptions.h"
#include "tools/pendrake-host/CommandTable.h"
#include "tools/pendrake-host/CommandLine.h"
#include "tools/pendrake-host/JsonReport.h"
#include "tools/pendrake-host/Commands.h"
#include "tools/pendrake-host/DocumentEditCommand.h"
#include "tools/pendrake-host/DocumentFields.h"
#include "tools/pendrake-host/DocumentRoot.h"

#include "platform/dom/ComBase.h"
#include "platform/base/LastError.h"
#include "platform/fs/WinPath.h"
#include "xml/CalibrationXMLInterface.h"
#include "xml/PSDXMLInterface.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace pendrake::host {
namespace {

// One field of a document as the command line names it: the accessor name without Set/Get.
template <class Document> struct Field {
    // FindField matches it without regard to case, and it is also the key in the JSON report.
    const char* name;
    bool isFlag;
    // A field marked false is left out of the usage and refused by Set, but FieldsJson still
    // reports it.
    bool inFile; // false for the fields the file does not carry
    // Flags come back as "1" or "0", which FieldsJson turns into true or false.
    std::string (*get)(const Document&);
    // Just one of the two setters is set and the other is null, so isFlag must be tested before
    // either is called.
    void (*setText)(Document&, const CString&);
    void (*setFlag)(Document&, bool);
};

// Makes one row from an accessor name: Project gives the text "Project" and lambdas calling
// GetProject and SetProject. The lambdas capture nothing, which is what lets them convert to plain
// function pointers.
#define PENDRAKE_TEXT_FIELD(Doc, Name, InFile)                                                     \
    Field<Doc> {                                                                                   \
#Name, false, InFile,                                                                      \
            [](const Doc& d) { return d.Get##Name().str(); }, [](Doc & d,                          \
                                                                 const CString&                    \
                                                                     v) { d.Set##Name(v); },       \
                                                                                          nullptr  \
    }
// The same for a yes-or-no field. Such rows are always marked as carried by the file, and their
// setText is null.
#define PENDRAKE_FLAG_FIELD(Doc, Name)                                                               \
    Field<Doc> {                                                                                     \
#Name, true, true,                                                                           \
            [](const Doc&                                                                            \
                   d) { return std::string(d.Get##Name() ? "1" : "0"); }, nullptr,                   \
                                                                       [](Doc & d,                   \
                                                                          bool                       \
                                                                              v) { d.Set##Name(v); } \
    }

// In the documents' declared field order.
const Field<CCalibrationXMLInterface> kCalibrationFields[] = {
    PENDRAKE_TEXT_FIELD(CCalibrationXMLInterface, Reference, true),
    PENDRAKE_TEXT_FIELD(CCalibrationXMLInterface, Raw, true),
    PENDRAKE_TEXT_FIELD(CCalibrationXMLInterface, Method, true),
    PENDRAKE_TEXT_FIELD(CCalibrationXMLInterface, Dataset, true),
    PENDRAKE_TEXT_FIELD(CCalibrationXMLInterface, Project, true),
    PENDRAKE_FLAG_FIELD(CCalibrationXMLInterface, ShowWindow),
    PENDRAKE_FLAG_FIELD(CCalibrationXMLInterface, ImportReference),
    PENDRAKE_FLAG_FIELD(CCalibrationXMLInterface, ImportRaw),
    PENDRAKE_FLAG_FIELD(CCalibrationXMLInterface, ImportMethod),
    PENDRAKE_FLAG_FIELD(CCalibrationXMLInterface, OpenDataset),
    PENDRAKE_FLAG_FIELD(CCalibrationXMLInterface, CreateDataset),
    PENDRAKE_FLAG_FIELD(CCalibrationXMLInterface, SaveDataset),
    PENDRAKE_FLAG_FIELD(CCalibrationXMLInterface, CloseOnCompletion),
};

// Samplelist and Samples are the two rows not carried by the file: `show` lists them, but `set
// FILE Samples=x` is refused.
const Field<CPSDXMLInterface> kPsdFields[] = {
    PENDRAKE_TEXT_FIELD(CPSDXMLInterface, Project, true),
    PENDRAKE_TEXT_FIELD(CPSDXMLInterface, Method, true),
    PENDRAKE_TEXT_FIELD(CPSDXMLInterface, Dataset, true),
    PENDRAKE_TEXT_FIELD(CPSDXMLInterface, Samplelist, false),
    PENDRAKE_TEXT_FIELD(CPSDXMLInterface, Samples, false),
    PENDRAKE_TEXT_FIELD(CPSDXMLInterface, Calibration, true),
    PENDRAKE_TEXT_FIELD(CPSDXMLInterface, MSText, true),
    PENDRAKE_TEXT_FIELD(CPSDXMLInterface, Raw, true),
    PENDRAKE_TEXT_FIELD(CPSDXMLInterface, RawFragment, true),
    PENDRAKE_FLAG_FIELD(CPSDXMLInterface, ShowWindow),
    PENDRAKE_FLAG_FIELD(CPSDXMLInterface, ImportSamples),
    PENDRAKE_FLAG_FIELD(CPSDXMLInterface, ImportMethod),
    PENDRAKE_FLAG_FIELD(CPSDXMLInterface, ImportCalibration),
    PENDRAKE_FLAG_FIELD(CPSDXMLInterface, OpenDataset),
    PENDRAKE_FLAG_FIELD(CPSDXMLInterface, CreateDataset),
    PENDRAKE_FLAG_FIELD(CPSDXMLInterface, SaveDataset),
    PENDRAKE_FLAG_FIELD(CPSDXMLInterface, CloseOnCompletion),
    Field<CPSDXMLInterface>{
        "StitchSpectra", true, true,
        [](const CPSDXMLInterface& d) { return std::string(d.GetStitchSpectra() ? "1" : "0"); },
        nullptr, [](CPSDXMLInterface& d, bool v) { d.SetStitchSpectra(v); }},
    PENDRAKE_FLAG_FIELD(CPSDXMLInterface, UseMSRawFile),
};

#undef PENDRAKE_TEXT_FIELD
#undef PENDRAKE_FLAG_FIELD

// Holds what differs between the two commands, so the templates below serve both. The fields are
// only viewed, not owned; the arrays they refer to live for the whole run.
template <class Document> struct Group {
    const char* command; // "calibration-doc"
    const char* root;    // its file's root element, "calibrationinterface"
    std::span<const Field<Document>> fields;
    const char* editOptions = ""; // the options of its edit, for the usage
};

// The field list is made from the table, so a new row shows up here by itself, for example "
// Project=TEXT" or " ShowWindow=0|1".
template <class Document> std::string Usage(const Group<Document>& group) {
    std::string usage = std::string("usage: pendrake-host ") + group.command + " new FILE\n" +
                        "       pendrake-host " + group.command + " show FILE\n" +
                        "       pendrake-host " + group.command +
                        " set FILE FIELD=VALUE...\n"
                        "       pendrake-host " +
                        group.command + " edit FILE" + group.editOptions +
                        "\n"
                        "FILE is a Windows path (C:\\...) or a native path. Fields:";
    for (const auto& field : group.fields) {
        if (field.inFile)
            usage += std::string(" ") + field.name + (field.isFlag ? "=0|1" : "=TEXT");
    }
    return usage + "\n";
}

// Returns the status for bad arguments, so a caller can refuse and leave in one statement.
template <class Document>
int BadArguments(const Group<Document>& group, std::ostream& err, const std::string& message) {
    err << "pendrake-host " << group.command << ": " << message << "\n" << Usage(group);
    return 2;
}

template <class Document>
const Field<Document>* FindField(const Group<Document>& group, const std::string& name) {
    for (const auto& field : group.fields) {
        // CompareNoCase lets "project=..." find Project; messages and reports still use the
        // table's spelling.
        if (CString(field.name).CompareNoCase(name.c_str()) == 0)
            return &field;
    }
    return nullptr;
}

// Also false when the path has no native form or the lookup itself fails: the error_code overload
// reports that as false instead of throwing. Set then goes on as if there were no file.
bool FileExists(const std::string& windowsPath) {
    const auto native = fs::ToNativePath(windowsPath);
    std::error_code error;
    return native && std::filesystem::exists(*native, error);
}

// `path` is what gets written, while `shown` is the word the user typed and appears only in the
// message.
template <class Document>
int Save(const Group<Document>& group, Document& document, const std::string& path,
         const std::string& shown, std::ostream& err) {
    // Clears an error left by earlier calls, so that one found after a failed Save does not come
    // from before it.
    SetLastError(ERROR_SUCCESS);
    if (document.Save(path.c_str()))
        return 0;
    err << "pendrake-host " << group.command << ": could not write '" << shown
        << "': " << WriteFailureReason(path) << "\n";
    return 1;
}

// The fields as a JSON object, flags as true/false.
template <class Document>
Json FieldsJson(std::span<const Field<Document>> fields, const Document& document) {
    Json json = Json::object();
    for (const auto& field : fields) {
        // Text leaves through ToTerminalText, while Set sends the user's values through
        // ToLibraryText; a new text path needs the same pair.
        const std::string value = field.get(document);
        if (field.isFlag)
            json[field.name] = value == "1";
        else
            json[field.name] = ToTerminalText(value);
    }
    return json;
}

// Nothing goes to `out` unless the load succeeds, so a script reading the report never gets the
// defaults of a file that failed to load.
template <class Document>
int Show(const Group<Document>& group, Document& document, const std::string& path,
         const std::string& shown, std::ostream& out, std::ostream& err) {
    if (!document.Load(path.c_str())) {
        err << "pendrake-host " << group.command << ": could not read '" << shown
            << "' (missing, unreadable or not well-formed)\n";
        return 1;
    }
    WriteJson(out, FieldsJson(group.fields, document));
    return 0;
}

// Works in a fixed order: check the assignments, check the file's root element, load, apply, save.
// A file that does not exist skips the middle two, so the assignments go onto a fresh document and
// `set` creates the file. Fields not named keep what was loaded.
template <class Document>
int Set(const Group<Document>& group, Document& document, const Arguments& args,
        const std::string& path, const std::string& shown, std::ostream& err) {
    // args[0] is "set" and args[1] the file, so three words are the least and the assignments
    // start at index 2.
    if (args.size() < 3)
        return BadArguments(group, err, "'set' takes FILE and at least one FIELD=VALUE");
    // Every assignment is checked before the file is touched.
    struct Assignment {
        const Field<Document>* field;
        std::string value;
    };
    std::vector<Assignment> assignments;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only the first '=' divides, so "Method=a=b" sets Method to "a=b". "Method=" sets an
        // empty text, while "ShowWindow=" is refused below because a flag takes only 0 or 1.
        const std::size_t equals = arg.find('=');
        if (equals == std::string::npos)
            return BadArguments(group, err, "'" + arg + "' is not FIELD=VALUE");
        const std::string name = arg.substr(0, equals);
        const std::string value = arg.substr(equals + 1);
        const Field<Document>* field = FindField(group, name);
        if (!field)
            return BadArguments(group, err, "no field named '" + name + "'");
        // Refused because the value would be lost on saving: the file has no place for it.
        if (!field->inFile)
            return BadArguments(group, err,
                                "'" + std::string(field->name) + "' is not part of the file");
        if (field->isFlag && value != "0" && value != "1")
            return BadArguments(group, err,
                                std::string(field->name) + " takes 0 or 1, not '" + value + "'");
        assignments.push_back({field, value});
    }
    // A file of another kind is refused: saving would replace it with this document.
    if (FileExists(path)) {
        // An empty answer lets the command go on. A foreign file counts as a bad argument, hence
        // status 2, not the 1 of a failed read.
        const std::string foreign = ForeignRootProblem(path, shown, group.root);
        if (!foreign.empty()) {
            err << "pendrake-host " << group.command << ": " << foreign << "\n";
            return 2;
        }
    }
    // An existing file that cannot be read is left alone rather than replaced by defaults.
    if (FileExists(path) && !document.Load(path.c_str())) {
        err << "pendrake-host " << group.command << ": could not read '" << shown
            << "'; it is left as it is\n";
        return 1;
    }
    // Applied after Load so that they override what the file held. They run in the order typed, so
    // when a field is named twice the last value stays.
    for (const Assignment& assignment : assignments) {
        if (assignment.field->isFlag)
            assignment.field->setFlag(document, assignment.value == "1");
        else
            assignment.field->setText(document, CString(ToLibraryText(assignment.value)));
    }
    return Save(group, document, path, shown, err);
}

// Carries out new, show and set for either document; `args` starts at the subcommand. The callers
// take "edit" out beforehand, so here it would be an unknown subcommand.
template <class Document>
int Run(const Group<Document>& group, const Arguments& args, std::ostream& out, std::ostream& err) {
    if (args.empty())
        return BadArguments(group, err, "a subcommand is needed");
    const std::string& verb = args[0];
    // Looked at before the number of words, so help is answered whatever follows it. It goes to
    // `out` with status 0, while BadArguments prints the same usage to `err`.
    if (verb == "--help" || verb == "-h" || verb == "help") {
        out << Usage(group);
        return 0;
    }
    // Since other verbs stop here, the dispatch at the end can treat whatever is neither new nor
    // show as set.
    if (verb != "new" && verb != "show" && verb != "set")
        return BadArguments(group, err, "unknown subcommand '" + verb + "'");
    std::string shown;
    // `set` takes any number of assignments after FILE, but CommandOptions with arguments alone
    // wants an exact count, so its FILE is read by hand.
    if (verb == "set") {
        if (args.size() < 2)
            return BadArguments(group, err, "'set' needs a FILE");
        shown = args[1];
    } else {
        // new and show take the one FILE their declaration names.
        const std::string missing = "'" + verb + "' needs a FILE";
        const std::string extra = "'" + verb + "' takes only FILE";
        CommandOptions options;
        // Parse writes FILE into `shown` through the reference. No option is declared, so a name
        // that begins with '-' is accepted. For "show", no word gives "'show' needs a FILE" and
        // two give "'show' takes only FILE".
        options.Argument("FILE", "the command file", shown)
            .CountRefusal(missing.c_str(), extra.c_str());
        if (std::string problem; !options.Parse(Arguments(args.begin() + 1, args.end()), problem))
            return BadArguments(group, err, problem);
    }
    const std::string path = WindowsPathArgument(shown);
    // Create hands over a raw pointer, and the unique_ptr frees the document on every way out,
    // exceptions included.
    std::unique_ptr<Document> document(Document::Create());
    if (!document) {
        err << "pendrake-host " << group.command << ": out of memory\n";
        return 1;
    }
    // A _com_error raised while loading, setting or saving becomes a message and status 1 instead
    // of leaving the command.
    try {
        // Saves the document just as Create made it. Unlike `set`, this does not look at what the
        // path already holds.
        if (verb == "new")
            return Save(group, *document, path, shown, err);
        if (verb == "show")
            return Show(group, *document, path, shown, out, err);
        return Set(group, *document, args, path, shown, err);
    } catch (const _com_error& error) {
        err << "pendrake-host " << group.command << ": " << error.ErrorMessage() << "\n";
        return 1;
    }
}

} // namespace

Json DocumentFieldsJson(const CCalibrationXMLInterface& document) {
    // The type is spelled out because an array does not match a span parameter during template
    // deduction.
    return FieldsJson<CCalibrationXMLInterface>(kCalibrationFields, document);
}

Json DocumentFieldsJson(const CPSDXMLInterface& document) {
    return FieldsJson<CPSDXMLInterface>(kPsdFields, document);
}

// "edit" is taken out here because the dialog needs the global options, which Run does not
// receive.
int RunCalibrationDocCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                             std::ostream& err) {
    static const Group<CCalibrationXMLInterface> group{"calibration-doc", "calibrationinterface",
                                                       kCalibrationFields};
    if (!args.empty() && args[0] == "edit")
        return RunCalibrationDocEdit(options, args, out, err);
    return Run(group, args, out, err);
}

int RunPsdDocCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                     std::ostream& err) {
    // Static, so it is built once; its last text adds the two options of this command's edit to
    // the usage line.
    static const Group<CPSDXMLInterface> group{"psd-doc", "psdinterface", kPsdFields,
                                               " [--project DIR] [--sample-list FILE]"};
    if (!args.empty() && args[0] == "edit")
        return RunPsdDocEdit(options, args, out, err);
    return Run(group, args, out, err);
}

// Its row of the command table; the dialog's row in the exported dialogs' list names it.
[[maybe_unused]] const bool kCalibrationDocRegistered = RegisterDialogCommand(
    {"calibration-doc",
     "calibration-doc new|show|set FILE ...  calibration command documents\n"
     "calibration-doc edit FILE  complete the command file in its dialog; saves after OK\n",
     RunCalibrationDocCommand, "edit"});

// Nothing reads the constant: it exists so that its initialiser registers the command before main.
// The verb "edit" leaves new, show and set usable without a view.
[[maybe_unused]] const bool kPsdDocRegistered = RegisterDialogCommand(
    {"psd-doc",
     "psd-doc new|show|set FILE ...  PSD command documents\n"
     "psd-doc edit FILE [--project DIR] [--sample-list FILE]\n"
     "                           complete the command file in its dialog; saves after OK\n",
     RunPsdDocCommand, "edit"});

} // namespace pendrake::host
