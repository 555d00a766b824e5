// The lexical rules of Windows paths: drives, components, resolution, forbidden names.

#include "platform/fs/PathRules.h"

#include "platform/base/CodePage.h"
#include "platform/fs/NameMatch.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <mutex>

namespace pendrake::fs::rules {

PathParts Classify(std::string_view path) {
    PathParts parts;
    if (path.empty())
        return parts;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        parts.form = PathForm::Unc;
        parts.rest = path.substr(2);
    } else if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') {
        parts.drive = UpperDrive(path[0]);
        parts.rest = path.substr(2);
        parts.form = (!parts.rest.empty() && IsSeparator(parts.rest[0])) ? PathForm::DriveAbsolute
                                                                         : PathForm::DriveRelative;
    } else if (IsSeparator(path[0])) {
        parts.form = PathForm::RootRelative;
        parts.rest = path;
    } else {
        parts.form = PathForm::Relative;
        parts.rest = path;
    }
    return parts;
}

namespace {

// The lead bytes of the ANSI code page: a byte that, followed by a typical second byte,
// makes one character. Built once per code page.
struct LeadByteTable {
    std::string codePage;
    std::bitset<256> lead;
    bool any = false;
};

LeadByteTable BuildLeadBytes(std::string codePage) {
    LeadByteTable table;
    table.codePage = std::move(codePage);
    for (unsigned b = 0x80; b < 0x100; ++b) {
        for (const char second : {'\x40', '\x41', '\x5C', '\xA1'}) {
            const char pair[2] = {static_cast<char>(b), second};
            const std::u16string unicode = codepage::AnsiToUtf16(std::string_view(pair, 2));
            if (unicode.size() == 1 && unicode[0] != u'?') {
                table.lead.set(b);
                table.any = true;
                break;
            }
        }
    }
    return table;
}

// Whether bytes of the code page make one character: a lead byte with the byte after it, or
// a single byte. Answers are kept per code page, as iconv is slow to ask.
class CharacterCache {
public:
    bool IsCharacter(const std::string& codePage, std::string_view bytes) {
        const std::size_t index = bytes.size() == 1
                                      ? 65536 + static_cast<unsigned char>(bytes[0])
                                      : (std::size_t{static_cast<unsigned char>(bytes[0])} << 8) |
                                            static_cast<unsigned char>(bytes[1]);
        {
            std::lock_guard lock(m_mutex);
            if (m_codePage != codePage) {
                m_codePage = codePage;
                m_answers.assign(65536 + 256, kUnknown);
            }
            if (m_answers[index] != kUnknown)
                return m_answers[index] == kYes;
        }
        const std::u16string unicode = codepage::AnsiToUtf16(bytes);
        // One character: one unit, or a surrogate pair, and not the replacement of a failure.
        const bool one = codepage::DecodesWhole(bytes) && !unicode.empty() &&
                         unicode[0] != u'\uFFFD' &&
                         (unicode.size() == 1 ||
                          (unicode.size() == 2 && unicode[0] >= 0xD800 && unicode[0] <= 0xDBFF));
        std::lock_guard lock(m_mutex);
        if (m_codePage == codePage)
            m_answers[index] = one ? kYes : kNo;
        return one;
    }

private:
    static constexpr signed char kUnknown = -1;
    static constexpr signed char kNo = 0;
    static constexpr signed char kYes = 1;
    std::mutex m_mutex;
    std::string m_codePage;
    std::vector<signed char> m_answers;
};

bool IsCharacter(const std::string& codePage, std::string_view bytes) {
    static CharacterCache cache;
    return cache.IsCharacter(codePage, bytes);
}

bool HasHighBytes(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool IsSeparatorAt(std::string_view text, const std::vector<bool>& trail, size_t i) {
    return IsSeparator(text[i]) && (trail.empty() || !trail[i]);
}

} // namespace

namespace {

// The lead bytes of the current ANSI code page; none for a single-byte one.
std::bitset<256> CurrentLeadBytes() {
    static std::mutex mutex;
    static LeadByteTable table;
    std::lock_guard lock(mutex);
    std::string codePage = codepage::AnsiCodePage();
    if (table.codePage != codePage)
        table = BuildLeadBytes(std::move(codePage));
    return table.any ? table.lead : std::bitset<256>();
}

} // namespace

std::vector<bool> TrailBytes(std::string_view ansi) {
    if (!HasHighBytes(ansi))
        return {};
    const std::bitset<256> lead = CurrentLeadBytes();
    if (lead.none())
        return {};
    std::vector<bool> trail(ansi.size(), false);
    for (size_t i = 0; i + 1 < ansi.size(); ++i) {
        if (lead.test(static_cast<unsigned char>(ansi[i]))) {
            trail[i + 1] = true;
            ++i;
        }
    }
    return trail;
}

bool HasBrokenDoubleByteCharacter(std::string_view ansi) {
    if (!HasHighBytes(ansi))
        return false;
    const std::bitset<256> lead = CurrentLeadBytes();
    if (lead.none())
        return false; // a single-byte code page: every byte is a character
    const std::string codePage = codepage::AnsiCodePage();
    for (size_t i = 0; i < ansi.size(); ++i) {
        const auto byte = static_cast<unsigned char>(ansi[i]);
        if (byte < 0x80)
            continue;
        if (!lead.test(byte)) {
            // A byte the code page leaves undefined (0x80, 0xA0, 0xFD to 0xFF in Shift-JIS)
            // is no character either; on disk it would become '?', the same for all of them.
            if (!IsCharacter(codePage, ansi.substr(i, 1)))
                return true;
            continue;
        }
        // A lead byte at the end is half a character; one whose second byte makes no
        // character would let that byte ('/', a control character, NUL) pass as a letter.
        if (i + 1 == ansi.size() || !IsCharacter(codePage, ansi.substr(i, 2)))
            return true;
        ++i;
    }
    return false;
}

size_t LastSeparator(std::string_view ansi) {
    const std::vector<bool> trail = TrailBytes(ansi);
    for (size_t i = ansi.size(); i-- > 0;) {
        if (IsSeparatorAt(ansi, trail, i))
            return i;
    }
    return std::string_view::npos;
}

std::vector<std::string> SplitComponents(std::string_view text) {
    std::vector<std::string> out;
    const std::vector<bool> trail = TrailBytes(text);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && !IsSeparatorAt(text, trail, end))
            ++end;
        if (end > start)
            out.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::string_view WithoutTrailingDotsAndSpaces(std::string_view component) {
    // No second byte of a double-byte character is a dot or a space, so the end of the text
    // is the end of a character here.
    const size_t last = component.find_last_not_of(". ");
    if (last == std::string_view::npos)
        return component;
    return component.substr(0, last + 1);
}

std::string_view WithoutFinalDot(std::string_view component) {
    if (!component.ends_with('.') || component.find_first_not_of('.') == std::string_view::npos)
        return component;
    return component.substr(0, component.size() - 1);
}

void AppendResolved(std::vector<std::string>& components, std::string_view text, size_t floor,
                    NameSpelling spelling) {
    std::vector<std::string> parts = SplitComponents(text);
    // Only a name that ends the text is the last one: "C:\dir \" keeps the space of "dir ".
    const bool endsInName = !text.empty() && LastSeparator(text) != text.size() - 1;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string& part = parts[i];
        if (part == ".")
            continue;
        if (part == "..") {
            if (components.size() > floor)
                components.pop_back();
            continue;
        }
        if (spelling == NameSpelling::AsWritten) {
            const bool last = endsInName && i + 1 == parts.size();
            part.resize(last ? WithoutTrailingDotsAndSpaces(part).size()
                             : WithoutFinalDot(part).size());
        }
        components.push_back(std::move(part));
    }
}

