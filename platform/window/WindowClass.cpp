// The registry of window classes: the standard controls' classes, registered from their own
// files, and those a host registers with RegisterClass.

#include "platform/window/WindowClass.h"

#include "platform/base/LastError.h"
#include "platform/window/WindowModel.h"

#include <strings.h>
#include <vector>

namespace pendrake::window {

namespace {

// Keeps a process-wide list of class records and answers lookups by name from it.
// ClassRegistration and RegisterClass both end in Add, which checks a record and appends it, and
// the lookups go through Find, which skips entries that were unregistered. Such entries are marked
// rather than erased, because windows hold plain pointers to their records. Each record has its
// own allocation, so those pointers also survive the list's growth.
struct Registered {
    std::unique_ptr<WindowClass> record; // kept while any window may still use it
    bool found = true;                   // false once unregistered
};

// Never destroyed: windows of static framework objects may outlive the program's statics.
std::vector<Registered>& Registry() {
    // Built on first use, since a ClassRegistration in another file may run before this file's own
    // statics are set up.
    static auto* registry = new std::vector<Registered>;
    return *registry;
}

Registered* Find(const char* name) {
    if (name == nullptr)
        return nullptr;
    for (Registered& entry : Registry())
        if (entry.found && strcasecmp(entry.record->name.GetString(), name) == 0)
            return &entry;
    return nullptr;
}

ATOM Add(WindowClass record) {
    if (record.name.IsEmpty() || record.procedure == nullptr) {
        ::SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return 0;
    }
    // Find passes over unregistered entries, so a name can be registered again after
    // UnregisterClass, as a new entry beside the old one.
    if (Find(record.name.GetString()) != nullptr) {
        ::SetLastError(static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
        return 0;
    }
    Registry().push_back({std::make_unique<WindowClass>(std::move(record)), true});
    // The atom follows from the entry's position: the first class gets 0xC000, the third 0xC002.
    return static_cast<ATOM>(0xC000 + Registry().size() - 1);
}

} // namespace

ClassRegistration::ClassRegistration(WindowClass record) {
    Add(std::move(record));
}

const WindowClass* FindWindowClass(const char* name) {
    const Registered* entry = Find(name);
    return entry != nullptr ? entry->record.get() : nullptr;
}

const WindowClass& UnregisteredClass() {
    static const WindowClass unregistered = [] {
        WindowClass record;
        record.procedure = ::DefWindowProc;
        return record;
    }();
    return unregistered;
}

const WindowClass& ClassOf(const WindowData& window) {
    return window.windowClass != nullptr ? *window.windowClass : UnregisteredClass();
}

} // namespace pendrake::window

ATOM RegisterClass(const WNDCLASS* windowClass) {
    // A negative cbWndExtra must stop here: CreateModelWindow casts the count to std::size_t,
    // where -1 would become a huge size.
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
        windowClass->cbWndExtra < 0) {
        ::SetLastError(static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        return 0;
    }
    pendrake::window::WindowClass record;
    record.name = windowClass->lpszClassName;
    record.style = windowClass->style;
    record.procedure = windowClass->lpfnWndProc;
    record.windowExtra = windowClass->cbWndExtra;
    record.module = windowClass->hInstance;
    return pendrake::window::Add(std::move(record));
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
    auto* entry = pendrake::window::Find(className);
    if (entry == nullptr) {
        ::SetLastError(static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
        return FALSE;
    }
    entry->found = false;
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* windowClass) {
    const auto* record = pendrake::window::FindWindowClass(className);
    if (record == nullptr || windowClass == nullptr) {
        ::SetLastError(static_cast<DWORD>(record == nullptr ? ERROR_CLASS_DOES_NOT_EXIST
                                                            : ERROR_INVALID_PARAMETER));
        return FALSE;
    }
    *windowClass = WNDCLASS{};
    // Members that WindowClass has no place for, such as the icon, cursor and menu name, come back
    // zeroed.
    windowClass->style = record->style;
    windowClass->lpfnWndProc = record->procedure;
    windowClass->cbWndExtra = record->windowExtra;
    windowClass->hInstance = record->module;
    // Points into the registered record, which stays in the list even after UnregisterClass.
    windowClass->lpszClassName = record->name.GetString();
    return TRUE;
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}
