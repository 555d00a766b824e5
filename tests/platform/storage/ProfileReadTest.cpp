// Reading a settings file: names, values, quotes, duplicates, integers, lists and the
// caller's buffer, on native files (no Windows path mapping involved).

#include "platform/storage/ProfileAccess.h"

#include "ProfileReadRows.h"
#include "TempFolder.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ostream>
#include <string>

// Test output names each row.
namespace pendrake::rows::profile {
// Has to stay in the row type's namespace, where GoogleTest looks it up through the argument.
static void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}
static void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}
} // namespace pendrake::rows::profile

namespace pendrake::storage {
namespace {

using namespace std::string_literals;
using rows::profile::BufferCase;
using rows::profile::IntCase;
using rows::profile::kIntCases;
using rows::profile::kListCases;
using rows::profile::kReadCases;
using rows::profile::ListCase;
using rows::profile::ReadCase;
using test::TempFolder;
using test::WriteAll;

// For single values only. A list of names has NULs inside, so the length check would fail on it.
// The buffer holds 255 characters and a terminator, which bounds the length of a row's expected
// text.
std::string ReadString(const std::filesystem::path& file, const char* section, const char* key,
                       const char* defaultValue) {
    std::array<char, 256> buffer{};
    const DWORD n =
        ReadProfileString(file, section, key, defaultValue, buffer.data(), buffer.size());
    // Ties the returned count to the terminator: it must not include the NUL, and no NUL may stand
    // inside the copied text.
    EXPECT_EQ(n, std::strlen(buffer.data()));
    return std::string(buffer.data(), n);
}

class ProfileReadTable : public ::testing::TestWithParam<ReadCase> {};

// Each row writes its own bytes into a new temporary folder, so no row depends on what another
// left behind.
TEST_P(ProfileReadTable, ReturnsTheValueWindowsReturns) {
    const ReadCase& c = GetParam();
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

// Here the path exists but cannot be read as a file, which must end in the default just as a
// missing file does.
TEST(ProfileRead, FolderInPlaceOfFileGivesTheDefault) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "dir.ini");
    EXPECT_EQ(ReadString(folder / "dir.ini", "A", "k", "d"), "d");
}

// Calls the parser directly, without a file, so blanks in a row reach it untrimmed.
TEST(ProfileInt, ParsesAsWindowsDoes) {
    for (const IntCase& c : kIntCases)
        EXPECT_EQ(ParseProfileInt(c.value, 77), c.expected) << '"' << c.value << '"';
}

// Checks how the steps combine: the value is found and stripped of its quotes before it is parsed.
// So "12" in quotes gives 12, and a pair of quotes around nothing counts as empty and gives the
// default, while "yes" is present but not a number and gives 0.
TEST(ProfileInt, ReadsThroughTheFile) {
    TempFolder folder;
    const auto file = folder / "int.ini";
    WriteAll(file, "[A]\nn=0x10\nq=\"12\"\nempty=\nquotedEmpty=\"\"\nword=yes\nneg=-3\n");
    EXPECT_EQ(ReadProfileInt(file, "a", "N", 5), 16u);
    EXPECT_EQ(ReadProfileInt(file, "A", "q", 5), 12u);
    EXPECT_EQ(ReadProfileInt(file, "A", "empty", 5), 5u);
    EXPECT_EQ(ReadProfileInt(file, "A", "quotedEmpty", 5), 5u);
    EXPECT_EQ(ReadProfileInt(file, "A", "word", 5), 0u);
    EXPECT_EQ(ReadProfileInt(file, "A", "neg", 5), static_cast<UINT>(-3));
    // A negative default comes back as the same 32 bits, here 4294967295.
    EXPECT_EQ(ReadProfileInt(file, "A", "missing", -1), static_cast<UINT>(-1));
    EXPECT_EQ(ReadProfileInt(file, "B", "n", 9), 9u);
    // A null section or key does not ask for a list here, as it does when a string is read; the
    // integer read gives its default.
    EXPECT_EQ(ReadProfileInt(file, nullptr, "n", 9), 9u);
    EXPECT_EQ(ReadProfileInt(file, "A", nullptr, 9), 9u);
}

TEST(ProfileBuffer, HonoursEverySizeAroundTheValueLength) {
    TempFolder folder;
    const auto file = folder / "buf.ini";
    WriteAll(file, rows::profile::kBufferFile);
    for (const BufferCase& c : rows::profile::kBufferCases) {
        std::array<char, 128> buffer;
        // The filler shows which bytes were written; a zeroed buffer would hide a stray
        // terminator.
        buffer.fill('#');
        EXPECT_EQ(ReadProfileString(file, "A", "k", "d", buffer.data(), c.size), c.expectedCount)
            << "size " << c.size;
        EXPECT_STREQ(buffer.data(), c.expectedText) << "size " << c.size;
        // Starts at the first byte the caller did not offer. ASSERT stops at the first stray byte
        // instead of reporting each one after it.
        for (std::size_t i = c.size; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], '#') << "size " << c.size << " wrote at " << i;
    }
}

