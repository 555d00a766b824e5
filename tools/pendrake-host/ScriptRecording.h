#pragma once

// Recording a session as a script (--record-script FILE) and the secrets a script is given
// (--secret NAME=VALUE): the host program's side of ui/headless/ScriptRecorder.h.

#include "tools/pendrake-host/Commands.h"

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
