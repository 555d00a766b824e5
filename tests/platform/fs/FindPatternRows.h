#pragma once

// Rows of FindFirstFile's patterns, in a folder C:\Files that holds the files and the folder
// below: the names each pattern finds, in any order (none: ERROR_FILE_NOT_FOUND). Names are
// in the ANSI code page, Windows-1252. Our tests and the oracle both run them.

#include "tests/platform/RowSource.h"

#include <string>
#include <vector>

namespace pendrake::rows::paths {

inline constexpr const char* kFindFolder = "C:\\Files";
inline const std::vector<std::string> kFindFiles = {"a.txt", "B.TXT", "readme",  "archive.tar.gz",
                                                    "x.mdb", "Y.Mdb", ".hidden", "caf\xE9.txt"};
inline const std::vector<std::string> kFindSubfolders = {"sub"};

struct FindPatternCase {
    const char* pattern;
    std::vector<std::string> names;
    Source source{};
};

inline const std::vector<std::string> kAllNames = {
    ".",           "..",     ".hidden", "a.txt", "archive.tar.gz", "B.TXT",
    "caf\xE9.txt", "readme", "sub",     "x.mdb", "Y.Mdb"};

inline constexpr Source kDosDot =
    WineDeviates("Windows takes a final '.' in a pattern as \"no extension\", so \"*.\" finds "
                 "names without a dot; Wine matches it as \"*\"");

// Windows' '?' matches one character, or none at a dot or the end of the name (and never the
// dot); Wine's matches exactly one character, the dot included.
inline constexpr Source kDosQuestion =
    WineDeviates("Windows lets '?' match nothing at a dot or the name's end, never the dot itself; "
                 "Wine's '?' matches exactly one character");

inline const FindPatternCase kFindPatternCases[] = {
    {"*", kAllNames},
    {"*.*", kAllNames}, // every name, with or without a dot
    {"*.txt", {"a.txt", "B.TXT", "caf\xE9.txt"}},
    {"*.MDB", {"x.mdb", "Y.Mdb"}},
    {"?.txt", {"a.txt", "B.TXT"}},
    {"readme.*", {"readme"}},                      // ".*" also matches no extension
    {"*.", {".", "..", "readme", "sub"}, kDosDot}, // names without an extension
    {"*.gz", {"archive.tar.gz"}},
    {"*.tar", {}},
    {"r?adme", {"readme"}},
    {"readm???", {"readme"}, kDosQuestion}, // trailing '?' may match nothing
    {"???.mdb", {"x.mdb", "Y.Mdb"}, kDosQuestion},
    {"a?txt", {}, kDosQuestion}, // '?' does not match the dot
    {"CAF\xC9.*", {"caf\xE9.txt"}},
    {".h*", {".hidden"}},
    {"README", {"readme"}}, // no wildcard: the name on disk
    {"nothing*", {}},
};

// Whether one name matches one pattern, without regard to case. The oracle asks
// FindFirstFile in a folder that holds only a file of that name.
struct NameMatchCase {
    const char* name;
    const char* pattern;
    bool match;
    Source source{};
};

inline const NameMatchCase kNameMatchCases[] = {
    {"Run1.MDB", "*.mdb", true},
    {"run1.mdb.bak", "*.mdb", false},
    {"a.b.c", "*.c", true},
    {"a.b.c", "*.b", false},
    {"abc", "*.", true},
    {"a.b", "*.", false, kDosDot},
    {"abc", "abc.*", true},
    {"abc.d", "abc.*", true},
    {"abcd", "abc.*", false},
    {"abc", "a??", true},
    {"a", "a??", true, kDosQuestion},
    {"abcd", "a??", false},
    {"ab.txt", "???.txt", true, kDosQuestion},
    {"abcd.txt", "???.txt", false},
    {"x", "*.*", true},
    {"", "*", true,
     Inferred("no file has an empty name, so FindFirstFile cannot be asked; '*' matches any run of "
              "characters, none too")},
    {"\xC9T\xC9", "\xE9t\xE9", true},
    {"abc", "a*c*", true},
    {"a.txt", "A.TXT", true},
    {"a.txt", "b.txt", false},
};

} // namespace pendrake::rows::paths
