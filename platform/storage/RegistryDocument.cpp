// A registry file as a document: its sections and values, parsed and written back, with the
// lines it cannot read kept as they stand.

#include "platform/storage/RegistryDocument.h"

#include "platform/base/CodePage.h"
#include "platform/base/TraceOutput.h"
#include "platform/storage/ProfileNameIndex.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace pendrake::storage {
namespace {

// The storage trace's line for a line kept unread: where it is, never what it says (a value
// may be a secret).
void TraceKeptLine(const std::string& root, std::size_t lineIndex, std::string_view what) {
    // lineIndex counts from zero, the traced line number from one.
    pendrake::trace::WriteLazily("storage", [&] {
        return "registry file of " + root + ": line " + std::to_string(lineIndex + 1) + " (" +
               std::string(what) + ") cannot be read; kept as it stands";
    });
}

constexpr std::size_t kHexLineWidth = 76; // wrap hex lists as the export format does

// Folds ASCII letters only, whatever the locale: bytes above 0x7F compare exactly as they are.
char FoldAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's text, so it must not outlive that text.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsPrintableAscii(unsigned char c) {
    return c >= 0x20 && c <= 0x7E;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// 1 to 8 hexadecimal digits and nothing else.
std::optional<DWORD> ParseHexNumber(std::string_view digits) {
    // Eight digits fill the 32 bits of a DWORD, so the shift below cannot push a digit out. "1f"
    // gives 1, then (1 << 4) | 15 = 31.
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    DWORD result = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0)
            return std::nullopt;
        result = (result << 4) | static_cast<DWORD>(d);
    }
    return result;
}

// Text from the file (UTF-8) into the ANSI bytes names and strings hold; nullopt when the
// conversion would not give the same text back, so such a line stays as it was.
std::optional<std::string> FileTextToAnsi(std::string_view utf8) {
    // Pure ASCII text is taken over byte for byte, without a conversion.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; }))
        return std::string(utf8);
    std::string ansi = codepage::Utf8ToAnsi(utf8);
    if (codepage::AnsiToUtf8(ansi) != utf8)
        return std::nullopt;
    return ansi;
}

// A tab counts as a control byte here, although IsBlank accepts it between the parts of a line.
bool HasControlByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// Escapes are added after the conversion to UTF-8, where the bytes of a multibyte character are
// all 0x80 or above. In some ANSI code pages the second byte of a character can equal a backslash,
// and escaping it there would split the character.
std::string Quote(std::string_view ansi) {
    const std::string utf8 = codepage::AnsiToUtf8(ansi);
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// A quoted text at the start of `text`; on success `text` is left after the closing quote.
std::optional<std::string> ParseQuoted(std::string_view& text) {
    if (text.empty() || text.front() != '"')
        return std::nullopt;
    std::string utf8;
    std::size_t i = 1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            break;
        if (c == '\\') {
            // A backslash may only precede another backslash or a quote. Any other pair makes the
            // text unreadable, so the caller keeps the line instead of guessing.
            if (i + 1 >= text.size() || (text[i + 1] != '\\' && text[i + 1] != '"'))
                return std::nullopt;
            ++i;
        }
        utf8 += text[i];
    }
    // The loop ran to the end without meeting a closing quote.
    if (i >= text.size())
        return std::nullopt;
    text.remove_prefix(i + 1);
    return FileTextToAnsi(utf8);
}

// Reads "01,0a" as two bytes and an empty list as no bytes. A trailing comma leaves an empty last
// token, which is refused, so a list that was cut after a comma is not taken for a shorter one.
std::optional<std::string> ParseHexList(std::string_view list) {
    std::string bytes;
    list = TrimBlanks(list);
    if (list.empty())
        return bytes;
    while (true) {
        const std::size_t comma = list.find(',');
        // With no comma left, substr(0, npos) takes the whole remainder as the last token.
        const std::string_view token = TrimBlanks(list.substr(0, comma));
        if (token.empty() || token.size() > 2)
            return std::nullopt;
        const std::optional<DWORD> byte = ParseHexNumber(token);
        if (!byte)
            return std::nullopt;
        bytes += static_cast<char>(*byte);
        if (comma == std::string_view::npos)
            return bytes;
        list.remove_prefix(comma + 1);
    }
}

