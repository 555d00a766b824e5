// The registry value rows through RegSetValueEx and RegQueryValueEx, in a key of the current
// user's that the oracle's own prefix holds.

#include "tests/oracle/Report.h"
#include "tests/platform/storage/RegistryValueRows.h"

#include <windows.h>

#include <string>

namespace oracle {
namespace {

// Asks for a value with the row's own name, buffer and size. Each row first sets v afresh in the
// shared key, so v holds the row's data when the query runs, while a row that names another value
// tests a different lookup.
void QueryRows(Report& report, HKEY key) {
    for (const auto& c : pendrake::rows::registry::kQueryCases) {
        RegSetValueExA(key, "v", 0, c.type, reinterpret_cast<const BYTE*>(c.data.data()),
                       static_cast<DWORD>(c.data.size()));
        // The whole buffer is shown, including what the query did not write. Three bytes of binary
        // data in a buffer of six leave zzz at the end, and the row has to list them.
        std::string buffer(c.bufferSize, 'z');
        DWORD type = 0;
        // Goes in as the room in the buffer and comes back as the size of the data.
        DWORD size = c.bufferSize;
        const LONG result = RegQueryValueExA(
            key, c.name, nullptr, &type,
            c.withBuffer ? reinterpret_cast<BYTE*>(buffer.data()) : nullptr, &size);
        // What the row compares: the result, the size where it is answered, the buffer where
        // the call succeeded.
        const auto describe = [&](LONG r, DWORD n, const std::string& bytes) {
            std::string out = "result " + std::to_string(r);
            if (r == ERROR_SUCCESS || r == ERROR_MORE_DATA)
                out += " size " + std::to_string(n);
            if (r == ERROR_SUCCESS && c.withBuffer)
                out += " " + Shown(bytes);
            return out;
        };
        report.Row("registry query", c.what, c.source,
                   describe(static_cast<LONG>(c.result), c.size, c.buffer),
                   describe(result, size, buffer));
    }
}

} // namespace

void RunRegistryTables(Report& report) {
    // The key is opened if it already exists, and it stays in the registry after the run. Only the
    // handle is closed at the end.
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\PendrakeOracle", 0, nullptr, 0,
                        KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        report.Broken("registry", "key", "cannot create it");
        return;
    }
    for (const auto& c : pendrake::rows::registry::kValueCases) {
        const auto describe = [](DWORD type, DWORD size, std::string_view bytes) {
            return "type " + std::to_string(type) + " size " + std::to_string(size) + " " +
                   Shown(bytes);
        };
        // One result runs through the set and both queries. Each step is taken only if the one
        // before succeeded, so the first error is the one answered.
        LONG result =
            RegSetValueExA(key, "v", 0, c.type, reinterpret_cast<const BYTE*>(c.data.data()),
                           static_cast<DWORD>(c.data.size()));
        DWORD type = 0;
        DWORD size = 0;
        std::string data;
        if (result == ERROR_SUCCESS)
            result = RegQueryValueExA(key, "v", nullptr, &type, nullptr, &size);
        // The first query has no buffer and only asks for the size. It is kept because the second
        // query overwrites the variable with the size it delivers.
        const DWORD queried = size;
        if (result == ERROR_SUCCESS) {
            // Filled with a byte other than null, so that a null the query did not write is not
            // taken for one that it did.
            data.assign(size, '\x7f');
            result = RegQueryValueExA(key, "v", nullptr, &type,
                                      reinterpret_cast<BYTE*>(data.data()), &size);
            data.resize(size);
        }
        // The two sizes should agree. If the first query said 4 and the second 3, the answer shows
        // size 4 with three bytes and ends in "then size 3", which no expected text contains.
        const std::string answered =
            result == ERROR_SUCCESS
                ? describe(type, queried, data) +
                      (queried != size ? " then size " + std::to_string(size) : "")
                : "error " + std::to_string(result);
        report.Row("registry", c.what, c.source,
                   describe(c.type, static_cast<DWORD>(c.data.size()), c.data), answered);
    }
    // Runs last on the same key and overwrites v, which the rows above no longer need.
    QueryRows(report, key);
    RegCloseKey(key);
}

} // namespace oracle
