// The Win32 registry functions on the registry store: keys, values, handles and access.

#include "platform/storage/Registry.h"

#include "platform/base/LastError.h"
#include "platform/storage/RegistryKeyTable.h"
#include "platform/storage/RegistryStore.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace pendrake::storage {
namespace {

// Carries out the registry calls by turning a handle into a root, a path and granted access, then
// working on that root's RegistryStore. Opening joins and checks the path, creates the key if
// asked, and records the access in a process-wide table; later calls look the handle up there and
// test that access before they touch a value. Reads work on a shared document from Read, while
// changes run as callbacks inside Modify and report through `changed` whether they altered
// anything. The table's mutex covers only the look-up, not the store's work.
constexpr std::size_t kMaxValueNameLength = 16383; // Windows' limit, in characters
// Applies to each part between backslashes, not to the whole path, and counts bytes.
constexpr std::size_t kMaxKeyComponentLength = 255;

// The generic bits are widened here because the value functions test only specific ones,
// KEY_QUERY_VALUE and KEY_SET_VALUE. Bits asked for directly are kept, and a request for 0 yields
// a handle that can neither query nor set.
REGSAM GrantedAccess(REGSAM desired) {
    if (desired & (MAXIMUM_ALLOWED | GENERIC_ALL))
        desired |= KEY_ALL_ACCESS;
    if (desired & GENERIC_READ)
        desired |= KEY_READ;
    if (desired & GENERIC_WRITE)
        desired |= KEY_WRITE;
    return desired;
}

// Opened keys by handle. A handle is a number that names an entry, never reused in the
// process, so a closed or made-up handle is refused rather than taken for another key.
class KeyTable {
public:
    HKEY Add(OpenedKey key) {
        const std::lock_guard guard(m_mutex);
        // The step comes first, so the first handle is 0x1004 and the next 0x1008.
        m_next += 4;
        const HKEY handle = reinterpret_cast<HKEY>(m_next);
        m_keys.emplace(handle, std::make_unique<OpenedKey>(std::move(key)));
        return handle;
    }

    // Returns a copy, so a caller can go on with the key while another thread closes the handle.
    // The predefined roots are answered without a table entry: empty path, full access.
    std::optional<OpenedKey> Find(HKEY handle) {
        if (IsStoredRegistryRoot(handle))
            return OpenedKey{handle, std::string(), KEY_ALL_ACCESS};
        const std::lock_guard guard(m_mutex);
        const auto it = m_keys.find(handle);
        if (it == m_keys.end())
            return std::nullopt;
        return *it->second;
    }

    // False for a handle that was never given out or is closed already.
    bool Remove(HKEY handle) {
        const std::lock_guard guard(m_mutex);
        return m_keys.erase(handle) > 0;
    }

private:
    std::mutex m_mutex;
    std::uintptr_t m_next = 0x1000; // well below the predefined roots (0x80000000 and up)
    std::unordered_map<HKEY, std::unique_ptr<OpenedKey>> m_keys;
};

// Built on first use, which C++ guarantees to happen once even when several threads arrive
// together.
KeyTable& Keys() {
    static KeyTable table;
    return table;
}

// `base\subKey` with the store's name rules; nullopt for a malformed name. A trailing
// backslash is accepted, as Windows accepts it.
std::optional<std::string> JoinKeyPath(const std::string& base, LPCSTR subKey) {
    // A null or empty name stands for the base key itself.
    std::string_view rest = subKey ? std::string_view(subKey) : std::string_view();
    if (!rest.empty() && rest.back() == '\\')
        rest.remove_suffix(1);
    if (rest.empty())
        return base;
    std::string path = base;
    while (true) {
        const std::size_t slash = rest.find('\\');
        // On the last part `slash` is npos and substr takes all that is left. With base "Software"
        // and subKey "A\B\", the parts A and B give "Software\A\B"; below a root the path starts
        // without a backslash.
        const std::string_view component = rest.substr(0, slash);
        if (!IsStorableKeyComponent(component) || component.size() > kMaxKeyComponentLength)
            return std::nullopt;
        if (!path.empty())
            path += '\\';
        path += component;
        if (slash == std::string_view::npos)
            return path;
        rest.remove_prefix(slash + 1);
    }
}

// Shared by the create and open calls. The requested access is not refused here; it is only
// recorded in the new handle. On failure *result is null, provided `result` itself was given.
LONG OpenOrCreate(HKEY key, LPCSTR subKey, REGSAM desired, bool create, PHKEY result,
                  LPDWORD disposition) {
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    const std::optional<OpenedKey> base = Keys().Find(key);
    if (!base)
        return ERROR_INVALID_HANDLE;
    const std::optional<std::string> path = JoinKeyPath(base->path, subKey);
    if (!path)
        return ERROR_BAD_PATHNAME;
    // base->root is one of the two stored roots, because Find yields either a root or a key that
    // was opened below one.
    RegistryStore* store = RegistryStore::For(base->root);
    LONG error = ERROR_SUCCESS;
    const std::shared_ptr<const RegistryDocument> document = store->Read(error);
    if (!document)
        return error;
    bool created = false;
    // The plain read comes first so that opening an existing key never goes through Modify and
    // needs no write.
    if (!document->KeyExists(*path)) {
        if (!create)
            return ERROR_FILE_NOT_FOUND;
        error = store->Modify([&](RegistryDocument& current, bool& changed) {
            // Asked again inside Modify, since another writer may have created the key after the
            // read above. In that case the caller is told it opened an existing key.
            created = !current.KeyExists(*path);
            changed = current.CreateKey(*path);
            return ERROR_SUCCESS;
        });
        if (error != ERROR_SUCCESS)
            return error;
    }
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    // The root itself opened from the root: the predefined handle, which needs no closing.
    if (path->empty() && IsStoredRegistryRoot(key)) {
        *result = key;
        // Later calls find this handle as a root, so it has full access whatever `desired` said.
        return ERROR_SUCCESS;
    }
    *result = Keys().Add(OpenedKey{base->root, *path, GrantedAccess(desired)});
    return ERROR_SUCCESS;
}

// Null and "" both mean the key's unnamed default value, as in Win32.
std::string_view ValueName(LPCSTR name) {
    return name ? std::string_view(name) : std::string_view();
}

} // namespace

