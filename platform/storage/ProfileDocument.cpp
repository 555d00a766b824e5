// The parsed form of a settings (INI) file and its look-ups.

#include "platform/storage/ProfileDocument.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace pendrake::storage {
namespace {

// Turns the bytes of a settings file into offset records and answers look-ups from them. The
// constructor runs two passes in a fixed order: SplitLines cuts the text and has ClassifyLine fill
// in each line, then IndexSections numbers the headers and enters section and key names in two
// hash indexes. Look-ups trim the name asked for, go through those indexes and come back as
// pointers or views into the document, so nearly everything returned is valid only while the
// document lives unchanged.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Every offset fits: the document refuses larger bytes.
ProfileOffset Offset(std::size_t position) {
    return static_cast<ProfileOffset>(position);
}

bool IsProfileSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Lines are short, so a call of memchr for each costs more than the search: eight bytes are
// looked at a time instead.
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;
constexpr std::uint64_t kNewlines = kOnes * '\n';
constexpr std::uint64_t kSevens = kOnes * 0x07;
constexpr std::uint64_t kFifteens = kOnes * 0x0F;

std::uint64_t Word(const char* at) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The position of the first '\n' or '\r' at or after `pos`, or the size.
std::size_t FindLineEnd(std::string_view bytes, std::size_t pos) {
    const char* data = bytes.data();
    if constexpr (std::endian::native == std::endian::little) {
        for (; pos + 8 <= bytes.size(); pos += 8) {
            // Bytes 0x08 to 0x0F (LF and CR among them) become zero; the others do not.
            const std::uint64_t x = (Word(data + pos) | kSevens) ^ kFifteens;
            // Every zero byte of x has its high bit here; a few others may too (past the
            // first zero), so each candidate is looked at.
            std::uint64_t zero = (x - kOnes) & ~x & kHighs;
            while (zero != 0) {
                const std::size_t at = pos + static_cast<std::size_t>(std::countr_zero(zero) >> 3);
                if (data[at] == '\n' || data[at] == '\r')
                    return at;
                zero &= zero - 1;
            }
        }
    }
    while (pos < bytes.size() && data[pos] != '\n' && data[pos] != '\r')
        ++pos;
    return pos;
}

std::size_t CountLines(std::string_view bytes) {
    constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
    std::size_t count = 1;
    std::size_t pos = 0;
    for (; pos + 8 <= bytes.size(); pos += 8) {
        const std::uint64_t x = Word(bytes.data() + pos) ^ kNewlines;
        // Exactly the zero bytes of x get their high bit; the multiplication adds the bits up.
        const std::uint64_t zeros = ~(((x & kLow7) + kLow7) | x | kLow7) >> 7;
        count += static_cast<std::size_t>((zeros * kOnes) >> 56);
    }
    for (; pos < bytes.size(); ++pos)
        count += bytes[pos] == '\n' ? 1 : 0;
    return count;
}

} // namespace

