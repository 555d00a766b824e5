// The run-folding rule of the sample-range text.

#include "AutomationTest.h"

#include "automation/SampleRange.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>
#include <vector>

namespace pendrake::test {
namespace {

struct FoldCase {
    const char* name;
    std::vector<long> numbers;
    const char* expected;
};

class SampleRangeFold : public ::testing::TestWithParam<FoldCase> {};

// Neighbours one apart in either direction join a run, written as its first and last number. The
// direction may turn within a run, so 1, 2, 1 becomes "1-1".
TEST_P(SampleRangeFold, FoldsNeighboursIntoRuns) {
    EXPECT_STREQ(pendrake::automation::FoldSampleRuns(GetParam().numbers), GetParam().expected);
}

// In EndsOfLong the step from LONG_MAX to LONG_MIN must not wrap round into a neighbour. Its
// expected text assumes a 64-bit long.
INSTANTIATE_TEST_SUITE_P(
    Rule, SampleRangeFold,
    ::testing::Values(FoldCase{"Mixed", {1, 2, 3, 7, 9, 10}, "1-3,7,9-10"},
                      FoldCase{"Descending", {5, 4, 3}, "5-3"},
                      FoldCase{"Twelve", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "1-12"},
                      FoldCase{"One", {1}, "1"}, FoldCase{"None", {}, ""},
                      FoldCase{"Apart", {1, 3, 5}, "1,3,5"},
                      FoldCase{"UpThenDown", {1, 2, 1}, "1-1"},
                      FoldCase{"Negative", {-2, -1, 0}, "-2-0"},
                      FoldCase{"EndsOfLong",
                               {LONG_MAX - 1, LONG_MAX, LONG_MIN},
                               "9223372036854775806-9223372036854775807,-9223372036854775808"}),
    CaseName());

// 1234 is large enough for a grouping locale to write "1,234", which would read as two entries.
TEST(SampleRange, ThousandsAreWrittenWithoutGroupingAndTheLocaleIsLeftAlone) {
    // A null locale only queries. The answer is copied because a later setlocale call may
    // overwrite its buffer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::vector<long> numbers(1234);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        numbers[i] = static_cast<long>(i) + 1;
    EXPECT_STREQ(pendrake::automation::FoldSampleRuns(numbers), "1-1234");
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

} // namespace
} // namespace pendrake::test
