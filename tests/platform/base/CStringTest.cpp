// CString's operations and their Windows answers.

#include "platform/base/CString.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CString, NullConstructsEmptyAndConversionTerminates) {
    CString s(static_cast<const char*>(nullptr));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetLength(), 0);
    // EXPECT_STREQ treats a null pointer as different from "", so this holds only if the
    // conversion hands out a real terminated string for a CString built from null.
    EXPECT_STREQ(static_cast<const char*>(s), "");
    s = nullptr;
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, ValueSemantics) {
    CString a("run");
    CString b = a;
    // The append goes through the copy, so a must still read "run" afterwards. A copy that went on
    // sharing its characters while being written to would fail here.
    b += "list";
    EXPECT_EQ(a, "run");
    EXPECT_EQ(b, "runlist");
    EXPECT_EQ(a + "/" + b, "run/runlist");
    EXPECT_EQ('x' + a + 'y', "xruny");
    a.Empty();
    EXPECT_TRUE(a.IsEmpty());
}

TEST(CString, Comparison) {
    // Compare is held to the sign of its answer, not to a particular number such as -1.
    EXPECT_EQ(CString("abc").Compare("abd") < 0, true);
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    // By raw bytes 'a' (97) follows 'A' (65) and the answer would be positive; the negative sign
    // shows that case is folded before c is compared with D.
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("abcd").CompareNoCase("ABC"), 0);
    // A null argument compares as an empty string does, so any text is greater than it.
    EXPECT_EQ(CString("x").CompareNoCase(nullptr) > 0, true);
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE(CString("a") != "b");
}

struct FindCase {
    const char* text;
    const char* sub;
    int start;
    int expected;
};

TEST(CString, FindTable) {
    // The backslashes of the path stand at 2 and 11, so a start of 3 skips the first. A start
    // equal to the length is still valid: the empty string is found there, at 3, while "c" is not.
    // A negative start finds nothing instead of counting as 0.
    const FindCase cases[] = {
        {"C:\\Corvanta\\x.ini", "\\", 0, 2},
        {"C:\\Corvanta\\x.ini", "\\", 3, 11},
        {"abc", "d", 0, -1},
        {"abc", "c", 3, -1},
        {"abc", "", 0, 0},
        {"abc", "a", -1, -1},
        {"abc", "", 3, 3},
        {"aaa", "aa", 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.text).Find(c.sub, c.start), c.expected) << c.text << " / " << c.sub;
    EXPECT_EQ(CString("a.b.c").Find('.'), 1);
    // The answer counts from the beginning of the string, not from the start position: 3, not 1.
    EXPECT_EQ(CString("a.b.c").Find('.', 2), 3);
    EXPECT_EQ(CString("a.b.c").ReverseFind('.'), 3);
    EXPECT_EQ(CString("abc").ReverseFind('x'), -1);
    EXPECT_EQ(CString("name.mdb").FindOneOf("*?."), 4);
    EXPECT_EQ(CString("name").FindOneOf("*?"), -1);
    // An empty set matches no character, whereas Find with an empty string succeeds at its start.
    EXPECT_EQ(CString("name").FindOneOf(""), -1);
}

// One row drives three calls: count goes to Left, Mid and Right, first to Mid alone.
struct SliceCase {
    int first;
    int count;
    const char* left;
    const char* mid;
    const char* right;
};

TEST(CString, SlicesClampToTheString) {
    // Left(count), Mid(first, count) and Right(count) on "abcdef".
    const SliceCase cases[] = {
        {0, 0, "", "", ""},        {2, 3, "abc", "cde", "def"},
        {-1, 2, "ab", "ab", "ef"}, {4, 10, "abcdef", "ef", "abcdef"},
        {10, 1, "a", "", "f"},     {6, -1, "", "", ""},
    };
    // A negative first counts as 0 and leaves the count whole, so Mid(-1, 2) is "ab", not "a". A
    // count past the end is cut, as in Mid(4, 10) giving "ef", and a negative count gives "".
    const CString s("abcdef");
    for (const auto& c : cases) {
        EXPECT_EQ(s.Left(c.count), c.left) << c.count;
        EXPECT_EQ(s.Mid(c.first, c.count), c.mid) << c.first << "," << c.count;
        EXPECT_EQ(s.Right(c.count), c.right) << c.count;
    }
    EXPECT_EQ(s.Mid(2), "cdef");
    EXPECT_EQ(s.Mid(-3), "abcdef");
    EXPECT_EQ(s.Mid(9), "");
}

