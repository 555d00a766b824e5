// The chain of resource modules and the search for the module that holds a resource.

#include "platform/module/AfxModule.h"
#include "platform/module/Resources.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// The pointers are not owned; each library adds and removes itself.
struct ResourceChain {
    std::mutex mutex;
    std::vector<CDynLinkLibrary*> libraries; // in the order they joined
};

ResourceChain& Chain() {
    // Never freed, so a CDynLinkLibrary destroyed during process exit can still lock the mutex and
    // leave the chain.
    static auto* chain = new ResourceChain;
    return *chain;
}

} // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HMODULE handle) {
    // A repeated call keeps the first handles, even if it passes another one.
    if (module.bInitialized)
        return TRUE;
    module.hModule = handle;
    module.hResource = handle;
    // A null handle leaves the module uninitialised, so a later call can still succeed.
    module.bInitialized = handle != nullptr ? TRUE : FALSE;
    return module.bInitialized;
}

// Clears only this record: a CDynLinkLibrary made from it has its own copies of the handles and
// stays in the chain until destroyed.
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module, BOOL /*all*/) {
    module.bInitialized = FALSE;
    module.hModule = nullptr;
    module.hResource = nullptr;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& module)
    : m_hModule(module.hModule), m_hResource(module.hResource) {
    ResourceChain& chain = Chain();
    std::lock_guard lock(chain.mutex);
    chain.libraries.push_back(this);
}

CDynLinkLibrary::~CDynLinkLibrary() {
    ResourceChain& chain = Chain();
    std::lock_guard lock(chain.mutex);
    std::erase(chain.libraries, this);
}

// Returns a snapshot, so the caller searches the modules without holding the chain's lock.
std::vector<HINSTANCE> AfxGetResourceChain() {
    ResourceChain& chain = Chain();
    std::lock_guard lock(chain.mutex);
    std::vector<HINSTANCE> modules;
    modules.reserve(chain.libraries.size());
    for (const CDynLinkLibrary* library : chain.libraries)
        modules.push_back(library->m_hResource);
    return modules;
}

HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type) {
    // Null handles are skipped here and in the loop because FindResource takes null to mean the
    // main program, which would then be searched out of turn.
    if (HINSTANCE current = AfxGetResourceHandle();
        current != nullptr && FindResource(current, name, type) != nullptr)
        return current;
    for (HINSTANCE module : AfxGetResourceChain()) {
        if (module != nullptr && FindResource(module, name, type) != nullptr)
            return module;
    }
    return nullptr;
}
