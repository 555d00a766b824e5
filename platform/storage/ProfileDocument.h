#pragma once

// The parsed form of a settings (INI) file. The bytes are kept whole; every line is a set of
// offsets into them, so an edit can splice one line and leave every other byte as it was.
// Section and key names are indexed ignoring case, first occurrence only: of duplicate
// sections or keys the first one is the one that counts.

#include "platform/base/Export.h"
#include "platform/storage/ProfileNameIndex.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pendrake::storage {

struct ProfileLine {
    enum class Kind : std::uint8_t { Blank, Comment, Section, Key, Other };

    std::size_t begin = 0;      // first byte (after a UTF-8 BOM on the first line)
    std::size_t contentEnd = 0; // end of the text, before the line break
    std::size_t end = 0;        // after the line break
    std::size_t nameBegin = 0;  // section or key name, white space trimmed
    std::size_t nameEnd = 0;
    std::size_t valueBegin = 0; // key value, white space trimmed, quotes still on
    std::size_t valueEnd = 0;
    std::size_t afterEquals = 0; // first byte after '=' and the blanks that follow it
    Kind kind = Kind::Other;

    bool hasLineBreak() const { return end > contentEnd; }
};

struct ProfileSection {
    std::size_t headerLine = 0; // index of the "[name]" line
    std::size_t endLine = 0;    // one past its last line: the next header or the end
};

class PLATFORM_API ProfileDocument {
public:
    ProfileDocument() = default;
    explicit ProfileDocument(std::string bytes);

    const std::string& bytes() const { return m_bytes; }
    const std::vector<ProfileLine>& lines() const { return m_lines; }
    const std::vector<ProfileSection>& sections() const { return m_sections; }

    // The first section of that name (case-insensitive, white space around it ignored).
    const ProfileSection* FindSection(std::string_view name) const;
    // The first line of `key` inside `section`, or nullptr.
    const ProfileLine* FindKey(const ProfileSection& section, std::string_view key) const;
    // The value of a key without its quotes; nullopt when the section or key is missing.
    std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;

    // Names as written in the file, each once, in file order.
    std::vector<std::string_view> SectionNames() const;
    std::vector<std::string_view> KeyNames(std::string_view section) const;

    std::string_view Name(const ProfileLine& line) const;
    // The trimmed value with one pair of matching double or single quotes taken off.
    std::string_view Value(const ProfileLine& line) const;

    // The line break new lines get: the file's first one, CRLF for a file without any.
    std::string_view LineBreak() const;

private:
    void SplitLines();
    void ClassifyLine(ProfileLine& line) const;
    void IndexSections();
    std::size_t SectionNumber(std::string_view name) const;
    auto SectionName() const {
        return
            [this](std::size_t section) { return Name(m_lines[m_sections[section].headerLine]); };
    }
    auto KeyName() const {
        return [this](std::size_t line) { return Name(m_lines[line]); };
    }

    std::string m_bytes;
    std::vector<ProfileLine> m_lines;
    std::vector<ProfileSection> m_sections; // every header, duplicates included
    ProfileNameIndex m_sectionIndex;        // name -> first section
    ProfileNameIndex m_keyIndex;            // (section, name) -> first line
};

// White space as the settings file knows it: blanks, tabs and the other ASCII spaces.
PLATFORM_API std::string_view TrimProfileText(std::string_view text);

} // namespace pendrake::storage
