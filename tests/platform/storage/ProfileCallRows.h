#pragma once

// Rows of WritePrivateProfileString as a call: what it answers, the thread's last error and
// the file it leaves, for a file that is there, missing, or named by an empty name. Our tests
// and the oracle both run them.

#include "tests/platform/RowSource.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pendrake::rows::profile {

enum class FileGiven { Existing, Missing, EmptyName };

struct CallCase {
    const char* name;
    FileGiven file;
    const char* section;
    const char* key;   // null: delete the section
    const char* value; // null: delete the key
    bool succeeds;
    std::uint32_t error;              // the last error of a failure
    std::optional<std::string> after; // nullopt: no file is there afterwards
    Source source{};
};

// The bytes of every row's file that is there before the call.
inline const std::string kCallFile = "[A]\r\nk=1\r\n";

inline constexpr Source kWineMakesNoFile =
    WineDeviates("Windows' conformance tests: a deletion from a file that is not there leaves "
                 "the file, empty; Wine answers TRUE and makes no file");

inline const CallCase kCallCases[] = {
    {"delete key of a missing file makes it empty", FileGiven::Missing, "A", "k", nullptr, true, 0,
     "", kWineMakesNoFile},
    {"delete section of a missing file makes it empty", FileGiven::Missing, "A", nullptr, nullptr,
     true, 0, "", kWineMakesNoFile},
    {"set in a missing file makes it", FileGiven::Missing, "A", "k", "2", true, 0,
     "[A]\r\nk=2\r\n"},
    {"null section", FileGiven::Existing, nullptr, "k", "2", false, 2, kCallFile},
    {"null section, null value", FileGiven::Existing, nullptr, "k", nullptr, false, 2, kCallFile},
    {"empty file name", FileGiven::EmptyName, "A", "k", "2", false, 5, std::nullopt},
};

// A profile function on kCallFile while a handle of the same process holds the file open
// (CreateFile with the access and share mode of the row): a read of "k" with "d" as the
// default, or a write of k=2 (the answer "TRUE", or "FALSE error N").
struct ShareCase {
    const char* name;
    std::uint32_t access;
    std::uint32_t shareMode;
    bool writes;
    const char* answer;
    Source source{};
};

inline constexpr std::uint32_t kReadAccess = 0x80000000u;  // GENERIC_READ
inline constexpr std::uint32_t kWriteAccess = 0x40000000u; // GENERIC_WRITE
inline constexpr std::uint32_t kShareRead = 1;
inline constexpr std::uint32_t kShareWrite = 2;

inline const ShareCase kShareCases[] = {
    {"write, file shared for reading only", kReadAccess, kShareRead, true, "FALSE error 32"},
    {"write, file shared for nothing", kReadAccess, 0, true, "FALSE error 32"},
    {"write, file shared both ways", kReadAccess, kShareRead | kShareWrite, true, "TRUE"},
    {"write, file held without access", 0, 0, true, "TRUE"},
    {"read, file shared for reading", kWriteAccess, kShareRead, false, "1"},
    {"read, file shared for writing only", kWriteAccess, kShareWrite, false, "d"},
    {"read, file shared for nothing", kReadAccess, 0, false, "d"},
};

} // namespace pendrake::rows::profile