// The result is a view into the caller's text, not a copy; text of nothing but white space gives
// an empty view.
std::string_view TrimProfileText(std::string_view text) {
    while (!text.empty() && IsProfileSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsProfileSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

ProfileDocument::ProfileDocument(std::string bytes) : m_bytes(std::move(bytes)) {
    if (m_bytes.size() > kMaxProfileDocumentSize)
        throw std::length_error("settings file too large to read");
    Reparse();
}

void ProfileDocument::SplitLines(std::vector<std::size_t>& headers) {
    m_lines.reserve(CountLines(m_bytes));
    SplitLinesFrom(m_bytes.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0, headers);
}

void ProfileDocument::SplitLinesFrom(std::size_t pos, std::vector<std::size_t>& headers) {
    const std::size_t size = m_bytes.size();
    while (pos < size) {
        ProfileLine line;
        line.begin = Offset(pos);
        // CRLF, LF and a bare CR each end a line, as Windows reads them.
        const std::size_t lineEnd = FindLineEnd(m_bytes, pos);
        if (lineEnd < size) {
            const bool crlf =
                m_bytes[lineEnd] == '\r' && lineEnd + 1 < size && m_bytes[lineEnd + 1] == '\n';
            line.end = Offset(lineEnd + (crlf ? 2 : 1));
            line.lineBreak = crlf ? 2 : 1;
        } else {
            line.end = Offset(size);
            line.lineBreak = 0;
        }
        ClassifyLine(line);
        if (line.kind == ProfileLine::Kind::Section)
            headers.push_back(m_lines.size());
        m_lines.push_back(line);
        pos = line.end;
    }
}

void ProfileDocument::ClassifyLine(ProfileLine& line) const {
    const std::string_view all(m_bytes);
    const std::size_t contentEnd = line.contentEnd();
    std::size_t p = line.begin;
    while (p < contentEnd && IsProfileSpace(all[p]))
        ++p;
    if (p == contentEnd) {
        line.kind = ProfileLine::Kind::Blank;
        return;
    }
    const auto trimmedRange = [&](std::size_t from, std::size_t to, ProfileOffset& outBegin,
                                  ProfileOffset& outEnd) {
        while (from < to && IsProfileSpace(all[from]))
            ++from;
        while (to > from && IsProfileSpace(all[to - 1]))
            --to;
        outBegin = Offset(from);
        outEnd = Offset(to);
    };
    if (all[p] == ';') {
        line.kind = ProfileLine::Kind::Comment;
        return;
    }
    // Searches stay inside the line, so a file of long lines is still read in linear time.
    const std::string_view text = all.substr(p, contentEnd - p);
    if (all[p] == '[') {
        // The name runs to the first ']'; a header left open runs to the end of its line.
        const std::size_t bracket = text.find(']');
        const std::size_t close = bracket == std::string_view::npos ? contentEnd : p + bracket;
        line.kind = ProfileLine::Kind::Section;
        trimmedRange(p + 1, close, line.nameBegin, line.nameEnd);
        return;
    }
    const std::size_t equalsAt = text.find('=');
    if (equalsAt == std::string_view::npos) {
        line.kind = ProfileLine::Kind::Other; // a line without '=' is no key
        return;
    }
    const std::size_t equals = p + equalsAt;
    trimmedRange(p, equals, line.nameBegin, line.nameEnd);
    if (line.nameBegin == line.nameEnd) {
        line.kind = ProfileLine::Kind::Other; // "=value" names nothing
        return;
    }
    line.kind = ProfileLine::Kind::Key;
    std::size_t afterEquals = equals + 1;
    while (afterEquals < contentEnd && (all[afterEquals] == ' ' || all[afterEquals] == '\t'))
        ++afterEquals;
    line.afterEquals = Offset(afterEquals);
}

void ProfileDocument::IndexSections(const std::vector<std::size_t>& headers) {
    m_sections.reserve(headers.size());
    m_sectionIndex.Reserve(headers.size());
    IndexLinesFrom(0, headers);
}

void ProfileDocument::IndexKeysOf(std::size_t section, std::size_t firstNewLine) {
    ProfileSection& found = m_sections[section];
    if (found.endLine - found.headerLine <= kProfileLinesWalked)
        return;
    // Lines are taken in file order, so the first of duplicate keys is the one recorded.
    const std::size_t from = found.keysIndexed ? firstNewLine : found.headerLine + 1;
    found.keysIndexed = true;
    for (std::size_t i = std::max(from, found.headerLine + 1); i < found.endLine; ++i)
        if (m_lines[i].kind == ProfileLine::Kind::Key)
            m_keyIndex.Insert(Name(m_lines[i]), section, i, KeyName());
}

void ProfileDocument::IndexLinesFrom(std::size_t first, const std::vector<std::size_t>& headers) {
    // Lines added after the last section belong to it until a header of their own.
    if (!m_sections.empty() && m_sections.back().endLine == first)
        m_sections.back().endLine = m_lines.size();
    // Keys above the first header belong to no section and are never found.
    for (const std::size_t i : headers) {
        const ProfileLine& line = m_lines[i];
        if (!m_sections.empty()) {
            m_sections.back().endLine = i;
            IndexKeysOf(m_sections.size() - 1, first);
        }
        m_sectionIndex.Insert(Name(line), 0, m_sections.size(), SectionName());
        m_sections.push_back(ProfileSection{i, m_lines.size()});
    }
    if (!m_sections.empty())
        IndexKeysOf(m_sections.size() - 1, first);
}

std::size_t ProfileDocument::KeyLine(std::size_t section, std::string_view key) const {
    const ProfileSection& found = m_sections[section];
    if (found.keysIndexed)
        return m_keyIndex.Find(key, section, KeyName());
    for (std::size_t i = found.headerLine + 1; i < found.endLine; ++i)
        if (m_lines[i].kind == ProfileLine::Kind::Key && EqualNoCase(Name(m_lines[i]), key))
            return i;
    return ProfileNameIndex::kNotFound;
}

void ProfileDocument::Reparse() {
    m_lines.clear();
    m_sections.clear();
    m_sectionIndex = ProfileNameIndex();
    m_keyIndex = ProfileNameIndex();
    std::vector<std::size_t> headers;
    SplitLines(headers);
    IndexSections(headers);
}

bool ProfileDocument::ReplaceValue(std::size_t at, std::size_t removed, std::string_view inserted) {
    if (inserted.find_first_of("\r\n") != std::string_view::npos)
        return false;
    const auto after =
        std::upper_bound(m_lines.begin(), m_lines.end(), at,
                         [](std::size_t pos, const ProfileLine& line) { return pos < line.begin; });
    if (after == m_lines.begin())
        return false;
    ProfileLine& line = *(after - 1);
    // Only the bytes after the key's '=' change: its name, and so every index, stays.
    if (line.kind != ProfileLine::Kind::Key || at < line.afterEquals ||
        at + removed > line.contentEnd())
        return false;
    m_bytes.replace(at, removed, inserted);
    const std::size_t grown = inserted.size();
    line.end = Offset(line.end - removed + grown);
    ClassifyLine(line);
    // Every later line moves by the same amount (unsigned arithmetic wraps back for a shrink).
    const auto shift = static_cast<ProfileOffset>(grown - removed);
    for (auto it = after; it != m_lines.end(); ++it) {
        it->begin += shift;
        it->end += shift;
        it->nameBegin += shift;
        it->nameEnd += shift;
        it->afterEquals += shift;
    }
    return true;
}

void ProfileDocument::Replace(std::size_t at, std::size_t removed, std::string_view inserted) {
    if (m_bytes.size() - removed > kMaxProfileDocumentSize - inserted.size())
        throw std::length_error("settings file too large to read");
    if (ReplaceValue(at, removed, inserted))
        return;
    // Lines added at the end of a file whose last line is complete: only they are read.
    const bool lastLineComplete = m_lines.empty() || m_lines.back().hasLineBreak();
    if (at == m_bytes.size() && removed == 0 && lastLineComplete && !m_bytes.empty()) {
        const std::size_t first = m_lines.size();
        m_bytes.append(inserted);
        std::vector<std::size_t> headers;
        SplitLinesFrom(at, headers);
        IndexLinesFrom(first, headers);
        return;
    }
    m_bytes.replace(at, removed, inserted);
    Reparse();
}

std::size_t ProfileDocument::SectionNumber(std::string_view name) const {
    return m_sectionIndex.Find(TrimProfileText(name), 0, SectionName());
}

const ProfileSection* ProfileDocument::FindSection(std::string_view name) const {
    const std::size_t number = SectionNumber(name);
    return number == ProfileNameIndex::kNotFound ? nullptr : &m_sections[number];
}

const ProfileLine* ProfileDocument::FindKey(const ProfileSection& section,
                                            std::string_view key) const {
    const auto number = static_cast<std::size_t>(&section - m_sections.data());
    const std::size_t line = KeyLine(number, TrimProfileText(key));
    return line == ProfileNameIndex::kNotFound ? nullptr : &m_lines[line];
}

// A key with nothing after '=' gives an empty view, which is distinct from nullopt for a missing
// one.
std::optional<std::string_view> ProfileDocument::FindValue(std::string_view section,
                                                           std::string_view key) const {
    const ProfileSection* found = FindSection(section);
    if (found == nullptr)
        return std::nullopt;
    const ProfileLine* line = FindKey(*found, key);
    if (line == nullptr)
        return std::nullopt;
    return Value(*line);
}

std::vector<std::string_view> ProfileDocument::SectionNames() const {
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const std::string_view name = Name(m_lines[m_sections[i].headerLine]);
        if (SectionNumber(name) == i) // only a section's first header is listed
            names.push_back(name);
    }
    return names;
}

std::vector<std::string_view> ProfileDocument::KeyNames(std::string_view section) const {
    std::vector<std::string_view> names;
    const std::size_t number = SectionNumber(section);
    if (number == ProfileNameIndex::kNotFound)
        return names;
    const ProfileSection& found = m_sections[number];
    for (std::size_t i = found.headerLine + 1; i < found.endLine; ++i) {
        const ProfileLine& line = m_lines[i];
        if (line.kind == ProfileLine::Kind::Key &&
            KeyLine(number, Name(line)) == i) // first occurrences only
            names.push_back(Name(line));
    }
    return names;
}

// Meant for header and key lines; for other kinds the range is empty and so is the name.
std::string_view ProfileDocument::Name(const ProfileLine& line) const {
    return std::string_view(m_bytes).substr(line.nameBegin, line.nameEnd - line.nameBegin);
}

std::string_view ProfileDocument::RawValue(const ProfileLine& line) const {
    return TrimProfileText(
        std::string_view(m_bytes).substr(line.afterEquals, line.contentEnd() - line.afterEquals));
}

std::string_view ProfileDocument::Value(const ProfileLine& line) const {
    std::string_view value = RawValue(line);
    // A caller gets the value as C text, which ends at its first NUL: the blanks and quotes
    // that count are those around what comes before it, so that the text a caller reads and
    // writes back reads the same again.
    if (const std::size_t nul = value.find('\0'); nul != std::string_view::npos)
        value = TrimProfileText(value.substr(0, nul));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

std::string_view ProfileDocument::LineBreak() const {
    const std::size_t newline = m_bytes.find('\n');
    // A bare CR only where the file has no LF at all: a CR put before an LF of the file would
    // make the two one line break, and two lines one.
    if (newline == std::string::npos)
        return m_bytes.find('\r') == std::string::npos ? "\r\n" : "\r";
    if (newline > 0 && m_bytes[newline - 1] == '\r')
        return "\r\n";
    return "\n";
}

} // namespace pendrake::storage
