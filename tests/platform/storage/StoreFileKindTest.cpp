// Store files that are not what they should be: a FIFO, a device or a folder where the
// settings file or machine.reg belongs is an error at once, never a wait or an endless read;
// and the permission bits new and replaced files get.

#include "platform/storage/AtomicFile.h"
#include "platform/storage/PrivateProfile.h"
#include "platform/storage/ProfileAccess.h"
#include "platform/storage/ProfileCache.h"
#include "platform/storage/Registry.h"
#include "tests/platform/storage/RegistryTestPrefix.h"
#include "tests/platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace pendrake::storage::test {
namespace {

using namespace std::chrono_literals;
using registrytest::RegistryPrefix;

// Runs `operation`; should it block on the FIFO, the FIFO is opened for writing after a while
// and closed again, which lets a blocked open or read return, and the test fails.
void ExpectPrompt(const std::filesystem::path& fifo, const std::function<void()>& operation) {
    // Written by one thread and read by the other, hence atomic.
    std::atomic<bool> done{false};
    std::atomic<bool> rescued{false};
    std::thread watchdog([&] {
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        while (!done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        // Repeats until the operation ends, because it may make several calls that each block on
        // the FIFO.
        while (!done) {
            rescued = true;
            // With O_NONBLOCK, opening a FIFO for writing fails when nobody is reading, so the
            // watchdog cannot get stuck itself. When a reader is waiting, the open releases it and
            // the close gives it end of file.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(10ms);
        }
    });
    operation();
    // Must come before the join, as the watchdog loops until it sees this. The join in turn must
    // come before the locals it captured by reference go away.
    done = true;
    watchdog.join();
    EXPECT_FALSE(rescued) << "the operation waited on the FIFO " << fifo;
}

// Reading falls back to the default and returns its length, 8 for "fallback". Writing fails before
// a lock file is left beside the FIFO.
TEST(StoreFileKind, SettingsFileThatIsAFifoIsRefusedAtOnce) {
    TempFolder folder;
    const auto fifo = folder / "CORVANTA.INI";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ExpectPrompt(fifo, [&] {
        char buffer[32] = "x";
        EXPECT_EQ(ReadProfileString(fifo, "S", "k", "fallback", buffer, sizeof buffer), 8u);
        EXPECT_STREQ(buffer, "fallback");
        EXPECT_EQ(WriteProfileString(fifo, "S", "k", "v"), FALSE);
    });
    EXPECT_FALSE(std::filesystem::exists(folder / ".CORVANTA.INI.lock"));
    EXPECT_EQ(DescribeUnusableFile(fifo), "is a FIFO, not a regular file");
}

// /dev/zero never reaches an end, so a reader that simply read until end of file would not return.
// The link also shows that the check looks at the target, not at the link.
TEST(StoreFileKind, SettingsFileLinkedToADeviceIsNeitherReadEndlesslyNorLockedBeside) {
    TempFolder folder;
    const auto link = folder / "zero.ini";
    std::filesystem::create_symlink("/dev/zero", link);
    EXPECT_EQ(WriteProfileString(link, "S", "k", "v"), FALSE);
    EXPECT_EQ(LoadProfile(link), nullptr);
    std::string bytes;
    std::error_code error;
    EXPECT_FALSE(ReadFileContents(link, bytes, error));
    EXPECT_EQ(error, std::errc::invalid_argument);
    EXPECT_EQ(DescribeUnusableFile(link), "is a character device, not a regular file");
}

TEST(StoreFileKind, RegistryFileThatIsAFifoIsAnErrorForEveryCall) {
    RegistryPrefix prefix;
    const auto fifo = prefix.machineFile();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ExpectPrompt(fifo, [&] {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKey(HKEY_LOCAL_MACHINE, "Software\\Halvern", &key), ERROR_ACCESS_DENIED);
        EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key),
                  ERROR_ACCESS_DENIED);
        // Goes straight to the root key, so it needs no key handle, which could not be obtained
        // from this file anyway.
        EXPECT_EQ(RegSetValueEx(HKEY_LOCAL_MACHINE, "v", 0, REG_SZ,
                                reinterpret_cast<const BYTE*>("x"), 1),
                  ERROR_ACCESS_DENIED);
        std::vector<RegistryKeyContents> keys;
        EXPECT_EQ(ReadRegistryTree(HKEY_LOCAL_MACHINE, "", keys), ERROR_ACCESS_DENIED);
    });
    EXPECT_FALSE(std::filesystem::exists(prefix.path() / ".machine.reg.lock"));
    struct stat st {};
    // lstat looks at the entry itself, so a FIFO that had been swapped for a regular file or a
    // link would fail the check below.
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)); // left as it was
}

