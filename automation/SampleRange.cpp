#include "automation/SampleRange.h"

#include <charconv>
#include <climits>

namespace pendrake::automation {

namespace {

// Plain decimal with a leading '-' for negatives: what "%ld" writes in the "C" locale.
std::string Decimal(long number) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, number);
    return std::string(text, result.ptr);
}

// Whether b follows a by exactly 1 either way, without overflowing at the ends of long.
bool Neighbours(long a, long b) {
    return (a != LONG_MAX && b == a + 1) || (a != LONG_MIN && b == a - 1);
}

} // namespace

CString FoldSampleRuns(const std::vector<long>& numbers) {
    std::string text;
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const bool last = i + 1 == numbers.size();
        if (!last && Neighbours(numbers[i], numbers[i + 1]))
            continue;
        std::string piece = runStart == i ? Decimal(numbers[i])
                                          : Decimal(numbers[runStart]) + "-" + Decimal(numbers[i]);
        if (!last)
            piece += ",";
        text += piece;
        runStart = i + 1;
    }
    return CString(text);
}

} // namespace pendrake::automation
