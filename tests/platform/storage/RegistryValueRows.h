#pragma once

// Rows of the registry value functions: a value set with RegSetValueEx comes back from
// RegQueryValueEx with its type and exactly its bytes, and the size query answers their count.
// Our tests also check the value's line in the registry file; the oracle asks the real
// functions.

#include "tests/platform/RowSource.h"

#include <cstdint>
#include <string>

namespace pendrake::rows::registry {

using namespace std::string_literals;

// The value types' numbers (REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD).
inline constexpr std::uint32_t kTypeText = 1;
inline constexpr std::uint32_t kTypeExpandText = 2;
inline constexpr std::uint32_t kTypeBinary = 3;
inline constexpr std::uint32_t kTypeFlag = 4;

struct ValueCase {
    const char* what;
    std::uint32_t type;
    std::string data;
    std::string fileLine; // the value's line(s) in the file
    Source source{};
};

inline std::string AllBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

// Text values set without their terminating zero.
inline constexpr Source kWineAddsZero = WineDeviates(
    "Wine's RegQueryValueExA adds a terminating zero to text stored without one; Windows gives "
    "back the bytes as set, and its documentation warns that a string may lack its zero");

inline const ValueCase kValueCases[] = {
    {"text with its zero", kTypeText, "abc\0"s, "\"v\"=\"abc\""},
    {"text without a zero, as the e-mail settings store it", kTypeText, "abc",
     "\"v\"=hex(1):61,62,63", kWineAddsZero},
    {"empty text without a zero", kTypeText, "", "\"v\"=hex(1):"},
    {"empty text with its zero", kTypeText, "\0"s, "\"v\"=\"\""},
    {"quote and backslash escaped", kTypeText, "a\"b\\c\0"s, "\"v\"=\"a\\\"b\\\\c\""},
    {"line breaks", kTypeText, "a@x.com\r\nb@y.com",
     "\"v\"=hex(1):61,40,78,2e,63,6f,6d,0d,0a,62,40,79,2e,63,6f,6d", kWineAddsZero},
    {"zero inside", kTypeText, "a\0b\0"s, "\"v\"=hex(1):61,00,62,00"},
    {"two zeros at the end", kTypeText, "a\0\0"s, "\"v\"=hex(1):61,00,00"},
    {"8-bit ANSI text", kTypeText, "caf\xE9\0"s, "\"v\"=hex(1):63,61,66,e9,00"},
    {"a scrambled password byte of zero", kTypeText, "\x01\x00\xFE"s, "\"v\"=hex(1):01,00,fe",
     kWineAddsZero},
    {"flag of 4 bytes", kTypeFlag, "\x2a\0\0\0"s, "\"v\"=dword:0000002a"},
    {"flag high bit", kTypeFlag, "\x01\x02\x03\x84"s, "\"v\"=dword:84030201"},
    {"flag of 2 bytes", kTypeFlag, "\x01\x02"s, "\"v\"=hex(4):01,02"},
    {"binary", kTypeBinary, "\x00\xff\x10"s, "\"v\"=hex:00,ff,10"},
    {"empty binary", kTypeBinary, "", "\"v\"=hex:"},
    {"expandable text", kTypeExpandText, "%X%\0"s, "\"v\"=hex(2):25,58,25,00"},
    {"unknown type", 0x1234, "\x07"s, "\"v\"=hex(1234):07"},
    {"every byte, wrapped over lines", kTypeBinary, AllBytes(), "\"v\"=hex:00,01,02,03"},
};

// RegQueryValueEx on a value set as `data` under the name "v": with no buffer, or a buffer of
// `bufferSize` bytes each 'z' before the call. The result; the size answered where the call
// succeeds or asks for more (ERROR_MORE_DATA, 234); the whole buffer where it succeeds.
struct QueryCase {
    const char* what;
    std::uint32_t type;
    std::string data;
    const char* name;
    bool withBuffer;
    std::uint32_t bufferSize;
    std::uint32_t result;
    std::uint32_t size;
    std::string buffer;
    Source source{};
};

inline const QueryCase kQueryCases[] = {
    {"size query", kTypeText, "abcdef\0"s, "v", false, 0, 0, 7, ""},
    {"buffer too small", kTypeText, "abcdef\0"s, "v", true, 3, 234, 7, ""},
    {"buffer larger than the value", kTypeText, "abcdef\0"s, "v", true, 9, 0, 7, "abcdef\0zz"s},
    {"binary of exactly the buffer's size", kTypeBinary, "\x01\x02"s, "v", true, 2, 0, 2,
     "\x01\x02"s},
    {"text without a zero: its size", kTypeText, "abcdef", "v", false, 0, 0, 6, "", kWineAddsZero},
    {"text without a zero: no zero added", kTypeText, "abcdef", "v", true, 8, 0, 6, "abcdefzz",
     kWineAddsZero},
    {"absent value", kTypeText, "abcdef\0"s, "Missing", false, 0, 2, 0, ""},
};

} // namespace pendrake::rows::registry