// SplitLines cuts at the line feed only, so lines of a file with CRLF endings still carry the
// carriage return.
std::string WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return std::string(line);
}

// linesUsed counts the entry's first line too; Parse uses it to step over the continuation lines.
struct ParsedValue {
    RegistryValue value;
    std::size_t linesUsed = 1;
};

// A value entry starting at lines[index], with the continuation lines of a wrapped hex list.
std::optional<ParsedValue> ParseValue(const std::vector<std::string_view>& lines,
                                      std::size_t index) {
    // `text` is a view into `first`, which therefore has to stay alive and unchanged while the
    // line is parsed.
    const std::string first = WithoutCarriageReturn(lines[index]);
    std::string_view text = TrimBlanks(first);
    ParsedValue parsed;
    // '@' marks the default value, whose name stays empty.
    if (!text.empty() && text.front() == '@') {
        text.remove_prefix(1);
    } else {
        std::optional<std::string> name = ParseQuoted(text);
        // IsStorableValueName refuses control bytes as well, so names from the file and names from
        // callers follow the same rule.
        if (!name || HasControlByte(*name))
            return std::nullopt;
        parsed.value.name = std::move(*name);
    }
    text = TrimBlanks(text);
    if (text.empty() || text.front() != '=')
        return std::nullopt;
    text = TrimBlanks(text.substr(1));

    if (!text.empty() && text.front() == '"') {
        std::optional<std::string> data = ParseQuoted(text);
        // Only blanks may follow the closing quote; with anything else the whole line is kept
        // unread, so the extra text is not lost.
        if (!data || !TrimBlanks(text).empty())
            return std::nullopt;
        parsed.value.type = REG_SZ;
        parsed.value.data = std::move(*data);
        // The terminating null is part of the stored data of a REG_SZ but not of the quoted text;
        // FormatRegistryValue takes it off again.
        parsed.value.data += '\0';
        return parsed;
    }
    if (text.starts_with("dword:")) {
        const std::optional<DWORD> number = ParseHexNumber(text.substr(6));
        if (!number)
            return std::nullopt;
        parsed.value.type = REG_DWORD;
        // The bytes are stored lowest first: dword:00000102 becomes 02 01 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            parsed.value.data += static_cast<char>((*number >> shift) & 0xFF);
        return parsed;
    }
    std::string_view rest;
    if (text.starts_with("hex:")) {
        parsed.value.type = REG_BINARY;
        rest = text.substr(4);
    } else if (text.starts_with("hex(")) {
        // In "hex(7):" the parenthesis closes at index 5, so the type is the one character from
        // index 4 and the list starts at index 7. The type is read as hexadecimal, matching the %x
        // it is written with.
        const std::size_t close = text.find(')');
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return std::nullopt;
        const std::optional<DWORD> type = ParseHexNumber(text.substr(4, close - 4));
        if (!type)
            return std::nullopt;
        parsed.value.type = *type;
        rest = text.substr(close + 2);
    } else {
        return std::nullopt;
    }
    std::string list;
    std::string piece(TrimBlanks(rest));
    // Each piece ending in a backslash loses it and takes up the next line, so "01,02,\" followed
    // by "  03" is joined to "01,02,03". A backslash on the last line of the file has nothing to
    // take up, and the entry is refused.
    while (!piece.empty() && piece.back() == '\\') {
        piece.pop_back();
        list += piece;
        const std::size_t next = index + parsed.linesUsed;
        if (next >= lines.size())
            return std::nullopt;
        ++parsed.linesUsed;
        piece = std::string(TrimBlanks(WithoutCarriageReturn(lines[next])));
        // A blank line ends the entry: the list was cut. Blank lines are not kept, so were
        // one to continue a list, writing the file back could join lines that never met.
        if (piece.empty())
            return std::nullopt;
    }
    list += piece;
    std::optional<std::string> bytes = ParseHexList(list);
    if (!bytes)
        return std::nullopt;
    parsed.value.data = std::move(*bytes);
    return parsed;
}

