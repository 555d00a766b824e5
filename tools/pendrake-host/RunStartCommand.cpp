// start-run: constructs CSampleExecuteDlg, LoadSettings, the host's fields, DoModal, and a
// JSON report of what came back.

#include "tools/pendrake-host/CommandTable.h"
#include "tools/pendrake-host/RunStartCommand.h"

#include "tools/pendrake-host/CommandOptions.h"

#include "tools/pendrake-host/CommandLine.h"
#include "tools/pendrake-host/JsonReport.h"
#include "tools/pendrake-host/SettingsSaveReport.h"
#include "tools/pendrake-host/SettingsScope.h"

#include "platform/storage/ProfileWriteWatch.h"
#include "platform/window/DialogView.h"
#include "run/SampleExecuteDlg.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <ostream>
#include <string>

namespace pendrake::host {
namespace {

// Runs the start-run dialog in the host's order and reports what it left behind. Options become a
// request in which a value that was not given stays distinguishable, so that only given values
// replace what LoadSettings put into the dialog. Saving happens inside the dialog on OK, so a
// write watch set up just before DoModal is what tells whether the settings reached the store. The
// report is built while the dialog and its scope still exist and written after both are gone; a
// refused save or a dialog that could not be shown then gives exit status 1.
constexpr const char* kAbout =
    "Runs the \"Start Sample List Run\" dialog as the host does: LoadSettings(NAME), then the\n"
    "sample range, the banner text and the two availability flags, then DoModal. Prints the\n"
    "result and every public field as JSON. OK saves the choices under NAME.\n";

// The optional members keep "not given" apart from a given 0 or empty text. The two flags need no
// such state, since they can only switch something on.
struct StartRunRequest {
    std::string section;
    std::optional<int> from;
    std::optional<int> to;
    std::optional<std::string> banner;
    bool uploadAvailable = false;
    bool psdAvailable = false;
};

constexpr const char* kUsageHead = "[--script FILE] start-run";

// The command's options, for its parse and its usage alike.
void Declare(CommandOptions& options, StartRunRequest& request,
             std::optional<std::string>& section) {
    options.Text("--section", "NAME", "the settings section the dialog loads and saves", section)
        .Needed()
        .Integer("--from", "the first sample of the run", request.from)
        .Integer("--to", "the last sample of the run", request.to)
        .Text("--banner", "TEXT", "the banner text above the fields", request.banner)
        .Flag("--upload-available", "the upload choice is offered (m_bUploadAvailable)",
              request.uploadAvailable)
        .Flag("--psd-available", "the PSD choice is offered (m_bPSDAvailable)",
              request.psdAvailable);
}

// The request and section exist only to give Declare something to bind to; nothing is parsed into
// them.
std::string Usage() {
    CommandOptions options;
    StartRunRequest request;
    std::optional<std::string> section;
    Declare(options, request, section);
    return options.Usage(kUsageHead, kAbout);
}

// Parses the arguments; an empty answer with a message in `problem` when they are wrong.
std::optional<StartRunRequest> ParseRequest(const Arguments& args, std::string& problem) {
    StartRunRequest request;
    std::optional<std::string> section;
    CommandOptions options;
    Declare(options, request, section);
    if (!options.Parse(args, problem))
        return std::nullopt;
    // The section is dereferenced below, so it must hold a value by then. The test is for presence
    // only: a section given as an empty text passes it.
    if (!section) {
        problem = "start-run needs --section NAME";
        return std::nullopt;
    }
    request.section = *section;
    return request;
}

std::string Text(const CString& text) {
    return ToTerminalText(text.str());
}

// One public field of the dialog: a number (the m_n and m_b fields) or a text.
struct DialogField {
    // Exactly one of the two pointers is set in a row, and Fields reads the row by which one it
    // is. A text row therefore needs the explicit nullptr in second place.
    const char* name;
    int CSampleExecuteDlg::*number = nullptr;
    CString CSampleExecuteDlg::*text = nullptr;
};

// The public fields in their declared order. The check list is a control of the dialog's
// window, which is gone once DoModal has returned, so it has no value to report.
const DialogField kFields[] = {
    {"m_nToSample", &CSampleExecuteDlg::m_nToSample},
    {"m_nFromSample", &CSampleExecuteDlg::m_nFromSample},
    {"m_strHostText", nullptr, &CSampleExecuteDlg::m_strHostText},
    {"m_bAcquire", &CSampleExecuteDlg::m_bAcquire},
    {"m_bProcess", &CSampleExecuteDlg::m_bProcess},
    {"m_bPriority", &CSampleExecuteDlg::m_bPriority},
    {"m_bNightTime", &CSampleExecuteDlg::m_bNightTime},
    {"m_bRealtimeQC", &CSampleExecuteDlg::m_bRealtimeQC},
    {"m_strBannerText", nullptr, &CSampleExecuteDlg::m_strBannerText},
    {"m_strPostRunProcess", nullptr, &CSampleExecuteDlg::m_strPostRunProcess},
    {"m_strPreRunProcess", nullptr, &CSampleExecuteDlg::m_strPreRunProcess},
    {"m_bEnablePostRun", &CSampleExecuteDlg::m_bEnablePostRun},
    {"m_bEnablePreRun", &CSampleExecuteDlg::m_bEnablePreRun},
    {"m_bQuantify", &CSampleExecuteDlg::m_bQuantify},
    {"m_bProfile", &CSampleExecuteDlg::m_bProfile},
    {"m_bUpload", &CSampleExecuteDlg::m_bUpload},
    {"m_bPSDMaldi", &CSampleExecuteDlg::m_bPSDMaldi},
    {"m_bUploadAvailable", &CSampleExecuteDlg::m_bUploadAvailable},
    {"m_bPSDAvailable", &CSampleExecuteDlg::m_bPSDAvailable},
    {"m_strPostRunName", nullptr, &CSampleExecuteDlg::m_strPostRunName},
    {"m_strPreRunName", nullptr, &CSampleExecuteDlg::m_strPreRunName},
    {"m_strSection", nullptr, &CSampleExecuteDlg::m_strSection},
};

// Walks kFields, so the table's order is the report's order, and a public field added to the
// dialog appears in the report only once it has a row there.
nlohmann::ordered_json Fields(const CSampleExecuteDlg& dialog) {
    nlohmann::ordered_json fields;
    for (const DialogField& field : kFields) {
        if (field.number != nullptr)
            fields[field.name] = dialog.*field.number;
        else
            fields[field.name] = Text(dialog.*field.text);
    }
    return fields;
}

} // namespace

// Returns 2 when the arguments are wrong or no view is installed, 1 when the save was refused or
// the dialog could not be shown, and 0 otherwise. Cancelling the dialog is a normal outcome and
// gives 0.
int RunStartRunCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                       std::ostream& err) {
    // Help is recognised only as the sole argument; next to others it goes to the option parser.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << Usage();
        return 0;
    }
    std::string problem;
    const std::optional<StartRunRequest> request = ParseRequest(args, problem);
    if (!request) {
        err << "pendrake-host: " << problem << "\nTry 'pendrake-host start-run --help'.\n";
        return 2;
    }
    // Stops before the settings scope is opened and the dialog constructed, since DoModal would
    // have nothing to run in.
    if (pendrake::window::GetDialogView() == nullptr) {
        err << "pendrake-host: start-run shows a dialog: give --script FILE, or run where a "
               "display is\n";
        return 2;
    }

    // The report and the refusal text are filled inside the block but used after it, when the
    // dialog, the watch and the scope have ended.
    nlohmann::ordered_json report;
    std::string refusal;
    {
        // The host's order: scope, construction, LoadSettings, its own fields, DoModal.
        SettingsScope scope(options);
        CSampleExecuteDlg dialog;
        const std::string section = ToLibraryText(request->section);
        // Must come before the assignments below: the options are meant to win over whatever
        // loading leaves in the fields, and in the reverse order loading could overwrite them.
        dialog.LoadSettings(section.c_str());
        // Tests whether the option was given, not its value, so --from 0 does set the field to 0.
        // Without the option the field keeps what the dialog had after loading.
        if (request->from)
            dialog.m_nFromSample = *request->from;
        if (request->to)
            dialog.m_nToSample = *request->to;
        if (request->banner)
            dialog.m_strBannerText = ToLibraryText(*request->banner);
        // Only ever raises the flag. Without the option the dialog's own value stays, which the
        // report then shows as it is.
        if (request->uploadAvailable)
            dialog.m_bUploadAvailable = 1;
        if (request->psdAvailable)
            dialog.m_bPSDAvailable = 1;
        // OK saves inside the dialog; the watch sees whether the store took the save.
        const storage::ProfileWriteWatch watch;
        // The watch has to exist before this call, because the save it observes happens during it.
        const INT_PTR result = dialog.DoModal();
        // The text is made here because it needs both the watch's first error and the scope's file
        // name. From here on a non-empty refusal stands for a save that failed.
        if (watch.Refused())
            refusal = DescribeSettingsWriteError(watch.FirstError(), scope.SettingsFile());

        report["command"] = "start-run";
        report["settingsFile"] = ToTerminalText(scope.SettingsFile());
        report["result"] = result;
        // OK alone is not enough: an OK whose write was refused reports the result of OK together
        // with settingsSaved false. A cancel gives false too, with no refusal.
        report["settingsSaved"] = result == IDOK && refusal.empty();
        report["fields"] = Fields(dialog);
    }
    WriteJson(out, report);
    // Tested after the JSON is written, so the user's choices are still reported when the store
    // did not take them. It comes before the -1 test, so a refused save is the one message printed
    // if both apply.
    if (!refusal.empty()) {
        err << "pendrake-host start-run: the settings were not saved: " << refusal << "\n";
        return 1;
    }
    if (report["result"].get<INT_PTR>() == -1) {
        err << "pendrake-host: the start-run dialog could not be shown\n";
        return 1;
    }
    return 0;
}

// Its row of the command table; the dialog's row in the exported dialogs' list names it.
[[maybe_unused]] const bool kStartRunRegistered = RegisterDialogCommand(
    {"start-run",
     "start-run --section NAME [--from N] [--to N] [--banner TEXT] [--upload-available]\n"
     "          [--psd-available]  the start-run dialog; prints its fields after the run\n",
     RunStartRunCommand});

} // namespace pendrake::host
