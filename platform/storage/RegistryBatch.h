#pragma once

// Values that belong together, written and read together. RegSetValueEx replaces the store's
// file once per value, so a reader (or a crash) between two calls sees some values of a save
// beside older ones. A RegistryBatch commits all its values in one locked read-modify-write
// and one atomic replacement of the file; a RegistrySnapshot reads several values from one
// version of the file. So a reader sees all of one save or all of the one before.
//
//   RegistryBatch batch(key);
//   batch.SetValue("Account", REG_SZ, data, size);
//   batch.SetValue("Password", REG_SZ, scrambled, size);
//   const LONG result = batch.Commit(); // ERROR_SUCCESS, or nothing was written

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/storage/RegistryDocument.h"

#include <memory>
#include <string>
#include <vector>

namespace pendrake::storage {

class PLATFORM_API RegistryBatch {
public:
    // `key` is a stored root or a key opened with the right to set values; it must stay open
    // until Commit.
    explicit RegistryBatch(HKEY key);

    // Adds a value to write, with RegSetValueEx's rules for the name and the data; a later
    // value of the same name replaces an earlier one. The answer is ERROR_SUCCESS or the
    // refusal, which Commit then answers without writing anything.
    LONG SetValue(LPCSTR valueName, DWORD type, const BYTE* data, DWORD dataSize);

    // Writes every value added, in order: all of them, or (with the error) none. The errors
    // are RegSetValueEx's: ERROR_INVALID_HANDLE, ERROR_ACCESS_DENIED, ERROR_DISK_FULL, ...
    LONG Commit();

private:
    HKEY m_key;
    std::vector<RegistryValue> m_values;
    LONG m_refusal = ERROR_SUCCESS;
};

class PLATFORM_API RegistrySnapshot {
public:
    // Reads the store once; Status() says whether that worked.
    explicit RegistrySnapshot(HKEY key);

    // ERROR_SUCCESS, or why the key could not be read (ERROR_INVALID_HANDLE, ERROR_ACCESS_DENIED
    // when the store cannot be read, ERROR_FILE_NOT_FOUND when the key is gone).
    LONG Status() const { return m_status; }

    // The value's type and bytes exactly as stored; ERROR_FILE_NOT_FOUND when it is absent.
    LONG QueryValue(LPCSTR valueName, DWORD& type, std::string& data) const;

private:
    LONG m_status = ERROR_SUCCESS;
    std::shared_ptr<const RegistryDocument> m_document;
    std::string m_path;
};

} // namespace pendrake::storage
