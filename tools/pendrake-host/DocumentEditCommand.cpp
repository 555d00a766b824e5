// `calibration-doc edit` and `psd-doc edit`: Create, Load, ShowDialog, Save, as the host does.

#include "tools/pendrake-host/CommandOptions.h"
#include "tools/pendrake-host/DocumentEditCommand.h"

#include "tools/pendrake-host/CommandLine.h"
#include "tools/pendrake-host/JsonReport.h"
#include "tools/pendrake-host/DocumentFields.h"
#include "tools/pendrake-host/DocumentRoot.h"

#include "automation/CalibrationInterfaceDialog.h"
#include "automation/PSDInterfaceDialog.h"
#include "automation/SampleRange.h"
#include "host/SampleFile.h"
#include "host/TeskProject.h"
#include "platform/dom/ComBase.h"
#include "platform/base/LastError.h"
#include "platform/fs/WinPath.h"
#include "platform/window/DialogView.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>
#include <ostream>
#include <string>

namespace pendrake::host {
namespace {

// What the host sets on a document before the dialog, from its own options. Answers 0, or
// the exit status with a message in `problem`: 2 for bad options, 1 when they cannot be
// carried out.
template <class Document>
using Preparation = int (*)(Document&, const Arguments& options, std::string& problem);

template <class Document> struct EditGroup {
    const char* command; // "calibration-doc"
    const char* root;    // its file's root element, "calibrationinterface"
    bool (*show)(Document&, CWnd*);
    Preparation<Document> prepare; // null: the command takes no options
    // Declares the options `prepare` reads, for the usage; null when it takes none.
    void (*declare)(CommandOptions&);
};

constexpr const char* kEditAbout =
    "Loads the command file (a missing file starts a new document), lets a person\n"
    "complete it in the dialog, saves it after OK and prints a JSON report.\n";

template <class Document>
int Usage(const EditGroup<Document>& group, std::ostream& out, int status) {
    CommandOptions options;
    if (group.declare != nullptr)
        group.declare(options);
    out << options.Usage(
        "[--script FILE [--record FILE]] " + std::string(group.command) + " edit FILE", kEditAbout);
    if (group.prepare != nullptr)
        out << "--project DIR names the host's project; its current sample list is taken unless\n"
               "--sample-list FILE names one. The sample list and its range (1-N) travel\n"
               "through the dialog; the file does not carry them.\n";
    return status;
}

// psd-doc edit's options, for its parse and its usage alike.
void DeclarePsdOptions(CommandOptions& options, std::optional<std::string>& project,
                       std::optional<std::string>& sampleList) {
    options.Text("--project", "DIR", "the host's project folder", project)
        .Text("--sample-list", "FILE", "the sample list (default: the project's current one)",
              sampleList);
}

void DeclarePsdOptionsForUsage(CommandOptions& options) {
    // The usage reads only the declarations; the values stay with the parser that owns them.
    static std::optional<std::string> project;
    static std::optional<std::string> sampleList;
    DeclarePsdOptions(options, project, sampleList);
}

// psd-doc edit's options: the host's project and sample list, as its sample-list editor has
// them when it starts the PSD interface.
int PreparePsd(CPSDXMLInterface& document, const Arguments& options, std::string& problem) {
    std::optional<std::string> project;
    std::optional<std::string> sampleList;
    std::optional<std::string> fromProject; // the project's current sample list
    CommandOptions parser;
    DeclarePsdOptions(parser, project, sampleList);
    if (!parser.Parse(options, problem))
        return 2;
    if (project) {
        const std::string folder = fs::FullWindowsPath(WindowsPathArgument(*project)).str();
        CTeskProject host(folder.c_str());
        if (host.LoadSettings() == 0) {
            problem = "'" + *project + "' is not a project: " + host.LoadProblem();
            return 1;
        }
        document.SetProject(folder.c_str());
        CString current;
        if (!sampleList && host.GetCurrentFile(CTeskProject::kSampleListKind, current) != 0)
            fromProject = current.str();
    }
    if (!sampleList && !fromProject)
        return 0;
    // The project's entry is a Windows path already (a UNC one names no native file); only an
    // argument may be a native path.
    const std::string path = fromProject ? *fromProject : WindowsPathArgument(*sampleList);
    CSampleFile file;
    if (file.Open(path.c_str(), CSampleFile::modeRead) == 0) {
        problem = "'" + ToTerminalText(path) + "' is not a sample list: " + file.OpenProblem();
        return 1;
    }
    std::vector<long> numbers;
    for (const SampleRecord& sample : file.Samples())
        numbers.push_back(sample.number);
    document.SetSamplelist(path.c_str());
    document.SetSamples(pendrake::automation::FoldSampleRuns(numbers));
    return 0;
}

// A path that has no native form counts as absent, and the error_code overload keeps a failed
// check from throwing.
bool Exists(const std::string& windowsPath) {
    const auto native = fs::ToNativePath(windowsPath);
    std::error_code error;
    return native && std::filesystem::exists(*native, error);
}

template <class Document>
int Edit(const EditGroup<Document>& group, const Arguments& args, std::ostream& out,
         std::ostream& err) {
    if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h"))
        return Usage(group, out, 0);
    if (args.size() < 2 || (args.size() > 2 && group.prepare == nullptr)) {
        err << "pendrake-host " << group.command << ": 'edit' takes one FILE\n";
        return Usage(group, err, 2);
    }
    const Arguments options(args.begin() + 2, args.end());
    const std::string& shown = args[1];
    const std::string path = WindowsPathArgument(shown);
    if (pendrake::window::GetDialogView() == nullptr) {
        err << "pendrake-host: " << group.command
            << " edit shows a dialog: give --script FILE, or run where a display is\n";
        return 2;
    }
    std::unique_ptr<Document> document(Document::Create());
    if (!document) {
        err << "pendrake-host " << group.command << ": out of memory\n";
        return 1;
    }
    bool result = false;
    bool saved = false;
    std::string saveFailure;
    try {
        const bool existed = Exists(path);
        // A file of another kind is refused before any dialog: saving would replace it.
        if (existed) {
            const std::string foreign = ForeignRootProblem(path, shown, group.root);
            if (!foreign.empty()) {
                err << "pendrake-host " << group.command << ": " << foreign << "\n";
                return 2;
            }
        }
        // A file that is there but cannot be read is left alone, never replaced by defaults.
        if (existed && !document->Load(path.c_str())) {
            err << "pendrake-host " << group.command << ": could not read '" << shown
                << "' (unreadable or not well-formed); it is left as it is\n";
            return 1;
        }
        std::string problem;
        if (const int status =
                group.prepare != nullptr ? group.prepare(*document, options, problem) : 0) {
            err << "pendrake-host " << group.command << ": " << problem << "\n";
            return status == 2 ? Usage(group, err, 2) : status;
        }
        result = group.show(*document, nullptr);
        if (result) {
            SetLastError(ERROR_SUCCESS);
            saved = document->Save(path.c_str());
            if (!saved)
                saveFailure = WriteFailureReason(path);
        }
    } catch (const _com_error& error) {
        err << "pendrake-host " << group.command << ": " << error.ErrorMessage() << "\n";
        return 1;
    }
    Json report;
    report["command"] = std::string(group.command) + " edit";
    report["file"] = shown;
    report["result"] = result;
    report["saved"] = saved;
    report["fields"] = DocumentFieldsJson(*document);
    WriteJson(out, report);
    if (result && !saved) {
        err << "pendrake-host " << group.command << ": could not write '" << shown
            << "': " << saveFailure << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int RunCalibrationDocEdit(const GlobalOptions&, const Arguments& args, std::ostream& out,
                          std::ostream& err) {
    static const EditGroup<CCalibrationXMLInterface> group{
        "calibration-doc", "calibrationinterface", &CCalibrationInterfaceDialog::ShowDialog,
        nullptr, nullptr};
    return Edit(group, args, out, err);
}

int RunPsdDocEdit(const GlobalOptions&, const Arguments& args, std::ostream& out,
                  std::ostream& err) {
    static const EditGroup<CPSDXMLInterface> group{"psd-doc", "psdinterface",
                                                   &CPSDInterfaceDialog::ShowDialog, &PreparePsd,
                                                   &DeclarePsdOptionsForUsage};
    return Edit(group, args, out, err);
}

} // namespace pendrake::host
