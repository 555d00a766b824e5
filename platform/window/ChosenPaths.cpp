// The rules of a chosen file or folder, shared by the file dialog, the data browser and the
// project picker.

#include "platform/window/ChosenPaths.h"

#include "platform/base/WinTypes.h"
#include "platform/fs/PathRules.h"
#include "platform/fs/WinPath.h"
#include "platform/window/FileDialog.h"

#include <string>
#include <system_error>
#include <string_view>
#include <vector>

namespace pendrake::window {

namespace {

namespace rules = pendrake::fs::rules;

CString NotValid(const CString& typed) {
    return typed + "\nThe file name is not valid.";
}

// The last name of a full path, a double-byte character's second byte never taken for '\'.
std::string_view LastName(std::string_view full) {
    const std::size_t slash = rules::LastSeparator(full);
    return slash == std::string_view::npos ? full.substr(full.size() >= 2 ? 2 : 0)
                                           : full.substr(slash + 1);
}

// Why the names of `full` are none Windows accepts; empty when they all are.
CString NameRefusal(const CString& full, const CString& typed) {
    const std::string_view path = full.str();
    if (rules::IsDeviceName(LastName(path)))
        return typed + "\nThis file name is reserved for use by the system.\n"
                       "Choose another name and try again.";
    if (full.FindOneOf("*?") >= 0)
        return NotValid(typed);
    if (rules::Classify(path).form == rules::PathForm::Unc) {
        // "\\server\share" at least, each name a valid one (so no device path either).
        const std::vector<std::string> names = rules::SplitComponents(path);
        if (names.size() < 2)
            return NotValid(typed);
        for (const std::string& name : names)
            if (!rules::IsValidComponent(name))
                return NotValid(typed);
        return {};
    }
    // A device anywhere in the path is no file the dialogs write, though the file functions
    // answer a path through one as not found.
    for (const std::string& name : rules::SplitComponents(path))
        if (rules::IsDeviceName(name))
            return NotValid(typed);
    DWORD error = ERROR_SUCCESS;
    if (!pendrake::fs::ToNativePath(path, error) && error == ERROR_INVALID_NAME)
        return NotValid(typed);
    return {};
}

} // namespace

CString ChosenFileRefusal(const CString& full, const CString& typed) {
    if (const CString refusal = NameRefusal(full, typed); !refusal.IsEmpty())
        return refusal;
    if (WindowsFolderExists(full))
        return typed + "\nThis is a folder, not a file.\nChoose a file in it.";
    return {};
}

CString ChosenFolderRefusal(const CString& full, const CString& typed) {
    return NameRefusal(full, typed);
}

CString NativeChoiceRefusal(const std::filesystem::path& native) {
    const CString windows = pendrake::fs::FromNativePath(native);
    if (windows.IsEmpty())
        return NotValid(CString(native.filename().string().c_str()));
    // A device or a forbidden character: the message the name itself deserves.
    if (const CString refusal = NameRefusal(windows, windows); !refusal.IsEmpty())
        return refusal;
    const auto back = pendrake::fs::ToNativePath(windows.str());
    std::error_code first;
    std::error_code second;
    if (back &&
        std::filesystem::weakly_canonical(*back, first) ==
            std::filesystem::weakly_canonical(native, second) &&
        !first && !second)
        return {};
    return NotValid(windows);
}

} // namespace pendrake::window
