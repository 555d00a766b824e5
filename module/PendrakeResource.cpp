#include "module/PendrakeResource.h"

#include "host/HostUtility.h"
#include "platform/base/TraceOutput.h"
#include "platform/fs/NameMatch.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

// The host allocates scopes itself: three words, the resource handle first.
static_assert(sizeof(CPendrakeResource) == 3 * sizeof(void*));
static_assert(offsetof(CPendrakeResource, m_hPrevResource) == 0);
static_assert(offsetof(CPendrakeResource, m_moduleState) == sizeof(HINSTANCE));

namespace {

constexpr std::string_view kSettingsFileName = "CORVANTA.INI";

// Whether the built name is the whole name of the settings file. A name cut to the buffer no
// longer ends in CORVANTA.INI ("...\CORVA"), and it names some other file.
bool IsWholeSettingsName(std::string_view built) {
    if (built.size() < kSettingsFileName.size())
        return false;
    return pendrake::fs::NamesEqualNoCase(built.substr(built.size() - kSettingsFileName.size()),
                                          kSettingsFileName);
}

} // namespace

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
    settingsFile[0] = '\0';
    CreatePathName("CORVANTA", workingDir, "INI", settingsFile, MAX_PATH);
    settingsFile[MAX_PATH - 1] = '\0';
    std::free(const_cast<char*>(app->m_pszProfileName));
    app->m_pszProfileName = nullptr;
    if (!IsWholeSettingsName(settingsFile)) {
        // Settings under a cut name would land in some other file and split the host's
        // settings across two: with no name, reads give their defaults and writes fail.
        pendrake::trace::Write(
            "module", std::string("the settings file's name does not fit in ") +
                          std::to_string(MAX_PATH) + " bytes (working directory of " +
                          std::to_string(std::strlen(workingDir)) + " characters, name cut to \"" +
                          settingsFile + "\"): settings are neither read nor written");
        return;
    }
    // The C run-time's _strdup: the framework releases this name with free.
    app->m_pszProfileName = strdup(settingsFile);
}

CPendrakeResource::~CPendrakeResource() {
    // The library's state is still current here, so it is the one that gets its handle back;
    // m_moduleState then restores the previous state.
    AfxSetResourceHandle(m_hPrevResource);
}

CPendrakeResource& CPendrakeResource::operator=(const CPendrakeResource& other) = default;
