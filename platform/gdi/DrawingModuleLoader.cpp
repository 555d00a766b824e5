// Finding and opening the drawing module beside the platform library.

#include "platform/base/LoadableModule.h"
#include "platform/base/TraceOutput.h"
#include "platform/gdi/DrawingModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace pendrake::gdi {
namespace {

constexpr const char* kModuleName = "pendrake-drawing.so";

// The build folder holds the module beside the platform library; an installation holds it in
// the library folder's pendrake/. Both are found from the library itself, so a tree that is
// moved or unpacked elsewhere still finds its own module.
std::vector<std::filesystem::path> Candidates() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<const void*>(&DrawingModule), &info) == 0 ||
        info.dli_fname == nullptr)
        return {};
    std::error_code error;
    std::filesystem::path library = std::filesystem::canonical(info.dli_fname, error);
    if (error)
        library = info.dli_fname;
    const std::filesystem::path folder = library.parent_path();
    return {folder / kModuleName, folder / "pendrake" / kModuleName};
}

} // namespace

const DrawingModuleInterface* DrawingModule() {
    // Opened once; the faces it makes may be held by statics until the process ends.
    static const DrawingModuleInterface* const loaded = [] {
        std::string problem;
        const auto* module = OpenModule<DrawingModuleInterface>(
            "the drawing module", Candidates(), kDrawingModuleEntry, PENDRAKE_VERSION, problem);
        if (module == nullptr)
            trace::Write("gdi", problem + "; text is neither measured nor drawn and PNG "
                                          "files are neither read nor written");
        return module;
    }();
    return loaded;
}

} // namespace pendrake::gdi
