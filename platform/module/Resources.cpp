// The resources of each module, registered from its static tables and found as Win32 finds
// them: by type, then by name or id.

#include "platform/module/Resources.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A type or a name: a small integer id, or a text compared case-insensitively. Win32 also
// takes "#123" as the id 123.
struct ResourceKey {
    std::optional<WORD> id;
    std::string text;

    static ResourceKey From(LPCSTR value) {
        ResourceKey key;
        if (IS_INTRESOURCE(value)) {
            key.id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(value));
            return key;
        }
        const std::string_view text(value);
        if (text.size() > 1 && text.front() == '#') {
            unsigned number = 0;
            const auto [end, error] =
                std::from_chars(text.data() + 1, text.data() + text.size(), number);
            if (error == std::errc{} && end == text.data() + text.size() && number <= 0xFFFF) {
                key.id = static_cast<WORD>(number);
                return key;
            }
        }
        key.text.reserve(text.size());
        for (const char ch : text)
            key.text.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
        return key;
    }

    bool operator==(const ResourceKey& other) const = default;
};

struct StoredResource {
    ResourceKey type;
    ResourceKey name;
    const void* data;
    DWORD size;
};

struct ResourceRegistry {
    std::mutex mutex;
    std::map<HINSTANCE, std::vector<std::unique_ptr<StoredResource>>> modules;
};

ResourceRegistry& Registry() {
    static auto* registry = new ResourceRegistry;
    return *registry;
}

// A null module means the main program, as in Win32.
HINSTANCE ModuleOrMain(HINSTANCE module) {
    return module != nullptr ? module : AfxGetAppModuleState()->m_hCurrentInstanceHandle;
}

// The stored record behind a handle, only while it belongs to that module: a stale or
// foreign handle finds nothing.
const StoredResource* Lookup(ResourceRegistry& registry, HINSTANCE module, HRSRC resource) {
    const auto found = registry.modules.find(ModuleOrMain(module));
    if (resource == nullptr || found == registry.modules.end())
        return nullptr;
    for (const auto& stored : found->second) {
        if (reinterpret_cast<HRSRC>(stored.get()) == resource)
            return stored.get();
    }
    return nullptr;
}

} // namespace

void AfxRegisterModuleResources(HINSTANCE module, const ResourceEntry* entries, std::size_t count) {
    if (module == nullptr || entries == nullptr)
        return;
    ResourceRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    auto& stored = registry.modules[module];
    for (std::size_t i = 0; i < count; ++i) {
        const ResourceEntry& entry = entries[i];
        if (entry.type == nullptr || entry.name == nullptr)
            continue;
        stored.push_back(std::make_unique<StoredResource>(StoredResource{
            ResourceKey::From(entry.type), ResourceKey::From(entry.name), entry.data, entry.size}));
    }
}

void AfxUnregisterModuleResources(HINSTANCE module) {
    ResourceRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.modules.erase(module);
}

HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type) {
    if (name == nullptr || type == nullptr)
        return nullptr;
    const ResourceKey wantedType = ResourceKey::From(type);
    const ResourceKey wantedName = ResourceKey::From(name);
    ResourceRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.modules.find(ModuleOrMain(module));
    if (found == registry.modules.end())
        return nullptr;
    // Of two entries with the same type and name, the first registered wins.
    for (const auto& stored : found->second) {
        if (stored->type == wantedType && stored->name == wantedName)
            return reinterpret_cast<HRSRC>(stored.get());
    }
    return nullptr;
}

HGLOBAL LoadResource(HINSTANCE module, HRSRC resource) {
    ResourceRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    const StoredResource* stored = Lookup(registry, module, resource);
    return stored != nullptr ? const_cast<void*>(stored->data) : nullptr;
}

LPVOID LockResource(HGLOBAL loaded) {
    return loaded;
}

DWORD SizeofResource(HINSTANCE module, HRSRC resource) {
    ResourceRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    const StoredResource* stored = Lookup(registry, module, resource);
    return stored != nullptr ? stored->size : 0;
}
