// The project picker request: the view's answer made a full folder path.

#include "platform/window/ProjectPicker.h"

#include "platform/window/DialogView.h"
#include "platform/window/RequestAnswers.h"

namespace pendrake::window {

std::optional<CString> RequestProjectPick(const ProjectPickerRequest& request) {
    DialogView* view = GetDialogView();
    if (view == nullptr)
        return std::nullopt;
    std::optional<CString> full =
        FullAnswerPath(view->PickProject(request), request.projectsFolder);
    if (!full)
        return std::nullopt;
    // "C:\Data\Demo\" is the folder "C:\Data\Demo"; "C:\" stays the drive's root.
    while (full->GetLength() > 3 && (*full)[full->GetLength() - 1] == '\\')
        *full = full->Left(full->GetLength() - 1);
    return full;
}

} // namespace pendrake::window
