// Finding and opening the drawing module beside the platform library.

#include "platform/base/TraceOutput.h"
#include "platform/gdi/DrawingModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <string_view>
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

struct Loaded {
    const DrawingModuleInterface* module = nullptr;
    std::string problem;
};

Loaded Open() {
    std::string tried;
    for (const std::filesystem::path& candidate : Candidates()) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(candidate, error)) {
            tried += (tried.empty() ? "" : ", ") + candidate.string();
            continue;
        }
        // Never closed: the faces it makes may be held by statics until the process ends.
        void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* reason = ::dlerror();
            return {nullptr, "the drawing module " + candidate.string() + " cannot be loaded: " +
                                 (reason != nullptr ? reason : "unknown reason")};
        }
        const auto entry =
            reinterpret_cast<DrawingModuleEntry>(::dlsym(handle, kDrawingModuleEntry));
        const DrawingModuleInterface* found = entry != nullptr ? entry() : nullptr;
        if (found == nullptr || std::string_view(found->version) != PENDRAKE_VERSION) {
            ::dlclose(handle);
            return {nullptr, "the drawing module " + candidate.string() +
                                 " is not of this library's version " + PENDRAKE_VERSION};
        }
        return {found, {}};
    }
    return {nullptr, "the drawing module is not installed (looked for " + tried + ")"};
}

} // namespace

const DrawingModuleInterface* DrawingModule() {
    static const Loaded loaded = [] {
        Loaded result = Open();
        if (result.module == nullptr)
            trace::Write("gdi", result.problem + "; text is neither measured nor drawn and PNG "
                                                 "files are neither read nor written");
        return result;
    }();
    return loaded.module;
}

} // namespace pendrake::gdi
