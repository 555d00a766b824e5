#pragma once

// Recording a session as a script (--record-script FILE) and the secrets a script is given
// (--secret NAME=VALUE): the host program's side of ui/headless/ScriptRecorder.h.

#include "tools/pendrake-host/Commands.h"

#include "ui/headless/HostScript.h"
#include "ui/headless/JsonScript.h"
#include "ui/headless/ScriptRecorder.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace pendrake::host {

// The reason the --secret options are wrong (each must be NAME=VALUE with a secret's name),
// empty when they are right.
std::string SecretOptionProblem(const GlobalOptions& options);
// What a script's secrets are answered with: the --secret options, then the environment.
pendrake::headless::ScriptSecrets ScriptSecretsOf(const GlobalOptions& options);

// With --script, once the command is done: the script's leftovers are errors, the record is
// written and each disagreement between the script and the dialogs is said. A run in which no
// dialog opened (a usage error, a command that failed first or shows none) is not blamed on
// the script: a failed command's own error stands alone, and a command that succeeded without
// a dialog is told that the script was not played (status 1). Answers the command's status,
// made 1 when the script and the dialogs disagreed or the record cannot be written.
int FinishScriptedRun(pendrake::headless::HostScriptSession& session, const GlobalOptions& options,
                      int status, std::ostream& err);

// With --record-script: records everything the dialogs are given while it lives.
class SessionRecording {
public:
    explicit SessionRecording(const GlobalOptions& options);
    // Writes the script and says on `err` which secrets its replay needs; a run in which no
    // dialog opened writes nothing. Answers the command's status, made 1 when the script
    // cannot be written.
    int Finish(int status, std::ostream& err);

private:
    std::string m_path;
    std::unique_ptr<pendrake::headless::ScriptRecorder> m_recorder;
};

} // namespace pendrake::host
