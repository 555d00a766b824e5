// The application object: its names on the C heap and its profile functions on the INI file.

#include "platform/module/AfxModule.h"
#include "platform/base/TraceOutput.h"
#include "platform/base/LastError.h"
#include "platform/storage/PrivateProfile.h"
#include "platform/storage/ProfileBatch.h"
#include "platform/storage/ProfileWriteWatch.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The framework's GetProfileString reads through a buffer of this many characters.
constexpr DWORD kProfileStringBuffer = 4096;

// The base name of a module's file, as Windows names a module: no folder, no "lib" prefix,
// no extension ("libpendrake.so.0" -> "pendrake").
std::string ModuleBaseName(HINSTANCE module) {
    Dl_info info{};
    if (module == nullptr || dladdr(module, &info) == 0 || info.dli_fname == nullptr)
        return {};
    std::string name = info.dli_fname;
    if (const auto slash = name.rfind('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (name.rfind("lib", 0) == 0 && name.size() > 3)
        name.erase(0, 3);
    if (const auto dot = name.find('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

// The module state an application object belongs to: that of the module whose static data
// holds it, else (an object on the heap or the stack) the state current now.
AFX_MODULE_STATE* OwningModuleState(const CWinApp* app) {
    if (AFX_MODULE_STATE* state = AfxFindModuleState(AfxModuleHandleOf(app)))
        return state;
    return AfxGetModuleState();
}

// Why a settings call did nothing: no settings file is named.
void TraceNoSettingsFile(const char* call, LPCSTR section, LPCSTR entry) {
    if (!pendrake::trace::Enabled("module"))
        return;
    pendrake::trace::Write("module",
                           std::string(call) + "([" + (section ? section : "") + "] " +
                               (entry ? entry : "") + "): no settings file is named, " +
                               (call[0] == 'G' ? "the default is returned" : "nothing is written"));
}

// A write with no settings file named is refused: the name that did not fit was too long.
void NoteNoSettingsFile() {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    pendrake::storage::NoteProfileWriteRefusal(ERROR_FILENAME_EXCED_RANGE);
}

void Release(LPCSTR& text) {
    std::free(const_cast<char*>(text));
    text = nullptr;
}

} // namespace

CWinApp::CWinApp(LPCSTR appName) {
    AFX_MODULE_STATE* state = OwningModuleState(this);
    m_hInstance = state->m_hCurrentInstanceHandle;
    const std::string exeName = ModuleBaseName(m_hInstance);
    m_pszExeName = strdup(exeName.c_str());
    m_pszAppName = strdup(appName != nullptr ? appName : exeName.c_str());
    // The framework's default settings file until someone names another: a name without a
    // folder, which the profile functions look up in the Windows folder.
    const std::string profile = std::string(m_pszAppName != nullptr ? m_pszAppName : "") + ".INI";
    m_pszProfileName = strdup(profile.c_str());
    state->m_pCurrentWinApp = this;
    state->m_lpszCurrentAppName = m_pszAppName;
}

CWinApp::~CWinApp() {
    for (AFX_MODULE_STATE* state :
         {AfxFindModuleState(m_hInstance), AfxGetModuleState(), AfxGetAppModuleState()}) {
        if (state != nullptr && state->m_pCurrentWinApp == this) {
            state->m_pCurrentWinApp = nullptr;
            state->m_lpszCurrentAppName = nullptr;
        }
    }
    Release(m_pszAppName);
    Release(m_pszExeName);
    Release(m_pszProfileName);
    Release(m_pszRegistryKey);
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return 0;
}

// With no settings file named there is nothing to read or write: the defaults come back and
// writes fail, rather than touching some other file.
UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) {
    if (m_pszProfileName == nullptr) {
        TraceNoSettingsFile("GetProfileInt", section, entry);
        return static_cast<UINT>(defaultValue);
    }
    return GetPrivateProfileInt(section, entry, defaultValue, m_pszProfileName);
}

CString CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) {
    if (defaultValue == nullptr)
        defaultValue = "";
    if (m_pszProfileName == nullptr) {
        TraceNoSettingsFile("GetProfileString", section, entry);
        return CString(defaultValue).Left(static_cast<int>(kProfileStringBuffer - 1));
    }
    char buffer[kProfileStringBuffer];
    buffer[0] = '\0';
    GetPrivateProfileString(section, entry, defaultValue, buffer, kProfileStringBuffer,
                            m_pszProfileName);
    buffer[kProfileStringBuffer - 1] = '\0';
    return CString(buffer);
}

BOOL CWinApp::WriteProfileInt(LPCSTR section, LPCSTR entry, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return WriteProfileString(section, entry, text);
}

BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) {
    if (m_pszProfileName == nullptr) {
        TraceNoSettingsFile("WriteProfileString", section, entry);
        NoteNoSettingsFile();
        return FALSE;
    }
    return WritePrivateProfileString(section, entry, value, m_pszProfileName);
}

BOOL CWinApp::WriteProfileBatch(const pendrake::storage::ProfileBatch& batch) {
    if (m_pszProfileName == nullptr) {
        const auto& changes = batch.Changes();
        TraceNoSettingsFile("WriteProfileBatch", changes.empty() ? "" : changes[0].section.c_str(),
                            "(several keys)");
        NoteNoSettingsFile();
        return FALSE;
    }
    return batch.Commit(m_pszProfileName);
}
