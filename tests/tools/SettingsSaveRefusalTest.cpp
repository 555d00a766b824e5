// The commands that save a dialog's settings (kestrune-dataset --save, realtime-qc, start-run)
// against a settings file the store refuses: each says why, exits 1, reports the settings as
// not saved, and leaves the file as it was.

#include "tests/support/FullDisk.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace stdfs = std::filesystem;
using pendrake::test::FullDisk;
using pendrake::test::ProgramResult;
using pendrake::test::ReadTextFile;
using pendrake::test::RunHostProgram;
using pendrake::test::TempDir;

// Runs the saving commands against a settings file put into a chosen state and checks what each
// one reports. A test prepares CORVANTA.INI, ExpectRefused runs one command through Run and checks
// exit code, message and JSON report, and the test itself compares the file's bytes afterwards.
// The command table drives all the tests, so a new entry needs a script that ends its dialog with
// OK. Commands within a test share one prefix, so what one leaves there is seen by the next.
struct SavingCommand {
    const char* name;
    std::vector<std::string> args;
    const char* script; // presses OK
};

const SavingCommand kCommands[] = {
    {"kestrune-dataset",
     {"--save", "--from", "3", "--to", "9"},
     R"({"steps": [{"do": "dialog", "template": 9001, "steps": [{"do": "click", "id": 1}]}]})"},
    {"realtime-qc",
     {"--section", "RTQC"},
     R"({"steps": [{"do": "dialog", "template": 9024, "steps": [{"do": "click", "id": 1}]}]})"},
    {"start-run",
     {"--section", "Run", "--from", "1", "--to", "2"},
     R"({"steps": [{"do": "dialog", "template": 6000, "steps": [{"do": "click", "id": 1}]}]})"},
};

// 17 bytes, in a section that none of the commands writes.
constexpr const char* kOldSettings = "[Kept]\r\nKey=old\r\n";

void WriteFile(const stdfs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class SettingsSaveRefusal : public ::testing::Test {
protected:
    stdfs::path Folder() const { return prefix.Path() / "drive_c" / "Corvanta"; }
    stdfs::path Ini() const { return Folder() / "CORVANTA.INI"; }

    // The script lies in the prefix's root and not in Folder(), so it can still be written when
    // the disk mounted on that folder is full.
    ProgramResult Run(const SavingCommand& command) {
        const stdfs::path script = prefix.Path() / "script.json";
        WriteFile(script, command.script);
        std::vector<std::string> all = {"--prefix", prefix.Path().string(), "--script",
                                        script.string(), command.name};
        all.insert(all.end(), command.args.begin(), command.args.end());
        return RunHostProgram(all);
    }

    // The command's refusal: exit 1, the reason on standard error, "settingsSaved" false.
    void ExpectRefused(const SavingCommand& command, const std::string& reason) {
        const ProgramResult result = Run(command);
        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_NE(result.err.find(std::string("pendrake-host ") + command.name +
                                  ": the settings were not saved: "),
                  std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find(reason), std::string::npos) << result.err;
        // With exceptions turned off, output that is not JSON gives a discarded value, so the next
        // check fails and shows the text instead of the parser throwing.
        const auto report = nlohmann::json::parse(result.out, nullptr, false);
        ASSERT_TRUE(report.is_object()) << result.out;
        EXPECT_EQ(report["result"], 1) << "the dialog itself ended with OK";
        EXPECT_EQ(report["settingsSaved"], false);
    }

    TempDir prefix{"settings-refusal"};
};

TEST_F(SettingsSaveRefusal, ASavedSettingsFileIsReportedSavedAndExitsZero) {
    for (const SavingCommand& command : kCommands) {
        SCOPED_TRACE(command.name);
        const ProgramResult result = Run(command);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(nlohmann::json::parse(result.out)["settingsSaved"], true);
    }
    // The commands saved into the same file one after another, so finding all three sections shows
    // that later saves kept the earlier ones.
    const std::string ini = ReadTextFile(Ini());
    for (const char* section : {"[KestruneProcess]", "[RTQC]", "[Run]"})
        EXPECT_NE(ini.find(section), std::string::npos) << ini;
}

TEST_F(SettingsSaveRefusal, EachRefusalIsReportedWithItsReasonAndTheFileStaysAsItWas) {
    struct Refusal {
        const char* what;
        std::function<void(const stdfs::path& ini)> make;
        const char* reason;
        // False for the FIFO and the folder, which the test must not read: opening a FIFO for
        // reading waits for a writer.
        bool fileKept; // a regular file whose bytes must not change
    };
    const Refusal refusals[] = {
        {"a read-only file",
         [](const stdfs::path& ini) {
             WriteFile(ini, kOldSettings);
             ::chmod(ini.c_str(), 0444);
         },
         "may not be written", true},
        {"a FIFO", [](const stdfs::path& ini) { ::mkfifo(ini.c_str(), 0600); },
         "is a FIFO, not a regular file", false},
        {"a folder", [](const stdfs::path& ini) { stdfs::create_directory(ini); },
         "is a folder, not a regular file", false},
        // So close to the limit that the new section does not fit.
        {"a file at the size limit",
         [](const stdfs::path& ini) {
             std::string bytes = kOldSettings;
             // The limit is 4194304 bytes and the old settings take 17, so 4194279 semicolons are
             // added and the file ends 8 bytes short of it. Even the shortest header, [Run] with
             // its CR LF, takes 7 and leaves no room for a key.
             bytes.append((4u << 20) - bytes.size() - 8, ';');
             WriteFile(ini, bytes);
         },
         "would be larger than the 4 MiB a settings file may hold", true},
    };
    for (const SavingCommand& command : kCommands) {
        for (const Refusal& refusal : refusals) {
            SCOPED_TRACE(std::string(command.name) + " on " + refusal.what);
            std::error_code ignored;
            // The round before may have left a read-only file, a FIFO or a folder here, and
            // remove_all copes with each. In the first round there is nothing to remove.
            stdfs::remove_all(Ini(), ignored);
            stdfs::create_directories(Folder());
            refusal.make(Ini());
            const std::string before = refusal.fileKept ? ReadTextFile(Ini()) : "";
            ExpectRefused(command, refusal.reason);
            if (refusal.fileKept) {
                // Compared inside EXPECT_TRUE so that a failure prints a short message and not
                // megabytes of file content.
                EXPECT_TRUE(ReadTextFile(Ini()) == before) << "the file changed";
            }
        }
    }
}

TEST_F(SettingsSaveRefusal, AFullDiskIsReportedAndTheFileStaysAsItWas) {
    const FullDisk disk(Folder());
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Problem();
    // Written while there is still space; after Fill there would be none for it.
    WriteFile(Ini(), kOldSettings);
    disk.Fill();
    for (const SavingCommand& command : kCommands) {
        SCOPED_TRACE(command.name);
        ExpectRefused(command, "the disk is full");
        EXPECT_EQ(ReadTextFile(Ini()), kOldSettings);
    }
}

} // namespace
