// The per-module part of the framework, linked statically into every module: the module's own
// state and handle. Both are hidden, so each module's calls reach its own copy.

#include "platform/module/AfxModule.h"

namespace {

// Any object of this module's static data: its address tells the module's load base.
const char s_moduleAnchor = 0;

// Constant-initialised, so it exists before any static initialiser of the module runs.
AFX_MODULE_STATE s_moduleState;

// Registers the module before its other static objects are built (the application object's
// constructor looks its module up) and removes it after they are gone.
struct ModuleRegistration {
    ModuleRegistration() { AfxRegisterModuleState(AfxGetStaticModuleHandle(), &s_moduleState); }
    ~ModuleRegistration() { AfxUnregisterModuleState(AfxGetStaticModuleHandle()); }
    ModuleRegistration(const ModuleRegistration&) = delete;
    ModuleRegistration& operator=(const ModuleRegistration&) = delete;
};

__attribute__((init_priority(101))) ModuleRegistration s_registration;

} // namespace

HINSTANCE AfxGetStaticModuleHandle() {
    static const HINSTANCE handle = AfxModuleHandleOf(&s_moduleAnchor);
    return handle;
}

AFX_MODULE_STATE* AfxGetStaticModuleState() {
    return &s_moduleState;
}
