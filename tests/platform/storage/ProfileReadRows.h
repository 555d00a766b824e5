/*
 * Gives the expected answers for reading settings: single values, cuts to a caller's buffer, text
 * turned into integers, and lists of section or key names. Value rows each bring their own file,
 * while the buffer rows and the list rows each share one fixed file, so changing a shared file
 * changes the meaning of all its rows. Integer rows need no file, as they start from the value's
 * text. Literals with NUL bytes inside carry the s suffix, without which they would end at the
 * first NUL.
 */
#pragma once

// Rows of the settings-file read functions: GetPrivateProfileString on a file's bytes, the
// integer that GetPrivateProfileInt makes of a value, and the lists of names. Our tests and
// the oracle both run them.

#include "tests/platform/RowSource.h"

#include <cstdint>
#include <string>

namespace pendrake::rows::profile {

using namespace std::string_literals;

// The expected text is what lands in the buffer before its terminator. The default value may be
// null, which reads as an empty default.
struct ReadCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    const char* defaultValue;
    std::string expected;
    Source source{};
};

// Only the first section of a name is searched: with j=2 in a second [A], a read of j gives the
// default. One matching pair of quotes is removed after trimming, so ""x"" gives "x" with its
// inner quotes, and blanks inside the quotes survive. A key with an empty value counts as found
// and gives an empty string, not the default. A default loses only its trailing blanks: " spaced
// " gives " spaced".
inline const ReadCase kReadCases[] = {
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
    {"\"=v\" names no key", "[A]\n=v\n", "A", "", "d", "d",
     Inferred("a line that starts with '=' names no key, so an empty name finds nothing; Wine "
              "finds it")},
    {"comment is no key", "[A]\n;k=v\n", "A", ";k", "d", "d",
     Inferred("a line that starts with ';' is a comment, as people and the other readers of "
              "settings files take it; Wine reads a key named \";k\"")},
    {"key before any section unseen", "k=v\n[A]\n", "A", "k", "d", "d"},
    {"key of the next section unseen", "[A]\nx=1\n[B]\nk=2\n", "A", "k", "d", "d"},
    {"missing key", "[A]\nx=1\n", "A", "k", "dflt", "dflt"},
    {"missing section", "[A]\nk=1\n", "B", "k", "dflt", "dflt"},
    {"null default is empty", "[A]\n", "A", "k", nullptr, ""},
    {"default loses its trailing blanks", "", "A", "k", " spaced  ", " spaced"},
    {"UTF-8 BOM", "\xEF\xBB\xBF[A]\r\nk=v\r\n", "A", "k", "d", "v"},
    {"bare CR ends a line", "[s]\rk=v\r", "s", "k", "d", "v"},
    {"CR, LF and CRLF mixed", "[s]\rx=1\nk=v\r\nj=2", "s", "j", "d", "2"},
    {"default's trailing blanks, missing key", "[A]\nx=1\n", "A", "k", "default  ", "default"},
    {"no final line break", "[A]\nk=v", "A", "k", "d", "v"},
    {"CRLF value has no CR", "[A]\r\nk=v\r\n", "A", "k", "d", "v"},
    {"header left open", "[A\nk=v\n", "A", "k", "d", "v",
     Inferred("a header without its ']' still names its section; Wine skips the line")},
    {"text after header", "[A] ; note\nk=v\n", "A", "k", "d", "v"},
    {"value ends at a NUL", "[A]\nk=a\0b\nj=c\n"s, "A", "k", "d", "a"},
    {"line after NUL bytes", "[A]\n\0\0\0\nj=c\n"s, "A", "j", "d", "c"},
    {"binary garbage around", "\x01\xff\xfe[\x80\n[A]\nk=v\n\x9f=\xfe\n", "A", "k", "d", "v"},
};

// The caller's buffer, on the file below: at most size - 1 characters, always terminated,
// nothing written beyond size.
struct BufferCase {
    std::uint32_t size;
    // Characters copied, without the terminator.
    std::uint32_t expectedCount;
    const char* expectedText;
    Source source{};
};

// The value has five characters, so 6 is the smallest size that holds it whole.
inline const std::string kBufferFile = "[A]\nk=hello\n";

