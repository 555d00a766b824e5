// Icons from RT_GROUP_ICON resources.

#include "platform/gdi/Icon.h"

#include "platform/gdi/Dib.h"
#include "platform/module/AfxModule.h"
#include "platform/module/Resources.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

// Owns the loaded pictures, keyed by their own address, which is also the handle value. The mutex
// guards the map, not the pictures in it.
struct IconTable {
    std::mutex mutex;
    std::map<const void*, std::unique_ptr<pendrake::gdi::IconImage>> icons;
};

IconTable& Icons() {
    static IconTable table;
    return table;
}

} // namespace

HICON LoadIcon(HINSTANCE module, LPCSTR name) {
    HRSRC resource = FindResource(module, name, RT_GROUP_ICON);
    if (!resource)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, resource);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    std::optional<pendrake::gdi::DecodedDib> dib =
        pendrake::gdi::DecodeIconFile(bytes, SizeofResource(module, resource));
    if (!dib)
        return nullptr;
    auto icon = std::make_unique<pendrake::gdi::IconImage>();
    icon->pixels = std::move(dib->pixels);
    icon->transparent = std::move(dib->transparent);
    IconTable& table = Icons();
    std::lock_guard lock(table.mutex);
    // The address must be read before the move on the next line empties the pointer.
    auto* handle = reinterpret_cast<HICON>(icon.get());
    table.icons.emplace(handle, std::move(icon));
    return handle;
}

// Erasing the entry frees the picture, so a pointer got from GetIconImage for this handle dies
// here. A value that is not in the table gives FALSE.
BOOL DestroyIcon(HICON icon) {
    IconTable& table = Icons();
    std::lock_guard lock(table.mutex);
    return table.icons.erase(icon) ? TRUE : FALSE;
}

namespace pendrake::gdi {

// The handle serves as a key and is not followed. The result is borrowed and stays valid until
// DestroyIcon, even while other icons are loaded.
const IconImage* GetIconImage(HICON icon) {
    IconTable& table = Icons();
    std::lock_guard lock(table.mutex);
    auto found = table.icons.find(icon);
    return found == table.icons.end() ? nullptr : found->second.get();
}

} // namespace pendrake::gdi
