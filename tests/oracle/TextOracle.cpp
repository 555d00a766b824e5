// The text rows: code-page conversions through MultiByteToWideChar and WideCharToMultiByte,
// case folding through CharUpper and lstrcmpi.

#include "tests/oracle/Report.h"
#include "tests/platform/base/CodePageRows.h"
#include "tests/platform/fs/CaseFoldRows.h"

#include <windows.h>

#include <string>

namespace oracle {
namespace {

// Asks the real function twice, first for the length and then for the text. A refused conversion
// gives an empty string, which then shows up as a disagreement in the row.
std::u16string ToUnicode(unsigned codePage, const std::string& bytes) {
    // MultiByteToWideChar treats a length of zero as an error, so empty input is answered here.
    if (bytes.empty())
        return {};
    // The explicit length carries a NUL inside the bytes through, and no terminator is counted:
    // "a\0b" gives 3 units.
    const int n =
        MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(),
                            n);
    // wchar_t is 16 bits on Windows, so copying unit by unit keeps surrogates as they are.
    return std::u16string(out.begin(), out.end());
}

std::string FromUnicode(unsigned codePage, const std::u16string& text) {
    if (text.empty())
        return {};
    const std::wstring wide(text.begin(), text.end());
    // Flags of 0 leave best-fit conversion on, which is what the rows marked kNoBestFit rely on to
    // differ from our '?'.
    const int n = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                            nullptr, nullptr);
    return out;
}

} // namespace

void RunCodePageTables(Report& report) {
    for (const auto& c : pendrake::rows::codepage::kToUnicodeCases)
        report.Row("to Unicode", c.name, c.source, Shown(c.text),
                   Shown(ToUnicode(c.codePage, c.bytes)));
    for (const auto& c : pendrake::rows::codepage::kFromUnicodeCases)
        report.Row("from Unicode", c.name, c.source, Shown(c.bytes),
                   Shown(FromUnicode(c.codePage, c.text)));
}

void RunCaseFoldTables(Report& report) {
    for (const auto& c : pendrake::rows::casefold::kUpperCases) {
        // CharUpper on one character: the character in the low word of the pointer.
        const auto upper = static_cast<char16_t>(reinterpret_cast<ULONG_PTR>(
            CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(c.unit)))));
        // The row has no name of its own, so the escaped character serves as one.
        report.Row("upper case", Shown(std::u16string(1, c.unit)), c.source,
                   Shown(std::u16string(1, c.upper)), Shown(std::u16string(1, upper)));
    }
    for (const auto& c : pendrake::rows::casefold::kNoCaseCases) {
        // The A form reads both strings in the system's ANSI code page and compares by locale, so
        // the answers depend on the system the oracle runs on.
        const bool same = lstrcmpiA(c.a, c.b) == 0;
        report.Row("same without case", Shown(c.a) + " " + Shown(c.b), c.source,
                   c.same ? "same" : "different", same ? "same" : "different");
    }
}

} // namespace oracle
