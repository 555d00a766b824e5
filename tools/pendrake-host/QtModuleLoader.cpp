// Finding and opening the window module.

#include "tools/pendrake-host/QtModuleLoader.h"

#include "platform/base/LoadableModule.h"

#include <filesystem>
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
    if (loaded == nullptr)
        loaded = OpenModule<QtModuleInterface>("the Qt view", Candidates(), kQtModuleEntry,
                                               PENDRAKE_VERSION, problem);
    return loaded;
}

} // namespace pendrake::host
