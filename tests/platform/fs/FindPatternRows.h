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
    {"readme.*", {"readme"}}, // ".*" also matches no extension
    {"*.",
     {".", "..", "readme", "sub"},
     WineDeviates("Windows takes a final '.' in a pattern as \"no extension\", so \"*.\" finds "
                  "names without a dot; Wine matches it as \"*\"")}, // names without an extension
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

} // namespace pendrake::rows::paths
