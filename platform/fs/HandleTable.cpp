// The table behind the file functions' opaque handles.

#include "platform/fs/HandleTable.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace pendrake::fs::handles {
namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<Object>> entries;
    // Numbers are never reused, so a handle closed twice cannot hit a newer entry. They
    // start well away from 0 and from INVALID_HANDLE_VALUE.
    std::uintptr_t next = 0x1000;
};

Table& TheTable() {
    static Table table;
    return table;
}

} // namespace

HANDLE Insert(std::shared_ptr<Object> object) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    const std::uintptr_t id = table.next;
    table.next += 4;
    table.entries.emplace(id, std::move(object));
    return reinterpret_cast<HANDLE>(id);
}

std::shared_ptr<Object> Lookup(HANDLE handle) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    const auto it = table.entries.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == table.entries.end() ? nullptr : it->second;
}

bool RemoveIf(HANDLE handle, bool (*isKind)(const Object&)) {
    std::shared_ptr<Object> removed; // released after the lock
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    const auto it = table.entries.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == table.entries.end() || !isKind(*it->second))
        return false;
    removed = std::move(it->second);
    table.entries.erase(it);
    return true;
}

} // namespace pendrake::fs::handles
