/*
 * Judges one expected text against one answered text at a time, printing disagreements and
 * counting rows as passed or failed. Row compares plain strings, so callers render both sides the
 * same way first, usually through Shown, which makes unprintable content visible. Broken counts a
 * failure for a row that could not be asked at all. The two file helpers move raw bytes through
 * the Win32 file calls and report only success or failure.
 */
#include "tests/oracle/Report.h"

#include <windows.h>

#include <cstdio>

namespace oracle {

using pendrake::rows::Origin;

std::string Shown(std::string_view bytes) {
    std::string out = "\"";
    char hex[8];
    for (const char ch : bytes) {
        // Where char is signed, 0xE9 would be negative, pass the test for controls and print as
        // FFFFFFE9; the unsigned byte gives \xE9.
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (ch == '\r') {
            out += "\\r";
        } else if (ch == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte >= 0x7F) {
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string Shown(std::u16string_view units) {
    std::string out = "u\"";
    char hex[12];
    for (const char16_t unit : units) {
        if (unit >= 0x20 && unit < 0x7F && unit != u'"' && unit != u'\\') {
            out += static_cast<char>(unit);
        } else {
            std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(unit));
            out += hex;
        }
    }
    return out + "\"";
}

void Report::Row(std::string_view table, std::string_view row, const pendrake::rows::Source& source,
                 const std::string& expected, const std::string& answered) {
    const bool agrees = expected == answered;
    const std::string name = std::string(table) + ": " + std::string(row);
    // An unmarked row passes silently, and only a disagreement prints.
    if (source.origin == Origin::Oracle) {
        if (agrees) {
            ++m_passed;
            return;
        }
        ++m_failed;
        std::printf("FAIL %s\n     expected %s\n     answered %s\n", name.c_str(), expected.c_str(),
                    answered.c_str());
        return;
    }
    const char* mark = source.origin == Origin::WineDeviates ? "Wine deviates"
                       : source.origin == Origin::Inferred   ? "inferred"
                                                             : "ours differs";
    // For a marked row the verdict is reversed: agreement fails it, because the mark has become
    // untrue.
    if (agrees) {
        ++m_failed;
        std::printf("FAIL %s\n     marked \"%s\", but the answer agrees: the row should claim "
                    "it\n     answered %s\n",
                    name.c_str(), mark, answered.c_str());
        return;
    }
    ++m_passed;
    std::printf("note %s (%s: %s)\n     expected %s\n     answered %s\n", name.c_str(), mark,
                source.reason, expected.c_str(), answered.c_str());
}

void Report::Broken(std::string_view table, std::string_view row, std::string_view why) {
    ++m_failed;
    // The views need not end in a NUL, hence the explicit lengths. The error number is the
    // thread's last error at this moment, so another API call made before Broken can replace it.
    std::printf("FAIL %.*s: %.*s: %.*s (error %lu)\n", static_cast<int>(table.size()), table.data(),
                static_cast<int>(row.size()), row.data(), static_cast<int>(why.size()), why.data(),
                GetLastError());
}

bool WriteBytes(const std::string& path, std::string_view bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // Empty content needs no write: CREATE_ALWAYS has already emptied the file, and written stays
    // 0, which equals the size compared below.
    const BOOL ok = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()),
                                               &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

bool ReadBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char buffer[4096];
    DWORD got = 0;
    // At the end of the file ReadFile succeeds with zero bytes, so the count has to be tested as
    // well as the result.
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return true;
}

} // namespace oracle
