// One line of the small INI-style files: what it is, and its name and value without blanks.

#include "platform/base/IniLine.h"

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using Kind = pendrake::IniLine::Kind;

// The opening bracket decides before any equals sign, so "[a=b" is a bad section and not a key.
// Only the first equals sign splits, which leaves "b=c" as the value of "a=b=c". An empty name
// still counts as a key, so whoever uses the result has to expect one.
TEST(IniLine, EachLineIsReadAsItsKind) {
    const struct {
        const char* line;
        Kind kind;
        const char* name;
        const char* value;
    } cases[] = {
        {"", Kind::Nothing, "", ""},
        {" \t\r", Kind::Nothing, "", ""},
        {"; a comment = not a key", Kind::Nothing, "", ""},
        {"  # also a comment", Kind::Nothing, "", ""},
        {"[Project]", Kind::Section, "Project", ""},
        {" [ Current Files ] \r", Kind::Section, "Current Files", ""},
        {"[Project", Kind::BadSection, "", ""},
        {"[a=b", Kind::BadSection, "", ""},
        {"Name = Lipids \r", Kind::Key, "Name", "Lipids"},
        {"SampleList=", Kind::Key, "SampleList", ""},
        {"a=b=c", Kind::Key, "a", "b=c"},
        {"=value", Kind::Key, "", "value"},
        {"no equals sign", Kind::NotKey, "", ""},
    };
    for (const auto& c : cases) {
        // Puts the line's text into each failure message, since the three checks below do not name
        // their case.
        SCOPED_TRACE(c.line);
        const pendrake::IniLine read = pendrake::ReadIniLine(c.line);
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.name, c.name);
        EXPECT_EQ(read.value, c.value);
    }
}

} // namespace
} // namespace pendrake::test
