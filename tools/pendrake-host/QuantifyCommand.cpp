// quantify: constructs CCreateDatasetDlg as the host does (variant, banner text, LIMS source,
// SetParameters from a JSON record), runs it, takes the record back with GetParameters after
// IDOK, and prints a JSON report.

#include "tools/pendrake-host/CommandTable.h"
#include "tools/pendrake-host/CommandOptions.h"
#include "tools/pendrake-host/DatasetCommands.h"

#include "tools/pendrake-host/CommandLine.h"
#include "tools/pendrake-host/JsonReport.h"
#include "tools/pendrake-host/QuantifyRecordJson.h"
#include "tools/pendrake-host/SettingsScope.h"

#include "datasets/CreateDatasetDlg.h"
#include "platform/fs/WinPath.h"
#include "platform/window/DialogView.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

namespace pendrake::host {
namespace {

// Plays the host's part around the quantify dialog, from command line to JSON report. The
// arguments become a request, and the record starts from defaults or from the --params file; both
// must succeed, and a view must be installed, before anything of the dialog is built. The one
// record is then loaded into the dialog, overwritten from it only after OK, and reported beside
// the dialog's own fields. The report is written once the dialog and its scope are gone, and the
// exit status is 2 for a run that never started, 1 for a dialog that could not be shown and 0
// otherwise, a cancel included.
constexpr const char* kAbout =
    "Runs the quantify dataset dialog as the host does: the variant (plain, --brantel,\n"
    "--morvane; Morvane wins), the banner text and the LIMS source, SetParameters with the\n"
    "record of FILE.json (CQuantifySamples members by name; missing ones 0 or empty), DoModal,\n"
    "and after OK GetParameters. Prints the result, the record and every public field as JSON.\n";

// A record is a few hundred bytes; a file far larger is not one.
constexpr std::uintmax_t kMaxRecordBytes = 64 * 1024;

// Texts are plain strings here, so an option left out and one given as an empty text look the same
// to the command.
struct QuantifyRequest {
    bool brantel = false;
    bool morvane = false;
    std::string paramsFile;
    std::string banner;
    std::string limsSource;
};

// The texts as given, before the request takes them.
struct GivenTexts {
    std::optional<std::string> paramsFile;
    std::optional<std::string> banner;
    std::optional<std::string> limsSource;
};

// The command's options, for its parse and its usage alike.
void Declare(CommandOptions& options, QuantifyRequest& request, GivenTexts& given) {
    options.Flag("--brantel", "the Brantel variant of the dialog", request.brantel)
        .Flag("--morvane", "the Morvane variant (wins over --brantel)", request.morvane)
        .Text("--params", "FILE.json", "the record the dialog is loaded with", given.paramsFile)
        .Text("--banner", "TEXT", "the banner text above the fields", given.banner)
        .Text("--lims-source", "TEXT", "the LIMS source the dialog shows", given.limsSource);
}

// Declares the options into throwaway targets, since only their names and help texts are needed.
// Sharing Declare with ParseRequest keeps the help in step with what is accepted.
std::string Usage() {
    CommandOptions options;
    QuantifyRequest request;
    GivenTexts given;
    Declare(options, request, given);
    return options.Usage("[--script FILE] quantify", kAbout);
}

// Returns empty with the parser's message in problem when the arguments are wrong. The flags are
// written straight into request by the parse, while the texts land in given and are copied over
// afterwards.
std::optional<QuantifyRequest> ParseRequest(const Arguments& args, std::string& problem) {
    QuantifyRequest request;
    GivenTexts given;
    CommandOptions options;
    Declare(options, request, given);
    std::optional<std::string>& paramsFile = given.paramsFile;
    std::optional<std::string>& banner = given.banner;
    std::optional<std::string>& limsSource = given.limsSource;
    if (!options.Parse(args, problem))
        return std::nullopt;
    // An option that was left out turns into an empty text: no --params means a default record,
    // and no --banner means an empty banner.
    request.paramsFile = paramsFile.value_or("");
    request.banner = banner.value_or("");
    request.limsSource = limsSource.value_or("");
    return request;
}

// The file a path argument names: a Windows path through the prefix, else a native path.
std::optional<std::filesystem::path> NativeFile(const std::string& argument) {
    if (!fs::LooksLikeWindowsPath(argument))
        return std::filesystem::path(argument);
    // The prefix lookup works on library text, so the terminal's argument is converted first. An
    // empty answer is reported by ReadRecord as a file that is not readable.
    return fs::ToNativePath(ToLibraryText(argument));
}

// Checks the kind and size of the file before reading it whole, then leaves the content to
// ParseQuantifyRecord. Each empty return has its reason in problem, which the caller prints.
std::optional<CQuantifySamples> ReadRecord(const std::string& argument, std::string& problem) {
    const std::optional<std::filesystem::path> file = NativeFile(argument);
    std::error_code error;
    // The error_code overload keeps a missing file or a denied folder from throwing; either one
    // gives false and ends here. Directories and devices are turned away too.
    if (!file || !std::filesystem::is_regular_file(*file, error)) {
        problem = "'" + argument + "' is not a readable file";
        return std::nullopt;
    }
    // 65536 bytes still pass and 65537 do not. When the size cannot be had, file_size returns the
    // largest uintmax_t, so that case is refused here as well.
    if (std::filesystem::file_size(*file, error) > kMaxRecordBytes) {
        problem = "'" + argument + "' is larger than 64 KiB: not a quantify record";
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file sets the fail state of text, not of
    // in, so it goes on to the parser and is refused there as invalid JSON.
    if (!in) {
        problem = "'" + argument + "' cannot be read";
        return std::nullopt;
    }
    std::optional<CQuantifySamples> record = ParseQuantifyRecord(text.str(), problem);
    if (!record)
        problem = argument + ": " + problem;
    return record;
}

std::string Text(const CString& text) {
    return ToTerminalText(text.str());
}

// The public fields in their declared order.
nlohmann::ordered_json Fields(const CCreateDatasetDlg& dialog) {
    // ordered_json keeps the order of insertion, so the sequence of these assignments is the order
    // in the printed report; the plain json type would sort the names.
    nlohmann::ordered_json fields;
    fields["m_bBrantel"] = dialog.m_bBrantel;
    fields["m_bMorvane"] = dialog.m_bMorvane;
    fields["m_bImport"] = dialog.m_bImport;
    fields["m_bUpdateMethodTimes"] = dialog.m_bUpdateMethodTimes;
    fields["m_bUpdateIonRatios"] = dialog.m_bUpdateIonRatios;
    fields["m_bIntegrate"] = dialog.m_bIntegrate;
    fields["m_bCalibrate"] = dialog.m_bCalibrate;
    fields["m_bQuantify"] = dialog.m_bQuantify;
    fields["m_bBlankSubtract"] = dialog.m_bBlankSubtract;
    fields["m_bPrint"] = dialog.m_bPrint;
    fields["m_bExportLims"] = dialog.m_bExportLims;
    fields["m_nFromSample"] = dialog.m_nFromSample;
    fields["m_nToSample"] = dialog.m_nToSample;
    fields["m_strMethodDir"] = Text(dialog.m_strMethodDir);
    fields["m_strMethodName"] = Text(dialog.m_strMethodName);
    fields["m_strCalDir"] = Text(dialog.m_strCalDir);
    fields["m_strCalName"] = Text(dialog.m_strCalName);
    fields["m_strReportDir"] = Text(dialog.m_strReportDir);
    fields["m_strReportName"] = Text(dialog.m_strReportName);
    fields["m_strLimsDir"] = Text(dialog.m_strLimsDir);
    fields["m_strLimsName"] = Text(dialog.m_strLimsName);
    fields["m_bLimsLocationSet"] = dialog.m_bLimsLocationSet;
    fields["m_nLimsNameType"] = dialog.m_nLimsNameType;
    fields["m_bPrintLocked"] = dialog.m_bPrintLocked;
    fields["m_strBannerText"] = Text(dialog.m_strBannerText);
    fields["m_strLimsSource"] = Text(dialog.m_strLimsSource);
    return fields;
}

} // namespace

// Nothing goes to out before the dialog has run, except for the help text, so a refused command
// leaves no partial JSON behind.
int RunQuantifyCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                       std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << Usage();
        return 0;
    }
    std::string problem;
    const std::optional<QuantifyRequest> request = ParseRequest(args, problem);
    std::optional<CQuantifySamples> record;
    if (request)
        record = request->paramsFile.empty() ? CQuantifySamples{}
                                             : ReadRecord(request->paramsFile, problem);
    // Covers both failures with one message: a failed parse leaves record empty and problem set,
    // and a failed ReadRecord sets problem itself.
    if (!request || !record) {
        err << "pendrake-host quantify: " << problem << "\nTry 'pendrake-host quantify --help'.\n";
        return 2;
    }
    // Asked after the arguments are checked, so a mistyped option is reported as such even where
    // no view exists.
    if (pendrake::window::GetDialogView() == nullptr) {
        err << "pendrake-host: quantify shows a dialog: give --script FILE, or run where a "
               "display is\n";
        return 2;
    }

