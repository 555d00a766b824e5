#pragma once

// The parsed form of a settings (INI) file. The bytes are kept whole; every line is a set of
// offsets into them, so an edit can splice one line and leave every other byte as it was.
// Section names are indexed ignoring case, and so are the keys of large sections; of duplicate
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

// Offsets into the bytes; 32 bits hold them for any file the document takes (a settings file
// is read only up to a few megabytes), and half the size makes a large file quicker to read.
using ProfileOffset = std::uint32_t;
inline constexpr std::size_t kMaxProfileDocumentSize = 0xffffffffu;

struct ProfileLine {
    enum class Kind : std::uint8_t { Blank, Comment, Section, Key, Other };

    ProfileOffset begin = 0;     // first byte (after a UTF-8 BOM on the first line)
    ProfileOffset end = 0;       // after the line break
    ProfileOffset nameBegin = 0; // section or key name, white space trimmed
    ProfileOffset nameEnd = 0;
    ProfileOffset afterEquals = 0; // first byte after '=' and the blanks that follow it
    Kind kind = Kind::Other;
    std::uint8_t lineBreak = 0; // bytes of the line break: 0 (the last line), 1 or 2 (CRLF)

    // End of the text, before the line break.
    ProfileOffset contentEnd() const { return end - lineBreak; }
    bool hasLineBreak() const { return lineBreak != 0; }
};

struct ProfileSection {
    std::size_t headerLine = 0; // index of the "[name]" line
    std::size_t endLine = 0;    // one past its last line: the next header or the end
    // A section of more than kProfileLinesWalked lines has its keys in the document's index;
    // a smaller one (nearly every section) is walked, which costs less than indexing it.
    bool keysIndexed = false;
};

inline constexpr std::size_t kProfileLinesWalked = 24;

class PLATFORM_API ProfileDocument {
public:
    ProfileDocument() = default;
    // Throws std::length_error for more than kMaxProfileDocumentSize bytes.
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
    // The value of a key line, white space trimmed, quotes still on.
    std::string_view RawValue(const ProfileLine& line) const;
    // The trimmed value with one pair of matching double or single quotes taken off.
    std::string_view Value(const ProfileLine& line) const;

    // The line break new lines get: the file's first one, CRLF for a file without any.
    std::string_view LineBreak() const;

    // Replaces `removed` bytes at `at` with `inserted` and brings the parsed form up to date:
    // a new value of a key and lines added at the end are taken in where they are, without
    // reading the rest of the file again; any other change reads the whole file afresh.
    void Replace(std::size_t at, std::size_t removed, std::string_view inserted);

private:
    // The splits record the line numbers of the section headers they find in `headers`.
    void SplitLines(std::vector<std::size_t>& headers);
    void SplitLinesFrom(std::size_t pos, std::vector<std::size_t>& headers);
    void ClassifyLine(ProfileLine& line) const;
    void IndexSections(const std::vector<std::size_t>& headers);
    void IndexLinesFrom(std::size_t first, const std::vector<std::size_t>& headers);
    void IndexKeysOf(std::size_t section, std::size_t firstNewLine);
    std::size_t KeyLine(std::size_t section, std::string_view key) const;
    void Reparse();
    bool ReplaceValue(std::size_t at, std::size_t removed, std::string_view inserted);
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
    ProfileNameIndex m_keyIndex;            // (section, name) -> first line, large sections
};

// White space as the settings file knows it: blanks, tabs and the other ASCII spaces.
PLATFORM_API std::string_view TrimProfileText(std::string_view text);

} // namespace pendrake::storage
