#pragma once

// The root element of a command file, so that a command never replaces a file of another kind
// (a calibration command, a PSD command, an invoice) with a document of its own: the library's
// Load does not look at the root, and its Save would write over whatever was there.

#include <optional>
#include <string>

namespace pendrake::host {

// The name of the root element of the XML file at `windowsPath`, as written (UTF-8); nothing
// when the file cannot be read or is not well-formed.
std::optional<std::string> RootElementName(const std::string& windowsPath);

// Empty when the file's root is `expected` (letters compared without case, as the documents'
// readers compare element names) or cannot be told; otherwise the refusal, naming both.
std::string ForeignRootProblem(const std::string& windowsPath, const std::string& shown,
                               const char* expected);

} // namespace pendrake::host
