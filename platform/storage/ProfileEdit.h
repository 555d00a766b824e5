#pragma once

// Edits of a settings file's bytes. Each edit touches the lines it is about and keeps every
// other byte, comment, blank line and their order as they were. Each returns the new bytes,
// or nullopt when the file would not change.

#include "platform/base/Export.h"
#include "platform/storage/ProfileDocument.h"

#include <optional>
#include <string>
#include <string_view>

namespace pendrake::storage {

// Whether a name or value can be written so that it reads back as itself: no line breaks, a
// section name without ']', a key that is not empty, has no '=' and does not start like a
// comment or a header. Refusing these keeps a caller's text from forging lines of its own.
PLATFORM_API bool IsWritableSectionName(std::string_view section);
PLATFORM_API bool IsWritableKeyName(std::string_view key);
PLATFORM_API bool IsWritableValue(std::string_view value);

// Sets `key` in the first `section`: the first occurrence of the key gets the new value; a new
// key goes after the last non-blank line of its section; a new section goes at the end of the
// file, after a blank line.
[[nodiscard]] PLATFORM_API std::optional<std::string> SetProfileValue(const std::string& bytes,
                                                                      std::string_view section,
                                                                      std::string_view key,
                                                                      std::string_view value);
// Removes every line of `key` in the first `section`, so that the key reads as missing.
[[nodiscard]] PLATFORM_API std::optional<std::string>
DeleteProfileKey(const std::string& bytes, std::string_view section, std::string_view key);
// Removes every section of that name with all its lines, up to the next header.
[[nodiscard]] PLATFORM_API std::optional<std::string>
DeleteProfileSection(const std::string& bytes, std::string_view section);

// The same edits on a parsed file, which follows them (see ProfileDocument::Replace): true
// when the file changed.
PLATFORM_API bool SetProfileValue(ProfileDocument& doc, std::string_view section,
                                  std::string_view key, std::string_view value);
PLATFORM_API bool DeleteProfileKey(ProfileDocument& doc, std::string_view section,
                                   std::string_view key);
PLATFORM_API bool DeleteProfileSection(ProfileDocument& doc, std::string_view section);

} // namespace pendrake::storage
