#pragma once

// Conversion between the ANSI code page that CString holds and Unicode (UTF-8 for native file
// names and XML, UTF-16 for the Qt view). Every border converts through these functions.
// As on Windows, a character with no equivalent in the target becomes '?' (one for each
// UTF-16 unit it takes), and so does input that is not valid in its source encoding, except
// in a Shift JIS code page (Windows' 932), where such input becomes the katakana middle dot
// U+30FB. No best-fit characters: what the target lacks never becomes a similar character.

#include "platform/base/Export.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pendrake::codepage {

// The ANSI code page's iconv name: "WINDOWS-1252" unless set here or by PENDRAKE_CODEPAGE.
PLATFORM_API std::string AnsiCodePage();
// Returns false (and changes nothing) when iconv does not know the name.
PLATFORM_API bool SetAnsiCodePage(const std::string& iconvName);
// Changes with every code page set, so that text converted under another one is not reused.
PLATFORM_API std::uint64_t AnsiCodePageGeneration();

PLATFORM_API std::string AnsiToUtf8(std::string_view ansi);
PLATFORM_API std::string Utf8ToAnsi(std::string_view utf8);
// Whether the text is the same in the ANSI code page and in UTF-8, so needs no conversion
// (ASCII, where the code page's lower half is ASCII).
PLATFORM_API bool PassesUnchanged(std::string_view text);
// Whether ASCII text passes unchanged in the ANSI code page (the lower half is ASCII).
PLATFORM_API bool AsciiPassesUnchanged();
// Utf8ToAnsi, handing back the text itself when it needs no conversion (ASCII).
PLATFORM_API std::string TakeUtf8AsAnsi(std::string&& utf8);
// Whether every byte of the text is part of a character of the ANSI code page (no byte it
// leaves undefined, no lead byte without its second byte, no pair that makes no character).
PLATFORM_API bool DecodesWhole(std::string_view ansi);
PLATFORM_API std::u16string AnsiToUtf16(std::string_view ansi);
PLATFORM_API std::string Utf16ToAnsi(std::u16string_view utf16);
PLATFORM_API std::u16string Utf8ToUtf16(std::string_view utf8);
PLATFORM_API std::string Utf16ToUtf8(std::u16string_view utf16);

} // namespace pendrake::codepage
