// The registry and security commands of the host program: reports on the stores, with the
// e-mail password never shown.

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using pendrake::test::ProgramResult;
using pendrake::test::RunHostProgram;
using pendrake::test::TempDir;

// Runs the reg and security commands on a hand-written machine.reg and checks their reports and
// exit codes. SetUp stores a known password before each test, and ExpectNoSecret then searches
// both output streams for it, as text and as hex bytes. A test that needs other registry contents
// overwrites the file before its first run. The key is given here in the short HKLM form while the
// file spells out HKEY_LOCAL_MACHINE, so the queries also depend on the two naming the same root.
constexpr const char* kKey = "HKLM\\Software\\Halvern\\SentrelEmailing";

class StoreCommands : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(prefix.Path());
        std::ofstream(prefix.Path() / "machine.reg", std::ios::binary)
            << "Windows Registry Editor Version 5.00\n\n"
               "[HKEY_LOCAL_MACHINE\\Software\\Halvern\\SentrelEmailing]\n"
               "\"SMTPServer\"=\"smtp.lab.example\"\n"
               "\"Password\"=\"s3cr3tPW\"\n"
               "\"AllowLogin\"=dword:00000001\n";
    }
    ProgramResult Run(std::vector<std::string> args) {
        // The host's options have to precede the command, so they go in at the front. The list was
        // passed by value, and the caller's own stays unchanged.
        args.insert(args.begin(), {"--prefix", prefix.Path().string()});
        return RunHostProgram(args);
    }
    // Checks the error output too, since a message could repeat the value. The hex search covers a
    // text written as bytes: s, 3, c, r are 73, 33, 63, 72, and these first four are enough to
    // recognise it.
    static void ExpectNoSecret(const ProgramResult& result) {
        for (const std::string* text : {&result.out, &result.err}) {
            EXPECT_EQ(text->find("s3cr3tPW"), std::string::npos) << *text;
            EXPECT_EQ(text->find("73,33,63,72"), std::string::npos) << *text; // its bytes in hex
        }
    }
    TempDir prefix{"store-commands"};
};

TEST_F(StoreCommands, QueryReportsValuesAndMasksThePassword) {
    const ProgramResult key = Run({"reg", "query", kKey});
    EXPECT_EQ(key.exitCode, 0) << key.err;
    EXPECT_NE(key.out.find("smtp.lab.example"), std::string::npos) << key.out;
    // The password has to be reported as masked, not silently left out.
    EXPECT_NE(key.out.find("\"masked\""), std::string::npos) << key.out;
    ExpectNoSecret(key);

    // Asking for the value by its name must not get round the masking.
    const ProgramResult value = Run({"reg", "query", kKey, "Password"});
    EXPECT_EQ(value.exitCode, 0) << value.err;
    ExpectNoSecret(value);
}

// Texts the export can only write as bytes (no terminator, a line break, a list) read as
// text in the query, beside their type.
TEST_F(StoreCommands, QueryShowsTextsTheExportWritesAsBytes) {
    // Opening the file for writing discards what SetUp wrote, so these two values are the only
    // ones in the store. The first spells a@b, CR LF, c@d with no closing 00. The second is one,
    // 00, two, 00, 00, which makes 3+1+3+1+1 = 9 bytes.
    std::ofstream(prefix.Path() / "machine.reg", std::ios::binary)
        << "Windows Registry Editor Version 5.00\n\n"
           "[HKEY_LOCAL_MACHINE\\Software\\Halvern\\SentrelEmailing]\n"
           "\"EmailAddresses\"=hex(1):61,40,62,0d,0a,63,40,64\n"
           "\"Lists\"=hex(7):6f,6e,65,00,74,77,6f,00,00\n";
    const ProgramResult exported = Run({"reg", "export", kKey});
    EXPECT_NE(exported.out.find("\"EmailAddresses\"=hex(1):61,40,62,0d,0a,63,40,64"),
              std::string::npos)
        << exported.out;
    const ProgramResult query = Run({"reg", "query", kKey});
    EXPECT_EQ(query.exitCode, 0) << query.err;
    const auto report = nlohmann::json::parse(query.out);
    const auto& values = report.at("values");
    // Stops the test if the count is wrong, because indexing a const JSON array past its end is
    // undefined.
    ASSERT_EQ(values.size(), 2u) << query.out;
    EXPECT_EQ(values[0].at("name"), "EmailAddresses");
    EXPECT_EQ(values[0].at("text"), "a@b\r\nc@d");
    // The eight bytes end in 64, the letter d, and not in 00.
    EXPECT_EQ(values[0].at("terminated"), false);
    EXPECT_EQ(values[1].at("type"), "REG_MULTI_SZ");
    EXPECT_EQ(values[1].at("size"), 9);
    EXPECT_EQ(values[1].at("texts"), nlohmann::json::array({"one", "two"}));
}

TEST_F(StoreCommands, ExportKeepsTheFormatAndMasksThePassword) {
    const ProgramResult exported = Run({"reg", "export", kKey});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the output begins with the header.
    EXPECT_EQ(exported.out.rfind("Windows Registry Editor Version 5.00", 0), 0u) << exported.out;
    EXPECT_NE(exported.out.find("\"AllowLogin\"=dword:00000001"), std::string::npos);
    ExpectNoSecret(exported);
    // With no key named the export has to mask the password as well.
    ExpectNoSecret(Run({"reg", "export"}));
}

TEST_F(StoreCommands, BadKeysAndArgumentsExitWithTwo) {
    // Covers a missing subcommand, a missing key, an unknown root, an unknown subcommand and a
    // surplus argument. Run puts --prefix before each of them, so the failure comes from the
    // command words.
    const std::vector<std::vector<std::string>> cases = {
        {"reg"},
        {"reg", "query"},
        {"reg", "query", "HKEY_NOWHERE\\Software"},
        {"reg", "frobnicate", kKey},
        {"security"},
        {"security", "show", "extra"},
    };
    for (const auto& args : cases) {
        const ProgramResult result = Run(args);
        EXPECT_EQ(result.exitCode, 2) << args.back() << ": " << result.out << result.err;
    }
}

TEST_F(StoreCommands, SecurityShowFollowsTheSecurityFile) {
    // The run without --security gives the report that the second one is compared with.
    const ProgramResult defaults = Run({"security", "show"});
    EXPECT_EQ(defaults.exitCode, 0) << defaults.err;

    const std::filesystem::path file = prefix.Path() / "locked-down.ini";
    std::ofstream(file) << "[Security]\nEnabled=1\n";
    const ProgramResult locked = Run({"--security", file.string(), "security", "show"});
    EXPECT_EQ(locked.exitCode, 0) << locked.err;
    // Asks just that the report changes with the file, and so does not depend on its wording.
    EXPECT_NE(locked.out, defaults.out);
}

} // namespace