// "[ROOT\a\b]" of this root: the key path below it.
std::optional<std::string> ParseHeader(std::string_view line, std::string_view rootName) {
    std::string_view text = TrimBlanks(line);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return std::nullopt;
    text = text.substr(1, text.size() - 2);
    const std::size_t slash = text.find('\\');
    // A header of another root is not an error of the file: it fails here, and Parse keeps that
    // section's lines as they stand.
    if (!RegistryNamesEqual(text.substr(0, slash), rootName))
        return std::nullopt;
    // The bare root header gives an empty path, which is distinct from nullopt for an unreadable
    // one.
    if (slash == std::string_view::npos)
        return std::string();
    std::optional<std::string> path = FileTextToAnsi(text.substr(slash + 1));
    if (!path)
        return std::nullopt;
    // Each component is checked, so a doubled or trailing backslash, which makes an empty
    // component, refuses the header.
    std::string_view rest = *path;
    while (true) {
        const std::size_t next = rest.find('\\');
        if (!IsStorableKeyComponent(rest.substr(0, next)))
            return std::nullopt;
        if (next == std::string_view::npos)
            break;
        rest.remove_prefix(next + 1);
    }
    return path;
}

// The views point into `bytes`. A final line feed adds no empty line: "a\nb\n" gives "a" and "b".
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        lines.push_back(bytes.substr(0, end));
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

// A line ending in '\\' (before blanks and a CR), as a hex list wrapped onto the next line.
bool AsksForContinuation(std::string_view line) {
    const std::string text = WithoutCarriageReturn(line);
    const std::string_view trimmed = TrimBlanks(text);
    return !trimmed.empty() && trimmed.back() == '\\';
}

// Names are left out on purpose of the comparison: SetValue has already matched them without
// regard to case.
bool SameValue(const RegistryValue& a, const RegistryValue& b) {
    return a.type == b.type && a.data == b.data;
}

// The parent of "a\b" is "a"; a key directly below the root has the empty path as its parent.
std::string ParentOf(std::string_view path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

} // namespace

std::size_t RegistryNameHash::operator()(std::string_view name) const {
    // The settings files' hash folds the same letters and no other byte.
    return static_cast<std::size_t>(HashProfileName(name, 0));
}

bool RegistryNameEqual::operator()(std::string_view a, std::string_view b) const {
    return RegistryNamesEqual(a, b);
}

// The sizes are compared first because this form of std::equal reads as many characters from `b`
// as `a` has.
bool RegistryNamesEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldAscii(x) == FoldAscii(y);
           });
}

// A path lies within itself, and the empty ancestor is the root, which holds every path.
bool RegistryPathWithin(std::string_view path, std::string_view ancestor) {
    if (ancestor.empty())
        return true;
    if (path.size() < ancestor.size() ||
        !RegistryNamesEqual(path.substr(0, ancestor.size()), ancestor))
        return false;
    // The character after the shared prefix must be a separator, or "ab" would pass as a key below
    // "a".
    return path.size() == ancestor.size() || path[ancestor.size()] == '\\';
}

// The name must survive the trip to UTF-8 and back. Otherwise the file would hold a name that no
// longer matches the caller's.
bool IsStorableValueName(std::string_view name) {
    return !HasControlByte(name) && codepage::Utf8ToAnsi(codepage::AnsiToUtf8(name)) == name;
}

bool IsStorableKeyComponent(std::string_view component) {
    return !component.empty() && component.find('\\') == std::string_view::npos &&
           IsStorableValueName(component);
}

// Only the path is converted; the root name is written exactly as given.
std::string FormatRegistryHeader(std::string_view rootName, std::string_view path) {
    std::string line = "[";
    line += rootName;
    if (!path.empty()) {
        line += '\\';
        line += codepage::AnsiToUtf8(path);
    }
    line += ']';
    return line;
}

