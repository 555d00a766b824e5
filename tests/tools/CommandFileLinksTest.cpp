// Command files that another program reaches by another name: a save through a symbolic link
// or over a file with a second hard link reaches the peer's file, keeps its mode, and leaves
// the link as it was; and a save removes the temporaries a killed save left in its folder.

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace stdfs = std::filesystem;
using pendrake::test::ProgramResult;
using pendrake::test::ReadTextFile;
using pendrake::test::RunHostProgram;
using pendrake::test::TempDir;

// Checks that saving a command file keeps the ties other programs have to it. Each case in the
// table pairs a command with the peer's file before the save and a text expected in it afterwards.
// The first test runs every case through a symbolic link and then over a hard link, comparing
// content, mode and link count. The second plants leftovers beside the file and checks which of
// them a save clears away.
void WriteFile(const stdfs::path& file, const std::string& bytes) {
    stdfs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The linked file name is appended to the arguments when the case is run. The second argument is
// also read there, so a case needs at least two.
struct Save {
    const char* what;
    const char* old;               // the peer's file before
    std::vector<std::string> args; // then the linked name
    const char* script;            // empty: none
    const char* expected;          // in the peer's file after
};

// The first entry is also used by position in the leftovers test, so it has to stay a "set" that
// needs no script. For the second, the expected text is already in the old content, so only the
// check that the file changed proves a save.
const Save kSaves[] = {
    {"psd-doc set", "<psdinterface/>", {"psd-doc", "set"}, "", "path=\"M1\""},
    {"calibration-doc edit",
     "<calibrationinterface><method name=\"old\"/></calibrationinterface>",
     {"calibration-doc", "edit"},
     R"({"steps": [{"do": "dialog", "template": 9019, "steps": [{"do": "click", "id": 1}]}]})",
     "<calibrationinterface"},
};

class CommandFileLinks : public ::testing::Test {
protected:
    // The file goes in as a native path, not as a drive C name. A "set" also needs an assignment
    // after the file: Method=M1 is what later appears as path="M1".
    ProgramResult Run(const Save& save, const stdfs::path& file) {
        std::vector<std::string> args = {"--prefix", prefix.Path().string()};
        if (*save.script != '\0') {
            WriteFile(prefix.Path() / "script.json", save.script);
            args.insert(args.end(), {"--script", (prefix.Path() / "script.json").string()});
        }
        args.insert(args.end(), save.args.begin(), save.args.end());
        args.push_back(file.string());
        if (save.args[1] == "set")
            args.push_back("Method=M1");
        return RunHostProgram(args);
    }
    TempDir prefix{"command-links"};
};

TEST_F(CommandFileLinks, ASaveReachesThePeersFileThroughEitherKindOfLink) {
    for (const bool symbolic : {true, false}) {
        for (const Save& save : kSaves) {
            SCOPED_TRACE(std::string(save.what) +
                         (symbolic ? " through a symbolic link" : " over a second hard link"));
            const stdfs::path peer = prefix.Path() / "peer/job.xml";
            const stdfs::path name = prefix.Path() / "jobs/job.xml";
            std::error_code ignored;
            // The name is left over from the previous round, and neither kind of link can be
            // created over an existing one. Removing it deletes only the link, not the peer's
            // file.
            stdfs::remove(name, ignored);
            WriteFile(peer, save.old);
            // Set explicitly so that the expected mode does not depend on the umask.
            ASSERT_EQ(::chmod(peer.c_str(), 0640), 0);
            stdfs::create_directories(name.parent_path());
            if (symbolic)
                stdfs::create_symlink(peer, name);
            else
                stdfs::create_hard_link(peer, name);

            const ProgramResult result = Run(save, name);
            ASSERT_EQ(result.exitCode, 0) << result.err;
            const std::string now = ReadTextFile(peer);
            EXPECT_NE(now, save.old);
            EXPECT_NE(now.find(save.expected), std::string::npos) << now;
            EXPECT_EQ(ReadTextFile(name), now);
            EXPECT_EQ(stdfs::is_symlink(name), symbolic);
            struct stat st {};
            ASSERT_EQ(::stat(peer.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0640u) << "the peer's file keeps its mode";
            // A save that replaced the hard linked name with a new file would leave the peer with
            // a count of 1 and the old content.
            EXPECT_EQ(st.st_nlink, symbolic ? 1u : 2u);
        }
    }
}

TEST_F(CommandFileLinks, ASaveRemovesWhatAKilledSaveLeftInItsFolder) {
    const stdfs::path folder = prefix.Path() / "jobs";
    // What a save killed with SIGKILL leaves: its temporary, which no live writer holds.
    WriteFile(folder / ".psd.xml.pendrake-0a1b2c", "<psdinterface><method");
    // This name contains ".pendrake-" too, so matching on that part alone would delete it.
    WriteFile(folder / ".notes.pendrake-old", "a hidden file that is not ours");
    const ProgramResult result = Run(kSaves[0], folder / "psd.xml");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(stdfs::exists(folder / ".psd.xml.pendrake-0a1b2c"));
    EXPECT_TRUE(stdfs::exists(folder / ".notes.pendrake-old"));
    // Listing every hidden file also catches a temporary left by this save itself, whatever its
    // name.
    std::vector<std::string> hidden;
    for (const auto& entry : stdfs::directory_iterator(folder))
        if (entry.path().filename().string().front() == '.')
            hidden.push_back(entry.path().filename().string());
    EXPECT_EQ(hidden, std::vector<std::string>{".notes.pendrake-old"});
}

} // namespace
