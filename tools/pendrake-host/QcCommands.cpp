// `realtime-qc` and `email-setup`: the host's sequence around the two QC dialogs, with the
// scripted user when a script is given, and a JSON report of what came back.

#include "tools/pendrake-host/CommandTable.h"
#include "tools/pendrake-host/QcCommands.h"

#include "tools/pendrake-host/CommandOptions.h"

#include "tools/pendrake-host/CommandLine.h"
#include "tools/pendrake-host/JsonReport.h"
#include "tools/pendrake-host/SettingsSaveReport.h"
#include "tools/pendrake-host/SettingsScope.h"
#include "tools/pendrake-host/StoreCommands.h"

#include "run/RealtimeQCDlg.h"
#include "run/SentrelEmailSetupDlg.h"

#include "platform/base/LastError.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/ProfileWriteWatch.h"
#include "platform/storage/Registry.h"

#include <optional>
#include <ostream>
#include <string>

namespace pendrake::host {
namespace {

// The real-time QC command's options, for its parse and its usage alike.
struct RealtimeQcRequest {
    // Optional only until the parse is done: RunRealtimeQcCommand refuses a request without a
    // section, or with an empty one.
    std::optional<std::string> section;
    bool offerBatch = false;
    // Independent of offerBatch: giving a path does not switch the offer on, and both values are
    // handed to the dialog as they are.
    std::optional<std::string> batchMethod;
    std::optional<std::string> banner;
};

// Every option writes straight into the request, so the request has to stay alive until Parse
// returns.
void Declare(CommandOptions& options, RealtimeQcRequest& request) {
    options
        .Text("--section", "NAME", "the settings section the dialog loads and saves",
              request.section)
        .Needed()
        .Flag("--offer-batch", "offer the batch QC method", request.offerBatch)
        .Text("--batch-method", "PATH", "the batch QC method offered", request.batchMethod)
        .Text("--banner", "TEXT", "the banner text above the fields", request.banner);
}

// The request here is a dummy that only gives the options somewhere to point while the usage is
// rendered.
std::string RealtimeQcUsage() {
    CommandOptions options;
    RealtimeQcRequest request;
    Declare(options, request);
    return options.Usage("[--prefix DIR] [--ini PATH] realtime-qc");
}

// E-mail setup takes no argument: its usage is that of no options.
std::string EmailSetupUsage() {
    return CommandOptions().Usage("[--prefix DIR] email-setup");
}

// What a masked secret shows: that there is one, never what it is.
constexpr const char* kMasked = "********";

// Returns 2 for a malformed command line, which keeps it apart from the 1 returned when the dialog
// cannot be shown or its settings cannot be saved.
int BadArguments(std::ostream& err, const char* command, const std::string& message,
                 const std::string& usage) {
    err << "pendrake-host " << command << ": " << message << "\n" << usage;
    return 2;
}

// Dialog strings are in the library's encoding, so they are converted before they go into the JSON
// report.
std::string Text(const CString& text) {
    return ToTerminalText(text.str());
}

// An empty secret stays empty, so the report still tells whether one is set. The mask has a fixed
// length and so does not give away how long the secret is.
std::string Secret(const CString& text) {
    return text.IsEmpty() ? "" : kMasked;
}

// The dialog result, then a message when no view could show it.
int ModalStatus(INT_PTR result, std::ostream& err) {
    // DoModal returns -1 when it could not run the dialog. Any other result, Cancel included, is a
    // normal end and gives status 0.
    if (result != -1)
        return 0;
    err << "pendrake-host: the dialog could not be shown (no view is installed)\n";
    return 1;
}

// Why the registry refused a save, in words.
std::string DescribeRegistryError(LONG error) {
    // The number is appended to every message, so an error without wording of its own can still be
    // identified: ERROR_DISK_FULL, which is 112, reads `the disk is full (error 112)`.
    const std::string code = " (error " + std::to_string(error) + ")";
    switch (error) {
    // Denied access can have several causes, so the store's file is examined for a specific one;
    // when none is found, the general wording is used. The braces are needed because the case
    // declares variables that later labels would otherwise jump past.
    case ERROR_ACCESS_DENIED: {
        const std::filesystem::path file = storage::RegistryFilePath(HKEY_LOCAL_MACHINE);
        const std::string problem = storage::DescribeUnusableFile(file);
        return "the registry store " + ToTerminalText(file.string()) + " " +
               (problem.empty() ? "may not be written" : problem) + code;
    }
    case ERROR_DISK_FULL:
        return "the disk is full" + code;
    case ERROR_PATH_NOT_FOUND:
        return "the prefix folder is missing" + code;
    case ERROR_NOT_ENOUGH_MEMORY:
        return "the registry store is too large" + code;
    default:
        return "the registry store could not be replaced" + code;
    }
}

// Reads the dialog's members after DoModal, so it reports what the dialog holds after OK and after
// Cancel alike. `saved` says that SaveSettings was called, `stored` that no write was refused.
void PrintRealtimeQcReport(const CRealtimeQCDlg& dialog, const std::string& section, INT_PTR result,
                           bool saved, bool stored, std::ostream& out) {
    Json moved = Json::array();
    for (INT_PTR i = 0; i < dialog.m_aMovedControls.GetSize(); ++i)
        moved.push_back(dialog.m_aMovedControls[i]);
    Json fields;
    fields["m_strBannerText"] = Text(dialog.m_strBannerText);
    fields["m_bOfferBatchMethod"] = dialog.m_bOfferBatchMethod;
    fields["m_strBatchMethodFile"] = Text(dialog.m_strBatchMethodFile);
    fields["m_bUseBatchMethod"] = dialog.m_bUseBatchMethod;
    fields["m_strMethodFile"] = Text(dialog.m_strMethodFile);
    fields["m_strEmailAddresses"] = Text(dialog.m_strEmailAddresses);
    fields["m_aMovedControls"] = std::move(moved);
    Json report;
    report["command"] = "realtime-qc";
    // The section is shown as it was typed; the converted form is used just for the calls to the
    // dialog.
    report["section"] = section;
    report["result"] = result;
    report["saveSettingsCalled"] = saved;
    report["settingsSaved"] = stored;
    report["fields"] = std::move(fields);
    WriteJson(out, report);
}

// Has no member for a failed save: saveSettingsCalled only says that the call was made, and a
// refused write is told on err and by the exit status.
void PrintEmailSetupReport(const CSentrelEmailSetupDlg& dialog, INT_PTR result, bool saved,
                           std::ostream& out) {
    Json fields;
    fields["m_bAllowAddressEdit"] = dialog.m_bAllowAddressEdit;
    fields["m_bAllowLogin"] = dialog.m_bAllowLogin;
    fields["m_strEmailAddresses"] = Text(dialog.m_strEmailAddresses);
    fields["m_strFromAddress"] = Text(dialog.m_strFromAddress);
    fields["m_strAccount"] = Text(dialog.m_strAccount);
    fields["m_strDomain"] = Text(dialog.m_strDomain);
    // The one field that goes through Secret instead of Text; any further field holding a
    // credential has to do the same to stay out of the output.
    fields["m_strPassword"] = Secret(dialog.m_strPassword);
    fields["m_strServer"] = Text(dialog.m_strServer);
    fields["m_strSystemName"] = Text(dialog.m_strSystemName);
    Json report;
    report["command"] = "email-setup";
    report["result"] = result;
    report["saveSettingsCalled"] = saved;
    report["fields"] = std::move(fields);
    WriteJson(out, report);
}

} // namespace

// Runs the dialog the way a host would: load the section, show the dialog, save only after OK,
// then report. The report is printed even when the save is refused, and the status is settled
// afterwards.
int RunRealtimeQcCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                         std::ostream& err) {
    constexpr const char* kCommand = "realtime-qc";
    // Recognised only as the sole argument; combined with others, it goes to the parser like any
    // other option.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << RealtimeQcUsage();
        return 0;
    }
    RealtimeQcRequest request;
    CommandOptions parser;
    Declare(parser, request);
    if (std::string problem; !parser.Parse(args, problem))
        return BadArguments(err, kCommand, problem, RealtimeQcUsage());
    const std::optional<std::string>& section = request.section;
    const bool offerBatch = request.offerBatch;
    const std::string batchMethod = request.batchMethod.value_or("");
    const std::string banner = request.banner.value_or("");
    // `--section ""` passes as a given option but names nothing to load or save, so it is refused
    // like a missing one.
    if (!section || section->empty())
        return BadArguments(err, kCommand, "--section NAME is required", RealtimeQcUsage());

    const std::string librarySection = ToLibraryText(*section);
    INT_PTR result = 0;
    bool saved = false;
    // Declared outside the block because it is needed after the scope has closed. Empty text
    // stands for success, so the description of a refused write must never be empty.
    std::string refusal;
    {
        // The scope is opened before the dialog is built and, being declared first, is destroyed
        // after it, so the dialog's whole life falls inside the scope.
        SettingsScope scope(options);
        CRealtimeQCDlg dialog(offerBatch ? 1 : 0,
                              batchMethod.empty() ? CString() : WindowsPathArgument(batchMethod),
                              ToLibraryText(banner));
        dialog.LoadSettings(librarySection.c_str());
        result = dialog.DoModal();
        if (result == IDOK) {
            // Made just before SaveSettings and asked right after it, since SaveSettings gives no
            // result that is used here. The refusal is put into words while the scope is still
            // open, because the text names that scope's settings file.
            const storage::ProfileWriteWatch watch;
            dialog.SaveSettings(librarySection.c_str());
            saved = true;
            if (watch.Refused())
                refusal = DescribeSettingsWriteError(watch.FirstError(), scope.SettingsFile());
        }
        // Has to run inside the block, where the dialog still exists. OK with a refused write
        // gives saveSettingsCalled true and settingsSaved false; Cancel gives false for both.
        PrintRealtimeQcReport(dialog, *section, result, saved, saved && refusal.empty(), out);
    }
    // Tested before the dialog's result: a refused save follows an IDOK, which ModalStatus would
    // turn into 0.
    if (!refusal.empty()) {
        err << "pendrake-host " << kCommand << ": the settings were not saved: " << refusal << "\n";
        return 1;
    }
    return ModalStatus(result, err);
}