    // Declared outside the block because it must outlive the dialog and the settings scope, which
    // both end before the report is written.
    nlohmann::ordered_json report;
    {
        // The host's order: scope, construction, its own texts, SetParameters, DoModal, and
        // GetParameters after IDOK.
        SettingsScope scope(options);
        // Both flags are passed on as given, even together; the precedence is not settled here.
        CCreateDatasetDlg dialog(request->brantel ? 1 : 0, nullptr, request->morvane ? 1 : 0);
        dialog.m_strBannerText = ToLibraryText(request->banner);
        dialog.m_strLimsSource = ToLibraryText(request->limsSource);
        dialog.SetParameters(*record);
        const INT_PTR result = dialog.DoModal();
        const bool taken = result == IDOK;
        // Without OK the record stays as it was loaded, so the report then shows the input record,
        // while the fields show the dialog's state.
        if (taken)
            dialog.GetParameters(*record);

        report["command"] = "quantify";
        // Morvane is tested first to match the documented precedence: --brantel --morvane reports
        // "Morvane", though m_bBrantel is still reported from the dialog's own field.
        report["variant"] = request->morvane ? "Morvane" : request->brantel ? "Brantel" : "plain";
        report["result"] = result;
        report["getParametersCalled"] = taken;
        report["record"] = QuantifyRecordToJson(*record);
        report["fields"] = Fields(dialog);
    }
    WriteJson(out, report);
    // The JSON is already out at this point, so a caller gets the result -1 in the report as well
    // as exit status 1.
    if (report["result"].get<INT_PTR>() == -1) {
        err << "pendrake-host: the quantify dataset dialog could not be shown\n";
        return 1;
    }
    return 0;
}

// Its row of the command table; the dialog's row in the exported dialogs' list names it.
[[maybe_unused]] const bool kQuantifyRegistered = RegisterDialogCommand(
    {"quantify",
     "quantify [--brantel] [--morvane] [--params FILE.json] [--banner TEXT] [--lims-source TEXT]\n"
     "                           the quantify dataset dialog; prints the record after OK\n",
     RunQuantifyCommand});

} // namespace pendrake::host