// The sizes close in on that limit from both sides: 7 and 6 give all of "hello", 5 leaves room for
// four characters, and 1 holds the terminator alone.
inline const BufferCase kBufferCases[] = {
    {100, 5, "hello"}, {7, 5, "hello"}, {6, 5, "hello"}, {5, 4, "hell"}, {2, 1, "h"}, {1, 0, ""},
};

// What GetPrivateProfileInt answers for a value, with 77 as the default.
struct IntCase {
    // The text as it stands after the file has been parsed, with any quotes already removed.
    const char* value;
    std::uint32_t expected;
    Source source{};
};

// The default is used only for empty or blank text; text without leading digits, such as "abc",
// gives 0. Digits are read up to the first character that does not fit, so "12abc" gives 12.
// Results wrap modulo 2^32: 99999999999 less 23 times 4294967296 leaves 1215752191, and "-5"
// becomes 4294967291.
inline const IntCase kIntCases[] = {
    {"", 77},
    {"   ", 77},
    {"12", 12},
    {" 42 ", 42},
    {"+7", 7},
    {"-5", static_cast<std::uint32_t>(-5)},
    {"08", 8},
    {"12abc", 12},
    {"1 2", 1},
    {"abc", 0},
    {"-", 0},
    {"+x", 0},
    {"x12", 0},
    {"0x1F", 31},
    {"0X1f", 31,
     Inferred("an upper-case X starts a hexadecimal number as a lower-case one does; Wine reads "
              "only \"0x\"")},
    {"-0x10", static_cast<std::uint32_t>(-16)},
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

// Lists: each name terminated, one more NUL at the end; when cut, two NULs and size - 2.
struct ListCase {
    const char* name;
    const char* section; // null: list section names
    std::uint32_t size;
    // Counts the names with their terminators but not the closing NUL: "One" and "Two" fill nine
    // bytes and count as 8.
    std::uint32_t expectedCount;
    std::string expectedBytes; // the first expectedBytes.size() bytes of the buffer
    Source source{};
};

// Why list rows differ from Wine.
inline constexpr Source kEachNameOnce = Inferred(
    "each name once, the first spelling, as a read finds only the first section or key of a "
    "name; Wine lists every header and key line");
// For example, the section list needs nine bytes. With size 8, six bytes of it are kept, "One",
// its NUL and "Tw", and two NULs follow. With size 6, four bytes are kept, so the list ends
// cleanly after "One".
inline constexpr Source kCutListEnds =
    WineDeviates("Windows' documentation: a list that does not fit ends with its last name cut "
                 "and two NULs; Wine writes one");
// Both cases count 0 and still write two NULs, so a caller that walks the list stops at once.
inline constexpr Source kEmptyList = Inferred(
    "a section without keys, or none, lists no names, so that a caller walking the list finds "
    "none; Wine copies the default");

// In the shared file, "A=3" repeats key a and "no key" has no '=', so the first section lists only
// a and b. [one] repeats [One], so its key c is never listed. With size 1 there is no room for two
// NULs, and a single one is written.
inline const ListCase kListCases[] = {
    {"sections", nullptr, 64, 8, "One\0Two\0\0"s, kEachNameOnce},
    {"sections exact fit", nullptr, 9, 8, "One\0Two\0\0"s, kEachNameOnce},
    {"sections cut in last name", nullptr, 8, 6, "One\0Tw\0\0"s, kCutListEnds},
    {"sections cut before last name", nullptr, 6, 4, "One\0\0\0"s, kCutListEnds},
    {"sections cut in first name", nullptr, 3, 1, "O\0\0"s, kCutListEnds},
    {"sections size two", nullptr, 2, 0, "\0\0"s, kCutListEnds},
    {"sections size one", nullptr, 1, 0, "\0"s},
    {"keys of first section only", "one", 64, 4, "a\0b\0\0"s, kEachNameOnce},
    {"keys cut", "One", 4, 2, "a\0\0\0"s, kCutListEnds},
    {"keys of empty section", "Two", 64, 0, "\0\0"s, kEmptyList},
    {"keys of missing section", "Three", 64, 0, "\0\0"s, kEmptyList},
};

// The file every list row reads.
inline const std::string kListFile = "; head\n[One]\na=1\nb=2\nA=3\nno key\n[Two]\n\n[one]\nc=3\n";

} // namespace pendrake::rows::profile
