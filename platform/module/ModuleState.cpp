// Module states: which module is current on each thread, and the registry of loaded modules.

#include "platform/module/AfxModule.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include <atomic>
#include <map>
#include <mutex>

// The framework's guard is exactly the previous module state and the thread state.
static_assert(sizeof(AFX_MAINTAIN_STATE2) == 2 * sizeof(void*));

namespace {

thread_local _AFX_THREAD_STATE t_threadState;

struct ModuleRegistry {
    std::mutex mutex;
    std::map<HINSTANCE, AFX_MODULE_STATE*> states;
};

// Never destroyed: modules unregister from their own static destructors, which may run after
// this library's statics would have gone.
ModuleRegistry& Registry() {
    static auto* registry = new ModuleRegistry;
    return *registry;
}

// The main program's state once it registered; the fallback below until then, and for a
// program that has no per-module part of its own.
std::atomic<AFX_MODULE_STATE*> s_mainProgramState{nullptr};

HINSTANCE MainProgramHandle() {
    static const HINSTANCE handle =
        AfxModuleHandleOf(reinterpret_cast<const void*>(getauxval(AT_PHDR)));
    return handle;
}

AFX_MODULE_STATE* ProcessState() {
    static AFX_MODULE_STATE* const state = [] {
        static AFX_MODULE_STATE processState;
        processState.m_hCurrentInstanceHandle = MainProgramHandle();
        processState.m_hCurrentResourceHandle = MainProgramHandle();
        return &processState;
    }();
    return state;
}

} // namespace

HINSTANCE AfxModuleHandleOf(const void* address) {
    Dl_info info{};
    if (address == nullptr || dladdr(address, &info) == 0)
        return nullptr;
    return static_cast<HINSTANCE>(info.dli_fbase);
}

_AFX_THREAD_STATE* AfxGetThreadState() {
    return &t_threadState;
}

AFX_MODULE_STATE* AfxGetAppModuleState() {
    AFX_MODULE_STATE* main = s_mainProgramState.load();
    return main != nullptr ? main : ProcessState();
}

AFX_MODULE_STATE* AfxGetModuleState() {
    AFX_MODULE_STATE* current = t_threadState.m_pModuleState;
    return current != nullptr ? current : AfxGetAppModuleState();
}

AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state) {
    AFX_MODULE_STATE* previous = AfxGetModuleState();
    t_threadState.m_pModuleState = state;
    return previous;
}

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* newState)
    : m_pPrevModuleState(nullptr), m_pThreadState(AfxGetThreadState()) {
    m_pPrevModuleState = m_pThreadState->m_pModuleState;
    m_pThreadState->m_pModuleState = newState;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() {
    if (m_pThreadState != nullptr)
        m_pThreadState->m_pModuleState = m_pPrevModuleState;
}

void AfxRegisterModuleState(HINSTANCE module, AFX_MODULE_STATE* state) {
    if (module == nullptr || state == nullptr)
        return;
    state->m_hCurrentInstanceHandle = module;
    if (state->m_hCurrentResourceHandle == nullptr)
        state->m_hCurrentResourceHandle = module;
    {
        ModuleRegistry& registry = Registry();
        std::lock_guard lock(registry.mutex);
        registry.states[module] = state;
    }
    if (module == MainProgramHandle())
        s_mainProgramState.store(state);
}

void AfxUnregisterModuleState(HINSTANCE module) {
    AFX_MODULE_STATE* state = nullptr;
    {
        ModuleRegistry& registry = Registry();
        std::lock_guard lock(registry.mutex);
        auto found = registry.states.find(module);
        if (found == registry.states.end())
            return;
        state = found->second;
        registry.states.erase(found);
    }
    AFX_MODULE_STATE* expected = state;
    s_mainProgramState.compare_exchange_strong(expected, nullptr);
    // A module going away must not stay current on the thread that unloads it.
    if (t_threadState.m_pModuleState == state)
        t_threadState.m_pModuleState = nullptr;
}

AFX_MODULE_STATE* AfxFindModuleState(HINSTANCE module) {
    ModuleRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.states.find(module);
    return found == registry.states.end() ? nullptr : found->second;
}

CWinApp* AfxGetApp() {
    return AfxGetModuleState()->m_pCurrentWinApp;
}

HINSTANCE AfxGetInstanceHandle() {
    return AfxGetModuleState()->m_hCurrentInstanceHandle;
}

HINSTANCE AfxGetResourceHandle() {
    return AfxGetModuleState()->m_hCurrentResourceHandle;
}

void AfxSetResourceHandle(HINSTANCE resource) {
    AfxGetModuleState()->m_hCurrentResourceHandle = resource;
}
