/*
 * Turns a view's raw answer into a full Windows path: no answer or blank text gives nothing, and
 * FullWindowsPath completes the rest.
 */
#include "platform/window/RequestAnswers.h"

#include "platform/fs/WinPath.h"

namespace pendrake::window {

std::optional<CString> FullAnswerPath(const std::optional<CString>& answer, const CString& folder) {
    if (!answer)
        return std::nullopt;
    CString name = *answer;
    name.Trim();
    if (name.IsEmpty())
        return std::nullopt;
    const bool rooted =
        (name.GetLength() >= 2 && name[1] == ':') || name[0] == '\\' || name[0] == '/';
    if (!rooted && !folder.IsEmpty()) {
        const char last = folder[folder.GetLength() - 1];
        // Adds a separator only if needed: "C:\Data" and "C:\Data\" both give "C:\Data\a.txt".
        name = (last == '\\' || last == '/' ? folder : folder + "\\") + name;
    }
    return pendrake::fs::FullWindowsPath(name.str());
}

} // namespace pendrake::window