std::string FormatRegistryValue(const RegistryValue& value) {
    std::string line = value.name.empty() ? std::string("@") : Quote(value.name);
    line += '=';
    const std::string& data = value.data;
    // The quoted form is used only for printable ASCII with one terminating null. A string with no
    // terminator, an inner null, a line break or a non-ASCII byte goes out as hex(1), which keeps
    // its exact bytes.
    if (value.type == REG_SZ && !data.empty() && data.back() == '\0' &&
        std::all_of(data.begin(), data.end() - 1,
                    [](char c) { return IsPrintableAscii(static_cast<unsigned char>(c)); })) {
        line += Quote(std::string_view(data).substr(0, data.size() - 1));
        return line;
    }
    char buffer[32];
    // A REG_DWORD whose data is not four bytes long cannot be put in this form and falls through
    // to hex(4).
    if (value.type == REG_DWORD && data.size() == 4) {
        DWORD number = 0;
        // Starts from the highest byte, the reverse of ParseValue: 02 01 00 00 gives 00000102.
        for (int i = 3; i >= 0; --i)
            number = (number << 8) | static_cast<unsigned char>(data[static_cast<std::size_t>(i)]);
        std::snprintf(buffer, sizeof buffer, "dword:%08x", number);
        line += buffer;
        return line;
    }
    if (value.type == REG_BINARY) {
        line += "hex:";
    } else {
        std::snprintf(buffer, sizeof buffer, "hex(%x):", value.type);
        line += buffer;
    }
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned char>(data[i]));
        line += buffer;
        // No comma follows the last byte, since ParseHexList refuses the empty token it would
        // leave.
        if (i + 1 == data.size())
            break;
        line += ',';
        // Lines break only after a comma, so no byte is split. A continuation line takes 25 bytes:
        // 2 blanks + 25 * 3 = 77, the first length to reach 76.
        if (line.size() - lineStart >= kHexLineWidth) {
            line += "\\\n  ";
            // Steps back over the two blanks just added, so that the indentation counts towards
            // the new line's width.
            lineStart = line.size() - 2;
        }
    }
    return line;
}

RegistryDocument::RegistryDocument(std::string rootName) : m_root(std::move(rootName)) {}

RegistryDocument RegistryDocument::Parse(std::string rootName, std::string_view bytes) {
    RegistryDocument document(std::move(rootName));
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::vector<std::string_view> lines = SplitLines(bytes);
    bool firstLineSeen = false;
    std::optional<std::size_t> current; // index of the section being read
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view raw = lines[i];
        const std::string text = WithoutCarriageReturn(raw);
        if (TrimBlanks(text).empty())
            continue;
        if (!firstLineSeen) {
            firstLineSeen = true;
            if (TrimBlanks(text) == kRegistryFileHeader)
                continue;
        }
        if (TrimBlanks(text).starts_with("[")) {
            std::optional<std::string> path = ParseHeader(text, document.m_root);
            if (path) {
                if (RegistrySection* existing = document.FindSection(*path)) {
                    current = static_cast<std::size_t>(existing - document.m_sections.data());
                    continue;
                }
                document.m_sectionIndex.emplace(*path, document.m_sections.size());
                RegistrySection section;
                section.path = std::move(*path);
                document.m_sections.push_back(std::move(section));
            } else {
                TraceKeptLine(document.m_root, i, "a key header");
                RegistrySection section;
                section.parsed = false;
                section.rawHeader = std::string(raw);
                document.m_sections.push_back(std::move(section));
            }
            current = document.m_sections.size() - 1;
            continue;
        }
        if (!current) {
            document.m_preamble.emplace_back(raw);
            continue;
        }
        RegistrySection& section = document.m_sections[*current];
        std::optional<ParsedValue> parsed;
        if (section.parsed)
            parsed = ParseValue(lines, i);
        if (!parsed) {
            if (section.parsed && !TrimBlanks(text).starts_with(";"))
                TraceKeptLine(document.m_root, i, "a value of [" + section.path + "]");
            RegistryEntry entry;
            entry.rawText = std::string(raw);
            entry.sourceLine = i;
            section.entries.push_back(std::move(entry));
            continue;
        }
        i += parsed->linesUsed - 1;
        // A later line for the same name wins, as an import would have it.
        if (RegistryEntry* same = FindEntry(section, parsed->value.name)) {
            same->value.type = parsed->value.type;
            same->value.data = std::move(parsed->value.data);
        } else {
            section.valueIndex.emplace(parsed->value.name, section.entries.size());
            RegistryEntry entry;
            entry.isValue = true;
            entry.value = std::move(parsed->value);
            entry.sourceLine = i - (parsed->linesUsed - 1);
            section.entries.push_back(std::move(entry));
        }
    }
    return document;
}

