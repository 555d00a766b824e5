#pragma once

// Names of a settings file, case-folded, to the first line that bears them: an open-addressing
// table of small slots that refer to the lines instead of copying the names, so building it
// for a large file allocates one array. A scope keeps the keys of each section apart.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pendrake::storage {

bool EqualNoCase(std::string_view a, std::string_view b);
std::uint64_t HashProfileName(std::string_view name, std::size_t scope);

// `NameOf(value)` gives the name recorded under a value (a line or section number).
class ProfileNameIndex {
public:
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
    // The most entries an index holds; names beyond it are not found.
    static constexpr std::size_t kMaxEntries = 0x7fffffff;

    void Reserve(std::size_t entries);

    // Records `value` for `name` in `scope` unless that name (ignoring case) is there already.
    template <class NameOf>
    bool Insert(std::string_view name, std::size_t scope, std::size_t value, NameOf nameOf) {
        if (m_count >= kMaxEntries || value > kMaxEntries)
            return false;
        if ((m_count + 1) * 2 > m_slots.size())
            Reserve(m_count + 1 > 8 ? m_count * 2 : 8);
        const std::uint64_t hash = HashProfileName(name, scope);
        for (std::size_t i = Tag(hash) & Mask();; i = (i + 1) & Mask()) {
            Slot& slot = m_slots[i];
            if (slot.value == kFree) {
                slot = Slot{Tag(hash), static_cast<std::uint32_t>(scope),
                            static_cast<std::uint32_t>(value)};
                ++m_count;
                return true;
            }
            if (slot.tag == Tag(hash) && slot.scope == static_cast<std::uint32_t>(scope) &&
                EqualNoCase(nameOf(slot.value), name))
                return false; // the first of duplicate names stays
        }
    }

    template <class NameOf>
    std::size_t Find(std::string_view name, std::size_t scope, NameOf nameOf) const {
        if (m_slots.empty())
            return kNotFound;
        const std::uint64_t hash = HashProfileName(name, scope);
        for (std::size_t i = Tag(hash) & Mask();; i = (i + 1) & Mask()) {
            const Slot& slot = m_slots[i];
            if (slot.value == kFree)
                return kNotFound;
            if (slot.tag == Tag(hash) && slot.scope == static_cast<std::uint32_t>(scope) &&
                EqualNoCase(nameOf(slot.value), name))
                return slot.value;
        }
    }

private:
    static constexpr std::uint32_t kFree = 0xffffffff;

    struct Slot {
        std::uint32_t tag = 0; // the hash's high bits: where the probe starts, and a quick check
        std::uint32_t scope = 0;
        std::uint32_t value = kFree;
    };

    static std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
    std::size_t Mask() const { return m_slots.size() - 1; }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

} // namespace pendrake::storage
