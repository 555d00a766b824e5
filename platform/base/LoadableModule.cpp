// Opening a module of ours on demand.

#include "platform/base/LoadableModule.h"

#include <dlfcn.h>

#include <system_error>

namespace pendrake {

// Loads the first candidate that is a regular file and looks up its entry symbol. Candidates
// passed over are collected for the message, but a file that exists and fails to load ends the
// search, so later ones are not tried. The returned handle stays open until CloseModuleFile is
// called on it.
std::optional<OpenedModule> OpenModuleFile(std::string_view what,
                                           const std::vector<std::filesystem::path>& candidates,
                                           const char* entryName, std::string& problem) {
    std::string tried;
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        // With the error_code overload a failed file query counts as not found instead of
        // throwing.
        if (!std::filesystem::is_regular_file(candidate, error)) {
            tried += (tried.empty() ? "" : ", ") + candidate.string();
            continue;
        }
        // RTLD_NOW makes unresolved symbols fail here, where the reason can be reported, rather
        // than at a later call.
        void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* reason = ::dlerror();
            problem = std::string(what) + " " + candidate.string() +
                      " cannot be loaded: " + (reason != nullptr ? reason : "unknown reason");
            return std::nullopt;
        }
        return OpenedModule{candidate, handle, ::dlsym(handle, entryName)};
    }
    problem = std::string(what) + " is not installed (looked for " + tried + ")";
    return std::nullopt;
}

void CloseModuleFile(const OpenedModule& module) {
    if (module.handle != nullptr)
        ::dlclose(module.handle);
}

} // namespace pendrake
