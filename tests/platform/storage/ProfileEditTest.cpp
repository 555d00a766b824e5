// Editing a settings file's bytes: one key changes, everything else stays byte for byte.

#include "platform/storage/ProfileEdit.h"

#include "CaseName.h"
#include "ProfileEditRows.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

// Test output names each row.
namespace pendrake::rows::profile {
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// EditCase. Elsewhere it would be passed over, and a failure would dump the bytes of the struct.
static void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}
} // namespace pendrake::rows::profile

namespace pendrake::storage {
namespace {

using namespace std::string_literals;
using rows::profile::EditCase;
using rows::profile::kEditCases;
using rows::profile::Op;

// Needs no set-up: the edits under test take and return strings, so no row touches the disk.
class ProfileEditTable : public ::testing::TestWithParam<EditCase> {};

TEST_P(ProfileEditTable, ChangesOnlyWhatItWrites) {
    const EditCase& c = GetParam();
    std::optional<std::string> after;
    // There is no default branch. A new Op needs its own case, because after would otherwise stay
    // nullopt and match the rows that expect no change.
    switch (c.op) {
    case Op::Set:
        after = SetProfileValue(c.before, c.section, c.key, c.value);
        break;
    case Op::DeleteKey:
        after = DeleteProfileKey(c.before, c.section, c.key);
        break;
    case Op::DeleteSection:
        after = DeleteProfileSection(c.before, c.section);
        break;
    }
    // Compares the optionals themselves, so an edit that returns unchanged text fails a row that
    // expects nullopt.
    EXPECT_EQ(after, c.after);
}

// ValuesIn copies the rows, and each becomes a test of its own. GoogleTest requires the generated
// names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Semantics, ProfileEditTable, ::testing::ValuesIn(kEditCases),
                         test::CaseName());

// An empty or blank section name is allowed because "[]" can be found again. A ']' would end the
// header early, and a line break would split it in two.
TEST(ProfileEditNames, RefusesWhatCouldNotBeReadBack) {
    EXPECT_TRUE(IsWritableSectionName("Start Run"));
    EXPECT_TRUE(IsWritableSectionName(""));
    EXPECT_TRUE(IsWritableSectionName("  "));
    EXPECT_FALSE(IsWritableSectionName("a]b"));
    EXPECT_FALSE(IsWritableSectionName("a\r\n[b"));

    // Keys are stricter than sections. "a=b" written with the value 1 would read back as key a
    // with the value "b=1"; a leading ';' makes the line a comment, and a leading '[' makes it a
    // header even after a blank.
    EXPECT_TRUE(IsWritableKeyName("Sample From"));
    EXPECT_FALSE(IsWritableKeyName(""));
    EXPECT_FALSE(IsWritableKeyName("a=b"));
    EXPECT_FALSE(IsWritableKeyName(";x"));
    EXPECT_FALSE(IsWritableKeyName(" [x"));
    EXPECT_FALSE(IsWritableKeyName("a\nb"));

    // After the first '=' the rest of the line is the value, so '=', ';' and brackets are harmless
    // there. Only a line break is refused: the first refused value would add a section of its own
    // to the file.
    EXPECT_TRUE(IsWritableValue(""));
    EXPECT_TRUE(IsWritableValue("a=b ; [c]"));
    EXPECT_FALSE(IsWritableValue("a\n[Other]\nx=y"));
    EXPECT_FALSE(IsWritableValue("a\rb"));
}

// A key written into a file full of garbage, NUL bytes, long lines and duplicates: the file
// is the old one with exactly that line changed.
TEST(ProfileEditRobust, HostileFileChangesOnlyTheKey) {
    std::string garbage;
    // The fixed seed yields the same bytes on every run, so a failure can be repeated. The
    // unsigned arithmetic wraps by definition, and the shift picks the middle bits, which repeat
    // less quickly than the lowest ones.
    unsigned seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage.push_back(static_cast<char>(seed >> 16));
    }
    const std::string longLine(1 << 20, 'L');
    // The line break after the garbage makes sure the first [A] starts a line. The second [A] is a
    // duplicate that must stay untouched, and the s suffix keeps the two NULs, at which a plain
    // literal would end.
    const std::string before = "\xEF\xBB\xBF" + garbage + "\r\n[A]\r\nk=old\r\n" + longLine +
                               "\r\n[A]\r\nk=dup\r\n" + garbage + "\0\0\r\n"s;

    const std::optional<std::string> after = SetProfileValue(before, "A", "k", "new");
    ASSERT_TRUE(after.has_value());
    // The text searched for has 9 bytes before "old": two for the break, three for the header, two
    // for its break and two for "k=".
    const std::size_t at = before.find("\r\n[A]\r\nk=old") + 9;
    std::string expected = before;
    expected.replace(at, 3, "new");
    // Compared inside EXPECT_TRUE so that a mismatch does not print two strings of more than a
    // megabyte each.
    EXPECT_TRUE(*after == expected);

    // A section that is not there is appended, so the old bytes must be an exact prefix of the
    // result. Only that prefix is checked here, not the text added.
    const std::optional<std::string> added = SetProfileValue(before, "Zed", "k", "v");
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(added->compare(0, before.size(), before), 0);
}

} // namespace
} // namespace pendrake::storage