std::string RegistryDocument::Serialize() const {
    std::string out(kRegistryFileHeader);
    out += "\n\n";
    for (const std::string& line : m_preamble) {
        out += line;
        out += '\n';
    }
    // The blank line is only for layout; Parse drops it when the file is read again.
    if (!m_preamble.empty())
        out += '\n';
    for (const RegistrySection& section : m_sections) {
        // Readable headers are built anew from root and path, while unread ones go out with their
        // original bytes.
        out += section.parsed ? FormatRegistryHeader(m_root, section.path) : section.rawHeader;
        out += '\n';
        for (std::size_t i = 0; i < section.entries.size(); ++i) {
            const RegistryEntry& entry = section.entries[i];
            out += entry.isValue ? FormatRegistryValue(entry.value) : entry.rawText;
            out += '\n';
            // An unread line that asks for a continuation could not take up the line that
            // followed it where it was read. Unless that same line follows it here, a blank
            // line keeps it from taking up what does (blank lines, another section's lines, a
            // value deleted or moved stood between them).
            if (!entry.isValue && section.parsed && i + 1 < section.entries.size() &&
                AsksForContinuation(entry.rawText) &&
                !(entry.sourceLine != RegistryEntry::kNotRead &&
                  section.entries[i + 1].sourceLine == entry.sourceLine + 1))
                out += '\n';
        }
        out += '\n';
    }
    return out;
}

// Type numbers are decimal here, and the data goes in byte for byte, without the escaping,
// conversion or terminator handling of Serialize.
std::string RegistryDocument::Summary() const {
    std::string out;
    for (const RegistrySection& section : m_sections) {
        out += section.parsed ? "[" + section.path + "]\n" : "unread " + section.rawHeader + "\n";
        for (const RegistryEntry& entry : section.entries)
            out += entry.isValue ? entry.value.name + "=" + std::to_string(entry.value.type) + ":" +
                                       entry.value.data + "\n"
                                 : "kept " + entry.rawText + "\n";
    }
    return out;
}

RegistrySection* RegistryDocument::FindSection(std::string_view path) {
    const auto it = m_sectionIndex.find(path);
    return it != m_sectionIndex.end() ? &m_sections[it->second] : nullptr;
}

RegistryEntry* RegistryDocument::FindEntry(RegistrySection& section, std::string_view name) {
    const auto it = section.valueIndex.find(name);
    return it != section.valueIndex.end() ? &section.entries[it->second] : nullptr;
}

void RegistryDocument::IndexSections() {
    m_sectionIndex.clear();
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        if (m_sections[i].parsed)
            m_sectionIndex.emplace(m_sections[i].path, i);
    }
}

// The cast only shares the lookup code: the other overload changes nothing in the document.
const RegistrySection* RegistryDocument::FindSection(std::string_view path) const {
    return const_cast<RegistryDocument*>(this)->FindSection(path);
}

bool RegistryDocument::KeyExists(std::string_view path) const {
    // The root exists even in an empty document.
    if (path.empty())
        return true;
    // A key also exists when only a key below it has a section: [ROOT\a\b] alone makes "a" exist.
    // The index holds exact paths only, hence the scan.
    return std::any_of(m_sections.begin(), m_sections.end(), [&](const RegistrySection& s) {
        return s.parsed && RegistryPathWithin(s.path, path);
    });
}