CString JoinDrivePath(char drive, const std::vector<std::string>& components) {
    std::string out{drive, ':'};
    if (components.empty())
        out += '\\';
    for (const std::string& part : components) {
        out += '\\';
        out += part;
    }
    return CString(std::move(out));
}

bool IsForbiddenNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20)
        return true;
    switch (c) {
    case '<':
    case '>':
    case ':':
    case '"':
    case '/':
    case '\\':
    case '|':
    case '?':
    case '*':
        return true;
    default:
        return false;
    }
}

bool IsDeviceName(std::string_view component) {
    // The device is the part before the first dot, trailing spaces ignored: "nul.txt",
    // "COM1 " and "aux" all name devices on Windows.
    std::string_view base = component.substr(0, component.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.remove_suffix(1);
    if (base.size() != 3 && base.size() != 4)
        return false;
    static constexpr std::array<std::string_view, 4> kPlain{"CON", "PRN", "AUX", "NUL"};
    for (std::string_view name : kPlain) {
        if (NamesEqualNoCase(base, name))
            return true;
    }
    if (base.size() == 4 && base[3] >= '1' && base[3] <= '9') {
        const std::string_view stem = base.substr(0, 3);
        return NamesEqualNoCase(stem, "COM") || NamesEqualNoCase(stem, "LPT");
    }
    return false;
}

bool IsValidComponent(std::string_view component) {
    if (component.empty() || HasBrokenDoubleByteCharacter(component))
        return false;
    const std::vector<bool> trail = TrailBytes(component);
    for (size_t i = 0; i < component.size(); ++i) {
        if ((trail.empty() || !trail[i]) && IsForbiddenNameChar(component[i]))
            return false;
    }
    return !IsDeviceName(component);
}

} // namespace pendrake::fs::rules
