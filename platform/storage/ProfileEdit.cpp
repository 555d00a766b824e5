// Edits of a settings file's bytes that keep every other byte as it was.

#include "platform/storage/ProfileEdit.h"

#include "platform/storage/ProfileDocument.h"

#include <utility>
#include <vector>

namespace pendrake::storage {
namespace {

// Turns setting or deleting a key or section into an edit of the file's bytes. Setting goes
// through PlanValue, which works out one Splice; deleting gathers whole-line ranges and copies
// what lies between them. Each operation has a form that returns new bytes, or nullopt when there
// is nothing to change, and one that updates a parsed document and returns false in that case.
// None of them checks its names or values, so a caller must ask the IsWritable functions first.
bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Byte ranges to drop, in increasing order and not overlapping.
std::string WithoutRanges(const std::string& bytes,
                          const std::vector<std::pair<std::size_t, std::size_t>>& ranges) {
    std::string out;
    out.reserve(bytes.size());
    // End of the last dropped range. With "abcdef" and the ranges 1-3 and 4-5, the loop copies "a"
    // and "d", and the final append adds "f". Unordered ranges would make `from - kept` wrap
    // around.
    std::size_t kept = 0;
    for (const auto& [from, to] : ranges) {
        out.append(bytes, kept, from - kept);
        kept = to;
    }
    out.append(bytes, kept, std::string::npos);
    return out;
}

// One change of the bytes: `removed` bytes at `at` give way to `inserted`.
struct Splice {
    // Offset in the bytes as they are before the change.
    std::size_t at = 0;
    std::size_t removed = 0;
    std::string inserted;
};

// Used when no section has that name. If the last line is open, a line break closes it first, or
// the header would become part of that line: "[a]\r\nx=1" gains "\r\n[b]\r\nk=v\r\n".
Splice AppendSection(const ProfileDocument& doc, std::string_view section, std::string_view key,
                     std::string_view value) {
    const std::string_view br = doc.LineBreak();
    Splice splice{doc.bytes().size(), 0, {}};
    std::string& out = splice.inserted;
    const auto& lines = doc.lines();
    // The header follows the last line directly, as Windows writes it: a blank line of the
    // file's own stays, and none is added.
    if (!lines.empty() && !lines.back().hasLineBreak())
        out += br;
    out.append("[").append(section).append("]").append(br);
    out.append(key).append("=").append(value).append(br);
    return splice;
}

// What setting `key` changes; nullopt when it holds that value already.
std::optional<Splice> PlanValue(const ProfileDocument& doc, std::string_view section,
                                std::string_view key, std::string_view value) {
    const std::string_view sectionName = TrimProfileText(section);
    const std::string_view keyName = TrimProfileText(key);
    const std::string& bytes = doc.bytes();
    const ProfileSection* found = doc.FindSection(sectionName);
    if (found == nullptr)
        return AppendSection(doc, sectionName, keyName, value);

    const auto& lines = doc.lines();
    if (const ProfileLine* line = doc.FindKey(*found, keyName)) {
        // The key keeps its spelling and spacing up to the value; only the value changes.
        const std::string_view current(bytes.data() + line->afterEquals,
                                       line->contentEnd() - line->afterEquals);
        // The text is compared as it stands in the file, with quotes and trailing blanks. Setting
        // 1 where the line reads k="1" is therefore a change, and replaces three bytes with one.
        if (current == value)
            return std::nullopt;
        return Splice{line->afterEquals, line->contentEnd() - line->afterEquals,
                      std::string(value)};
    }

    // A new key goes after the section's last non-blank line (the header at least).
    std::size_t last = found->headerLine;
    for (std::size_t i = found->endLine; i > found->headerLine + 1; --i) {
        if (lines[i - 1].kind != ProfileLine::Kind::Blank) {
            last = i - 1;
            break;
        }
    }
    const std::string_view br = doc.LineBreak();
    Splice splice{lines[last].end, 0, {}};
    // At an open last line the break goes before the key and none follows, so "[a]\nx=1" becomes
    // "[a]\nx=1\ny=2" and the file still ends without a break.
    if (!lines[last].hasLineBreak())
        splice.inserted += br;
    splice.inserted.append(keyName).append("=").append(value);
    if (lines[last].hasLineBreak())
        splice.inserted += br;
    return splice;
}

// Drops every line of that key in the first section of the name. Removing just the first would let
// a duplicate below it take over as the key's value. Later sections of the same name are left
// alone, as look-ups do not reach them.
std::optional<std::string> KeyRemoved(const ProfileDocument& doc, std::string_view section,
                                      std::string_view key) {
    const ProfileSection* found = doc.FindSection(section);
    if (found == nullptr || doc.FindKey(*found, key) == nullptr)
        return std::nullopt;
    // FindKey trims for itself, but the comparison in the loop does not.
    const std::string_view keyName = TrimProfileText(key);
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (std::size_t i = found->headerLine + 1; i < found->endLine; ++i) {
        const ProfileLine& line = doc.lines()[i];
        if (line.kind == ProfileLine::Kind::Key && EqualNoCase(doc.Name(line), keyName))
            ranges.emplace_back(line.begin, line.end);
    }
    return WithoutRanges(doc.bytes(), ranges);
}

// Drops all sections of that name, since otherwise the next duplicate would become the one found.
// Each range runs from the header to the end of the section's last line, comments and blank lines
// included.
std::optional<std::string> SectionRemoved(const ProfileDocument& doc, std::string_view section) {
    if (doc.FindSection(section) == nullptr)
        return std::nullopt;
    const std::string_view sectionName = TrimProfileText(section);
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    // Sections come in file order and do not overlap, which WithoutRanges relies on.
    for (const ProfileSection& candidate : doc.sections()) {
        const ProfileLine& header = doc.lines()[candidate.headerLine];
        if (EqualNoCase(doc.Name(header), sectionName))
            ranges.emplace_back(header.begin, doc.lines()[candidate.endLine - 1].end);
    }
    return WithoutRanges(doc.bytes(), ranges);
}

} // namespace

// A ']' would end the name early on the next read: "a]b" would come back as "a".
bool IsWritableSectionName(std::string_view section) {
    const std::string_view name = TrimProfileText(section);
    // An empty name is a section like any other ("[]"), as Win32 writes it.
    return !HasLineBreak(name) && name.find(']') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// The name must read back as the same key. "a=b" set to c would be read as key a with the value
// "b=c", a leading ';' makes a comment, a leading '[' a header, and an empty name no key at all.
bool IsWritableKeyName(std::string_view key) {
    const std::string_view name = TrimProfileText(key);
    return !name.empty() && !HasLineBreak(name) && name.find('=') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && name.front() != ';' && name.front() != '[';
}

// A line break would start another line of the file, and a NUL would cut the value short when it
// is read. An empty value is allowed.
bool IsWritableValue(std::string_view value) {
    return !HasLineBreak(value) && value.find('\0') == std::string_view::npos;
}

std::optional<std::string> SetProfileValue(const std::string& bytes, std::string_view section,
                                           std::string_view key, std::string_view value) {
    const ProfileDocument doc(bytes);
    std::optional<Splice> splice = PlanValue(doc, section, key, value);
    if (!splice)
        return std::nullopt;
    std::string out;
    out.reserve(bytes.size() + splice->inserted.size());
    out.append(bytes, 0, splice->at);
    out.append(splice->inserted);
    out.append(bytes, splice->at + splice->removed, std::string::npos);
    return out;
}

std::optional<std::string> DeleteProfileKey(const std::string& bytes, std::string_view section,
                                            std::string_view key) {
    return KeyRemoved(ProfileDocument(bytes), section, key);
}

std::optional<std::string> DeleteProfileSection(const std::string& bytes,
                                                std::string_view section) {
    return SectionRemoved(ProfileDocument(bytes), section);
}

bool SetProfileValue(ProfileDocument& doc, std::string_view section, std::string_view key,
                     std::string_view value) {
    const std::optional<Splice> splice = PlanValue(doc, section, key, value);
    if (!splice)
        return false;
    // The splice owns its text, so the arguments may be views into `doc` itself. Lines, sections
    // and views taken from `doc` earlier must not be used after this.
    doc.Replace(splice->at, splice->removed, splice->inserted);
    return true;
}

// Several separate lines may go, which one Replace cannot express, so the remaining bytes are
// parsed afresh as a new document.
bool DeleteProfileKey(ProfileDocument& doc, std::string_view section, std::string_view key) {
    std::optional<std::string> edited = KeyRemoved(doc, section, key);
    if (!edited)
        return false;
    doc = ProfileDocument(std::move(*edited));
    return true;
}

bool DeleteProfileSection(ProfileDocument& doc, std::string_view section) {
    std::optional<std::string> edited = SectionRemoved(doc, section);
    if (!edited)
        return false;
    // `edited` holds its own copy of the bytes, so the old document can be given up here.
    doc = ProfileDocument(std::move(*edited));
    return true;
}

} // namespace pendrake::storage
