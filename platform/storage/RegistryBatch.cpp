// Values written together in one replacement of the registry file, and read from one snapshot.

#include "platform/storage/RegistryBatch.h"

#include "platform/storage/Registry.h"
#include "platform/storage/RegistryKeyTable.h"
#include "platform/storage/RegistryStore.h"

#include <optional>

namespace pendrake::storage {

// Collects values in memory and hands them to the store in a single Modify call; on the reading
// side, keeps one document and answers queries from it. SetValue checks and copies a value without
// touching the store, while the key's handle and rights are looked up only in Commit. A refused
// value makes Commit fail before the store is reached. The snapshot does its checks and its one
// read in the constructor, so later queries need no open key.
RegistryBatch::RegistryBatch(HKEY key) : m_key(key) {}

LONG RegistryBatch::SetValue(LPCSTR valueName, DWORD type, const BYTE* data, DWORD dataSize) {
    const LONG refused = CheckValueToSet(valueName, data, dataSize);
    if (refused != ERROR_SUCCESS) {
        // The first refusal stays, so Commit reports the earliest cause.
        if (m_refusal == ERROR_SUCCESS)
            m_refusal = refused;
        return refused;
    }
    RegistryValue value;
    // A null name is the key's default value, held under the empty name.
    value.name = valueName != nullptr ? std::string(valueName) : std::string();
    value.type = type;
    if (dataSize > 0)
        value.data.assign(reinterpret_cast<const char*>(data), dataSize);
    for (RegistryValue& earlier : m_values) {
        if (RegistryNamesEqual(earlier.name, value.name)) {
            earlier = std::move(value);
            return ERROR_SUCCESS;
        }
    }
    m_values.push_back(std::move(value));
    return ERROR_SUCCESS;
}

LONG RegistryBatch::Commit() {
    if (m_refusal != ERROR_SUCCESS)
        return m_refusal;
    const std::optional<OpenedKey> opened = FindOpenedKey(m_key);
    if (!opened)
        return ERROR_INVALID_HANDLE;
    if ((opened->access & KEY_SET_VALUE) == 0)
        return ERROR_ACCESS_DENIED;
    // Checked after the handle and the rights, so an empty batch on a bad key still gets its
    // error.
    if (m_values.empty())
        return ERROR_SUCCESS;
    return RegistryStore::For(opened->root)->Modify([&](RegistryDocument& document, bool& changed) {
        // SetValue stands left of || so that it runs for each value; the other way round, the
        // first change would skip the rest.
        for (const RegistryValue& value : m_values)
            changed = document.SetValue(opened->path, value) || changed;
        return ERROR_SUCCESS;
    });
}

RegistrySnapshot::RegistrySnapshot(HKEY key) {
    const std::optional<OpenedKey> opened = FindOpenedKey(key);
    if (!opened) {
        m_status = ERROR_INVALID_HANDLE;
        return;
    }
    if ((opened->access & KEY_QUERY_VALUE) == 0) {
        m_status = ERROR_ACCESS_DENIED;
        return;
    }
    m_document = RegistryStore::For(opened->root)->Read(m_status);
    if (!m_document)
        return;
    m_path = opened->path;
    // Dropping the document lets QueryValue answer m_status here as for the other failures.
    if (!m_document->KeyExists(m_path)) {
        m_status = ERROR_FILE_NOT_FOUND;
        m_document.reset();
    }
}

LONG RegistrySnapshot::QueryValue(LPCSTR valueName, DWORD& type, std::string& data) const {
    if (!m_document)
        return m_status;
    const RegistryValue* value =
        m_document->FindValue(m_path, valueName != nullptr ? valueName : "");
    if (value == nullptr)
        return ERROR_FILE_NOT_FOUND;
    type = value->type;
    data = value->data;
    return ERROR_SUCCESS;
}

} // namespace pendrake::storage
