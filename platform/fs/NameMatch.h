#pragma once

// File names compare as Windows compares them: without regard to case, one UTF-16 unit at a
// time, every letter by its Unicode upper case (Latin, Greek, Cyrillic, the full-width
// letters of the double-byte code pages...), except that no other letter folds onto ASCII.
// Wildcards follow the Win32 search rules, where "*.*" matches every name and "name.*" also
// matches "name".

#include "platform/base/Export.h"

#include <string>
#include <string_view>
#include <vector>

namespace pendrake::fs {

// The upper-case form that Windows compares file names by.
PLATFORM_API char16_t FoldNameUnit(char16_t unit);

// A name in its comparison form: converted to UTF-16 and upper-cased unit by unit.
PLATFORM_API std::u16string FoldAnsiName(std::string_view ansiName);
PLATFORM_API std::u16string FoldNativeName(std::string_view utf8Name);

// Whether a native (UTF-8) name has the given comparison form; no allocation for ASCII.
PLATFORM_API bool NativeNameMatchesFolded(std::string_view utf8Name,
                                          std::u16string_view foldedName);

// Two ANSI names that Windows takes as the same file name.
PLATFORM_API bool NamesEqualNoCase(std::string_view ansiA, std::string_view ansiB);

// Whether a full Windows path lies in a full Windows folder (or is that folder): every
// component of the folder, drive included, names the same as the path's component at its
// place. "C:\Allowed2" is not in "C:\Allowed"; "C:\MÉTHODES\x" is in "C:\Méthodes".
PLATFORM_API bool PathIsInFolder(std::string_view fullPath, std::string_view fullFolder);

// True for a name that holds '*' or '?'.
PLATFORM_API bool HasWildcards(std::string_view name);

// Whether an ANSI name matches an ANSI search pattern ('*', '?'), without regard to case.
PLATFORM_API bool MatchesPattern(std::string_view ansiName, std::string_view ansiPattern);

// A search pattern prepared once for matching many names.
class PLATFORM_API NamePattern {
public:
    explicit NamePattern(std::string_view ansiPattern);
    bool MatchesFolded(std::u16string_view foldedName) const;
    bool MatchesAnsi(std::string_view ansiName) const {
        return MatchesFolded(FoldAnsiName(ansiName));
    }
    bool MatchesAll() const { return m_matchesAll; }

private:
    enum class Kind : char { Literal, Star, DosStar, DosQuestion, DosDot };
    struct Token {
        Kind kind;
        char16_t unit;
    };
    std::vector<Token> m_tokens;
    bool m_matchesAll = false;
};

} // namespace pendrake::fs
