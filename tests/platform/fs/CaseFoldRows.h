#pragma once

// Rows of case folding: the upper case of one UTF-16 unit (CharUpper), by which file names
// compare, and whether two ANSI names are the same without regard to case (lstrcmpi).
// Our tests run them on the file-name comparison, the oracle through the real functions.

#include "tests/platform/RowSource.h"

namespace pendrake::rows::casefold {

struct UpperCase {
    char16_t unit;
    char16_t upper;
    Source source{};
};

inline const UpperCase kUpperCases[] = {
    {u'a', u'A'},
    {u'z', u'Z'},
    {0xE9, 0xC9},
    {0xFF, 0x178},
    {0x101, 0x100},
    {0x13A, 0x139},
    {0x17E, 0x17D},
    {0x153, 0x152},
    {0x161, 0x160},
    {0x3B1, 0x391},
    {0x3C2, 0x3A3,
     Inferred("\u03a3 is the Unicode upper case of the final sigma; Wine's CharUpper leaves it")},
    {0x3AC, 0x386},
    {0x3CE, 0x38F},
    {0x430, 0x410},
    {0x451, 0x401},
    {0x491, 0x490},
    {0x1B0, 0x1AF},
    {0x1C6, 0x1C4},
    {0xFF41, 0xFF21},
    {0xFF5A, 0xFF3A},
    {0x2170, 0x2160},
    {0x24D0, 0x24B6},
    {0x3B0, 0x3B0},
    // Upper case already, or no letter.
    {u'A', u'A'},
    {0xC9, 0xC9},
    {0x178, 0x178},
    {0x410, 0x410},
    {u'1', u'1'},
    {u'_', u'_'},
    {u'[', u'['},
    {0xF7, 0xF7},
    {0xDF, 0xDF},
    {0x4E00, 0x4E00},
    {0xD801, 0xD801},
    // No letter outside ASCII becomes an ASCII one.
    {0x131, 0x131},
    {0x130, 0x130},
    {0x17F, 0x17F},
};

struct NoCaseCase {
    const char* a;
    const char* b;
    bool same;
    Source source{};
};

// ANSI names in Windows-1252.
inline const NoCaseCase kNoCaseCases[] = {
    {"Corvanta.INI", "CORVANTA.ini", true},
    {"\xE9t\xE9", "\xC9T\xC9", true},
    {"M\xC9THODES", "M\xE9thodes", true},
    {"\xFF", "\x9F", true},
    {"a", "a ", false},
    {"e", "\xE9", false},
    {"a.txt", "b.txt", false},
};

} // namespace pendrake::rows::casefold
