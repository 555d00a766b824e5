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

} // namespace pendrake::rows::profile
