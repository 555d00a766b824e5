// The one atomic replacement every store and command file goes through: a symbolic link is
// written through to the file it names, a file with several hard links keeps them all, its
// mode is kept, and temporaries left by a writer killed half-way are removed by the next
// replacement in their folder while a live writer's stay.

#include "platform/storage/AtomicFile.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/support/FullDisk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pendrake::storage::test {
namespace {

namespace stdfs = std::filesystem;

// Follows symbolic links, so a link answers with its target's mode. A failed stat answers 0, which
// no expected mode here equals.
mode_t ModeOf(const stdfs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(ReplacementLinks, LinksAreWrittenThroughAndHardLinksKeepEveryName) {
    struct Case {
        const char* what;
        const char* old;
        const char* bytes;
        // Makes job.xml in `dir` lead to `peer` and returns the name the replacement is then
        // given.
        std::function<stdfs::path(const stdfs::path& dir, const stdfs::path& peer)> link;
    };
    const Case cases[] = {
        {"a symbolic link", "<old/>", "<new>longer than before</new>",
         [](const stdfs::path& dir, const stdfs::path& peer) {
             stdfs::create_symlink(peer, dir / "job.xml");
             return dir / "job.xml";
         }},
        {"a second hard link", "<old/>", "<new>longer than before</new>",
         [](const stdfs::path& dir, const stdfs::path& peer) {
             stdfs::create_hard_link(peer, dir / "job.xml");
             return dir / "job.xml";
         }},
        {"a second hard link, shorter text", "<old>a long text from before</old>", "<n/>",
         [](const stdfs::path& dir, const stdfs::path& peer) {
             // Four bytes replace 34, so a tail of the old text left in the shared file would show
             // in the comparison.
             stdfs::create_hard_link(peer, dir / "job.xml");
             return dir / "job.xml";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        stdfs::create_directory(dir / "peer");
        const stdfs::path peer = dir / "peer/job.xml";
        WriteAll(peer, c.old);
        // Set explicitly so that the expected mode does not depend on the umask of the test run.
        ASSERT_EQ(::chmod(peer.c_str(), 0640), 0);
        const stdfs::path name = c.link(dir.path(), peer);
        // Noted before the replacement, because a rename over the link itself would turn it into a
        // plain file.
        const bool symbolic = stdfs::is_symlink(name);

        std::error_code error;
        ASSERT_TRUE(ReplaceFileContents(name, c.bytes, error)) << error.message();
        EXPECT_EQ(ReadAll(peer), c.bytes) << "the peer's name sees the new content";
        EXPECT_EQ(ReadAll(name), c.bytes);
        EXPECT_EQ(stdfs::is_symlink(name), symbolic);
        EXPECT_EQ(ModeOf(peer), 0640u);
        // A new file renamed over one name would split the pair and leave the peer with a count of
        // 1.
        if (!symbolic) {
            EXPECT_EQ(stdfs::hard_link_count(peer), 2u);
        }
        // Both folders are searched, as a temporary could lie beside the link or beside the file
        // it names.
        EXPECT_EQ(RemoveAbandonedTemporaries(dir.path()), 0);
        EXPECT_EQ(RemoveAbandonedTemporaries(dir / "peer"), 0) << "no temporary left behind";
    }
}

TEST(ReplacementLinks, AHardLinkedFileOnAFullDiskStaysAsItWas) {
    TempFolder dir;
    const pendrake::test::FullDisk disk(dir / "disk");
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Problem();
    const stdfs::path name = dir / "disk/job.xml";
    // The file and its second name have to exist before Fill takes the remaining space.
    WriteAll(name, "<old/>");
    stdfs::create_hard_link(name, dir / "disk/peer.xml");
    disk.Fill();
    std::error_code error;
    // 64 KiB against the six bytes already there: the new text cannot fit into the old file's
    // space, and the failure has to leave both names readable as before.
    EXPECT_FALSE(ReplaceFileContents(name, std::string(64 * 1024, 'x'), error));
    EXPECT_EQ(error, std::errc::no_space_on_device) << error.message();
    EXPECT_EQ(ReadAll(name), "<old/>");
    EXPECT_EQ(ReadAll(dir / "disk/peer.xml"), "<old/>");
}

// A replacement that never finishes: the writer stops at the rename, its temporary written.
[[noreturn]] int RenameNever(const char*, const char*) {
    // pause returns after a handled signal, hence the loop.
    for (;;)
        ::pause();
}

// Forks a writer of `file` that stops before its rename; answers its process once its
// temporary is there.
pid_t StartStuckWriter(const stdfs::path& file) {
    // Counted before the fork; afterwards the child's temporary might already be included and the
    // wait below would never see an increase.
    const auto before = stdfs::directory_iterator(file.parent_path());
    const std::size_t count = std::distance(before, stdfs::directory_iterator());
    const pid_t child = ::fork();
    if (child == 0) {
        // Set after the fork, so only the child's copy changes and the parent's own replacements
        // still rename.
        testing::SetRenameFunction(&RenameNever);
        std::error_code error;
        static_cast<void>(ReplaceFileContents(file, "<never renamed/>", error));
        ::_exit(1);
    }
    // Waits about 5 seconds at most (500 times 10 ms). If no file appears, the process is returned
    // all the same and the caller's count of hidden names fails.
    for (int i = 0; i < 500; ++i) {
        const auto now = stdfs::directory_iterator(file.parent_path());
        if (static_cast<std::size_t>(std::distance(now, stdfs::directory_iterator())) > count)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return child;
}

std::vector<std::string> HiddenNames(const stdfs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.front() == '.')
            names.push_back(name);
    }
    return names;
}

// A stuck writer, killed with SIGKILL at the latest when the test ends.
class Writer {
public:
    explicit Writer(const stdfs::path& file) : m_pid(StartStuckWriter(file)) {}
    ~Writer() { Kill(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    void Kill() {
        // Makes a second call harmless and catches a failed fork: kill with -1 would signal every
        // process this one may signal, and 0 its own process group.
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        // Reaping matters, since a killed but unreaped child keeps its process id and could still
        // look alive.
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = 0;
    }

private:
    pid_t m_pid;
};

TEST(ReplacementLinks, TheNextSaveRemovesTheTemporariesOfAKilledWriterOnly) {
    TempFolder dir;
    WriteAll(dir / "psd.xml", "<psdinterface/>");
    Writer alive(dir / "cal.xml");
    ASSERT_EQ(HiddenNames(dir.path()).size(), 1u) << "the live writer's temporary";
    Writer killed(dir / "psd.xml");
    ASSERT_EQ(HiddenNames(dir.path()).size(), 2u) << "a save keeps a live writer's temporary";
    killed.Kill(); // kill -9 in the middle of the save
    // SIGKILL lets the writer clean up nothing, so its temporary is still there.
    ASSERT_EQ(HiddenNames(dir.path()).size(), 2u);

    std::error_code error;
    // Saves a third name, which shows that the clean-up covers the folder and not just temporaries
    // of the file being saved.
    ASSERT_TRUE(ReplaceFileContents(dir / "other.xml", "<other/>", error)) << error.message();
    const std::vector<std::string> left = HiddenNames(dir.path());
    ASSERT_EQ(left.size(), 1u) << "the killed writer's temporary is gone";
    EXPECT_EQ(left[0].rfind(".cal.xml.", 0), 0u) << "the live writer's stays: " << left[0];
    // The killed save never reached its rename, so the old content stands.
    EXPECT_EQ(ReadAll(dir / "psd.xml"), "<psdinterface/>");

    alive.Kill();
    // With its writer dead, the temporary that was spared above now counts as abandoned.
    EXPECT_EQ(RemoveAbandonedTemporaries(dir.path()), 1);
    EXPECT_TRUE(HiddenNames(dir.path()).empty());
}

} // namespace
} // namespace pendrake::storage::test