// Gives the longest part of the path already in the document its existing spelling and leaves the
// rest as the caller wrote it. With a section "Soft\App", the path "SOFT\app\New" fails as a
// whole, matches at "SOFT\app" and becomes "Soft\App\New".
std::string RegistryDocument::Spelling(std::string_view path) const {
    std::string result(path);
    std::size_t length = path.size();
    while (length > 0) {
        const std::string_view prefix = path.substr(0, length);
        for (const RegistrySection& section : m_sections) {
            if (section.parsed && RegistryPathWithin(section.path, prefix)) {
                // Matching names have equal lengths, so the replacement does not shift the rest of
                // the path.
                result.replace(0, length, section.path.substr(0, length));
                return result;
            }
        }
        const std::size_t slash = prefix.rfind('\\');
        length = slash == std::string_view::npos ? 0 : slash;
    }
    return result;
}

// Places the section after the last one in its parent's subtree, so related keys stay together. A
// key directly below the root, or one whose parent has no section, goes to the end.
void RegistryDocument::InsertSection(std::string path) {
    const std::string parent = ParentOf(path);
    std::size_t position = m_sections.size();
    if (!parent.empty()) {
        for (std::size_t i = 0; i < m_sections.size(); ++i)
            if (m_sections[i].parsed && RegistryPathWithin(m_sections[i].path, parent))
                position = i + 1;
    }
    RegistrySection section;
    section.path = std::move(path);
    m_sections.insert(m_sections.begin() + static_cast<std::ptrdiff_t>(position),
                      std::move(section));
    IndexSections(); // the sections after it moved
}

bool RegistryDocument::CreateKey(std::string_view path) {
    // The root needs no creating; SetValue adds its section when a value calls for one.
    if (path.empty())
        return false;
    const std::string spelled = Spelling(path);
    bool created = false;
    std::size_t end = 0;
    while (end != std::string::npos) {
        // Walks from the top down: "a\b\c" gives "a", "a\b" and then, when find returns npos, the
        // whole path, after which the loop ends. Parents thus get their sections before their
        // children, which InsertSection relies on for the place.
        end = spelled.find('\\', end + 1);
        const std::string prefix = spelled.substr(0, end);
        if (!FindSection(prefix)) {
            InsertSection(prefix);
            created = true;
        }
    }
    return created;
}

const RegistryValue* RegistryDocument::FindValue(std::string_view path,
                                                 std::string_view name) const {
    const RegistrySection* section = FindSection(path);
    if (!section)
        return nullptr;
    const auto it = section->valueIndex.find(name);
    return it != section->valueIndex.end() ? &section->entries[it->second].value : nullptr;
}

bool RegistryDocument::SetValue(std::string_view path, const RegistryValue& value) {
    bool changed = CreateKey(path);
    RegistrySection* section = FindSection(path);
    if (!section) {
        // Only the root itself can lack a section here: its values go first in the file.
        m_sections.insert(m_sections.begin(), RegistrySection{});
        IndexSections();
        section = &m_sections.front();
        changed = true;
    }
    if (RegistryEntry* existing = FindEntry(*section, value.name)) {
        if (SameValue(existing->value, value))
            return changed;
        existing->value.type = value.type;
        existing->value.data = value.data;
        return true;
    }
    section->valueIndex.emplace(value.name, section->entries.size());
    RegistryEntry entry;
    entry.isValue = true;
    entry.value = value;
    section->entries.push_back(std::move(entry));
    return true;
}

bool RegistryDocument::DeleteValue(std::string_view path, std::string_view name) {
    RegistrySection* section = FindSection(path);
    if (!section)
        return false;
    const auto found = section->valueIndex.find(name);
    if (found == section->valueIndex.end())
        return false;
    const std::size_t position = found->second;
    section->valueIndex.erase(found);
    section->entries.erase(section->entries.begin() + static_cast<std::ptrdiff_t>(position));
    // The values after it moved up by one.
    for (std::size_t i = position; i < section->entries.size(); ++i)
        if (section->entries[i].isValue)
            section->valueIndex[section->entries[i].value.name] = i;
    return true;
}

// Includes the key itself along with those below it, in document order; the empty path gives every
// readable section. The pointers hold only until sections are inserted.
std::vector<const RegistrySection*> RegistryDocument::SectionsUnder(std::string_view path) const {
    std::vector<const RegistrySection*> result;
    for (const RegistrySection& section : m_sections)
        if (section.parsed && RegistryPathWithin(section.path, path))
            result.push_back(&section);
    return result;
}

} // namespace pendrake::storage
