#include "module/PendrakeResource.h"

#include "host/HostUtility.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

// The host allocates scopes itself: three words, the resource handle first.
static_assert(sizeof(CPendrakeResource) == 3 * sizeof(void*));
static_assert(offsetof(CPendrakeResource, m_hPrevResource) == 0);
static_assert(offsetof(CPendrakeResource, m_moduleState) == sizeof(HINSTANCE));

CPendrakeResource::CPendrakeResource() : m_moduleState(AfxGetStaticModuleState()) {
    m_hPrevResource = AfxGetResourceHandle();
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return;
    AfxSetResourceHandle(app->m_hInstance);

    // The settings file: CORVANTA.INI in the host's working directory. The host fills the
    // directory buffer itself, so it is not cleared first.
    char workingDir[MAX_PATH];
    GetCorvantaWorkingDir(workingDir);
    char settingsFile[MAX_PATH];
    CreatePathName("CORVANTA", workingDir, "INI", settingsFile, MAX_PATH);
    settingsFile[MAX_PATH - 1] = '\0';
    std::free(const_cast<char*>(app->m_pszProfileName));
    // The C run-time's _strdup: the framework releases this name with free.
    app->m_pszProfileName = strdup(settingsFile);
}

CPendrakeResource::~CPendrakeResource() {
    // The library's state is still current here, so it is the one that gets its handle back;
    // m_moduleState then restores the previous state.
    AfxSetResourceHandle(m_hPrevResource);
}

CPendrakeResource& CPendrakeResource::operator=(const CPendrakeResource& other) = default;
