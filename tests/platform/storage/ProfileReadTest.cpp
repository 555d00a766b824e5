// Reading a settings file: names, values, quotes, duplicates, integers, lists and the
// caller's buffer, on native files (no Windows path mapping involved).

#include "platform/storage/ProfileAccess.h"

#include "TempFolder.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ostream>
#include <string>

namespace pendrake::storage {
namespace {

using namespace std::string_literals;
using test::TempFolder;
using test::WriteAll;

// Reads with a buffer that is larger than the values in this file's table, so the cases using it
// test parsing and not cutting.
std::string ReadString(const std::filesystem::path& file, const char* section, const char* key,
                       const char* defaultValue) {
    std::array<char, 256> buffer{};
    const DWORD n =
        ReadProfileString(file, section, key, defaultValue, buffer.data(), buffer.size());
    // The count leaves out the terminator and must agree with the text's length. The buffer starts
    // zeroed, so strlen finds an end even if nothing was written.
    EXPECT_EQ(n, std::strlen(buffer.data()));
    return std::string(buffer.data(), n);
}

struct ReadCase {
    const char* name;
    // Holds the whole file as bytes. It is a std::string so that the cases with NUL bytes are
    // written to disk in full.
    std::string file;
    const char* section;
    const char* key;
    // May be null, which reads back as an empty text.
    const char* defaultValue;
    std::string expected;
};

// Makes GoogleTest show the case's name in place of the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// The rules show in neighbouring cases. One matching pair of quotes comes off after the outer
// blanks, so k="  a " keeps its inner blanks and ""x"" becomes "x" with quotes. Only the first
// matching section is searched: with [A] k=1 followed by another [A] j=2, asking for j gives the
// default. An empty value counts as found and returns an empty text, not the default.
const ReadCase kReadCases[] = {
    {"plain", "[A]\r\nk=v\r\n", "A", "k", "d", "v"},
    {"names ignore case", "[Sect]\nKey=v\n", "sECT", "kEY", "d", "v"},
    {"blanks around file names and value", "  [ A ]  \n  k  =  v w  \n", "A", "k", "d", "v w"},
    {"tabs around", "\t[A]\n\tk\t=\tv\t\n", "A", "k", "d", "v"},
    {"blanks around caller's names", "[A]\nk=v\n", " A ", "\tk ", "d", "v"},
    {"double quotes come off", "[A]\nk=\"x y\"\n", "A", "k", "d", "x y"},
    {"single quotes come off", "[A]\nk='x'\n", "A", "k", "d", "x"},
    {"quotes keep inner blanks", "[A]\nk=\"  a \"\n", "A", "k", "d", "  a "},
    {"only one pair of quotes", "[A]\nk=\"\"x\"\"\n", "A", "k", "d", "\"x\""},
    {"mismatched quotes stay", "[A]\nk=\"x'\n", "A", "k", "d", "\"x'"},
    {"a lone quote stays", "[A]\nk=\"\n", "A", "k", "d", "\""},
    {"empty value", "[A]\nk=\nj=2\n", "A", "k", "d", ""},
    {"value holds '='", "[A]\nk=a=b\n", "A", "k", "d", "a=b"},
    {"first of duplicate keys", "[A]\nk=1\nK=2\n", "A", "k", "d", "1"},
    {"first of duplicate sections", "[A]\nk=1\n[a]\nk=2\n", "A", "k", "d", "1"},
    {"keys of a later duplicate section unseen", "[A]\nk=1\n[A]\nj=2\n", "A", "j", "d", "d"},
    {"line without '=' is no key", "[A]\nk\nk v\n", "A", "k", "d", "d"},
    {"\"=v\" names no key", "[A]\n=v\n", "A", "", "d", "d"},
    {"comment is no key", "[A]\n;k=v\n", "A", ";k", "d", "d"},
    {"key before any section unseen", "k=v\n[A]\n", "A", "k", "d", "d"},
    {"key of the next section unseen", "[A]\nx=1\n[B]\nk=2\n", "A", "k", "d", "d"},
    {"missing key", "[A]\nx=1\n", "A", "k", "dflt", "dflt"},
    {"missing section", "[A]\nk=1\n", "B", "k", "dflt", "dflt"},
    {"null default is empty", "[A]\n", "A", "k", nullptr, ""},
    {"default kept as given", "", "A", "k", " spaced ", " spaced "},
    {"UTF-8 BOM", "\xEF\xBB\xBF[A]\r\nk=v\r\n", "A", "k", "d", "v"},
    {"no final line break", "[A]\nk=v", "A", "k", "d", "v"},
    {"CRLF value has no CR", "[A]\r\nk=v\r\n", "A", "k", "d", "v"},
    {"header left open", "[A\nk=v\n", "A", "k", "d", "v"},
    {"text after header", "[A] ; note\nk=v\n", "A", "k", "d", "v"},
    {"value ends at a NUL", "[A]\nk=a\0b\nj=c\n"s, "A", "k", "d", "a"},
    {"line after NUL bytes", "[A]\n\0\0\0\nj=c\n"s, "A", "j", "d", "c"},
    {"binary garbage around", "\xff\xfe\x01[\x80\n[A]\nk=v\n\x9f=\xfe\n", "A", "k", "d", "v"},
};

class ProfileReadTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileReadTable, ReturnsTheValueWindowsReturns) {
    const ReadCase& c = GetParam();
    // A new folder for each case, removed from the influence of files written by other cases.
    TempFolder folder;
    const auto file = folder / "case.ini";
    WriteAll(file, c.file);
    EXPECT_EQ(ReadString(file, c.section, c.key, c.defaultValue), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Semantics, ProfileReadTable, ::testing::ValuesIn(kReadCases),
                         test::CaseName());

TEST(ProfileRead, MissingFileGivesTheDefault) {
    TempFolder folder;
    EXPECT_EQ(ReadString(folder / "none.ini", "A", "k", "d"), "d");
    EXPECT_EQ(ReadProfileInt(folder / "none.ini", "A", "k", 17), 17u);
}

TEST(ProfileRead, FolderInPlaceOfFileGivesTheDefault) {
    TempFolder folder;
    // The path exists but cannot be read as a file. That must count as a missing file and not as
    // an error reaching the caller.
    std::filesystem::create_directory(folder / "dir.ini");
    EXPECT_EQ(ReadString(folder / "dir.ini", "A", "k", "d"), "d");
}

struct IntCase {
    const char* value;
    UINT expected;
};

// An empty or blank value gives the default, here 77, but text without a leading number gives 0.
// Digits are read up to the first other character, so "12abc" is 12, and a leading zero does not
// mean octal, so "08" is 8. Large values wrap at 2 to the power of 32: 99999999999 less 23 times
// 4294967296 leaves 1215752191. A minus sign gives the wrapped unsigned value.
const IntCase kIntCases[] = {
    {"", 77},
    {"   ", 77},
    {"12", 12},
    {" 42 ", 42},
    {"+7", 7},
    {"-5", static_cast<UINT>(-5)},
    {"08", 8},
    {"12abc", 12},
    {"1 2", 1},
    {"abc", 0},
    {"-", 0},
    {"+x", 0},
    {"x12", 0},
    {"0x1F", 31},
    {"0X1f", 31},
    {"-0x10", static_cast<UINT>(-16)},
    {"0x", 0},
    {"0xg", 0},
    {"0x7fffffff", 0x7fffffffu},
    {"0xffffffff", 0xffffffffu},
    {"0x100000001", 1},
    {"2147483647", 2147483647u},
    {"2147483648", 2147483648u},
    {"4294967296", 0},
    {"4294967297", 1},
    {"99999999999", 1215752191u},
    {"-2147483648", 2147483648u},
};

TEST(ProfileInt, ParsesAsWindowsDoes) {
    // The default 77 is not the expected number of any other case, so falling back to it by
    // mistake is noticed.
    for (const IntCase& c : kIntCases)
        EXPECT_EQ(ParseProfileInt(c.value, 77), c.expected) << '"' << c.value << '"';
}

TEST(ProfileInt, ReadsThroughTheFile) {
    TempFolder folder;
    const auto file = folder / "int.ini";
    // Quotes come off before the number is parsed, so "12" in quotes is 12 and a quoted empty
    // value counts as empty and gives the default.
    WriteAll(file, "[A]\nn=0x10\nq=\"12\"\nempty=\nquotedEmpty=\"\"\nword=yes\nneg=-3\n");
    EXPECT_EQ(ReadProfileInt(file, "a", "N", 5), 16u);
    EXPECT_EQ(ReadProfileInt(file, "A", "q", 5), 12u);
    EXPECT_EQ(ReadProfileInt(file, "A", "empty", 5), 5u);
    EXPECT_EQ(ReadProfileInt(file, "A", "quotedEmpty", 5), 5u);
    // The key exists and its value is not empty, so the result is 0 and not the default 5.
    EXPECT_EQ(ReadProfileInt(file, "A", "word", 5), 0u);
    EXPECT_EQ(ReadProfileInt(file, "A", "neg", 5), static_cast<UINT>(-3));
    // The default is signed but the result is not, so -1 comes back as the largest UINT.
    EXPECT_EQ(ReadProfileInt(file, "A", "missing", -1), static_cast<UINT>(-1));
    EXPECT_EQ(ReadProfileInt(file, "B", "n", 9), 9u);
    // A null section or key asks for a list when reading strings. An integer has no such form, so
    // the default is returned.
    EXPECT_EQ(ReadProfileInt(file, nullptr, "n", 9), 9u);
    EXPECT_EQ(ReadProfileInt(file, "A", nullptr, 9), 9u);
}

// The caller's buffer: at most size - 1 characters, always terminated, nothing beyond size.
struct BufferCase {
    // The size told to the function, not the real size of the array, which is larger so that
    // overruns can be seen.
    DWORD size;
    DWORD expectedCount;
    const char* expectedText;
};

TEST(ProfileBuffer, HonoursEverySizeAroundTheValueLength) {
    TempFolder folder;
    const auto file = folder / "buf.ini";
    WriteAll(file, "[A]\nk=hello\n");
    // The value has 5 characters and needs 6 bytes. Sizes 7, 6 and 5 lie just above, at and just
    // below that: 6 still fits, while 5 cuts to "hell". Size 1 has room for the terminator alone.
    const BufferCase cases[] = {
        {100, 5, "hello"}, {7, 5, "hello"}, {6, 5, "hello"},
        {5, 4, "hell"},    {2, 1, "h"},     {1, 0, ""},
    };
    for (const BufferCase& c : cases) {
        std::array<char, 128> buffer;
        buffer.fill('#');
        EXPECT_EQ(ReadProfileString(file, "A", "k", "d", buffer.data(), c.size), c.expectedCount)
            << "size " << c.size;
        EXPECT_STREQ(buffer.data(), c.expectedText) << "size " << c.size;
        // Starts at the stated size, so these bytes lie outside what the function may touch and
        // must still hold the fill character.
        for (std::size_t i = c.size; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], '#') << "size " << c.size << " wrote at " << i;
    }
}

// With size 0 there is not even room for a terminator, so the guard byte must keep its value. The
// null buffer is passed with size 10, so the size alone does not decide whether anything may be
// written.
TEST(ProfileBuffer, SizeZeroOrNoBufferWritesNothing) {
    TempFolder folder;
    const auto file = folder / "buf.ini";
    WriteAll(file, "[A]\nk=hello\n");
    char guard = '#';
    EXPECT_EQ(ReadProfileString(file, "A", "k", "d", &guard, 0), 0u);
    EXPECT_EQ(guard, '#');
    EXPECT_EQ(ReadProfileString(file, "A", "k", "d", nullptr, 10), 0u);
    // Asks for the list of sections, which normally ends in two NULs, and still nothing may be
    // written.
    EXPECT_EQ(ReadProfileString(file, nullptr, nullptr, "d", &guard, 0), 0u);
    EXPECT_EQ(guard, '#');
}

TEST(ProfileBuffer, DefaultIsCutLikeAValue) {
    TempFolder folder;
    std::array<char, 8> buffer;
    buffer.fill('#');
    // The file is missing, so the default is copied, and under the same rule as a value: size 4
    // gives three characters and a terminator.
    EXPECT_EQ(ReadProfileString(folder / "none.ini", "A", "k", "defaultvalue", buffer.data(), 4),
              3u);
    EXPECT_STREQ(buffer.data(), "def");
    EXPECT_EQ(buffer[4], '#');
}

TEST(ProfileBuffer, LongValueIsCutNeverOverrun) {
    TempFolder folder;
    const auto file = folder / "long.ini";
    const std::string value(10000, 'v');
    WriteAll(file, "[A]\nk=" + value + "\n");
    // The 16 bytes past the stated 4096 are a guard area. The value of 10000 characters would run
    // far over it if the size were ignored.
    std::string buffer(4096 + 16, '#');
    EXPECT_EQ(ReadProfileString(file, "A", "k", "", buffer.data(), 4096), 4095u);
    EXPECT_EQ(buffer.substr(0, 4095), value.substr(0, 4095));
    EXPECT_EQ(buffer[4095], '\0');
    EXPECT_EQ(buffer.substr(4096), std::string(16, '#'));
}

// Lists: each name terminated, one more NUL at the end; when cut, two NULs and size - 2.
struct ListCase {
    const char* name;
    const char* section; // null: list section names
    // Includes the closing NULs, so a list is complete only if its names, their terminators and
    // one more NUL fit.
    DWORD size;
    // Counts the terminator after each name but not the final NUL: "One" and "Two" give 4 + 4 = 8.
    DWORD expectedCount;
    std::string expectedBytes; // the first expectedBytes.size() bytes of the buffer
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

// The full section list takes 9 bytes, so size 9 is an exact fit. At size 8 it is cut to 8 - 2 = 6
// characters, "One", NUL and "Tw", followed by two NULs. Size 2 holds just the two NULs and size 1
// a single one, both with count 0.
const ListCase kListCases[] = {
    {"sections", nullptr, 64, 8, "One\0Two\0\0"s},
    {"sections exact fit", nullptr, 9, 8, "One\0Two\0\0"s},
    {"sections cut in last name", nullptr, 8, 6, "One\0Tw\0\0"s},
    {"sections cut before last name", nullptr, 6, 4, "One\0\0\0"s},
    {"sections cut in first name", nullptr, 3, 1, "O\0\0"s},
    {"sections size two", nullptr, 2, 0, "\0\0"s},
    {"sections size one", nullptr, 1, 0, "\0"s},
    {"keys of first section only", "one", 64, 4, "a\0b\0\0"s},
    {"keys cut", "One", 4, 2, "a\0\0\0"s},
    {"keys of empty section", "Two", 64, 0, "\0\0"s},
    {"keys of missing section", "Three", 64, 0, "\0\0"s},
};

class ProfileListTable : public ::testing::TestWithParam<ListCase> {};

TEST_P(ProfileListTable, ListsAsWindowsDoes) {
    const ListCase& c = GetParam();
    TempFolder folder;
    const auto file = folder / "list.ini";
    // Several lines must not show up in the lists: "A=3" repeats the key a, "no key" has no '=',
    // and the second [one] repeats the section One, so its key c stays hidden too.
    WriteAll(file, "; head\n[One]\na=1\nb=2\nA=3\nno key\n[Two]\n\n[one]\nc=3\n");
    std::array<char, 80> buffer;
    buffer.fill('#');
    // The null key selects the list form. The default is not used there, so a missing section
    // gives an empty list and not "ignored".
    EXPECT_EQ(ReadProfileString(file, c.section, nullptr, "ignored", buffer.data(), c.size),
              c.expectedCount);
    // Built with an explicit length, because comparing as C strings would stop at the first NUL
    // and miss the rest of the list.
    EXPECT_EQ(std::string(buffer.data(), c.expectedBytes.size()), c.expectedBytes);
    for (std::size_t i = c.size; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], '#') << "wrote at " << i;
}

INSTANTIATE_TEST_SUITE_P(Semantics, ProfileListTable, ::testing::ValuesIn(kListCases),
                         test::CaseName());

} // namespace
} // namespace pendrake::storage
