/*
 * Pairs a settings file's bytes with one edit and the bytes that must be left, so that a single
 * table states how writes behave. A row's operation decides which of its pointers carry meaning: a
 * set uses section, key and value, a key deletion leaves the value null, and a section deletion
 * leaves the key null too. The result is either the whole new text or nullopt, which means that
 * there was nothing to change. Rows that differ from Wine, or that rest on inference, carry a
 * shared or inline source saying why.
 */
#pragma once

// Rows of WritePrivateProfileString: a file's bytes before, the write, and the bytes it leaves.
// Our tests run them on the edit of the file's text, the oracle through the real function.

#include "tests/platform/RowSource.h"

#include <optional>
#include <string>

namespace pendrake::rows::profile {

using namespace std::string_literals;

// Set writes the value; DeleteKey passes a null value, DeleteSection a null key.
enum class Op { Set, DeleteKey, DeleteSection };

// The strings are compared byte for byte, so a row must spell out its line breaks, blanks and
// byte-order mark exactly.
struct EditCase {
    const char* name;
    // A std::string, because a C string would end at the first NUL; a row with NUL bytes also
    // needs the s suffix on its literal.
    std::string before;
    Op op;
    const char* section;
    // Null in the DeleteSection rows. A set or a key deletion needs a name here.
    const char* key;
    // Null for both deletions. An empty string is a real value instead: setting it turns "k=1"
    // into "k=".
    const char* value;
    // Nullopt is not the same as text equal to before: setting k to 1 where the file has "k=1"
    // must report that there is no edit.
    std::optional<std::string> after; // nullopt: the file stays as it is
    Source source{};
};

// Why write rows differ from Wine.
inline constexpr Source kWineRewrites = WineDeviates(
    "Wine writes the whole file again from what it parsed: CRLF line ends, no blank lines, no "
    "blanks around '=', nothing after a NUL; Windows changes only the line it writes and keeps "
    "every other byte");
// Serves both creating and finding such a section: a caller's " " is trimmed to an empty name and
// then matches "[]".
inline constexpr Source kEmptySectionName = WineDeviates(
    "Wine's own conformance tests mark the empty-named section todo_wine: Windows writes it as "
    "[] and finds it again, Wine writes its keys under no header");
// With "k=1", "j=2" and "K=3" in a section, deleting only the first line would let the next read
// of k answer 3, since names ignore case. Hence both lines go.
inline constexpr Source kDeletesEvery =
    Inferred("a deleted key or section is gone, every line of its name, so that no later duplicate "
             "becomes what a read finds; Wine deletes the first");

// Placement and line breaks are the subtle part. A new key goes after the section's last non-blank
// line: in "[A]", "x=1", "; note" and two blank lines, it lands below the note and above the
// blanks. It takes the break used around it, so "x\r[A]\n\n" gets LF although CR comes first in
// the file, and a file without any break gets CRLF. A new key after an unfinished last line leaves
// the end unfinished, while a new section ends with a break. Replacing a value keeps the blanks
// before it but drops those after it: "  Key = old  " becomes "  Key = new".
inline const EditCase kEditCases[] = {
    {"value replaced in place", "; top\r\n[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n", Op::Set, "A", "k", "9",
     "; top\r\n[A]\r\nk=9\r\n\r\n[B]\r\nk=2\r\n", kWineRewrites},
    {"key keeps its spelling and spacing", "[A]\n  Key = old  \n", Op::Set, "a", "KEY", "new",
     "[A]\n  Key = new\n", kWineRewrites},
    {"rewritten key keeps its line's spacing", "[Start Run]\r\nEndSample =  5\r\nTo=2\r\n", Op::Set,
     "Start Run", "EndSample", "-7", "[Start Run]\r\nEndSample =  -7\r\nTo=2\r\n",
     WineDeviates("Wine writes the whole file again from what it parsed, every key as "
                  "name=value; Windows replaces the value in the file's own text")},
    {"quoted value replaced whole", "[A]\nk=\"x y\"\n", Op::Set, "A", "k", "z", "[A]\nk=z\n",
     kWineRewrites},
    {"empty value filled", "[A]\nk=\n", Op::Set, "A", "k", "1", "[A]\nk=1\n", kWineRewrites},
    {"value emptied", "[A]\nk=1\n", Op::Set, "A", "k", "", "[A]\nk=\n", kWineRewrites},
    {"same value writes nothing", "[A]\nk=1\n", Op::Set, "A", "k", "1", std::nullopt},
    {"new key after last non-blank line", "[A]\nx=1\n; note\n\n\n[B]\ny=2\n", Op::Set, "A", "k",
     "v", "[A]\nx=1\n; note\nk=v\n\n\n[B]\ny=2\n", kWineRewrites},
    {"new key into empty section", "[A]\r\n\r\n[B]\r\n", Op::Set, "A", "k", "v",
     "[A]\r\nk=v\r\n\r\n[B]\r\n", kWineRewrites},
    {"new key with caller's names trimmed", "[A]\n", Op::Set, " A ", " k ", "v", "[A]\nk=v\n",
     Inferred("the names are trimmed as a read trims them, so the key reads back; Wine keeps a "
              "final blank in the key's name")},
    {"new key at end without final break", "[A]\nx=1", Op::Set, "A", "k", "v", "[A]\nx=1\nk=v",
     kWineRewrites},
    {"new key after bare header, CRLF chosen", "[A]", Op::Set, "A", "k", "v", "[A]\r\nk=v",
     kWineRewrites},
    {"new section right after the last line", "[A]\r\nk=1\r\n", Op::Set, "B", "k", "2",
     "[A]\r\nk=1\r\n[B]\r\nk=2\r\n"},
    {"new section in an LF file", "[A]\nx=1\n", Op::Set, "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n",
     kWineRewrites},
    {"new section after existing blank line", "[A]\nx=1\n\n", Op::Set, "B", "k", "v",
     "[A]\nx=1\n\n[B]\nk=v\n", kWineRewrites},
    {"new section, file without final break", "[A]\r\nx=1", Op::Set, "B", "k", "v",
     "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
    {"new file gets CRLF", "", Op::Set, "B", "k", "v", "[B]\r\nk=v\r\n"},
    {"empty section name", "[A]\nk=1\n", Op::Set, "", "k", "2", "[A]\nk=1\n[]\nk=2\n",
     kEmptySectionName},
    {"empty section found", "[]\nk=1\n[A]\nk=1\n", Op::Set, " ", "k", "3", "[]\nk=3\n[A]\nk=1\n",
     kEmptySectionName},
    {"BOM alone", "\xEF\xBB\xBF", Op::Set, "B", "k", "v", "\xEF\xBB\xBF[B]\r\nk=v\r\n"},
    {"BOM kept", "\xEF\xBB\xBF[A]\nx=1\n", Op::Set, "A", "x", "2", "\xEF\xBB\xBF[A]\nx=2\n",
     kWineRewrites},
    {"first of duplicate keys", "[A]\nk=1\nk=2\n", Op::Set, "A", "K", "9", "[A]\nk=9\nk=2\n",
     kWineRewrites},
    {"first of duplicate sections", "[A]\nx=1\n[a]\nk=2\n", Op::Set, "A", "k", "9",
     "[A]\nx=1\nk=9\n[a]\nk=2\n", kWineRewrites},
    {"garbage lines kept", "[A]\n\x01\x02\0\xff\nk=1\n\xfe\n"s, Op::Set, "A", "k", "2",
     "[A]\n\x01\x02\0\xff\nk=2\n\xfe\n"s, kWineRewrites},
    {"LF file stays LF", "[A]\nx=1\n[B]\n", Op::Set, "A", "y", "2", "[A]\nx=1\ny=2\n[B]\n",
     kWineRewrites},
    {"delete key, every line of it", "[A]\nk=1\nj=2\nK=3\n[B]\nk=4\n", Op::DeleteKey, "A", "k",
     nullptr, "[A]\nj=2\n[B]\nk=4\n", kDeletesEvery},
    {"delete last key without break", "[A]\nj=1\nk=2", Op::DeleteKey, "A", "k", nullptr,
     "[A]\nj=1\n", kWineRewrites},
    {"delete missing key", "[A]\nj=1\n", Op::DeleteKey, "A", "k", nullptr, std::nullopt},
    {"delete key of missing section", "[A]\nk=1\n", Op::DeleteKey, "B", "k", nullptr, std::nullopt},
    {"delete section with its lines", "; top\n[A]\nk=1\n; c\n\n[B]\nj=2\n", Op::DeleteSection, "a",
     nullptr, nullptr, "; top\n[B]\nj=2\n", kWineRewrites},
    {"delete every duplicate section", "[A]\nk=1\n[B]\nj=2\n[a]\nm=3\n", Op::DeleteSection, "A",
     nullptr, nullptr, "[B]\nj=2\n", kDeletesEvery},
    {"delete last section, no blank line left", "[A]\r\nk=1\r\n[B]\r\nk=2\r\n", Op::DeleteSection,
     "B", nullptr, nullptr, "[A]\r\nk=1\r\n"},
    {"delete section keeps a blank line of the file", "[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n",
     Op::DeleteSection, "B", nullptr, nullptr, "[A]\r\nk=1\r\n\r\n", kWineRewrites},
    {"bare CR ends a line", "[s]\rk=v\r", Op::Set, "s", "k", "w", "[s]\rk=w\r", kWineRewrites},
    {"new key in a CR file", "[s]\rk=v\r", Op::Set, "s", "j", "2", "[s]\rk=v\rj=2\r",
     kWineRewrites},
    {"new key in a mixed file takes its LF", "x\r[A]\n\n", Op::Set, "A", "k", "v",
     "x\r[A]\nk=v\n\n", kWineRewrites},
    {"delete missing section", "[A]\nk=1\n", Op::DeleteSection, "B", nullptr, nullptr,
     std::nullopt},
};

} // namespace pendrake::rows::profile
