// The project picker request: the view's answer made a full folder path.

#include "platform/window/ProjectPicker.h"

#include "platform/window/ChosenPaths.h"
#include "platform/window/DialogView.h"
#include "platform/window/InputListener.h"
#include "platform/window/MessageBox.h"
#include "platform/window/RequestAnswers.h"

namespace pendrake::window {

namespace {

std::optional<CString> PickThroughView(DialogView& view, const ProjectPickerRequest& request) {
    const std::optional<CString> answer = view.PickProject(request);
    std::optional<CString> full = FullAnswerPath(answer, request.projectsFolder);
    if (!full)
        return std::nullopt;
    // "////" is no folder ("\\" once made full), nor is "C:\P\CON": the view says why and the
    // picker picks nothing.
    if (const CString refusal = ChosenFolderRefusal(*full, *answer); !refusal.IsEmpty()) {
        MessageBoxRequest box;
        box.owner = request.owner;
        box.text = refusal;
        box.caption = request.title;
        box.style = MB_OK | MB_ICONEXCLAMATION;
        view.ShowMessageBox(box);
        return std::nullopt;
    }
    // "C:\Data\Demo\" is the folder "C:\Data\Demo"; "C:\" stays the drive's root.
    while (full->GetLength() > 3 && (*full)[full->GetLength() - 1] == '\\')
        *full = full->Left(full->GetLength() - 1);
    return full;
}

} // namespace

std::optional<CString> RequestProjectPick(const ProjectPickerRequest& request) {
    DialogView* view = GetDialogView();
    if (view == nullptr)
        return std::nullopt;
    const std::optional<CString> chosen = PickThroughView(*view, request);
    NotifyInputListeners([&](InputListener& l) { l.ProjectPicked(request, chosen); });
    return chosen;
}

} // namespace pendrake::window
