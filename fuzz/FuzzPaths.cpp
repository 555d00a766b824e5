// The path mapper in one ANSI code page (PENDRAKE_FUZZ_CODEPAGE): a Windows path that maps
// gives a native path inside its drive's folder, with no name split where the Windows name
// had no separator, no "." or "..", and no control byte; and it maps back to the same path.

#include "fuzz/FuzzSupport.h"

#include "platform/base/CodePage.h"
#include "platform/fs/WinPath.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using pendrake::fuzz::Check;

std::string Folded(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool Inside(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto [rootEnd, pathIt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        pendrake::fuzz::Prefix();
        return pendrake::codepage::SetAnsiCodePage(PENDRAKE_FUZZ_CODEPAGE);
    }();
    Check(ready, "the code page cannot be selected");
    if (size > 4096)
        return 0;
    const std::string windows(reinterpret_cast<const char*>(data), size);
    // The library's paths are C texts.
    if (windows.find('\0') != std::string::npos)
        return 0;
    DWORD error = 0;
    const auto native = pendrake::fs::ToNativePath(windows, error);
    if (!native)
        return 0;
    const std::string full = pendrake::fs::FullWindowsPath(windows).str();
    Check(full.size() >= 3 && full[1] == ':', "mapped a path that is not full: " + full);
    const auto root = pendrake::fs::DriveRoot(full[0]);
    Check(root.has_value(), "mapped a path on a drive without a folder: " + full);
    Check(Inside(*native, *root), "left its drive: " + windows + " -> " + native->string());
    // The names below the drive's folder, exactly as mapped (not normalised, which would
    // hide a ".." that slipped through).
    auto rest = std::mismatch(root->begin(), root->end(), native->begin(), native->end()).second;
    for (; rest != native->end(); ++rest) {
        const std::string name = rest->string();
        if (name.empty() && std::next(rest) == native->end())
            break; // a trailing separator
        Check(name != ".." && name != "." && !name.empty(),
              "a '.', '..' or empty name in " + native->string());
        Check(std::none_of(name.begin(), name.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
              "a control byte in " + native->string());
    }
    if (full[0] == 'C') {
        // The same bytes, or the code page's own spelling of the same text: a code page may
        // spell one character two ways (Shift-JIS has the NEC and the IBM rows for the same
        // kanji), and both name one file, as on Windows, which keeps names in Unicode.
        const std::string back = pendrake::fs::FromNativePath(*native).str();
        const std::string canonical =
            pendrake::codepage::Utf8ToAnsi(pendrake::codepage::AnsiToUtf8(full));
        Check(Folded(back) == Folded(full) || Folded(back) == Folded(canonical),
              "maps back to another path: " + full + " -> " + native->string() + " -> " + back);
    }
    return 0;
}
