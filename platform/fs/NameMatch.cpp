#include "platform/fs/NameMatch.h"

#include "platform/base/CodePage.h"
#include "platform/fs/PathRules.h"

#include <unicode/uchar.h>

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

} // namespace

char16_t FoldNameUnit(char16_t u) {
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') ? static_cast<char16_t>(u - 0x20) : u;
    // Halves of characters outside the basic plane are no letters of any code page.
    if (u >= 0xD800 && u <= 0xDFFF)
        return u;
    // Every other letter compares by its Unicode upper case, except that no letter outside
    // ASCII becomes an ASCII one: Windows keeps the Turkish dotless i apart from I (and the
    // dotted capital I apart from i), and the long s apart from S.
    const UChar32 upper = u_toupper(static_cast<UChar32>(u));
    if (upper < 0x80 || upper > 0xFFFF)
        return u;
    return static_cast<char16_t>(upper);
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

bool PathIsInFolder(std::string_view fullPath, std::string_view fullFolder) {
    const std::vector<std::string> folder = rules::SplitComponents(fullFolder);
    const std::vector<std::string> path = rules::SplitComponents(fullPath);
    if (folder.empty() || path.size() < folder.size())
        return false;
    // A UNC folder only holds UNC paths, a drive's folder only paths on that drive.
    const auto isUnc = [](std::string_view text) {
        return text.size() >= 2 && rules::IsSeparator(text[0]) && rules::IsSeparator(text[1]);
    };
    if (isUnc(fullPath) != isUnc(fullFolder))
        return false;
    for (size_t i = 0; i < folder.size(); ++i) {
        if (!NamesEqualNoCase(path[i], folder[i]))
            return false;
    }
    return true;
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
