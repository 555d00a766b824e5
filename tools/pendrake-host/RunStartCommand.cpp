// start-run: constructs CSampleExecuteDlg, LoadSettings, the host's fields, DoModal, and a
// JSON report of what came back.

#include "tools/pendrake-host/RunStartCommand.h"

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

constexpr const char* kUsage =
    "usage: pendrake-host [--script FILE] start-run --section NAME [--from N] [--to N]\n"
    "                     [--banner TEXT] [--upload-available] [--psd-available]\n"
    "\n"
    "Runs the \"Start Sample List Run\" dialog as the host does: LoadSettings(NAME), then the\n"
    "sample range, the banner text and the two availability flags, then DoModal. Prints the\n"
    "result and every public field as JSON. OK saves the choices under NAME.\n";

struct StartRunRequest {
    std::string section;
    std::optional<int> from;
    std::optional<int> to;
    std::optional<std::string> banner;
    bool uploadAvailable = false;
    bool psdAvailable = false;
};

// Parses the arguments; an empty answer with a message in `problem` when they are wrong.
std::optional<StartRunRequest> ParseRequest(const Arguments& args, std::string& problem) {
    StartRunRequest request;
    bool haveSection = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue =
            arg == "--section" || arg == "--from" || arg == "--to" || arg == "--banner";
        if (takesValue && i + 1 >= args.size()) {
            problem = "'" + arg + "' needs a value";
            return std::nullopt;
        }
        if (arg == "--section") {
            request.section = args[++i];
            haveSection = true;
        } else if (arg == "--from" || arg == "--to") {
            const std::optional<int> number = ParseInt(args[++i]);
            if (!number) {
                problem = "'" + arg + "' takes a 32-bit integer, not '" + args[i] + "'";
                return std::nullopt;
            }
            (arg == "--from" ? request.from : request.to) = number;
        } else if (arg == "--banner") {
            request.banner = args[++i];
        } else if (arg == "--upload-available") {
            request.uploadAvailable = true;
        } else if (arg == "--psd-available") {
            request.psdAvailable = true;
        } else {
            problem = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    if (!haveSection) {
        problem = "start-run needs --section NAME";
        return std::nullopt;
    }
    return request;
}

std::string Text(const CString& text) {
    return ToTerminalText(text.str());
}

// The public fields in their declared order. The check list is a control of the dialog's
// window, which is gone once DoModal has returned, so it has no value to report.
nlohmann::ordered_json Fields(const CSampleExecuteDlg& dialog) {
    nlohmann::ordered_json fields;
    fields["m_nToSample"] = dialog.m_nToSample;
    fields["m_nFromSample"] = dialog.m_nFromSample;
    fields["m_strHostText"] = Text(dialog.m_strHostText);
    fields["m_bAcquire"] = dialog.m_bAcquire;
    fields["m_bProcess"] = dialog.m_bProcess;
    fields["m_bPriority"] = dialog.m_bPriority;
    fields["m_bNightTime"] = dialog.m_bNightTime;
    fields["m_bRealtimeQC"] = dialog.m_bRealtimeQC;
    fields["m_strBannerText"] = Text(dialog.m_strBannerText);
    fields["m_strPostRunProcess"] = Text(dialog.m_strPostRunProcess);
    fields["m_strPreRunProcess"] = Text(dialog.m_strPreRunProcess);
    fields["m_bEnablePostRun"] = dialog.m_bEnablePostRun;
    fields["m_bEnablePreRun"] = dialog.m_bEnablePreRun;
    fields["m_bQuantify"] = dialog.m_bQuantify;
    fields["m_bProfile"] = dialog.m_bProfile;
    fields["m_bUpload"] = dialog.m_bUpload;
    fields["m_bPSDMaldi"] = dialog.m_bPSDMaldi;
    fields["m_bUploadAvailable"] = dialog.m_bUploadAvailable;
    fields["m_bPSDAvailable"] = dialog.m_bPSDAvailable;
    fields["m_strPostRunName"] = Text(dialog.m_strPostRunName);
    fields["m_strPreRunName"] = Text(dialog.m_strPreRunName);
    fields["m_strSection"] = Text(dialog.m_strSection);
    return fields;
}

} // namespace

int RunStartRunCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                       std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << kUsage;
        return 0;
    }
    std::string problem;
    const std::optional<StartRunRequest> request = ParseRequest(args, problem);
    if (!request) {
        err << "pendrake-host: " << problem << "\nTry 'pendrake-host start-run --help'.\n";
        return 2;
    }
    if (pendrake::window::GetDialogView() == nullptr) {
        err << "pendrake-host: start-run shows a dialog: give --script FILE, or run where a "
               "display is\n";
        return 2;
    }

    nlohmann::ordered_json report;
    std::string refusal;
    {
        // The host's order: scope, construction, LoadSettings, its own fields, DoModal.
        SettingsScope scope(options);
        CSampleExecuteDlg dialog;
        const std::string section = ToLibraryText(request->section);
        dialog.LoadSettings(section.c_str());
        if (request->from)
            dialog.m_nFromSample = *request->from;
        if (request->to)
            dialog.m_nToSample = *request->to;
        if (request->banner)
            dialog.m_strBannerText = ToLibraryText(*request->banner);
        if (request->uploadAvailable)
            dialog.m_bUploadAvailable = 1;
        if (request->psdAvailable)
            dialog.m_bPSDAvailable = 1;
        // OK saves inside the dialog; the watch sees whether the store took the save.
        const storage::ProfileWriteWatch watch;
        const INT_PTR result = dialog.DoModal();
        if (watch.Refused())
            refusal = DescribeSettingsWriteError(watch.FirstError(), scope.SettingsFile());

        report["command"] = "start-run";
        report["settingsFile"] = ToTerminalText(scope.SettingsFile());
        report["result"] = result;
        report["settingsSaved"] = result == IDOK && refusal.empty();
        report["fields"] = Fields(dialog);
    }
    WriteJson(out, report);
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

} // namespace pendrake::host
