#pragma once

// The registry functions with Win32's semantics, under HKEY_LOCAL_MACHINE and
// HKEY_CURRENT_USER. Each root is one text file in the prefix folder ("machine.reg",
// "user.reg") in the "Windows Registry Editor Version 5.00" export format, replaced atomically
// under an advisory lock; each change re-reads the file under that lock first, so a writer in
// another process loses nothing. A store the user may not write (read-only file or folder)
// refuses every change with ERROR_ACCESS_DENIED and stays as it was.
//
// An HKEY from RegCreateKey/RegOpenKeyEx names an opened key: close it with RegCloseKey.
// Closing a root (HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER) is accepted and does nothing.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/base/LastError.h" // ERROR_BAD_PATHNAME for a malformed key name
#include "platform/storage/RegistryDocument.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Only ever passed as a pointer here; the full record belongs to the file functions.
struct SECURITY_ATTRIBUTES;

using PHKEY = HKEY*;
using REGSAM = DWORD;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;
inline constexpr DWORD MAXIMUM_ALLOWED = 0x02000000;

// Opens `subKey` below `key`, creating it and every missing key above it.
PLATFORM_API LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result);
PLATFORM_API LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass,
                                 DWORD options, REGSAM desired, SECURITY_ATTRIBUTES* security,
                                 PHKEY result, LPDWORD disposition);
// ERROR_FILE_NOT_FOUND when the key does not exist.
PLATFORM_API LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired,
                               PHKEY result);
// With a null `data` answers the size in *dataSize; a buffer smaller than the value gives
// ERROR_MORE_DATA and the size needed; an absent value ERROR_FILE_NOT_FOUND. The bytes come
// back exactly as stored: no terminating zero is added to a text stored without one.
PLATFORM_API LONG RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type,
                                  LPBYTE data, LPDWORD dataSize);
// Stores exactly `dataSize` bytes of any type.
PLATFORM_API LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type,
                                const BYTE* data, DWORD dataSize);
PLATFORM_API LONG RegDeleteValue(HKEY key, LPCSTR valueName);
PLATFORM_API LONG RegCloseKey(HKEY key);

namespace pendrake::storage {

// The roots the store keeps.
PLATFORM_API bool IsStoredRegistryRoot(HKEY root);
// "HKEY_LOCAL_MACHINE" / "HKEY_CURRENT_USER"; empty for any other handle.
PLATFORM_API std::string RegistryRootName(HKEY root);
// Accepts the full names and the short forms HKLM and HKCU, in any case.
[[nodiscard]] PLATFORM_API bool ParseRegistryRoot(std::string_view name, HKEY& root);
// The file that holds the root, in the current prefix; empty for a root not kept.
PLATFORM_API std::filesystem::path RegistryFilePath(HKEY root);

struct RegistryKeyContents {
    std::string path; // below the root, as spelled in the store
    std::vector<RegistryValue> values;
};

// The key `path` (empty: the root) and every key below it, in file order. ERROR_FILE_NOT_FOUND
// when the key does not exist; ERROR_ACCESS_DENIED when the store cannot be read.
PLATFORM_API LONG ReadRegistryTree(HKEY root, std::string_view path,
                                   std::vector<RegistryKeyContents>& keys);

} // namespace pendrake::storage
