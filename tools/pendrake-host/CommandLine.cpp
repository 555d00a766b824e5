// Helpers the host program's commands share: strict numbers, terminal text, JSON strings.

#include "tools/pendrake-host/CommandLine.h"

#include <cstdio>

#include "tools/pendrake-host/Commands.h"

#include "platform/base/CodePage.h"
#include "platform/base/ErrorText.h"
#include "platform/base/LastError.h"
#include "platform/fs/WinPath.h"

#include <charconv>
#include <filesystem>

namespace pendrake::host {

// Turns command arguments into the numbers, texts and paths the library takes, and turns its texts
// and write failures back into words for the terminal. WindowsPathArgument uses ToLibraryText for
// a path already in Windows form and maps a native one instead.
std::optional<int> ParseInt(std::string_view text) {
    // The from_chars call takes a minus but no plus, so one plus is dropped here and a second is
    // refused below.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: 12x stops at x and gives nothing, as does a number too big
    // for int.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string ToLibraryText(std::string_view utf8) {
    return codepage::Utf8ToAnsi(utf8);
}

std::string ToTerminalText(std::string_view ansi) {
    return codepage::AnsiToUtf8(ansi);
}

std::string WindowsPathArgument(const std::string& argument) {
    if (fs::LooksLikeWindowsPath(argument))
        return ToLibraryText(argument);
    // A native path: the library gets its Windows name (Z:\... or, inside the prefix, C:\...).
    std::error_code error;
    std::filesystem::path native = std::filesystem::absolute(argument, error);
    if (error)
        native = argument;
    return fs::FromNativePath(native.lexically_normal()).str();
}

std::string WriteFailureReason(const std::string& windowsPath) {
    // Read first, because later calls may overwrite the thread's last error.
    const DWORD code = GetLastError();
    std::string reason =
        code == ERROR_SUCCESS ? std::string("the write was refused") : SystemErrorText(code);
    const CString full = fs::FullWindowsPath(windowsPath);
    const std::string& path = full.str();
    if (path.size() >= 2 && path[1] == ':' && !fs::DriveRoot(path[0]))
        reason += std::string(" (drive ") + path[0] + ": has no mapping; see docs/paths.md)";
    return reason;
}

} // namespace pendrake::host