TEST(StoreFileKind, SettingsFilesLargerThanTheLimitAreNotReadNorReplaced) {
    TempFolder folder;
    const auto file = folder / "big.ini";
    std::string text = "[S]\r\nk=old\r\n";
    // One byte over the limit, padded with newlines. The entry k=old at the top is valid, so
    // getting "none" shows the file was refused and not read in part.
    text.resize(static_cast<std::size_t>(kMaxSettingsFileSize) + 1, '\n');
    WriteAll(file, text);
    char buffer[16] = "";
    EXPECT_EQ(ReadProfileString(file, "S", "k", "none", buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "none");
    EXPECT_EQ(WriteProfileString(file, "S", "k", "new"), FALSE);
    EXPECT_EQ(ReadAll(file), text);

    // A write that would carry the file past the limit is refused as well.
    const auto full = folder / "full.ini";
    std::string fullText = "[S]\r\n";
    // Two bytes under the limit, so the file itself is small enough, but key=value alone needs
    // nine more. The old content must survive the refused write.
    fullText.resize(static_cast<std::size_t>(kMaxSettingsFileSize) - 2, ';');
    WriteAll(full, fullText);
    EXPECT_EQ(WriteProfileString(full, "S", "key", "value"), FALSE);
    EXPECT_EQ(ReadAll(full), fullText);
}

// The process's umask for the length of a test.
class ScopedUmask {
public:
    // umask sets the new mask and returns the old one in the same call. The mask belongs to the
    // whole process, so it is put back on every way out of the scope; copying is disabled so that
    // this happens once.
    explicit ScopedUmask(mode_t mask) : m_previous(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_previous); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_previous;
};

// Follows links and gives 0 when the file cannot be examined, which matches none of the modes
// expected here.
mode_t ModeOf(const std::filesystem::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A new file is expected to get `newFileMode` less the umask's bits. An existing one keeps its own
// mode, limited to the bits in `modeMask`: 0644 with mask 0600 gives 0600, while 0640 with 07777
// stays 0640, even under umask 077.
struct ModeCase {
    const char* name;
    mode_t umask;
    int existingMode; // -1: no file yet
    unsigned newFileMode;
    unsigned modeMask;
    mode_t expected;
};

TEST(StoreFileKind, ReplacedFilesGetTheUmasksModeOrKeepTheirOwn) {
    const ModeCase cases[] = {
        {"new file, umask 077", 077, -1, kDefaultFileMode, 07777, 0600},
        {"new file, umask 022", 022, -1, kDefaultFileMode, 07777, 0644},
        {"new file, umask 002", 002, -1, kDefaultFileMode, 07777, 0664},
        {"existing file keeps its mode", 077, 0640, kDefaultFileMode, 07777, 0640},
        {"new secret store", 002, -1, 0600, 0600, 0600},
        {"new secret store, umask 077", 077, -1, 0600, 0600, 0600},
        {"existing secret store is narrowed", 022, 0644, 0600, 0600, 0600},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder / "store";
        if (c.existingMode >= 0) {
            WriteAll(file, "old");
            // Set explicitly, since the mode the file was created with depends on the umask the
            // test process happens to have.
            std::filesystem::permissions(file, static_cast<std::filesystem::perms>(c.existingMode));
        }
        // Set only after the old file is prepared, so it affects just the replacement. Being
        // declared after the folder, it is restored before the folder is removed.
        const ScopedUmask mask(c.umask);
        std::error_code error;
        ASSERT_TRUE(ReplaceFileContents(file, "new", error, c.newFileMode, c.modeMask))
            << error.message();
        EXPECT_EQ(ModeOf(file), c.expected) << std::oct << ModeOf(file);
        EXPECT_EQ(ReadAll(file), "new");
    }
}

TEST(StoreFileKind, SettingsAndRegistryFilesUnderUmask077) {
    const ScopedUmask mask(077);
    TempFolder folder;
    const auto settings = folder / "CORVANTA.INI";
    EXPECT_EQ(WriteProfileString(settings, "S", "k", "v"), TRUE);
    EXPECT_EQ(ModeOf(settings), 0600u);

    // A machine.reg that links to a file others may read becomes one only its owner reads.
    RegistryPrefix prefix;
    const auto shared = prefix.path() / "shared.reg";
    WriteAll(shared, "Windows Registry Editor Version 5.00\n");
    // Needed because the file was created under umask 077 and would otherwise already be private,
    // proving nothing.
    std::filesystem::permissions(shared, static_cast<std::filesystem::perms>(0644));
    std::filesystem::create_symlink(shared, prefix.machineFile());
    EXPECT_EQ(registrytest::SetMachineValue("Software\\Halvern", "Account", REG_SZ, "lab"),
              ERROR_SUCCESS);
    // ModeOf follows links, so this holds whether the target was narrowed or the link replaced by
    // a private file.
    EXPECT_EQ(ModeOf(prefix.machineFile()), 0600u);
}

} // namespace
} // namespace pendrake::storage::test
