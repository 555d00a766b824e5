// --record-script and --secret.

#include "tools/pendrake-host/ScriptRecording.h"

#include <algorithm>
#include <ostream>

namespace pendrake::host {

namespace {

// "NAME=VALUE" split at its first '='.
bool SplitSecret(const std::string& option, std::string& name, std::string& value) {
    // Only the first equals sign splits, so "KEY=a=b" gives the name KEY and the value "a=b". The
    // value may be empty.
    const std::size_t equals = option.find('=');
    if (equals == std::string::npos)
        return false;
    name = option.substr(0, equals);
    value = option.substr(equals + 1);
    // Both outputs are filled before the name is checked, so they may hold text even when the
    // answer is false; callers must go by the answer.
    return pendrake::headless::IsSecretName(name);
}

} // namespace

std::string SecretOptionProblem(const GlobalOptions& options) {
    for (const std::string& option : options.secrets) {
        std::string name;
        std::string value;
        // Stops at the first wrong option. The message does not repeat the option, which would
        // print the secret's value.
        if (!SplitSecret(option, name, value))
            return "'--secret' takes NAME=VALUE, NAME of letters, digits and underscores";
    }
    return {};
}

pendrake::headless::ScriptSecrets ScriptSecretsOf(const GlobalOptions& options) {
    pendrake::headless::ScriptSecrets secrets;
    for (const std::string& option : options.secrets) {
        std::string name;
        std::string value;
        // Wrong options are passed over without a word here; SecretOptionProblem is what reports
        // them. A name given twice keeps its last value.
        if (SplitSecret(option, name, value))
            secrets.given[name] = value;
    }
    return secrets;
}

namespace {

// Something the script was played against: a dialog, a message box, a request.
bool AnyDialogOrRequest(const pendrake::headless::Record& record) {
    return std::any_of(record.entries.begin(), record.entries.end(), [](const auto& entry) {
        return entry.kind != pendrake::headless::EntryKind::Error;
    });
}

} // namespace

int FinishScriptedRun(pendrake::headless::HostScriptSession& session, const GlobalOptions& options,
                      int status, std::ostream& err) {
    // A run in which nothing was shown is not the script's fault: its steps were not reached
    // because the command never got as far as a dialog.
    const bool played = AnyDialogOrRequest(session.View().GetRecord());
    if (played)
        session.Finish();
    // Written also when nothing was shown, so a record read after the run is this run's.
    std::string error;
    if (!options.recordPath.empty() && !session.WriteRecordFile(options.recordPath, error)) {
        err << "pendrake-host: " << error << "\n";
        status = status == 0 ? 1 : status;
    }
    if (!played) {
        if (status != 0)
            return status; // the command said why it stopped
        err << "pendrake-host: no dialog opened, so the script " << options.scriptPath
            << " was not played\n";
        return 1;
    }
    for (const std::string& mismatch : session.View().GetRecord().Errors()) {
        err << "pendrake-host: the script did not match the dialogs: " << mismatch << "\n";
        status = status == 0 ? 1 : status;
    }
    return status;
}

SessionRecording::SessionRecording(const GlobalOptions& options)
    : m_path(options.recordScriptPath) {
    // Without a path there is no recorder, and that null pointer is how Finish knows to hand the
    // status back unchanged.
    if (!m_path.empty())
        m_recorder = std::make_unique<pendrake::headless::ScriptRecorder>();
}

int SessionRecording::Finish(int status, std::ostream& err) {
    if (!m_recorder)
        return status;
    for (const std::string& problem : m_recorder->Problems())
        err << "pendrake-host: recording: " << problem << "\n";
    if (m_recorder->Empty()) {
        // A run that never reached a dialog (a mistyped command) keeps a script written before.
        err << "pendrake-host: no dialog opened, so nothing was recorded; " << m_path
            << " is left as it was\n";
        return status;
    }
    std::string error;
    if (!m_recorder->WriteFile(m_path, error)) {
        err << "pendrake-host: " << error << "\n";
        // A failure of the command itself is kept: status 2 stays 2, and only 0 becomes 1.
        return status == 0 ? 1 : status;
    }
    for (const std::string& secret : m_recorder->SecretNames())
        err << "pendrake-host: the recorded script asks for the secret " << secret
            << ": replay it with --secret " << secret << "=VALUE or the environment variable "
            << pendrake::headless::SecretVariable(secret) << "\n";
    // Ends the recording once the script is written, so a second Finish would only return its
    // status. The earlier returns leave the recorder alive until the session is destroyed.
    m_recorder.reset();
    return status;
}

} // namespace pendrake::host
