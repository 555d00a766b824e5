// The project picker request: the view's answer made a full folder path.

#include "platform/window/ProjectPicker.h"

#include "platform/window/DialogView.h"
#include "platform/window/InputListener.h"
#include "platform/window/RequestAnswers.h"

namespace pendrake::window {

namespace {

std::optional<CString> PickThroughView(DialogView& view, const ProjectPickerRequest& request) {
    std::optional<CString> full = FullAnswerPath(view.PickProject(request), request.projectsFolder);
    if (!full)
        return std::nullopt;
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
