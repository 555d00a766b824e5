#pragma once

// The parsed form of one registry root's file, in the "Windows Registry Editor Version 5.00"
// export format. Each "[ROOT\Key\Path]" section holds the key's values in file order. Lines
// the store cannot read are kept as they were, in their place, and written back unchanged; a
// section whose header cannot be read (another root, a deletion entry, a broken name) is kept
// whole, its values included, so they are never taken for values of the key above it.
//
// Value notation, chosen so that every byte survives a round trip:
//   "name"="text"     REG_SZ whose bytes are printable ASCII text followed by one zero byte
//   "name"=dword:0000002a   REG_DWORD of exactly 4 bytes (little-endian)
//   "name"=hex:01,02        REG_BINARY
//   "name"=hex(1):61,62     any other REG_SZ (no terminating zero, control or 8-bit bytes)
//   "name"=hex(N):...       any other type N (hexadecimal), or a REG_DWORD not of 4 bytes
//   @=...                   the key's default (unnamed) value
// Key and value names are matched case-insensitively (ASCII letters) and keep the spelling
// they were created with.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pendrake::storage {

inline constexpr std::string_view kRegistryFileHeader = "Windows Registry Editor Version 5.00";

struct RegistryValue {
    std::string name; // ANSI bytes; empty for the default value
    DWORD type = REG_NONE;
    std::string data; // the value's bytes exactly as stored
};

struct RegistryEntry {
    static constexpr std::size_t kNotRead = static_cast<std::size_t>(-1);

    bool isValue = false;
    RegistryValue value; // when isValue
    std::string rawText; // otherwise: the line(s) as read, joined with '\n'
    // The entry's first line in the file it was read from; kNotRead for a new entry.
    std::size_t sourceLine = kNotRead;
};

// Names to positions, compared as RegistryNamesEqual does, looked up by a view of the name.
struct RegistryNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
};
struct RegistryNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};
using RegistryNameMap =
    std::unordered_map<std::string, std::size_t, RegistryNameHash, RegistryNameEqual>;

struct RegistrySection {
    bool parsed = true;    // false: the header could not be read and the section is kept whole
    std::string path;      // key path below the root, components joined with '\'
    std::string rawHeader; // the header line as read, for an unread section
    std::vector<RegistryEntry> entries;
    // The value entries by name, to their position in `entries`: a key of many values is
    // read and changed without walking the values before the one asked for.
    RegistryNameMap valueIndex;
};

class PLATFORM_API RegistryDocument {
public:
    // rootName is the root's full name as written in headers ("HKEY_LOCAL_MACHINE").
    explicit RegistryDocument(std::string rootName);
    static RegistryDocument Parse(std::string rootName, std::string_view bytes);
    std::string Serialize() const;

    const std::string& rootName() const { return m_root; }
    const std::vector<RegistrySection>& sections() const { return m_sections; }

    // The root ("") always exists; a key exists when it has a section or lies above one.
    bool KeyExists(std::string_view path) const;
    // The key's path as first spelled in the file, or `path` itself where it is new.
    std::string Spelling(std::string_view path) const;
    // Creates the key and the missing keys above it; true when anything was created.
    bool CreateKey(std::string_view path);
    const RegistryValue* FindValue(std::string_view path, std::string_view name) const;
    // Stores the value, creating the key where it is missing; true when anything changed.
    bool SetValue(std::string_view path, const RegistryValue& value);
    // True when the value existed.
    bool DeleteValue(std::string_view path, std::string_view name);
    // Every section, value (name, type, bytes) and kept line in order, one per line: what a
    // reader of the file sees, for telling whether two reads of a file agree.
    std::string Summary() const;
    // The read sections of the key and of the keys below it, in file order.
    std::vector<const RegistrySection*> SectionsUnder(std::string_view path) const;

private:
    RegistrySection* FindSection(std::string_view path);
    const RegistrySection* FindSection(std::string_view path) const;
    void InsertSection(std::string path);
    void IndexSections();
    static RegistryEntry* FindEntry(RegistrySection& section, std::string_view name);

    std::string m_root;
    std::vector<std::string> m_preamble; // unread lines before the first section
    std::vector<RegistrySection> m_sections;
    // The read sections by path: reading a file finds each header's section without walking
    // the ones before it.
    RegistryNameMap m_sectionIndex;
};

// Names with Windows' case rule as the store applies it: ASCII letters fold, other bytes match
// exactly.
PLATFORM_API bool RegistryNamesEqual(std::string_view a, std::string_view b);
// True when `path` is `ancestor` itself or lies below it.
PLATFORM_API bool RegistryPathWithin(std::string_view path, std::string_view ancestor);

// One line (or a wrapped group of lines) of the file format.
PLATFORM_API std::string FormatRegistryHeader(std::string_view rootName, std::string_view path);
PLATFORM_API std::string FormatRegistryValue(const RegistryValue& value);

// A name the file can hold exactly: no control bytes, and 8-bit bytes only where they come
// back unchanged through UTF-8. Key name components must also be free of '\'.
PLATFORM_API bool IsStorableValueName(std::string_view name);
PLATFORM_API bool IsStorableKeyComponent(std::string_view component);

} // namespace pendrake::storage
