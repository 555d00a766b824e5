// Reading one line of an INI-style file.

#include "platform/base/IniLine.h"

namespace pendrake {

namespace {

// Sorts one line into nothing, a section, a key or an unusable line, judging the trimmed text's
// first character before it searches for '='. No text is copied: name and value are views into the
// caller's characters, which must outlive them.
std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

IniLine ReadIniLine(std::string_view line) {
    line = TrimBlanks(line);
    IniLine read;
    if (line.empty() || line.front() == ';' || line.front() == '#')
        return read;
    if (line.front() == '[') {
        if (line.back() != ']') {
            read.kind = IniLine::Kind::BadSection;
            return read;
        }
        read.kind = IniLine::Kind::Section;
        // A lone "[" was turned away above, so the line has at least two characters and the length
        // cannot wrap; "[]" gives an empty name.
        read.name = TrimBlanks(line.substr(1, line.size() - 2));
        return read;
    }
    // The first '=' splits, so "a=b=c" is name "a" with value "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        read.kind = IniLine::Kind::NotKey;
        return read;
    }
    read.kind = IniLine::Kind::Key;
    read.name = TrimBlanks(line.substr(0, equals));
    read.value = TrimBlanks(line.substr(equals + 1));
    return read;
}

} // namespace pendrake
