#pragma once

// Small helpers the command groups share: strict number parsing and text crossing between the
// terminal (UTF-8) and the library (the ANSI code page).

#include <optional>
#include <string>
#include <string_view>

namespace pendrake::host {

// A whole argument as a 32-bit integer (optional sign, decimal); nothing for anything else.
std::optional<int> ParseInt(std::string_view text);

// Arguments arrive as UTF-8; the library's texts are in the ANSI code page.
std::string ToLibraryText(std::string_view utf8);
std::string ToTerminalText(std::string_view ansi);

// Why a write of the file `windowsPath` failed, from the thread's last error as the failing
// call left it: the system's text for the code, and which drive has no mapping where that
// was the cause.
std::string WriteFailureReason(const std::string& windowsPath);

} // namespace pendrake::host
