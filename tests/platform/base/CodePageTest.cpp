// The code-page conversions and the Win32 types' values.

#include "platform/base/CodePage.h"
#include "platform/base/WinTypes.h"

#include "CodePageRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace cp = pendrake::codepage;

namespace {

// One text in both encodings; each pair is checked in both directions, so it must convert without
// loss.
struct AnsiCase {
    const char* ansi;
    const char* utf8;
};

// Checks the narrow and UTF-8 forms against each other, then sends the ANSI text through UTF-16
// and back.
TEST(CodePage, Windows1252BothWays) {
    const AnsiCase cases[] = {
        {"plain ascii", "plain ascii"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80 5", "\xE2\x82\xAC 5"}, // euro sign
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}, // undefined bytes
        {"\xFF", "\xC3\xBF"},
    };
    // The code page is state shared by the tests in this program, and the expectations below hold
    // only for 1252. Tests that change it set it back at their end.
    ASSERT_EQ(cp::AnsiCodePage(), "WINDOWS-1252");
    for (const auto& c : cases) {
        EXPECT_EQ(cp::AnsiToUtf8(c.ansi), c.utf8) << c.ansi;
        EXPECT_EQ(cp::Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
        EXPECT_EQ(cp::Utf16ToAnsi(cp::AnsiToUtf16(c.ansi)), c.ansi);
    }
}

// The iconv names a Windows code page is configured by: 932 as Shift JIS too.
std::vector<const char*> IconvNames(unsigned codePage) {
    if (codePage == 932)
        return {"CP932", "SHIFT_JIS"};
    return {"WINDOWS-1252"};
}

// Runs the tables the oracle also runs, but ignores each row's source: a marked row still states
// what our conversion must answer, such as '?' for U+0100 in 1252.
TEST(CodePage, ConversionsAnswerAsWindows) {
    for (const auto& c : pendrake::rows::codepage::kToUnicodeCases) {
        for (const char* name : IconvNames(c.codePage)) {
            // A refused name ends the test here, since the comparisons after it would run under
            // the previous code page.
            ASSERT_TRUE(cp::SetAnsiCodePage(name));
            EXPECT_EQ(cp::AnsiToUtf16(c.bytes), c.text) << c.name << " as " << name;
        }
    }
    for (const auto& c : pendrake::rows::codepage::kFromUnicodeCases) {
        for (const char* name : IconvNames(c.codePage)) {
            ASSERT_TRUE(cp::SetAnsiCodePage(name));
            EXPECT_EQ(cp::Utf16ToAnsi(c.text), c.bytes) << c.name << " as " << name;
        }
    }
    ASSERT_TRUE(cp::SetAnsiCodePage("WINDOWS-1252"));
}

TEST(CodePage, UnmappableAndInvalidBecomeQuestionMarks) {
    EXPECT_EQ(cp::Utf8ToAnsi("\xE6\x97\xA5\xE6\x9C\xAC"), "??"); // two CJK characters
    // The literal is split because a hex escape takes in all hex digits that follow: "\x80b" would
    // be read as one escape.
    EXPECT_EQ(cp::Utf8ToAnsi("a\xF0\x9F\x98\x80"
                             "b"),
              "a??b"); // outside the BMP: two UTF-16 units
    EXPECT_EQ(cp::Utf8ToAnsi("a\xFF"
                             "b"),
              "a?b");                               // not UTF-8
    EXPECT_EQ(cp::Utf8ToAnsi("a\xC3"), "a?");       // cut short
    EXPECT_EQ(cp::Utf8ToAnsi("\xC0\xAF"), "?");     // overlong
    EXPECT_EQ(cp::Utf16ToAnsi(u"x\xD800y"), "x?y"); // lone surrogate
}

TEST(CodePage, Utf16AndUtf8AgreeOnSurrogatePairs) {
    const std::string utf8 = "\xF0\x9F\x98\x80";
    const std::u16string utf16 = cp::Utf8ToUtf16(utf8);
    ASSERT_EQ(utf16.size(), 2u);
    // 0x1F600 less 0x10000 is 0xF600; its upper ten bits are 0x3D, and 0xD800 + 0x3D gives 0xD83D.
    EXPECT_EQ(utf16[0], 0xD83D);
    EXPECT_EQ(cp::Utf16ToUtf8(utf16), utf8);
}

TEST(CodePage, ConfiguredCodePage) {
    // A refused name must leave the current code page in force, as the next line checks.
    EXPECT_FALSE(cp::SetAnsiCodePage("NO-SUCH-CODEPAGE"));
    EXPECT_EQ(cp::AnsiCodePage(), "WINDOWS-1252");
    ASSERT_TRUE(cp::SetAnsiCodePage("WINDOWS-1251"));
    EXPECT_EQ(cp::AnsiToUtf8("\xC0"), "\xD0\x90"); // Cyrillic A
    EXPECT_EQ(cp::Utf8ToAnsi("\xC3\xA9"), "?");    // e acute has no Cyrillic equivalent
    ASSERT_TRUE(cp::SetAnsiCodePage("SHIFT_JIS"));
    EXPECT_EQ(cp::AnsiToUtf8("\x93\xfa"), "\xE6\x97\xA5");
    EXPECT_EQ(cp::Utf8ToAnsi("\xE6\x97\xA5"), "\x93\xfa");
    // Any Shift JIS is Windows' 932: '\\' and '~' stay ASCII, the NEC extensions convert.
    EXPECT_EQ(cp::AnsiToUtf8("C:\\a~\x87\x40"), "C:\\a~\xE2\x91\xA0");
    EXPECT_EQ(cp::Utf8ToAnsi("C:\\a~"), "C:\\a~");
    // The name comes back as it was set, not as CP932.
    EXPECT_EQ(cp::AnsiCodePage(), "SHIFT_JIS");
    ASSERT_TRUE(cp::SetAnsiCodePage("WINDOWS-1252"));
}

TEST(WinTypes, ConstantsHaveWindowsValues) {
    EXPECT_EQ(IDOK, 1);
    EXPECT_EQ(IDCANCEL, 2);
    EXPECT_EQ(IDYES, 6);
    EXPECT_EQ(IDNO, 7);
    EXPECT_EQ(MB_YESNO, 4u);
    EXPECT_EQ(MB_ICONSTOP, 0x10u);
    // 0x1000 + 0x8 + 0x4 + 0x1000000 = 16781324.
    EXPECT_EQ(OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | (1u << 24), 16781324u);
    EXPECT_EQ(GENERIC_READ, 0x80000000u);
    EXPECT_EQ(READ_CONTROL, 0x20000u);
    EXPECT_EQ(OPEN_EXISTING, 3u);
    EXPECT_EQ(FILE_FLAG_BACKUP_SEMANTICS, 0x02000000u);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE), -1);
    EXPECT_EQ(ERROR_MORE_DATA, 234);
    // HRESULT is signed and failure codes are negative, so they are compared as unsigned 32-bit
    // values.
    EXPECT_EQ(static_cast<std::uint32_t>(E_OUTOFMEMORY), 0x8007000Eu);
    EXPECT_EQ(static_cast<std::uint32_t>(E_FAIL), 0x80004005u);
}

struct MulDivCase {
    int a, b, c, expected;
};

// 7*6/4 is 10.5 and gives 11, -5*6/4 is -7.5 and gives -8, while 169/8 is 21.125 and gives 21.
// Division by zero answers -1. The last case passes through 2^32, so the product needs more than
// 32 bits.
TEST(WinTypes, MulDivRoundsHalvesAwayFromZero) {
    const MulDivCase cases[] = {
        {7, 6, 4, 11},  {5, 6, 4, 8},  {-5, 6, 4, -8},
        {2, 1, 3, 1},   {1, 1, 3, 0},  {13, 13, 8, 21},
        {100, 0, 7, 0}, {1, 1, 0, -1}, {1 << 30, 4, 8, 1 << 29},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

} // namespace
