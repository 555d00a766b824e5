// A settings file's section and key names, case-folded, to the first line bearing them.

#include "platform/storage/ProfileNameIndex.h"

#include <random>

namespace pendrake::storage {
namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// A seed of this process's own, so that no file can be made to collide on purpose.
std::uint64_t ProcessSeed() {
    static const std::uint64_t seed = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    return seed;
}

} // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

std::uint64_t HashProfileName(std::string_view name, std::size_t scope) {
    std::uint64_t h = 0xcbf29ce484222325ull ^ ProcessSeed();
    for (const char c : name) {
        h ^= static_cast<unsigned char>(LowerAscii(c));
        h *= 0x100000001b3ull;
    }
    h ^= static_cast<std::uint64_t>(scope) * 0x9e3779b97f4a7c15ull;
    // Final mix, so that the low bits used for the slot depend on every byte.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

void ProfileNameIndex::Reserve(std::size_t entries) {
    std::size_t capacity = 16;
    while (capacity < entries * 2)
        capacity *= 2;
    if (capacity <= m_slots.size())
        return;
    std::vector<Slot> old(capacity);
    old.swap(m_slots);
    for (const Slot& slot : old) {
        if (slot.value == kFree)
            continue;
        std::size_t i = slot.tag & Mask();
        while (m_slots[i].value != kFree)
            i = (i + 1) & Mask();
        m_slots[i] = slot;
    }
}

} // namespace pendrake::storage
