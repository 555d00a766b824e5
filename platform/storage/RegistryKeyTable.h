#pragma once

// Inside the registry store: what an HKEY names, shared by the registry functions and the
// batch and snapshot that work on opened keys.

#include "platform/base/WinTypes.h"

#include <optional>
#include <string>

namespace pendrake::storage {

// A key of one root, opened with some access.
struct OpenedKey {
    HKEY root = nullptr;
    std::string path;
    DWORD access = 0;
};

// A stored root itself, or a key opened by RegCreateKey/RegOpenKeyEx and not yet closed.
std::optional<OpenedKey> FindOpenedKey(HKEY handle);

// RegSetValueEx's rules for a value's name and data: ERROR_SUCCESS, or the refusal.
LONG CheckValueToSet(LPCSTR valueName, const BYTE* data, DWORD dataSize);

} // namespace pendrake::storage
