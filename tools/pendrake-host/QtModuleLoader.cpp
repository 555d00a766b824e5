// Finding and opening the window module.

#include "tools/pendrake-host/QtModuleLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace pendrake::host {
namespace {

constexpr const char* kModuleName = "pendrake-host-qt.so";

std::vector<std::filesystem::path> Candidates() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const std::filesystem::path folder = program.parent_path();
    // The build folder holds the module beside the program; an installation holds it in the
    // library folder's pendrake/, found from the program's bin/ as its RUNPATH finds the rest.
    return {folder / kModuleName,
            (folder / PENDRAKE_QT_MODULE_FROM_BINDIR / kModuleName).lexically_normal()};
}

} // namespace

const QtModuleInterface* LoadQtModule(std::string& problem) {
    static const QtModuleInterface* loaded = nullptr;
    if (loaded != nullptr)
        return loaded;
    std::string tried;
    for (const std::filesystem::path& candidate : Candidates()) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(candidate, error)) {
            tried += (tried.empty() ? "" : ", ") + candidate.string();
            continue;
        }
        void* module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            const char* reason = ::dlerror();
            problem = "the Qt view " + candidate.string() +
                      " cannot be loaded: " + (reason != nullptr ? reason : "unknown reason");
            return nullptr;
        }
        const auto entry = reinterpret_cast<QtModuleEntry>(::dlsym(module, kQtModuleEntry));
        const QtModuleInterface* found = entry != nullptr ? entry() : nullptr;
        if (found == nullptr || std::string_view(found->version) != PENDRAKE_VERSION) {
            problem = "the Qt view " + candidate.string() + " is not of this program's version " +
                      PENDRAKE_VERSION;
            ::dlclose(module);
            return nullptr;
        }
        loaded = found;
        return loaded;
    }
    problem = "the Qt view is not installed (looked for " + tried + ")";
    return nullptr;
}

} // namespace pendrake::host
