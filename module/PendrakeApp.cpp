// The library's application object and its start-up and shut-down: at load the module state
// and the application object exist, InitInstance has run, and the library has joined the
// chain of resource modules; at unload all of that is undone.

#include "module/PendrakeApp.h"

#include "platform/module/Resources.h"

#include <memory>

CPendrakeApp::CPendrakeApp() : CWinApp("Pendrake") {}

CPendrakeApp theApp;

namespace {

// Declared after theApp in this file, so it is built after it and destroyed before it.
class LibraryLifetime {
public:
    LibraryLifetime() {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        theApp.InitInstance();
        if (AfxInitExtensionModule(m_extension, AfxGetStaticModuleHandle()))
            m_resourceModule = std::make_unique<CDynLinkLibrary>(m_extension);
    }

    ~LibraryLifetime() {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        theApp.ExitInstance();
        m_resourceModule.reset();
        AfxTermExtensionModule(m_extension, TRUE);
        AfxUnregisterModuleResources(AfxGetStaticModuleHandle());
    }

    LibraryLifetime(const LibraryLifetime&) = delete;
    LibraryLifetime& operator=(const LibraryLifetime&) = delete;

private:
    AFX_EXTENSION_MODULE m_extension;
    std::unique_ptr<CDynLinkLibrary> m_resourceModule;
};

LibraryLifetime s_libraryLifetime;

} // namespace
