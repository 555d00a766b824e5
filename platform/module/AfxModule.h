#pragma once

// The framework's module frame: per-thread current module state, the application object,
// resource handles and the chain of resource modules. A module is one loaded unit (the
// library, the host program, a test program); each links the per-module part of the
// framework statically and so has a module state of its own.

#include "platform/base/CString.h"
#include "platform/base/CmdTarget.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

#include <vector>

class CWinApp;
namespace pendrake::storage {
class ProfileBatch;
}
struct _AFX_THREAD_STATE;

struct PLATFORM_API AFX_MODULE_STATE {
    CWinApp* m_pCurrentWinApp = nullptr;
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    const char* m_lpszCurrentAppName = nullptr;
};

// The per-thread part of the framework: the module state made current on this thread, or null
// while the main module's state is current by default.
struct _AFX_THREAD_STATE {
    AFX_MODULE_STATE* m_pModuleState = nullptr;
};
PLATFORM_API _AFX_THREAD_STATE* AfxGetThreadState();

// The state current on this thread (the process's main module state when none was set).
PLATFORM_API AFX_MODULE_STATE* AfxGetModuleState();
// The main module's state: the state of the program that started the process.
PLATFORM_API AFX_MODULE_STATE* AfxGetAppModuleState();
// Makes `state` current on this thread and returns the previous one.
PLATFORM_API AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state);

// The calling module's own state. Defined in the per-module part (hidden in each module).
AFX_MODULE_STATE* AfxGetStaticModuleState();

// Makes a module state current for the life of the object and restores the previous one.
struct PLATFORM_API AFX_MAINTAIN_STATE2 {
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* newState);
    ~AFX_MAINTAIN_STATE2();
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = default;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = default;

    AFX_MODULE_STATE* m_pPrevModuleState;
    _AFX_THREAD_STATE* m_pThreadState;
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)

PLATFORM_API CWinApp* AfxGetApp();
PLATFORM_API HINSTANCE AfxGetInstanceHandle();
PLATFORM_API HINSTANCE AfxGetResourceHandle();
PLATFORM_API void AfxSetResourceHandle(HINSTANCE resource);
// The module that holds a resource: the current resource handle first, then the modules of
// the resource chain in the order they joined it. Null when none has it.
PLATFORM_API HINSTANCE AfxFindResourceHandle(LPCSTR name, LPCSTR type);

// Resource names and types are either texts or small integers, as in Win32.
inline LPCSTR MAKEINTRESOURCE(unsigned id) {
    return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(static_cast<WORD>(id)));
}
inline bool IS_INTRESOURCE(LPCSTR name) {
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_ICON MAKEINTRESOURCE(3)

// The framework's thread object: what starts and ends a module's work (InitInstance,
// ExitInstance). The application object is the module's main one.
class PLATFORM_API CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)

public:
    CWinThread() = default;
    ~CWinThread() override;

    // A thread object of its own does nothing and starts nothing: FALSE, then 0.
    virtual BOOL InitInstance();
    virtual int ExitInstance();
};

// The application object. Its profile functions work on the INI file m_pszProfileName (no
// registry key is ever set); the name lives on the C heap, released with free.
class PLATFORM_API CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(LPCSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    BOOL InitInstance() override;
    int ExitInstance() override;

    UINT GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue);
    CString GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue = nullptr);
    BOOL WriteProfileInt(LPCSTR section, LPCSTR entry, int value);
    BOOL WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value);
    // The keys of one save as one replacement of the settings file (see ProfileBatch.h).
    BOOL WriteProfileBatch(const pendrake::storage::ProfileBatch& batch);

    HINSTANCE m_hInstance = nullptr;
    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszExeName = nullptr;
    LPCSTR m_pszProfileName = nullptr;
    LPCSTR m_pszRegistryKey = nullptr;
};

// The registry of loaded modules. Each module's per-module part registers its state when the
// module is loaded (before any other static initialiser of that module runs) and removes it
// when the module is unloaded. The state of the process's main program becomes the app state.
PLATFORM_API void AfxRegisterModuleState(HINSTANCE module, AFX_MODULE_STATE* state);
PLATFORM_API void AfxUnregisterModuleState(HINSTANCE module);
// The state of a loaded module, or null when no module with that handle is registered.
PLATFORM_API AFX_MODULE_STATE* AfxFindModuleState(HINSTANCE module);
// The module that contains an address (its load base), or null when no module does.
PLATFORM_API HINSTANCE AfxModuleHandleOf(const void* address);

// The chain of resource modules. A library joins it at load with AfxInitExtensionModule and a
// CDynLinkLibrary, and leaves it when that object is destroyed.
struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
};
PLATFORM_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& module, HMODULE handle);
PLATFORM_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& module, BOOL all = FALSE);

class PLATFORM_API CDynLinkLibrary : public CCmdTarget {
    DECLARE_DYNAMIC(CDynLinkLibrary)

public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& module);
    ~CDynLinkLibrary() override;
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule;
    HMODULE m_hResource;
};
// The resource modules of the chain, in the order they joined it.
PLATFORM_API std::vector<HINSTANCE> AfxGetResourceChain();

// This module's own handle: its load address, as on Windows. Defined in the per-module part,
// hidden in each module, and usable from static initialisers (before any module state exists).
HINSTANCE AfxGetStaticModuleHandle();
