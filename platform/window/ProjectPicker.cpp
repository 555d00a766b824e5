// The project picker request: the view's answer made a full folder path.

#include "platform/window/ProjectPicker.h"

#include "platform/fs/WinPath.h"
#include "platform/window/DialogView.h"

namespace pendrake::window {

std::optional<CString> RequestProjectPick(const ProjectPickerRequest& request) {
    DialogView* view = GetDialogView();
    if (view == nullptr)
        return std::nullopt;
    std::optional<CString> chosen = view->PickProject(request);
    if (!chosen)
        return std::nullopt;
    CString name = *chosen;
    name.Trim();
    if (name.IsEmpty())
        return std::nullopt;
    const bool rooted =
        (name.GetLength() >= 2 && name[1] == ':') || name[0] == '\\' || name[0] == '/';
    if (!rooted && !request.projectsFolder.IsEmpty()) {
        CString folder = request.projectsFolder;
        if (folder[folder.GetLength() - 1] != '\\')
            folder += "\\";
        name = folder + name;
    }
    CString full = pendrake::fs::FullWindowsPath(name.str());
    // "C:\Data\Demo\" is the folder "C:\Data\Demo"; "C:\" stays the drive's root.
    while (full.GetLength() > 3 && full[full.GetLength() - 1] == '\\')
        full = full.Left(full.GetLength() - 1);
    return full;
}

} // namespace pendrake::window
