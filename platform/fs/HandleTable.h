#pragma once

// The table behind the opaque handles of the file functions. A handle is a number that names
// an entry, never a pointer, so a stale or made-up handle is recognised and refused. Entries
// are shared: a call that is using one keeps it alive while another thread closes it.

#include "platform/base/WinTypes.h"

#include <memory>

namespace pendrake::fs::handles {

struct Object {
    virtual ~Object() = default;
};

HANDLE Insert(std::shared_ptr<Object> object);
std::shared_ptr<Object> Lookup(HANDLE handle);
// Removes the entry when it holds a T; false when the handle names nothing or something else.
bool RemoveIf(HANDLE handle, bool (*isKind)(const Object&));

template <typename T> std::shared_ptr<T> LookupAs(HANDLE handle) {
    return std::dynamic_pointer_cast<T>(Lookup(handle));
}

template <typename T> bool Remove(HANDLE handle) {
    return RemoveIf(
        handle, [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; });
}

} // namespace pendrake::fs::handles
