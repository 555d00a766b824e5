// pendrake-host email-setup, reg and settings against a store that refuses: a save that is not
// stored makes the program say why and exit non-zero, and a FIFO or device in place of
// machine.reg or the settings file is an error at once, with its reason.

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using pendrake::test::ProgramResult;
using pendrake::test::ReadTextFile;
using pendrake::test::RunHostProgram;
using pendrake::test::TempDir;

// Types a server name into control 9037 of dialog 9025 and clicks control 1, which the first test
// expects to leave a Server value in machine.reg.
constexpr const char* kTypeServerAndSave = R"({"steps": [
  {"do": "dialog", "template": 9025, "steps": [
    {"do": "type", "id": 9037, "text": "mail.example.com"},
    {"do": "click", "id": 1}]}]})";

class RefusingStoreCommand : public ::testing::Test {
protected:
    ProgramResult Run(const std::vector<std::string>& args) {
        std::vector<std::string> all = {"--prefix", prefix.Path().string()};
        all.insert(all.end(), args.begin(), args.end());
        return RunHostProgram(all);
    }
    // Rewrites the script on each call. The stream is a temporary, closed at the end of its
    // statement, so the file is complete before the program reads it.
    ProgramResult Save() {
        const auto script = prefix.Path() / "script.json";
        std::ofstream(script, std::ios::binary | std::ios::trunc) << kTypeServerAndSave;
        return Run({"--script", script.string(), "email-setup"});
    }
    std::filesystem::path MachineReg() const { return prefix.Path() / "machine.reg"; }

    TempDir prefix{"email-setup"};
};

// Shows that the script itself works, so a failed save in the tests after it points to the store.
TEST_F(RefusingStoreCommand, ASavedConfigurationExitsZero) {
    const ProgramResult result = Save();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(ReadTextFile(MachineReg()).find("\"Server\"="), std::string::npos);
}

TEST_F(RefusingStoreCommand, ARefusedSaveSaysWhyAndExitsNonZero) {
    // A first save has to succeed so that there is a machine.reg to make read-only.
    ASSERT_EQ(Save().exitCode, 0);
    const std::string before = ReadTextFile(MachineReg());
    // 0400 leaves the file readable by its owner, so it is the save that gets refused and not the
    // loading.
    ASSERT_EQ(::chmod(MachineReg().c_str(), 0400), 0);
    // Types another server name than the first save did, so a write that got through would change
    // the bytes compared below.
    std::ofstream(prefix.Path() / "script.json", std::ios::trunc)
        << R"({"steps": [{"do": "dialog", "template": 9025, "steps": [
              {"do": "type", "id": 9037, "text": "other.example.com"}, {"do": "click", "id": 1}]}]})";
    const ProgramResult result =
        Run({"--script", (prefix.Path() / "script.json").string(), "email-setup"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("the e-mail settings were not saved"), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("may not be written"), std::string::npos) << result.err;
    EXPECT_EQ(ReadTextFile(MachineReg()), before);
}

TEST_F(RefusingStoreCommand, AFifoInPlaceOfTheStoreIsAnErrorAtOnce) {
    // Opening a FIFO for reading normally waits until something opens it for writing, and nothing
    // here does. A program that simply opened it would hang, and the test with it.
    ASSERT_EQ(::mkfifo(MachineReg().c_str(), 0600), 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"reg", "query", "HKLM\\Software"},
          std::vector<std::string>{"reg", "export"}}) {
        const ProgramResult result = Run(args);
        EXPECT_EQ(result.exitCode, 1) << args[1];
        EXPECT_NE(result.err.find("is a FIFO, not a regular file"), std::string::npos)
            << result.err;
    }
    const ProgramResult save = Save();
    EXPECT_NE(save.exitCode, 0);
    EXPECT_NE(save.err.find("not saved"), std::string::npos) << save.err;
}

TEST_F(RefusingStoreCommand, ASettingsFileThatIsADeviceIsRefusedWithItsReason) {
    // /dev/zero never reaches an end, so reading it through as a settings file would not finish.
    const ProgramResult result =
        Run({"--ini", "/dev/zero", "settings", "set", "Section", "Key", "value"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("is a character device, not a regular file"), std::string::npos)
        << result.err;
    const auto fifo = prefix.Path() / "CORVANTA.INI";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const ProgramResult onFifo =
        Run({"--ini", fifo.string(), "settings", "set", "Section", "Key", "value"});
    EXPECT_EQ(onFifo.exitCode, 1);
    EXPECT_NE(onFifo.err.find("is a FIFO"), std::string::npos) << onFifo.err;
    // The refusal must not leave a lock file beside the settings file.
    EXPECT_FALSE(std::filesystem::exists(prefix.Path() / ".CORVANTA.INI.lock"));
}

} // namespace
