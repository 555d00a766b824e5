#include "platform/fs/NameMatch.h"

#include "platform/base/CodePage.h"

#include <algorithm>
#include <cstdint>

namespace pendrake::fs {
namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::u16string FoldAscii(std::string_view text) {
    std::u16string out(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = FoldNameUnit(static_cast<char16_t>(static_cast<unsigned char>(text[i])));
    return out;
}

std::u16string FoldUtf16(std::u16string text) {
    for (char16_t& unit : text)
        unit = FoldNameUnit(unit);
    return text;
}

// Pairs of letters laid out upper, lower, upper, lower... from `first` to `last`.
bool InPairRange(char16_t unit, char16_t first, char16_t last) {
    return unit >= first && unit <= last;
}

} // namespace

char16_t FoldNameUnit(char16_t u) {
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') ? static_cast<char16_t>(u - 0x20) : u;
    // Latin-1: à..þ except the division sign; ÿ has its capital in Latin Extended-A.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
        return static_cast<char16_t>(u - 0x20);
    if (u == 0xFF)
        return 0x178;
    // Latin Extended-A: capital on the even unit, except 0x139..0x148 and 0x179..0x17E.
    // The Turkish dotted and dotless i stay as they are, as Windows keeps them distinct.
    if (InPairRange(u, 0x100, 0x12F) || InPairRange(u, 0x132, 0x137) ||
        InPairRange(u, 0x14A, 0x177))
        return static_cast<char16_t>(u & ~1u);
    if (InPairRange(u, 0x139, 0x148) || InPairRange(u, 0x179, 0x17E))
        return (u % 2 == 0) ? static_cast<char16_t>(u - 1) : u;
    switch (u) {
    case 0x192:
        return 0x191; // florin
    case 0x1A1:
        return 0x1A0; // o with horn (Vietnamese)
    case 0x1B0:
        return 0x1AF; // u with horn
    case 0x3C2:
        return 0x3A3; // final sigma
    case 0x3AC:
        return 0x386;
    case 0x3CC:
        return 0x38C;
    case 0x491:
        return 0x490; // ghe with upturn
    default:
        break;
    }
    if (u >= 0x3AD && u <= 0x3AF)
        return static_cast<char16_t>(u - 0x25);
    if (u >= 0x3CD && u <= 0x3CE)
        return static_cast<char16_t>(u - 0x3F);
    // Greek α..ϋ (but the final sigma above) and Cyrillic а..я, ѐ..џ.
    if (u >= 0x3B1 && u <= 0x3CB)
        return static_cast<char16_t>(u - 0x20);
    if (u >= 0x430 && u <= 0x44F)
        return static_cast<char16_t>(u - 0x20);
    if (u >= 0x450 && u <= 0x45F)
        return static_cast<char16_t>(u - 0x50);
    return u;
}

std::u16string FoldAnsiName(std::string_view ansiName) {
    if (IsAscii(ansiName))
        return FoldAscii(ansiName);
    return FoldUtf16(codepage::AnsiToUtf16(ansiName));
}

std::u16string FoldNativeName(std::string_view utf8Name) {
    if (IsAscii(utf8Name))
        return FoldAscii(utf8Name);
    return FoldUtf16(codepage::Utf8ToUtf16(utf8Name));
}

bool NativeNameMatchesFolded(std::string_view utf8Name, std::u16string_view foldedName) {
    if (!IsAscii(utf8Name))
        return FoldNativeName(utf8Name) == foldedName;
    if (utf8Name.size() != foldedName.size())
        return false;
    for (size_t i = 0; i < utf8Name.size(); ++i) {
        if (FoldNameUnit(static_cast<char16_t>(utf8Name[i])) != foldedName[i])
            return false;
    }
    return true;
}

bool NamesEqualNoCase(std::string_view ansiA, std::string_view ansiB) {
    if (IsAscii(ansiA) && IsAscii(ansiB)) {
        return ansiA.size() == ansiB.size() &&
               std::equal(ansiA.begin(), ansiA.end(), ansiB.begin(), [](char a, char b) {
                   return FoldNameUnit(static_cast<char16_t>(a)) ==
                          FoldNameUnit(static_cast<char16_t>(b));
               });
    }
    return FoldAnsiName(ansiA) == FoldAnsiName(ansiB);
}

bool HasWildcards(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

bool MatchesPattern(std::string_view ansiName, std::string_view ansiPattern) {
    return NamePattern(ansiPattern).MatchesAnsi(ansiName);
}

// The pattern is read with the search rules of Win32:
//  - '*' before a '.' may not run past the name's last '.' ("*." matches names without one);
//  - '?' matches one character, or nothing at the end of the name or at a '.', so "a??"
//    matches "a" and "ab";
//  - '.' before '*', '?' or the pattern's end also matches the end of the name ("a.*"
//    matches "a"); so "*.*" matches every name.
NamePattern::NamePattern(std::string_view ansiPattern) {
    const std::u16string folded = FoldAnsiName(ansiPattern);
    const size_t n = folded.size();
    for (size_t i = 0; i < n; ++i) {
        const char16_t u = folded[i];
        const char16_t next = i + 1 < n ? folded[i + 1] : u'\0';
        if (u == u'*')
            m_tokens.push_back({next == u'.' ? Kind::DosStar : Kind::Star, u});
        else if (u == u'?')
            m_tokens.push_back({Kind::DosQuestion, u});
        else if (u == u'.' && (next == u'*' || next == u'?' || i + 1 == n))
            m_tokens.push_back({Kind::DosDot, u});
        else
            m_tokens.push_back({Kind::Literal, u});
    }
    m_matchesAll = folded == u"*" || folded == u"*.*";
}

bool NamePattern::MatchesFolded(std::u16string_view name) const {
    if (m_matchesAll)
        return true;
    // Far beyond any file name; keeps the memo and the recursion small for hostile input.
    constexpr size_t kLongest = 1024;
    if (m_tokens.size() > kLongest || name.size() > kLongest)
        return false;
    const size_t patternLength = m_tokens.size();
    const size_t nameLength = name.size();
    const size_t lastDot = name.rfind(u'.');
    // memo[p * (nameLength + 1) + i]: 0 unknown, 1 no match, 2 match.
    std::vector<std::uint8_t> memo((patternLength + 1) * (nameLength + 1), 0);

    auto match = [&](auto& self, size_t p, size_t i) -> bool {
        if (p == patternLength)
            return i == nameLength;
        std::uint8_t& known = memo[p * (nameLength + 1) + i];
        if (known != 0)
            return known == 2;
        bool result = false;
        const Token& token = m_tokens[p];
        switch (token.kind) {
        case Kind::Literal:
            result = i < nameLength && name[i] == token.unit && self(self, p + 1, i + 1);
            break;
        case Kind::Star:
            for (size_t k = i; k <= nameLength && !result; ++k)
                result = self(self, p + 1, k);
            break;
        case Kind::DosStar: {
            // May take characters up to, not including, the name's last dot.
            const size_t limit =
                (lastDot != std::u16string_view::npos && i <= lastDot) ? lastDot : nameLength;
            for (size_t k = i; k <= limit && !result; ++k)
                result = self(self, p + 1, k);
            break;
        }
        case Kind::DosQuestion:
            if (i == nameLength || name[i] == u'.') {
                size_t q = p;
                while (q < patternLength && m_tokens[q].kind == Kind::DosQuestion)
                    ++q;
                result = self(self, q, i);
            } else {
                result = self(self, p + 1, i + 1);
            }
            break;
        case Kind::DosDot:
            if (i < nameLength && name[i] == u'.')
                result = self(self, p + 1, i + 1);
            else if (i == nameLength)
                result = self(self, p + 1, i);
            break;
        }
        known = result ? 2 : 1;
        return result;
    };
    return match(match, 0, 0);
}

} // namespace pendrake::fs
