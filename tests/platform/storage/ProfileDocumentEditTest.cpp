// A parsed settings file that follows its edits: after each edit it answers every question
// (lines, sections, names, values) exactly as the same bytes parsed afresh would, whether the
// edit was taken in place or the file read again; and large sections, whose keys are indexed,
// answer as small ones, which are walked.

#include "platform/storage/ProfileDocument.h"
#include "platform/storage/ProfileEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pendrake::storage {
namespace {

// Everything a reader of the document can see, as text.
std::string Observed(const ProfileDocument& doc) {
    std::string out;
    for (const ProfileLine& line : doc.lines()) {
        out += std::to_string(line.begin) + "-" + std::to_string(line.end) + "/" +
               std::to_string(line.lineBreak) + " k" + std::to_string(static_cast<int>(line.kind));
        if (line.kind == ProfileLine::Kind::Section || line.kind == ProfileLine::Kind::Key)
            out += " '" + std::string(doc.Name(line)) + "'";
        if (line.kind == ProfileLine::Kind::Key)
            out +=
                "=" + std::to_string(line.afterEquals) + "'" + std::string(doc.Value(line)) + "'";
        out += "\n";
    }
    for (const ProfileSection& section : doc.sections())
        out += "section " + std::to_string(section.headerLine) + ".." +
               std::to_string(section.endLine) + "\n";
    for (const std::string_view section : doc.SectionNames()) {
        out += "[" + std::string(section) + "]";
        for (const std::string_view key : doc.KeyNames(section)) {
            const auto value = doc.FindValue(section, key);
            out += " " + std::string(key) + "=" + std::string(value.value_or("<missing>"));
        }
        out += "\n";
    }
    return out;
}

TEST(ProfileDocumentEdit, EveryEditLeavesWhatAFreshParseGives) {
    const struct {
        const char* what;
        std::string before;
        const char* section;
        const char* key;
        const char* value; // nullptr: delete the key; key nullptr: delete the section
    } cases[] = {
        {"a longer value in the middle", "[A]\r\nk=1\r\nj = 2 \r\n[B]\r\nk=3\r\n", "a", "K",
         "1234567"},
        {"a shorter value, later lines move back", "[A]\nk=123456\n\n[B]\nx=1\n; c\ny=2\n", "A",
         "k", "9"},
        {"an empty value", "[A]\nk=abc\n[B]\nk=d\n", "A", "k", ""},
        {"a value on the last line without a break", "[A]\nk=1\n[B]\nk=2", "B", "k", "22"},
        {"a value after a byte-order mark", "\xEF\xBB\xBF[A]\nk=1\n", "A", "k", "quoted \"x\""},
        {"a new section at the end", "[A]\r\nk=1\r\n", "B", "n", "v"},
        {"a new section after a blank last line", "[A]\nk=1\n\n", "B", "n", "v"},
        {"a new section after a last line without a break", "[A]\nk=1", "B", "n", "v"},
        {"a new section in an empty file", "", "B", "n", "v"},
        {"a new key inside a section", "[A]\nk=1\n\n[B]\nk=2\n", "A", "m", "3"},
        {"a key deleted", "[A]\nk=1\nm=2\nk=3\n[B]\nk=4\n", "A", "k", nullptr},
        {"a section deleted", "[A]\nk=1\n[B]\nk=2\n[a]\nk=3\n", "A", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileDocument doc(c.before);
        bool changed = false;
        if (c.key == nullptr)
            changed = DeleteProfileSection(doc, c.section);
        else if (c.value == nullptr)
            changed = DeleteProfileKey(doc, c.section, c.key);
        else
            changed = SetProfileValue(doc, c.section, c.key, c.value);
        EXPECT_TRUE(changed);
        // The bytes are those the edit of the bytes alone gives, and the parsed form theirs.
        std::optional<std::string> edited;
        if (c.key == nullptr)
            edited = DeleteProfileSection(c.before, c.section);
        else if (c.value == nullptr)
            edited = DeleteProfileKey(c.before, c.section, c.key);
        else
            edited = SetProfileValue(c.before, c.section, c.key, c.value);
        ASSERT_TRUE(edited.has_value());
        EXPECT_EQ(doc.bytes(), *edited);
        EXPECT_EQ(Observed(doc), Observed(ProfileDocument(*edited)));
    }
}

TEST(ProfileDocumentEdit, SeveralEditsInARowStayInStep) {
    ProfileDocument doc("; settings\r\n[Run]\r\nFrom=1\r\nTo=10\r\n\r\n[Other]\r\nx=1\r\n");
    SetProfileValue(doc, "Run", "From", "100");
    SetProfileValue(doc, "Other", "x", "");
    SetProfileValue(doc, "New", "a", "1");
    SetProfileValue(doc, "New", "a", "22");
    SetProfileValue(doc, "Run", "To", "5");
    EXPECT_EQ(doc.bytes(), "; settings\r\n[Run]\r\nFrom=100\r\nTo=5\r\n\r\n[Other]\r\nx=\r\n"
                           "[New]\r\na=22\r\n");
    EXPECT_EQ(Observed(doc), Observed(ProfileDocument(doc.bytes())));
    EXPECT_FALSE(SetProfileValue(doc, "run", "to", "5")) << "the same value changes nothing";
}

TEST(ProfileDocumentEdit, LargeSectionsAnswerAsSmallOnes) {
    // The same keys, once in a section small enough to be walked and once among enough other
    // keys to be indexed: duplicates, case and white space answer alike.
    const auto sectionText = [](int filler) {
        std::string text = "[S]\nKey=first\n";
        for (int i = 0; i < filler; ++i)
            text += "f" + std::to_string(i) + "=" + std::to_string(i) + "\n";
        text += "KEY=second\n  other = x \n";
        return text;
    };
    for (const int filler : {0, static_cast<int>(kProfileLinesWalked) + 10}) {
        SCOPED_TRACE(filler);
        ProfileDocument doc(sectionText(filler));
        EXPECT_EQ(doc.FindValue("s", "key").value_or("<missing>"), "first");
        EXPECT_EQ(doc.FindValue("S", " OTHER ").value_or("<missing>"), "x");
        EXPECT_FALSE(doc.FindValue("S", "missing").has_value());
        const std::vector<std::string_view> names = doc.KeyNames("S");
        ASSERT_EQ(names.size(), static_cast<std::size_t>(filler) + 2);
        EXPECT_EQ(names.front(), "Key");
        EXPECT_EQ(names.back(), "other");
        // A value changed in place is found in its new form, a new key after the filler.
        SetProfileValue(doc, "S", "key", "changed");
        SetProfileValue(doc, "S", "added", "y");
        EXPECT_EQ(doc.FindValue("S", "KEY").value_or("<missing>"), "changed");
        EXPECT_EQ(doc.FindValue("S", "added").value_or("<missing>"), "y");
    }
    // A last section that grows past the size by lines added at the end is indexed with them.
    ProfileDocument growing("[S]\nk=1\n");
    for (std::size_t i = 0; i < kProfileLinesWalked + 5; ++i)
        SetProfileValue(growing, "S", "k" + std::to_string(i), std::to_string(i));
    SetProfileValue(growing, "s", "K", "first again");
    EXPECT_EQ(growing.FindValue("s", "K28").value_or("<missing>"), "28");
    EXPECT_EQ(growing.FindValue("s", "K").value_or("<missing>"), "first again");
    EXPECT_EQ(Observed(growing), Observed(ProfileDocument(growing.bytes())));
}

} // namespace
} // namespace pendrake::storage
