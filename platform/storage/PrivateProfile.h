#pragma once

// The private-profile (INI) functions with Win32's semantics. File names are Windows paths;
// a name without a folder is looked up in the Windows folder (C:\Windows), as Win32 does.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/storage/ProfileAccess.h"

#include <span>

// Returns the number of characters copied, not counting the terminator; the text is cut to
// size - 1 characters and always terminated.
PLATFORM_API DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                                           LPSTR buffer, DWORD size, LPCSTR fileName);
PLATFORM_API UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue,
                                       LPCSTR fileName);
// A null value deletes the key; a null key deletes the section.
PLATFORM_API BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value,
                                            LPCSTR fileName);

namespace pendrake::storage {
// Several changes of the settings file of that Windows name as one save (see
// WriteProfileChanges and ProfileBatch); the name is mapped as WritePrivateProfileString maps it.
PLATFORM_API BOOL WritePrivateProfileChanges(std::span<const ProfileChange> changes,
                                             LPCSTR fileName);
} // namespace pendrake::storage
