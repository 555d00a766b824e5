#pragma once

// A module of ours opened on demand (dlopen): the first of its candidate files that exists,
// its entry function and the interface it answers, which must be of this build's version.
// A module once opened stays loaded for the rest of the process: what it made may be held
// until the process ends.

#include "platform/base/Export.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pendrake {

struct OpenedModule {
    std::filesystem::path path;
    void* handle = nullptr;
    void* entry = nullptr; // the entry function's address, null when the module has none
};

// Opens the first candidate that is a regular file. Nothing found or a file that does not load
// answers nothing, with `problem` saying why in terms of `what` ("the Qt view").
PLATFORM_API std::optional<OpenedModule>
OpenModuleFile(std::string_view what, const std::vector<std::filesystem::path>& candidates,
               const char* entryName, std::string& problem);
PLATFORM_API void CloseModuleFile(const OpenedModule& module);

// The interface `Interface` (whose first member is `const char* version`) that the module's
// entry function answers, or nullptr with `problem` set.
template <class Interface>
const Interface* OpenModule(std::string_view what,
                            const std::vector<std::filesystem::path>& candidates,
                            const char* entryName, std::string_view version, std::string& problem) {
    const std::optional<OpenedModule> opened = OpenModuleFile(what, candidates, entryName, problem);
    if (!opened)
        return nullptr;
    const auto entry = reinterpret_cast<const Interface* (*)()>(opened->entry);
    const Interface* found = entry != nullptr ? entry() : nullptr;
    if (found == nullptr || std::string_view(found->version) != version) {
        CloseModuleFile(*opened);
        problem = std::string(what) + " " + opened->path.string() +
                  " is not of this build's version " + std::string(version);
        return nullptr;
    }
    return found;
}

} // namespace pendrake
