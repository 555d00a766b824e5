// The parsed form of a settings (INI) file and its look-ups.

#include "platform/storage/ProfileDocument.h"

#include <cstring>

namespace pendrake::storage {
namespace {

// Turns the bytes of a settings file into offset records and answers look-ups from them. The
// constructor runs two passes in a fixed order: SplitLines cuts the text and has ClassifyLine fill
// in each line, then IndexSections numbers the headers and enters section and key names in two
// hash indexes. Look-ups trim the name asked for, go through those indexes and come back as
// pointers or views into the document, so nearly everything returned is valid only while the
// document lives unchanged.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsProfileSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// An upper bound used only to reserve: "a\nb" gives 2 for two lines, while "a\n" also gives 2
// although SplitLines makes one line of it.
std::size_t CountLines(std::string_view bytes) {
    std::size_t count = 1;
    for (const char c : bytes)
        count += c == '\n' ? 1 : 0;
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
    SplitLines();
    IndexSections();
}

void ProfileDocument::SplitLines() {
    // The BOM stays in m_bytes but lies before the first line, so a header right after it is still
    // seen as one and edits by offset carry it along.
    std::size_t pos = m_bytes.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
    const std::size_t size = m_bytes.size();
    m_lines.reserve(CountLines(m_bytes));
    while (pos < size) {
        ProfileLine line;
        line.begin = pos;
        const void* found = std::memchr(m_bytes.data() + pos, '\n', size - pos);
        if (found != nullptr) {
            const auto newline =
                static_cast<std::size_t>(static_cast<const char*>(found) - m_bytes.data());
            line.end = newline + 1;
            // Only a '\r' directly before the '\n' counts as part of the break; any other stays in
            // the content. The test against pos also keeps a file that starts with '\n' from
            // reading before its first byte.
            line.contentEnd =
                (newline > pos && m_bytes[newline - 1] == '\r') ? newline - 1 : newline;
        } else {
            // The last line without a break has end equal to contentEnd, which is what
            // hasLineBreak tests. A file that ends in '\n' gets no extra empty line, because the
            // loop stops at size.
            line.end = size;
            line.contentEnd = size;
        }
        ClassifyLine(line);
        m_lines.push_back(line);
        pos = line.end;
    }
}

// Tests run in order: blank, comment, header, key, other. For the line `a = "b" ` at offset 0,
// contentEnd is 8, the '=' is at 2, the name is [0,1), afterEquals is 4 and the value is [4,7)
// with its quotes.
void ProfileDocument::ClassifyLine(ProfileLine& line) const {
    const std::string_view all(m_bytes);
    std::size_t p = line.begin;
    while (p < line.contentEnd && IsProfileSpace(all[p]))
        ++p;
    if (p == line.contentEnd) {
        line.kind = ProfileLine::Kind::Blank;
        return;
    }
    // A range of white space only shrinks to an empty one, which is how a key without a name is
    // noticed below.
    const auto trimmedRange = [&](std::size_t from, std::size_t to, std::size_t& outBegin,
                                  std::size_t& outEnd) {
        while (from < to && IsProfileSpace(all[from]))
            ++from;
        while (to > from && IsProfileSpace(all[to - 1]))
            --to;
        outBegin = from;
        outEnd = to;
    };
    if (all[p] == ';') {
        line.kind = ProfileLine::Kind::Comment;
        return;
    }
    // Searches stay inside the line, so a file of long lines is still read in linear time.
    const std::string_view text = all.substr(p, line.contentEnd - p);
    if (all[p] == '[') {
        // The name runs to the first ']'; a header left open runs to the end of its line.
        const std::size_t bracket = text.find(']');
        // Text after the ']' is ignored, so "[a] x=1" is a header named "a" and holds no key.
        const std::size_t close = bracket == std::string_view::npos ? line.contentEnd : p + bracket;
        line.kind = ProfileLine::Kind::Section;
        trimmedRange(p + 1, close, line.nameBegin, line.nameEnd);
        return;
    }
    // The first '=' splits the line, so "a=b=c" is key "a" with value "b=c".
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
    line.afterEquals = equals + 1;
    // This is where SetProfileValue starts to overwrite, so the blanks a user typed after '='
    // survive an edit.
    while (line.afterEquals < line.contentEnd &&
           (all[line.afterEquals] == ' ' || all[line.afterEquals] == '\t'))
        ++line.afterEquals;
    trimmedRange(equals + 1, line.contentEnd, line.valueBegin, line.valueEnd);
}

// Counting first lets each table be sized once. Every header becomes a section, but only the first
// of a name enters m_sectionIndex: for [A], [B], [a] the numbers are 0, 1, 2 and "a" finds 0. Keys
// are indexed under their own section's number, so those of the second [a] do not mix with the
// first's.
void ProfileDocument::IndexSections() {
    std::size_t headers = 0;
    std::size_t keys = 0;
    for (const ProfileLine& line : m_lines) {
        headers += line.kind == ProfileLine::Kind::Section ? 1 : 0;
        keys += line.kind == ProfileLine::Kind::Key ? 1 : 0;
    }
    m_sections.reserve(headers);
    m_sectionIndex.Reserve(headers);
    m_keyIndex.Reserve(keys);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const ProfileLine& line = m_lines[i];
        if (line.kind == ProfileLine::Kind::Section) {
            if (!m_sections.empty())
                m_sections.back().endLine = i;
            // The number is taken before push_back, so it equals the position the section is about
            // to get. The name callback is only asked about numbers already in the index, whose
            // sections exist by then.
            m_sectionIndex.Insert(Name(line), 0, m_sections.size(), SectionName());
            // The end is provisional: the next header moves it back, and the last section keeps
            // the end of the file.
            m_sections.push_back(ProfileSection{i, m_lines.size()});
        } else if (line.kind == ProfileLine::Kind::Key && !m_sections.empty()) {
            m_keyIndex.Insert(Name(line), m_sections.size() - 1, i, KeyName());
        }
        // Keys above the first header belong to no section and are never found.
    }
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
    // The section's number is its position in m_sections, so `section` must be a reference into
    // this document's own list, never a copy or another document's.
    const auto number = static_cast<std::size_t>(&section - m_sections.data());
    const std::size_t line = m_keyIndex.Find(TrimProfileText(key), number, KeyName());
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

// An unknown section gives an empty list, just like a section without keys.
std::vector<std::string_view> ProfileDocument::KeyNames(std::string_view section) const {
    std::vector<std::string_view> names;
    const std::size_t number = SectionNumber(section);
    if (number == ProfileNameIndex::kNotFound)
        return names;
    const ProfileSection& found = m_sections[number];
    for (std::size_t i = found.headerLine + 1; i < found.endLine; ++i) {
        const ProfileLine& line = m_lines[i];
        if (line.kind == ProfileLine::Kind::Key &&
            m_keyIndex.Find(Name(line), number, KeyName()) == i) // first occurrences only
            names.push_back(Name(line));
    }
    return names;
}

// Meant for header and key lines; for other kinds the range is empty and so is the name.
std::string_view ProfileDocument::Name(const ProfileLine& line) const {
    return std::string_view(m_bytes).substr(line.nameBegin, line.nameEnd - line.nameBegin);
}

std::string_view ProfileDocument::Value(const ProfileLine& line) const {
    std::string_view value =
        std::string_view(m_bytes).substr(line.valueBegin, line.valueEnd - line.valueBegin);
    // The size test keeps a lone quote from serving as both ends. Only the outer pair goes and the
    // rest is not trimmed again, so `" a "` keeps its inner blanks and `"a'` stays whole.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

std::string_view ProfileDocument::LineBreak() const {
    const std::size_t newline = m_bytes.find('\n');
    if (newline == std::string::npos || (newline > 0 && m_bytes[newline - 1] == '\r'))
        return "\r\n";
    return "\n";
}

} // namespace pendrake::storage
