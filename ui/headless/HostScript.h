#pragma once

// What the host program needs to run its dialogs from a script file:
//
//   pendrake::headless::HostScriptSession session;
//   if (!session.LoadScriptFile(scriptPath, error)) { report error; exit 2; }
//   session.Install();             // the headless view is now the current view
//   ... run the dialogs ...
//   session.Finish();              // steps nothing asked for become errors
//   session.WriteRecordFile(recordPath, error);
//   exit status: session.HadErrors() ? 1 : the program's own

#include "ui/headless/Export.h"
#include "ui/headless/HeadlessView.h"
#include "ui/headless/JsonScript.h"

#include <memory>
#include <set>
#include <string>
#include <utility>

namespace pendrake::headless {

class UI_HEADLESS_API HostScriptSession {
public:
    HostScriptSession();
    ~HostScriptSession(); // removes the view when it is still the current one
    HostScriptSession(const HostScriptSession&) = delete;
    HostScriptSession& operator=(const HostScriptSession&) = delete;

    // The values of the secrets a script asks for (before LoadScriptFile).
    void SetSecrets(ScriptSecrets secrets) { m_secrets = std::move(secrets); }
    // After LoadScriptFile: the secrets whose values the code page cannot hold whole.
    const std::set<std::string>& SecretsLosingCharacters() const {
        return m_secrets.lostCharacters;
    }
    // Reads a JSON script from a native path; false with a message when it cannot.
    bool LoadScriptFile(const std::string& path, std::string& error);
    void Install();
    void Finish();
    // Writes the record as JSON, replacing the file as a whole.
    bool WriteRecordFile(const std::string& path, std::string& error) const;
    bool HadErrors() const { return m_view.GetRecord().HasErrors(); }
    HeadlessView& View() { return m_view; }

private:
    HeadlessView m_view;
    ScriptSecrets m_secrets;
};

} // namespace pendrake::headless
