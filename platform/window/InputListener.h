#pragma once

// Listening to what a user does to the model, whichever view carried it: each input operation
// of UserInput.h, each dialog that opens and closes, and each answer to a request (message
// box, file dialog, data browser). A script recorder listens here, so what it writes is what
// the model was given, not what a view believes it sent.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

#include <functional>
#include <optional>
#include <string_view>

namespace pendrake::window {

class FileDialogSession;
struct DataBrowserRequest;
struct MessageBoxRequest;
struct ProjectPickerRequest;

enum class InputAction { Type, Click, Toggle, Check, Select, Focus, Enter, Escape, CloseBox };

struct InputEvent {
    InputAction action = InputAction::Click;
    HWND target = nullptr; // the control; the dialog for Enter, Escape and the close box
    int index = -1;        // Toggle, Select: the item; Check: the list item, -1 for a box
    std::string_view text; // Type: the text as the user gave it
    bool checked = false;  // Check: the state wanted
};

class PLATFORM_API InputListener {
public:
    virtual ~InputListener();
    // An input operation begins; what it causes (a nested dialog, a message box) comes
    // between this and InputFinished, which says whether the input could happen at all.
    virtual void InputStarting(const InputEvent& /*event*/) {}
    virtual void InputFinished(const InputEvent& /*event*/, bool /*done*/) {}
    // A dialog's windows exist (before WM_INITDIALOG); a dialog has ended and is closing.
    virtual void DialogOpened(HWND /*dialog*/) {}
    // The dialog is initialised and shown: its caption is the one a person sees.
    virtual void DialogShown(HWND /*dialog*/) {}
    virtual void DialogClosed(HWND /*dialog*/) {}
    // The button that answered a message box.
    virtual void MessageBoxAnswered(const MessageBoxRequest& /*request*/, int /*answer*/) {}
    // A name entered in a file dialog, before the dialog's rules judge it; and a file dialog
    // left without a choice.
    virtual void FileSubmitted(const FileDialogSession& /*session*/, const CString& /*name*/) {}
    virtual void FileDialogCancelled(const FileDialogSession& /*session*/) {}
    // The data browser's answer as the host gets it (a full Windows path), none for Cancel.
    virtual void DataFileBrowsed(const DataBrowserRequest& /*request*/,
                                 const std::optional<CString>& /*chosen*/) {}
    // The project picker's answer as the host gets it (a full folder path), none for Cancel.
    virtual void ProjectPicked(const ProjectPickerRequest& /*request*/,
                               const std::optional<CString>& /*chosen*/) {}
};

PLATFORM_API void AddInputListener(InputListener* listener);
PLATFORM_API void RemoveInputListener(InputListener* listener);

// Inside the window layer: tells every listener, in the order they were added.
void NotifyInputListeners(const std::function<void(InputListener&)>& call);

} // namespace pendrake::window