// Lets code outside this file's unnamed namespace resolve a handle; the result is a copy of the
// table's entry.
std::optional<OpenedKey> FindOpenedKey(HKEY handle) {
    return Keys().Find(handle);
}

// Null data is fine with a size of 0 and stands for an empty value.
LONG CheckValueToSet(LPCSTR valueName, const BYTE* data, DWORD dataSize) {
    if (!data && dataSize > 0)
        return ERROR_INVALID_PARAMETER;
    const std::string_view name = ValueName(valueName);
    if (name.size() > kMaxValueNameLength || !IsStorableValueName(name))
        return ERROR_INVALID_PARAMETER;
    return ERROR_SUCCESS;
}

bool IsStoredRegistryRoot(HKEY root) {
    return root == HKEY_LOCAL_MACHINE || root == HKEY_CURRENT_USER;
}

std::string RegistryRootName(HKEY root) {
    if (root == HKEY_LOCAL_MACHINE)
        return "HKEY_LOCAL_MACHINE";
    if (root == HKEY_CURRENT_USER)
        return "HKEY_CURRENT_USER";
    return std::string();
}

// The whole name has to match, so "HKLM\Software" is refused. `root` is left alone when the answer
// is false.
bool ParseRegistryRoot(std::string_view name, HKEY& root) {
    if (RegistryNamesEqual(name, "HKEY_LOCAL_MACHINE") || RegistryNamesEqual(name, "HKLM")) {
        root = HKEY_LOCAL_MACHINE;
        return true;
    }
    if (RegistryNamesEqual(name, "HKEY_CURRENT_USER") || RegistryNamesEqual(name, "HKCU")) {
        root = HKEY_CURRENT_USER;
        return true;
    }
    return false;
}

// A root without a store gives an empty path rather than an error.
std::filesystem::path RegistryFilePath(HKEY root) {
    RegistryStore* store = RegistryStore::For(root);
    return store ? store->FilePath() : std::filesystem::path();
}

LONG ReadRegistryTree(HKEY root, std::string_view path, std::vector<RegistryKeyContents>& keys) {
    // Cleared before anything can fail, so a caller never sees results of an earlier call next to
    // an error.
    keys.clear();
    RegistryStore* store = RegistryStore::For(root);
    if (!store)
        return ERROR_INVALID_HANDLE;
    LONG error = ERROR_SUCCESS;
    const std::shared_ptr<const RegistryDocument> document = store->Read(error);
    if (!document)
        return error;
    if (!path.empty() && path.back() == '\\')
        path.remove_suffix(1);
    if (!document->KeyExists(path))
        return ERROR_FILE_NOT_FOUND;
    // If the file has only a section "A\B", asking for "A" gives "A" without values first and then
    // "A\B".
    const std::vector<const RegistrySection*> sections = document->SectionsUnder(path);
    // A key that exists only as the parent of others has no section of its own.
    if (sections.empty() || !RegistryNamesEqual(sections.front()->path, path))
        keys.push_back({document->Spelling(path), {}});
    for (const RegistrySection* section : sections) {
        RegistryKeyContents contents{section->path, {}};
        // A section's entries need not all be values; the others are left out of the answer.
        for (const RegistryEntry& entry : section->entries)
            if (entry.isValue)
                contents.values.push_back(entry.value);
        keys.push_back(std::move(contents));
    }
    return ERROR_SUCCESS;
}

} // namespace pendrake::storage

