// Editing a settings file's bytes: one key changes, everything else stays byte for byte.

#include "platform/storage/ProfileEdit.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace pendrake::storage {
namespace {

using namespace std::string_literals;

// Selects which of the three edit functions a case calls. DeleteKey leaves value null, and
// DeleteSection leaves both key and value null.
enum class Op { Set, DeleteKey, DeleteSection };

struct EditCase {
    const char* name;
    // A std::string and not a char pointer, because some cases hold NUL bytes. Those use the s
    // suffix, without which the text would end at the first NUL.
    std::string before;
    Op op;
    const char* section;
    const char* key;
    const char* value;
    // Nullopt also means that the caller has nothing to write, as when the value is already the
    // one asked for or the key to delete is missing.
    std::optional<std::string> after; // nullopt: the file stays as it is
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

// The expected texts fix the details of an edit. In "[A]\nx=1\n; note\n\n\n[B]\ny=2\n" a new key
// goes after "; note", so the blank lines still separate the sections. Line breaks follow the
// file's own style, and CRLF is chosen where the file has none. Setting changes the first matching
// key in the first matching section, while deleting removes every match: a key from its section, a
// section from the whole file.
const EditCase kEditCases[] = {
    {"value replaced in place", "; top\r\n[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n", Op::Set, "A", "k", "9",
     "; top\r\n[A]\r\nk=9\r\n\r\n[B]\r\nk=2\r\n"},
    {"key keeps its spelling and spacing", "[A]\n  Key = old  \n", Op::Set, "a", "KEY", "new",
     "[A]\n  Key = new\n"},
    {"quoted value replaced whole", "[A]\nk=\"x y\"\n", Op::Set, "A", "k", "z", "[A]\nk=z\n"},
    {"empty value filled", "[A]\nk=\n", Op::Set, "A", "k", "1", "[A]\nk=1\n"},
    {"value emptied", "[A]\nk=1\n", Op::Set, "A", "k", "", "[A]\nk=\n"},
    {"same value writes nothing", "[A]\nk=1\n", Op::Set, "A", "k", "1", std::nullopt},
    {"new key after last non-blank line", "[A]\nx=1\n; note\n\n\n[B]\ny=2\n", Op::Set, "A", "k",
     "v", "[A]\nx=1\n; note\nk=v\n\n\n[B]\ny=2\n"},
    {"new key into empty section", "[A]\r\n\r\n[B]\r\n", Op::Set, "A", "k", "v",
     "[A]\r\nk=v\r\n\r\n[B]\r\n"},
    {"new key with caller's names trimmed", "[A]\n", Op::Set, " A ", " k ", "v", "[A]\nk=v\n"},
    {"new key at end without final break", "[A]\nx=1", Op::Set, "A", "k", "v", "[A]\nx=1\nk=v"},
    {"new key after bare header, CRLF chosen", "[A]", Op::Set, "A", "k", "v", "[A]\r\nk=v"},
    {"new section at end after a blank line", "[A]\nx=1\n", Op::Set, "B", "k", "v",
     "[A]\nx=1\n\n[B]\nk=v\n"},
    {"new section after existing blank line", "[A]\nx=1\n\n", Op::Set, "B", "k", "v",
     "[A]\nx=1\n\n[B]\nk=v\n"},
    {"new section, file without final break", "[A]\r\nx=1", Op::Set, "B", "k", "v",
     "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
    {"new file gets CRLF", "", Op::Set, "B", "k", "v", "[B]\r\nk=v\r\n"},
    {"empty section name", "[A]\nk=1\n", Op::Set, "", "k", "2", "[A]\nk=1\n\n[]\nk=2\n"},
    {"empty section found", "[]\nk=1\n[A]\nk=1\n", Op::Set, " ", "k", "3", "[]\nk=3\n[A]\nk=1\n"},
    {"BOM alone", "\xEF\xBB\xBF", Op::Set, "B", "k", "v", "\xEF\xBB\xBF[B]\r\nk=v\r\n"},
    {"BOM kept", "\xEF\xBB\xBF[A]\nx=1\n", Op::Set, "A", "x", "2", "\xEF\xBB\xBF[A]\nx=2\n"},
    {"first of duplicate keys", "[A]\nk=1\nk=2\n", Op::Set, "A", "K", "9", "[A]\nk=9\nk=2\n"},
    {"first of duplicate sections", "[A]\nx=1\n[a]\nk=2\n", Op::Set, "A", "k", "9",
     "[A]\nx=1\nk=9\n[a]\nk=2\n"},
    {"garbage lines kept", "[A]\n\x01\x02\0\xff\nk=1\n\xfe\n"s, Op::Set, "A", "k", "2",
     "[A]\n\x01\x02\0\xff\nk=2\n\xfe\n"s},
    {"LF file stays LF", "[A]\nx=1\n[B]\n", Op::Set, "A", "y", "2", "[A]\nx=1\ny=2\n[B]\n"},
    {"delete key, every line of it", "[A]\nk=1\nj=2\nK=3\n[B]\nk=4\n", Op::DeleteKey, "A", "k",
     nullptr, "[A]\nj=2\n[B]\nk=4\n"},
    {"delete last key without break", "[A]\nj=1\nk=2", Op::DeleteKey, "A", "k", nullptr,
     "[A]\nj=1\n"},
    {"delete missing key", "[A]\nj=1\n", Op::DeleteKey, "A", "k", nullptr, std::nullopt},
    {"delete key of missing section", "[A]\nk=1\n", Op::DeleteKey, "B", "k", nullptr, std::nullopt},
    {"delete section with its lines", "; top\n[A]\nk=1\n; c\n\n[B]\nj=2\n", Op::DeleteSection, "a",
     nullptr, nullptr, "; top\n[B]\nj=2\n"},
    {"delete every duplicate section", "[A]\nk=1\n[B]\nj=2\n[a]\nm=3\n", Op::DeleteSection, "A",
     nullptr, nullptr, "[B]\nj=2\n"},
    {"delete missing section", "[A]\nk=1\n", Op::DeleteSection, "B", nullptr, nullptr,
     std::nullopt},
};

class ProfileEditTable : public ::testing::TestWithParam<EditCase> {};

TEST_P(ProfileEditTable, ChangesOnlyWhatItWrites) {
    const EditCase& c = GetParam();
    std::optional<std::string> after;
    switch (c.op) {
    case Op::Set:
        // The edit functions work on bytes in memory and return the new text, so no file is needed
        // here.
        after = SetProfileValue(c.before, c.section, c.key, c.value);
        break;
    case Op::DeleteKey:
        after = DeleteProfileKey(c.before, c.section, c.key);
        break;
    case Op::DeleteSection:
        after = DeleteProfileSection(c.before, c.section);
        break;
    }
    // Compares the optionals themselves, so an edit that returns an unchanged text where nullopt
    // is expected fails too.
    EXPECT_EQ(after, c.after);
}

// Names must stay unique after CaseName has replaced their punctuation and blanks with '_', since
// GoogleTest rejects duplicate test names.
INSTANTIATE_TEST_SUITE_P(Semantics, ProfileEditTable, ::testing::ValuesIn(kEditCases),
                         test::CaseName());

// A name or value is refused when writing it would change how the file is parsed, for example by
// ending a header early or starting another line.
TEST(ProfileEditNames, RefusesWhatCouldNotBeReadBack) {
    EXPECT_TRUE(IsWritableSectionName("Start Run"));
    EXPECT_TRUE(IsWritableSectionName(""));
    // Blanks around a name are trimmed, so this is the same as the empty section name, which is
    // allowed.
    EXPECT_TRUE(IsWritableSectionName("  "));
    EXPECT_FALSE(IsWritableSectionName("a]b"));
    // The line break would end the header and "[b" would begin a line of its own.
    EXPECT_FALSE(IsWritableSectionName("a\r\n[b"));

    EXPECT_TRUE(IsWritableKeyName("Sample From"));
    EXPECT_FALSE(IsWritableKeyName(""));
    // The first '=' ends the key, so "a=b" with a value would be read back as the key "a".
    EXPECT_FALSE(IsWritableKeyName("a=b"));
    EXPECT_FALSE(IsWritableKeyName(";x"));
    // Leading blanks are skipped when reading, so the bracket would still make this line look like
    // a section header.
    EXPECT_FALSE(IsWritableKeyName(" [x"));
    EXPECT_FALSE(IsWritableKeyName("a\nb"));

    EXPECT_TRUE(IsWritableValue(""));
    // After the first '=' these characters have no special meaning. Only the line breaks in the
    // two cases below are refused.
    EXPECT_TRUE(IsWritableValue("a=b ; [c]"));
    EXPECT_FALSE(IsWritableValue("a\n[Other]\nx=y"));
    EXPECT_FALSE(IsWritableValue("a\rb"));
}

// A key written into a file full of garbage, NUL bytes, long lines and duplicates: the file
// is the old one with exactly that line changed.
TEST(ProfileEditRobust, HostileFileChangesOnlyTheKey) {
    std::string garbage;
    // The seed is fixed, so the bytes are the same on every run and a failure can be repeated. The
    // unsigned multiplication may overflow, which simply wraps.
    unsigned seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1103515245u + 12345u;
        garbage.push_back(static_cast<char>(seed >> 16));
    }
    // One line of 1048576 characters, which a reader with a fixed line buffer would split or cut.
    const std::string longLine(1 << 20, 'L');
    // The long line stands between the first [A] and a duplicate of it, and the garbage comes both
    // before and after. The last literal needs the s suffix to keep its two NUL bytes.
    const std::string before = "\xEF\xBB\xBF" + garbage + "\r\n[A]\r\nk=old\r\n" + longLine +
                               "\r\n[A]\r\nk=dup\r\n" + garbage + "\0\0\r\n"s;

    const std::optional<std::string> after = SetProfileValue(before, "A", "k", "new");
    ASSERT_TRUE(after.has_value());
    // The text searched for has 9 characters before "old": two for the line break, three for [A],
    // two for the next break and two for "k=". The replacement below covers the three characters
    // of "old".
    const std::size_t at = before.find("\r\n[A]\r\nk=old") + 9;
    std::string expected = before;
    expected.replace(at, 3, "new");
    // Compared inside EXPECT_TRUE, so a failure does not print two texts of more than a megabyte.
    EXPECT_TRUE(*after == expected);

    const std::optional<std::string> added = SetProfileValue(before, "Zed", "k", "v");
    ASSERT_TRUE(added.has_value());
    // A section that is not in the file is added at the end, so the old bytes must be an unchanged
    // prefix of the result.
    EXPECT_EQ(added->compare(0, before.size(), before), 0);
}

} // namespace
} // namespace pendrake::storage
