#pragma once

// The view: what shows the model to a user and turns the user's input into the model's
// operations (platform/window/UserInput.h). The headless view runs a script; a widget view
// shows real windows. One view is current at a time.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/window/DataBrowser.h"
#include "platform/window/MessageBox.h"
#include "platform/window/ProjectPicker.h"
#include "platform/window/WindowModel.h"

#include <optional>

namespace pendrake::window {

class FileDialogSession;

class PLATFORM_API DialogView : public WindowObserver {
public:
    // A dialog's windows have been created; WM_INITDIALOG comes next.
    virtual void DialogOpening(HWND /*dialog*/) {}
    // A dialog has ended (its result is set) and its windows are about to go.
    virtual void DialogClosing(HWND /*dialog*/) {}
    // Runs the modal loop of a dialog that has been created, initialised and shown. Returns
    // when the dialog has ended (IsModalEnded); a dialog still open on return is cancelled.
    virtual void RunModalLoop(HWND dialog) = 0;
    // Answers the button chosen; the model checks that the box has it.
    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
    // Lets the user choose with session.Submit (refusals keep the dialog open); answers true
    // when a choice was accepted, false for Cancel.
    virtual bool RunFileDialog(FileDialogSession& session) = 0;
    virtual std::optional<CString> BrowseDataFile(const DataBrowserRequest& request) = 0;
    // The folder the user picked (a project of the list or any folder); nothing for Cancel.
    // A view without a picker answers Cancel.
    virtual std::optional<CString> PickProject(const ProjectPickerRequest& /*request*/) {
        return std::nullopt;
    }
};

// Installs the view (and makes it observe the model); null removes it. Answers the previous.
PLATFORM_API DialogView* SetDialogView(DialogView* view);
PLATFORM_API DialogView* GetDialogView();

// Whether a running modal dialog has been ended with EndDialog, and its code.
PLATFORM_API bool IsModalEnded(HWND dialog);
PLATFORM_API int ModalResult(HWND dialog);

} // namespace pendrake::window
