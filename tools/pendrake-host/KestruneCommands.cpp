// kestrune-calib and kestrune-dataset: the host fills the Kestrune dialog's public fields
// (or, for the dataset dialog, loads them from "KestruneProcess"), runs it, and after IDOK
// reads the fields back and, when asked, saves them.

#include "tools/pendrake-host/CommandTable.h"
#include "tools/pendrake-host/CommandOptions.h"
#include "tools/pendrake-host/DatasetCommands.h"

#include "tools/pendrake-host/CommandLine.h"
#include "tools/pendrake-host/JsonReport.h"
#include "tools/pendrake-host/SettingsSaveReport.h"
#include "tools/pendrake-host/SettingsScope.h"

#include "datasets/CreateCalibDatasetDlg.h"
#include "datasets/CreateKestruneDatasetDialog.h"
#include "platform/storage/ProfileWriteWatch.h"
#include "platform/window/DialogView.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>
#include <string>

namespace pendrake::host {
namespace {

// Runs one of two dialogs from command-line arguments and reports its public fields as JSON. Both
// commands take the same path: Prepare parses the arguments into a KestruneRequest and checks that
// a dialog view exists, Fill copies the given values into the dialog, DoModal runs it, and Finish
// prints the report and chooses the exit status. The datasetDialog flag selects the options that
// only the dataset dialog has. That command can also load its fields before Fill and save them
// after OK. The constants at the end register both commands during static initialisation.
constexpr const char* kCalibAbout =
    "Runs \"Create Kestrune Calibration Dataset\" with those fields and prints the result and\n"
    "every public field as JSON.\n";
constexpr const char* kDatasetAbout =
    "Runs \"Create Kestrune Dataset\": --load reads the fields from the section\n"
    "\"KestruneProcess\" of CORVANTA.INI first (the other arguments then replace what they\n"
    "name); after OK, --save writes all six back. Prints the result and every public field.\n";

// What the host sets before DoModal; each is left as it is when not given.
struct KestruneRequest {
    bool load = false;
    bool save = false;
    std::optional<std::string> project;
    std::optional<std::string> sampleList;
    // Fill tests whether the optional holds a value, not the number itself, so a given 0 is not
    // mistaken for an option left out.
    std::optional<int> from;
    std::optional<int> to;
    std::optional<std::string> method;
    std::optional<std::string> calibration;
};

// The options of either dialog's command, for its parse and its usage alike.
void Declare(CommandOptions& options, bool datasetDialog, KestruneRequest& request) {
    // The dataset dialog's own: whether it loads and saves its section, and its calibration.
    if (datasetDialog)
        options
            .Flag("--load", "read the fields from the section KestruneProcess first", request.load)
            .Flag("--save", "after OK, write all six fields back to that section", request.save);
    options.Text("--project", "DIR", "the project folder", request.project)
        .Text("--sample-list", "TEXT", "the sample list", request.sampleList)
        .Integer("--from", "the first sample", request.from)
        .Integer("--to", "the last sample", request.to)
        .Text("--method", "PATH", "the method file", request.method);
    // Without this declaration request.calibration stays empty for kestrune-calib, so the shared
    // path conversion in ParseRequest passes over it.
    if (datasetDialog)
        options.Text("--calibration", "PATH", "the calibration file", request.calibration);
}

std::string Usage(bool datasetDialog) {
    CommandOptions options;
    // Serves only as a target for the declarations to refer to; nothing is parsed into it here.
    KestruneRequest request;
    Declare(options, datasetDialog, request);
    return datasetDialog ? options.Usage("[--script FILE] kestrune-dataset", kDatasetAbout)
                         : options.Usage("[--script FILE] kestrune-calib", kCalibAbout);
}

std::optional<KestruneRequest> ParseRequest(const Arguments& args, bool datasetDialog,
                                            std::string& problem) {
    KestruneRequest request;
    CommandOptions options;
    // The options write into this request's members, so they must be declared before Parse, and
    // the request must live as long as the parser is in use.
    Declare(options, datasetDialog, request);
    if (!options.Parse(args, problem))
        return std::nullopt;
    // Folders and files are paths; the sample list is the host's text.
    for (std::optional<std::string>* path :
         {&request.project, &request.method, &request.calibration})
        if (*path)
            *path = WindowsPathArgument(**path);
    if (request.sampleList)
        request.sampleList = ToLibraryText(*request.sampleList);
    return request;
}

// The fields hold library text in the ANSI code page, while the report needs UTF-8. Without this
// conversion WriteJson would put replacement characters in place of invalid bytes.
std::string Text(const CString& text) {
    return ToTerminalText(text.str());
}

// Sets just the fields both dialog classes have under the same names; the dataset command sets
// m_strCalibration itself. An option left out keeps the dialog's current value, so anything loaded
// from settings must be loaded before this runs.
template <class Dialog> void Fill(Dialog& dialog, const KestruneRequest& request) {
    if (request.project)
        dialog.m_strProject = *request.project;
    if (request.sampleList)
        dialog.m_strSampleList = *request.sampleList;
    if (request.from)
        dialog.m_nFromSample = *request.from;
    if (request.to)
        dialog.m_nToSample = *request.to;
    if (request.method)
        dialog.m_strMethod = *request.method;
}

// Answers the request, or in `status` the exit status when the command ends here: its usage
// asked for, bad arguments, or no view to show the dialog.
std::optional<KestruneRequest> Prepare(const Arguments& args, bool datasetDialog,
                                       const char* command, std::ostream& out, std::ostream& err,
                                       int& status) {
    // Help counts only as the sole argument; in any other combination it goes to the option
    // parser.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << Usage(datasetDialog);
        status = 0;
        return std::nullopt;
    }
    std::string problem;
    std::optional<KestruneRequest> request = ParseRequest(args, datasetDialog, problem);
    // Set ahead for both refusals below. When a request is returned, the callers do not look at
    // the status.
    status = 2;
    if (!request) {
        err << "pendrake-host " << command << ": " << problem << "\nTry 'pendrake-host " << command
            << " --help'.\n";
        return std::nullopt;
    }
    // Checked after parsing, so wrong arguments are reported even where no dialog can be shown.
    if (pendrake::window::GetDialogView() == nullptr) {
        err << "pendrake-host: " << command
            << " shows a dialog: give --script FILE, or run where a display is\n";
        return std::nullopt;
    }
    return request;
}

// Expects "result" to be in the report already. The JSON is printed before the result is judged,
// so a dialog that could not be shown still leaves a report. Only -1 from DoModal is a failure: a
// cancelled dialog gives IDCANCEL and exit status 0.
int Finish(const nlohmann::ordered_json& report, std::ostream& out, std::ostream& err) {
    WriteJson(out, report);
    if (report["result"].get<INT_PTR>() != -1)
        return 0;
    err << "pendrake-host: the dialog could not be shown\n";
    return 1;
}

} // namespace

int RunKestruneCalibCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                            std::ostream& err) {
    constexpr const char* kCommand = "kestrune-calib";
    int status = 0;
    const std::optional<KestruneRequest> request = Prepare(args, false, kCommand, out, err, status);
    if (!request)
        return status;

    nlohmann::ordered_json report;
    {
        // Declared before the dialog, so it is destroyed after it and covers the dialog's whole
        // life.
        SettingsScope scope(options);
        CCreateCalibDatasetDlg dialog;
        Fill(dialog, *request);
        report["command"] = kCommand;
        report["result"] = dialog.DoModal();
        // Read back whatever the result was; after a cancel these are the values the dialog object
        // holds at that point.
        nlohmann::ordered_json fields;
        fields["m_strMethod"] = Text(dialog.m_strMethod);
        fields["m_nToSample"] = dialog.m_nToSample;
        fields["m_nFromSample"] = dialog.m_nFromSample;
        fields["m_strSampleList"] = Text(dialog.m_strSampleList);
        fields["m_strProject"] = Text(dialog.m_strProject);
        report["fields"] = fields;
    }
    return Finish(report, out, err);
}

int RunKestruneDatasetCommand(const GlobalOptions& options, const Arguments& args,
                              std::ostream& out, std::ostream& err) {
    constexpr const char* kCommand = "kestrune-dataset";
    int status = 0;
    const std::optional<KestruneRequest> request = Prepare(args, true, kCommand, out, err, status);
    if (!request)
        return status;

    nlohmann::ordered_json report;
    // Lives outside the block because it decides the exit status after the dialog and the settings
    // scope are gone.
    std::string refusal;
    {
        SettingsScope scope(options);
        CCreateKestruneDatasetDialog dialog;
        if (request->load)
            dialog.LoadSettings();
        // Must follow LoadSettings, or the stored values would overwrite the arguments. With
        // samples 1 to 50 stored, --load --to 20 opens the dialog with 1 to 20.
        Fill(dialog, *request);
        if (request->calibration)
            dialog.m_strCalibration = *request->calibration;
        const INT_PTR result = dialog.DoModal();
        // Both conditions are needed: --save with a cancelled dialog writes nothing, and OK
        // without --save leaves the section alone.
        const bool save = result == IDOK && request->save;
        storage::ProfileWriteWatch watch;
        if (save)
            dialog.SaveSettings();
        // Turned into text here because the message needs the settings file's name from the scope,
        // which ends with this block.
        if (watch.Refused())
            refusal = DescribeSettingsWriteError(watch.FirstError(), scope.SettingsFile());
        report["command"] = kCommand;
        report["settingsFile"] = ToTerminalText(scope.SettingsFile());
        report["result"] = result;
        report["loadSettingsCalled"] = request->load;
        report["saveSettingsCalled"] = save;
        // Together with saveSettingsCalled this tells the cases apart: false and false means no
        // save was attempted, true and false means the save was refused.
        report["settingsSaved"] = save && refusal.empty();
        nlohmann::ordered_json fields;
        fields["m_strMethod"] = Text(dialog.m_strMethod);
        fields["m_nToSample"] = dialog.m_nToSample;
        fields["m_nFromSample"] = dialog.m_nFromSample;
        fields["m_strSampleList"] = Text(dialog.m_strSampleList);
        fields["m_strCalibration"] = Text(dialog.m_strCalibration);
        fields["m_strProject"] = Text(dialog.m_strProject);
        report["fields"] = fields;
    }
    // The report is printed here too, with settingsSaved false, before the command fails with
    // status 1.
    if (!refusal.empty()) {
        WriteJson(out, report);
        err << "pendrake-host " << kCommand << ": the settings were not saved: " << refusal << "\n";
        return 1;
    }
    return Finish(report, out, err);
}

// Its row of the command table; the dialog's row in the exported dialogs' list names it.
[[maybe_unused]] const bool kKestruneCalibRegistered = RegisterDialogCommand(
    {"kestrune-calib",
     "kestrune-calib ...         the Kestrune calibration dataset dialog (kestrune-calib --help)\n",
     RunKestruneCalibCommand});

// The initialiser is there for its effect, entering the command in the table before main runs;
// nothing here reads the constant, hence maybe_unused.
[[maybe_unused]] const bool kKestruneDatasetRegistered = RegisterDialogCommand(
    {"kestrune-dataset",
     "kestrune-dataset ...       the Kestrune dataset dialog (kestrune-dataset --help)\n",
     RunKestruneDatasetCommand});

} // namespace pendrake::host
