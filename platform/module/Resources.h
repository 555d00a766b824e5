#pragma once

// Resources of a module: dialog templates, bitmaps, icons, menus and strings, each found by
// type and by name (text) or id (MAKEINTRESOURCE). A module registers its resource tables from
// static initialisers; the data is static and lives as long as the module.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/module/AfxModule.h"

#include <cstddef>

struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = void*;

struct ResourceEntry {
    LPCSTR type;      // RT_DIALOG, RT_BITMAP, ... or a text type
    LPCSTR name;      // MAKEINTRESOURCE(id) or a text name (compared case-insensitively)
    const void* data; // for RT_DIALOG a typed template of the window layer; else raw bytes
    DWORD size;
};

// Adds entries to a module's resources; several tables per module are allowed. Text names
// and types are copied, data is not.
PLATFORM_API void AfxRegisterModuleResources(HINSTANCE module, const ResourceEntry* entries,
                                             std::size_t count);
// Forgets every resource of a module (at unload).
PLATFORM_API void AfxUnregisterModuleResources(HINSTANCE module);

// Win32's look-up: null when the module has no such resource.
PLATFORM_API HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type);
PLATFORM_API HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
PLATFORM_API LPVOID LockResource(HGLOBAL loaded);
PLATFORM_API DWORD SizeofResource(HINSTANCE module, HRSRC resource);
