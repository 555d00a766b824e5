#pragma once

// Rows of GetFullPathName, with C:\Corvanta as the current directory: the full form of each
// path as given. Our tests and the oracle both run them.

#include "tests/platform/RowSource.h"

namespace pendrake::rows::paths {

// The folder every row is taken from.
inline constexpr const char* kCurrentDirectory = "C:\\Corvanta";

struct FullPathCase {
    const char* given;
    const char* full; // "" where the function fails
    Source source{};
};

// Why rows differ from Wine.
inline constexpr Source kUpperDrive = OursDiffers(
    "the drive letter in upper case, so that a full path has one spelling for the library's "
    "comparisons; Windows keeps the letter as given");

inline const FullPathCase kFullPathCases[] = {
    {"C:\\..\\..\\etc\\passwd", "C:\\etc\\passwd"}, // never above the root
    {"C:\\a\\b\\..\\..\\..\\..\\c", "C:\\c"},
    {"c:/Data//Methods/./x.mdb", "C:\\Data\\Methods\\x.mdb",
     kUpperDrive},                    // both separators, collapsed
    {"C:\\Data\\\\\\", "C:\\Data\\"}, // trailing separators become one
    {"C:\\", "C:\\"},
    {"C:/", "C:\\"},
    {"C:", "C:\\Corvanta",
     Inferred("the current directory as GetCurrentDirectory gives it, without a final separator; "
              "Wine adds one")}, // drive-relative
    {"c:sub\\x.txt", "C:\\Corvanta\\sub\\x.txt"},
    {"C:..\\..\\x", "C:\\x"},
    {"D:x", "D:\\x"},       // no current dir on D: yet
    {"\\x\\y", "C:\\x\\y"}, // root of the current drive
    {"/x/y", "C:\\x\\y",
     WineDeviates("Wine takes a path that starts with '/' as a Unix path on its drive Z:; to "
                  "Windows '/' is a separator, so the path is on the current drive")},
    {"rel\\f.txt", "C:\\Corvanta\\rel\\f.txt"}, // from the current directory
    {".", "C:\\Corvanta"},
    {"..\\..\\..\\..", "C:\\"},
    {"MiXeD\\CaSe.TxT", "C:\\Corvanta\\MiXeD\\CaSe.TxT"}, // names keep their case
    {"z:\\home\\ana\\job.xml", "Z:\\home\\ana\\job.xml", kUpperDrive},
    {"C:\\a\\...\\b", "C:\\a\\...\\b",
     WineDeviates("in Microsoft's path normalization rules a name loses a single final dot and "
                  "\"...\" is a name; Wine makes it \"..\"")}, // "..." is a name
    // The last name loses all its trailing dots and spaces, an earlier one a single final dot.
    {"C:\\Allowed.\\x", "C:\\Allowed\\x"},
    {"C:\\a. \\b.", "C:\\a. \\b"},
    {"C:\\dir \\file.txt . ", "C:\\dir \\file.txt"},
    {"C:\\x..\\..\\y", "C:\\y"}, // "x.." is "x.", which ".." removes
    {"C:\\a..\\b", "C:\\a.\\b"},
    {"C:\\a\\. .\\b", "C:\\a\\. \\b"},
    {"C:\\dir \\", "C:\\dir \\"}, // a name before a separator keeps its spaces
    {"\\\\server\\share\\dir.\\x ", "\\\\server\\share\\dir\\x"},
    {"C:\\caf\xE9\\\xC9T\xC9", "C:\\caf\xE9\\\xC9T\xC9"},        // ANSI bytes pass unchanged
    {"\\\\server\\share\\a\\..\\..\\b", "\\\\server\\share\\b"}, // UNC: not above the share
    {"//server/share//x", "\\\\server\\share\\x",
     WineDeviates("in Microsoft's path normalization rules every run of separators after the first "
                  "two becomes one; Wine keeps a run after the share")},
    {"", ""},
};

} // namespace pendrake::rows::paths
