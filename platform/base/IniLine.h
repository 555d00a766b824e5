#pragma once

// One line of the small INI-style files the host and the framework layer read themselves
// (project files, the security stand-in's settings, the prefix's pendrake.conf): a blank line
// or one starting with ';' or '#' says nothing, "[name]" starts a section, "key=value" sets a
// key; blanks (spaces, tabs, line-break bytes) around names and values do not count. What each
// file makes of sections and keys, and how it reports the lines it passes over, is its own.

#include "platform/base/Export.h"

#include <cstdint>
#include <string_view>

namespace pendrake {

struct IniLine {
    enum class Kind : std::uint8_t {
        Nothing,    // blank or a comment
        Section,    // `name` is the section's
        BadSection, // starts with '[' but does not end with ']'
        Key,        // `name` = `value`
        NotKey,     // text without '='
    };
    Kind kind = Kind::Nothing;
    std::string_view name;
    std::string_view value;
};

PLATFORM_API IniLine ReadIniLine(std::string_view line);

} // namespace pendrake