using namespace pendrake::storage;

// MAXIMUM_ALLOWED becomes KEY_ALL_ACCESS in GrantedAccess, so the handle can both read and write
// values.
LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result) {
    return OpenOrCreate(key, subKey, MAXIMUM_ALLOWED, true, result, nullptr);
}

LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options,
                    REGSAM desired, SECURITY_ATTRIBUTES* security, PHKEY result,
                    LPDWORD disposition) {
    // The class, the options (every key here persists) and the security record change
    // nothing in this store.
    (void)keyClass;
    (void)options;
    (void)security;
    // Refused before OpenOrCreate runs, so *result is not even cleared in this case.
    if (reserved != 0)
        return ERROR_INVALID_PARAMETER;
    return OpenOrCreate(key, subKey, desired, true, result, disposition);
}

LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM desired, PHKEY result) {
    (void)options;
    // With `create` false a missing key is reported and the store is not changed.
    return OpenOrCreate(key, subKey, desired, false, result, nullptr);
}

LONG RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                     LPDWORD dataSize) {
    // A buffer without a size is refused because its capacity would be unknown.
    if (reserved || (data && !dataSize))
        return ERROR_INVALID_PARAMETER;
    const std::optional<OpenedKey> opened = Keys().Find(key);
    if (!opened)
        return ERROR_INVALID_HANDLE;
    if ((opened->access & KEY_QUERY_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    LONG error = ERROR_SUCCESS;
    // `value` below points into this document; holding the shared pointer until the return keeps
    // it valid during the copy.
    const std::shared_ptr<const RegistryDocument> document =
        RegistryStore::For(opened->root)->Read(error);
    if (!document)
        return error;
    const RegistryValue* value = document->FindValue(opened->path, ValueName(valueName));
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    // Set before the size is looked at, so the type is known even when the answer is
    // ERROR_MORE_DATA.
    if (type)
        *type = value->type;
    const auto size = static_cast<DWORD>(value->data.size());
    // Without a size pointer the call only tells whether the value exists and what type it has.
    if (!dataSize)
        return ERROR_SUCCESS;
    // A 5-byte value with *dataSize at 3 sets it to 5 and copies nothing; the caller can retry
    // with a larger buffer.
    if (data && *dataSize < size) {
        *dataSize = size;
        return ERROR_MORE_DATA;
    }
    if (data)
        std::copy(value->data.begin(), value->data.end(), data);
    *dataSize = size;
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                   DWORD dataSize) {
    (void)reserved;
    // Runs before the handle look-up, so a bad name or null data is reported even when the handle
    // is invalid too.
    if (const LONG refused = CheckValueToSet(valueName, data, dataSize); refused != ERROR_SUCCESS)
        return refused;
    const std::string_view name = ValueName(valueName);
    const std::optional<OpenedKey> opened = Keys().Find(key);
    if (!opened)
        return ERROR_INVALID_HANDLE;
    if ((opened->access & KEY_SET_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    RegistryValue value;
    value.name = std::string(name);
    value.type = type;
    // The length is passed along, so zero bytes inside the data are stored like any others.
    if (dataSize > 0)
        value.data.assign(reinterpret_cast<const char*>(data), dataSize);
    return RegistryStore::For(opened->root)->Modify([&](RegistryDocument& document, bool& changed) {
        changed = document.SetValue(opened->path, value);
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValue(HKEY key, LPCSTR valueName) {
    const std::optional<OpenedKey> opened = Keys().Find(key);
    if (!opened)
        return ERROR_INVALID_HANDLE;
    // Deleting needs the same right as setting; there is no separate one for it.
    if ((opened->access & KEY_SET_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    return RegistryStore::For(opened->root)->Modify([&](RegistryDocument& document, bool& changed) {
        changed = document.DeleteValue(opened->path, ValueName(valueName));
        // An absent value leaves `changed` false and is reported as an error, unlike setting a
        // value to what it already holds.
        return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

LONG RegCloseKey(HKEY key) {
    if (IsStoredRegistryRoot(key))
        return ERROR_SUCCESS;
    // Handle numbers are not reused, so closing one twice gives ERROR_INVALID_HANDLE and cannot
    // close somebody else's key.
    return Keys().Remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