// Same sequence as the real-time QC command, but the settings go to the registry, so a failed save
// is detected through the thread's last error instead of a write watch.
int RunEmailSetupCommand(const GlobalOptions& options, const Arguments& args, std::ostream& out,
                         std::ostream& err) {
    constexpr const char* kCommand = "email-setup";
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        out << EmailSetupUsage();
        return 0;
    }
    if (std::string problem; !CommandOptions().Parse(args, problem))
        return BadArguments(err, kCommand, problem, EmailSetupUsage());

    INT_PTR result = 0;
    bool saved = false;
    // Stays at ERROR_SUCCESS unless OK led to a save, so a cancelled dialog cannot be reported as
    // a failed one.
    DWORD saveError = ERROR_SUCCESS;
    {
        SettingsScope scope(options);
        CSentrelEmailSetupDlg dialog;
        dialog.LoadSettings();
        result = dialog.DoModal();
        if (result == IDOK) {
            ::SetLastError(ERROR_SUCCESS);
            // The last error is cleared right before this call because a successful call need not
            // reset it, and an old value would look like a refused save.
            dialog.SaveSettings();
            // Read before anything else runs, since later calls, the printing of the report among
            // them, may overwrite it.
            saveError = ::GetLastError();
            saved = true;
        }
        PrintEmailSetupReport(dialog, result, saved, out);
    }
    // Comes after the report, so the JSON is on out even when the command ends with status 1.
    if (saveError != ERROR_SUCCESS) {
        err << "pendrake-host email-setup: the e-mail settings were not saved: "
            << DescribeRegistryError(static_cast<LONG>(saveError)) << "\n";
        return 1;
    }
    return ModalStatus(result, err);
}

// Its row of the command table; the dialog's row in the exported dialogs' list names it.
[[maybe_unused]] const bool kRealtimeQcRegistered = RegisterDialogCommand(
    {"realtime-qc",
     "realtime-qc --section NAME [--offer-batch] [--batch-method PATH] [--banner TEXT]\n"
     "                           the real-time QC setup dialog; saves the section after OK\n",
     RunRealtimeQcCommand});

// Initialising this constant is what adds the command to the table; nothing in this file reads it,
// hence the attribute.
[[maybe_unused]] const bool kEmailSetupRegistered = RegisterDialogCommand(
    {"email-setup",
     "email-setup                the QC e-mail configuration; saves the registry after OK\n",
     RunEmailSetupCommand});

} // namespace pendrake::host
