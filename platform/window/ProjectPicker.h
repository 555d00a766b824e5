#pragma once

// The host's project picker as a request to the view: the user picks one of the projects the
// host lists, or any folder, or cancels. The project library (CTeskProject::SelectProject)
// lists the projects and calls RequestProjectPick; the rule of an answer (a name taken in the
// projects folder, a full path without a final backslash) lives here, so every view answers
// alike.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

#include <optional>
#include <vector>

namespace pendrake::window {

struct ProjectChoice {
    CString name;   // what the list shows
    CString folder; // the project's folder, a Windows path
};

struct ProjectPickerRequest {
    HWND owner = nullptr;
    CString title;
    CString current;        // the current project's folder; may be empty
    CString projectsFolder; // where the listed projects were found (Windows path)
    std::vector<ProjectChoice> projects;
};

// The folder the user chose, as a full Windows path without a final backslash (a drive root
// keeps its own); a name that is not rooted is taken in the projects folder. Nothing when the
// user cancelled, answered an empty text, or no view is installed; nothing either, after a
// message box that says why, for an answer that names no folder: a UNC path without its server
// and share ("////" is "\\"), a device name, a wildcard or a forbidden character.
PLATFORM_API std::optional<CString> RequestProjectPick(const ProjectPickerRequest& request);

} // namespace pendrake::window
