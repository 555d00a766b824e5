#pragma once

// The sample range a dialog checks as the framework's data exchange does, From before To:
// each between 1 and 10000, To at least From, whole numbers only (space around them kept
// out). The cases every dialog with a From and a To edit must answer alike.

#include <vector>

namespace pendrake::test {

enum class RangeEdit { None, From, To }; // which edit keeps the focus after the message

struct RangeCase {
    const char* from; // null leaves the edit as the dialog filled it
    const char* to;
    const char* message; // null: OK succeeds
    RangeEdit failing;
};

inline std::vector<RangeCase> SampleRangeCases() {
    constexpr const char* kRange = "Please enter an integer between 1 and 10000.";
    constexpr const char* kInteger = "Please enter an integer.";
    return {
        {"0", "3", kRange, RangeEdit::From},
        {"10001", "10001", kRange, RangeEdit::From},
        {"-4", "3", kRange, RangeEdit::From},
        {"5", "3", "Please enter an integer between 5 and 10000.", RangeEdit::To},
        {"1", "10001", kRange, RangeEdit::To},
        {"abc", "3", kInteger, RangeEdit::From},
        {"1", "1", nullptr, RangeEdit::None},
        {"10000", "10000", nullptr, RangeEdit::None},
        {" 12 ", "300", nullptr, RangeEdit::None},
    };
}

} // namespace pendrake::test
