#pragma once

// Rows of MultiByteToWideChar and WideCharToMultiByte (no flags, the default '?' for what has
// no equivalent) for the two ANSI code pages the system meets: Windows-1252 and the Japanese
// 932. Our tests run them on the code-page conversion, the oracle through the real functions.

#include "tests/platform/RowSource.h"

#include <string>

namespace pendrake::rows::codepage {

using namespace std::string_literals;

struct ToUnicodeCase {
    const char* name;
    unsigned codePage;
    std::string bytes;
    std::u16string text;
    Source source{};
};

inline const ToUnicodeCase kToUnicodeCases[] = {
    {"1252 ascii", 1252, "plain ascii", u"plain ascii"},
    {"1252 letters", 1252, "caf\xE9 \xFF", u"caf\u00E9 \u00FF"},
    {"1252 euro and quotes", 1252, "\x80\x93q\x94", u"\u20AC\u201Cq\u201D"},
    {"1252 undefined bytes pass as controls", 1252, "\x81\x8D\x8F\x90\x9D",
     u"\u0081\u008D\u008F\u0090\u009D"},
    {"1252 NUL inside", 1252, "a\0b"s, u"a\0b"s},
    {"932 ascii keeps backslash and tilde", 932, "C:\\a~b", u"C:\\a~b"},
    {"932 kanji", 932, "\x93\xFA\x96\x7B", u"\u65E5\u672C"},
    {"932 trail byte that is a backslash", 932, "\x95\x5C", u"\u8868"},
    {"932 half-width katakana", 932, "\xB1\xDF", u"\uFF71\uFF9F"},
    {"932 NEC and IBM extensions", 932, "\x87\x40\xFA\x40", u"\u2460\u2170"},
    {"932 undefined single bytes", 932, "\x80\xA0\xFD", u"\u0080\uF8F0\uF8F1"},
    {"932 lead byte at the end", 932, "a\x81", u"a\u30FB"},
    {"932 lead byte takes a control as its second byte", 932, "\x81\x01z", u"\u30FBz"},
    {"932 undefined pair", 932, "\x85\x40", u"\u30FB"},
};

struct FromUnicodeCase {
    const char* name;
    unsigned codePage;
    std::u16string text;
    std::string bytes;
    Source source{};
};

// Windows converts a character the code page lacks to a similar one ("best fit"): a letter
// without its accent, the full-width solidus to '/' and '\\'. Ours gives '?', so that no text
// from outside becomes a path separator or a different name.
inline constexpr Source kNoBestFit =
    OursDiffers("no best-fit characters: what the code page lacks becomes '?', never a similar "
                "character such as a path separator");

inline const FromUnicodeCase kFromUnicodeCases[] = {
    {"1252 letters", 1252, u"caf\u00E9 \u00FF", "caf\xE9 \xFF"},
    {"1252 euro and quotes", 1252, u"\u20AC\u201Cq\u201D", "\x80\x93q\x94"},
    {"1252 controls give the undefined bytes", 1252, u"\u0081\u009D", "\x81\x9D"},
    {"1252 CJK has no equivalent", 1252, u"\u65E5\u672C", "??"},
    {"1252 lone surrogate", 1252, u"x\xD800y", "x?y"},
    {"1252 surrogate pair", 1252, u"a\U0001F600b", "a??b"},
    {"1252 letter without an equivalent", 1252, u"\u0100\u0142", "??", kNoBestFit},
    {"1252 full-width solidus", 1252, u"\uFF0F\uFF3C", "??", kNoBestFit},
    {"932 kanji", 932, u"\u65E5\u672C", "\x93\xFA\x96\x7B"},
    {"932 backslash stays", 932, u"\\~", "\\~"},
    {"932 half-width katakana", 932, u"\uFF71", "\xB1"},
    {"932 letter without an equivalent", 932, u"\u00E9", "?", kNoBestFit},
    {"932 surrogate pair", 932, u"\U0001F600", "??"},
};

} // namespace pendrake::rows::codepage