// With size 0 there is no room even for a terminator, so the guard byte must survive. The call
// with null names repeats this for a list, which would otherwise end in two NULs.
TEST(ProfileBuffer, SizeZeroOrNoBufferWritesNothing) {
    TempFolder folder;
    const auto file = folder / "buf.ini";
    WriteAll(file, "[A]\nk=hello\n");
    char guard = '#';
    EXPECT_EQ(ReadProfileString(file, "A", "k", "d", &guard, 0), 0u);
    EXPECT_EQ(guard, '#');
    EXPECT_EQ(ReadProfileString(file, "A", "k", "d", nullptr, 10), 0u);
    EXPECT_EQ(ReadProfileString(file, nullptr, nullptr, "d", &guard, 0), 0u);
    EXPECT_EQ(guard, '#');
}

// Size 4 leaves room for three characters, so "defaultvalue" becomes "def" and a NUL at index 3.
// Index 4 is the first byte outside the size given.
TEST(ProfileBuffer, DefaultIsCutLikeAValue) {
    TempFolder folder;
    std::array<char, 8> buffer;
    buffer.fill('#');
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
    // The 16 extra bytes lie past the size passed to the read and must keep their filler.
    std::string buffer(4096 + 16, '#');
    EXPECT_EQ(ReadProfileString(file, "A", "k", "", buffer.data(), 4096), 4095u);
    EXPECT_EQ(buffer.substr(0, 4095), value.substr(0, 4095));
    // The terminator takes the last byte offered, index 4095, which is why only 4095 of the 10000
    // characters fit.
    EXPECT_EQ(buffer[4095], '\0');
    EXPECT_EQ(buffer.substr(4096), std::string(16, '#'));
}

class ProfileListTable : public ::testing::TestWithParam<ListCase> {};

// A null key asks for the keys of a section, and a null section for the names of the sections. The
// default passed in must not show up in any row, not even for a section that is missing.
TEST_P(ProfileListTable, ListsAsWindowsDoes) {
    const ListCase& c = GetParam();
    TempFolder folder;
    const auto file = folder / "list.ini";
    WriteAll(file, rows::profile::kListFile);
    // Larger than the largest size in the table, 64, so every row has guard bytes after its end.
    std::array<char, 80> buffer;
    buffer.fill('#');
    EXPECT_EQ(ReadProfileString(file, c.section, nullptr, "ignored", buffer.data(), c.size),
              c.expectedCount);
    // Built with an explicit length because the list holds NULs; a comparison of C strings would
    // stop after the first name.
    EXPECT_EQ(std::string(buffer.data(), c.expectedBytes.size()), c.expectedBytes);
    // Bytes between the end of the list and the size given are left unchecked; only those past the
    // size must be untouched.
    for (std::size_t i = c.size; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], '#') << "wrote at " << i;
}

INSTANTIATE_TEST_SUITE_P(Semantics, ProfileListTable, ::testing::ValuesIn(kListCases),
                         test::CaseName());

} // namespace
} // namespace pendrake::storage
