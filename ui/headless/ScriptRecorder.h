#pragma once

// Records what a user does in the dialogs as a script the headless view plays back
// (docs/automation.md): every input the window model is given, whichever view carried it, and
// every answer to its requests, nested by dialog with each dialog's template and caption.
//
//   pendrake::headless::ScriptRecorder recorder;   // listens from here on
//   ... a person works in the Qt windows ...
//   recorder.WriteFile(path, error);               // {"steps": [...]}
//
// It writes what the user chose, not how, so the script replays the same on a prefix where it
// has already run: a check box, radio button or check-list item as a `check` step with the
// state it was left in, a list item by its text (its index when the text is there twice),
// typing as the edit's text once the user leaves it, not key by key, and each dialog by the
// caption its window showed. What a user types into a password edit is never written: the
// step asks for a secret by name instead (`"text": {"secret": "Password"}`), which the replay
// is given.

#include "ui/headless/Export.h"

#include "platform/window/InputListener.h"

#include <memory>
#include <string>
#include <vector>

namespace pendrake::headless {

class UI_HEADLESS_API ScriptRecorder : public pendrake::window::InputListener {
public:
    ScriptRecorder();
    ~ScriptRecorder() override;
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    // Nothing was recorded: no dialog opened, no request was answered.
    bool Empty() const;
    // The script so far, as JSON text (UTF-8).
    std::string ToJson() const;
    // Writes it, replacing the file as a whole; false with a message when it cannot.
    bool WriteFile(const std::string& path, std::string& error) const;
    // The secrets the script asks for, in the order they are first asked.
    std::vector<std::string> SecretNames() const;
    // Inputs the script cannot hold (an input to a dialog that was not the one in use, or to
    // one that had ended), each with why.
    const std::vector<std::string>& Problems() const;

    void InputStarting(const pendrake::window::InputEvent& event) override;
    void InputFinished(const pendrake::window::InputEvent& event, bool done) override;
    void DialogOpened(HWND dialog) override;
    void DialogShown(HWND dialog) override;
    void DialogClosed(HWND dialog) override;
    void MessageBoxAnswered(const pendrake::window::MessageBoxRequest& request,
                            int answer) override;
    void FileSubmitted(const pendrake::window::FileDialogSession& session,
                       const CString& name) override;
    void FileDialogCancelled(const pendrake::window::FileDialogSession& session) override;
    void DataFileBrowsed(const pendrake::window::DataBrowserRequest& request,
                         const std::optional<CString>& chosen) override;
    void ProjectPicked(const pendrake::window::ProjectPickerRequest& request,
                       const std::optional<CString>& chosen) override;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace pendrake::headless