TEST(CString, ReplaceCountsAndDoesNotRescan) {
    CString s("a\\b\\c");
    EXPECT_EQ(s.Replace('\\', '/'), 2);
    EXPECT_EQ(s, "a/b/c");
    CString t("aaaa");
    // The pairs at 0 and 2 are each replaced once, giving "aa". Searching the result again would
    // find another pair and end at "a" with a count of 3.
    EXPECT_EQ(t.Replace("aa", "a"), 2);
    EXPECT_EQ(t, "aa");
    CString u("xyz");
    EXPECT_EQ(u.Replace("", "q"), 0);
    // A null replacement deletes what was found and still counts it.
    EXPECT_EQ(u.Replace("y", nullptr), 1);
    EXPECT_EQ(u, "xz");
}

TEST(CString, TrimUsesIsspaceSet) {
    CString s(" \t\r\n\v\fvalue \t\r\n\v\f");
    CString left = s;
    left.TrimLeft();
    EXPECT_EQ(left, "value \t\r\n\v\f");
    CString right = s;
    right.TrimRight();
    EXPECT_EQ(right, " \t\r\n\v\fvalue");
    s.Trim();
    EXPECT_EQ(s, "value");
    CString all("   ");
    EXPECT_TRUE(all.Trim().IsEmpty());
    CString quoted("\"x\"");
    EXPECT_EQ(quoted.TrimLeft('"').TrimRight('"'), "x");
    CString nbsp("\xA0x\xA0"); // no-break space is not white space in the C locale
    EXPECT_EQ(nbsp.Trim(), "\xA0x\xA0");
}

TEST(CString, CaseChangesAreAsciiOnly) {
    CString s("Corvanta.INI \xC9");
    // Each call works on a fresh copy, so both start from the same mixed-case text. The byte \xC9
    // is a capital letter in Windows-1252 and must come through MakeLower unchanged.
    EXPECT_EQ(CString(s).MakeLower(), "corvanta.ini \xC9");
    EXPECT_EQ(CString(s).MakeUpper(), "CORVANTA.INI \xC9");
}

TEST(CString, FormatFollowsPrintf) {
    CString s;
    // "%05.1f" rounds 3.14159 to 3.1 and pads it with zeros to five characters, hence 003.1.
    s.Format("%d-%05.1f-%s-%x", 42, 3.14159, "txt", 255);
    EXPECT_EQ(s, "42-003.1-txt-ff");
    s.Format("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(s.GetLength(), 5000);
    s.AppendFormat("%c", '!');
    EXPECT_EQ(s.Right(2), "x!");
}

TEST(CString, BufferForFixedHostBuffers) {
    CString s("old");
    char* buffer = s.GetBuffer(260);
    // Filling all 260 bytes overwrites any terminator, so the one strcpy writes after 11
    // characters is what ReleaseBuffer measures by; the z's behind it must not count.
    std::memset(buffer, 'z', 260);
    std::strcpy(buffer, "C:\\Corvanta");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "C:\\Corvanta");
    EXPECT_EQ(s.GetLength(), 11);

    CString t("abcdef");
    t.GetBuffer(0);
    t.ReleaseBuffer(3);
    EXPECT_EQ(t, "abc");
    // The explicit length matters here, since the character at index 3 is never written by the
    // test and could end a measured string early.
    t.GetBufferSetLength(5)[4] = 'q';
    t.ReleaseBuffer(5);
    EXPECT_EQ(t.GetLength(), 5);
    EXPECT_EQ(t[4], 'q');
}

} // namespace
