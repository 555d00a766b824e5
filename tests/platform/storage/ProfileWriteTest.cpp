// Writing a settings file on disk: atomic replacement, failures that keep the old file,
// several writers at once, and the parsed-file cache.

#include "platform/fs/FileIdentity.h"
#include "platform/storage/ProfileAccess.h"
#include "platform/storage/ProfileCache.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pendrake::storage {

using pendrake::fs::FileIdentity;
using pendrake::fs::MayChangeUnseen;
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

std::string Get(const fs::path& file, const char* section, const char* key) {
    std::array<char, 512> buffer{};
    const DWORD n = ReadProfileString(file, section, key, "<none>", buffer.data(), buffer.size());
    return std::string(buffer.data(), n);
}

// Collects the bare names in a set because directory_iterator gives entries in no fixed order.
// Names that begin with a dot are included, so lock files show up in the comparisons.
std::set<std::string> FolderEntries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A value is read as C text, up to its first NUL: what a caller reads and writes back must read
// the same again, whatever blanks or quotes stood around the NUL.
TEST(ProfileWrite, AValueCutAtItsNulReadsTheSameAfterItIsWrittenBack) {
    using namespace std::string_literals;
    const std::string values[] = {
        "a \0\tb"s, "\"a\"\0\t"s, "'a' \0\t"s, "a\0\t\""s, " \"a \0\t\""s, "\0\ta"s,
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(::testing::PrintToString(value));
        TempFolder folder;
        const auto file = folder / "nul.ini";
        WriteAll(file, "[S]\r\nk=" + value + "\r\n");
        const std::string loaded = Get(file, "S", "k");
        ASSERT_TRUE(WriteProfileString(file, "S", "k", loaded.c_str()));
        EXPECT_EQ(Get(file, "S", "k"), loaded) << "in " << ::testing::PrintToString(ReadAll(file));
    }
}

// Reading takes the blanks around a value and one pair of matching quotes off; a value written
// with either at its ends is stored quoted, so it reads back as itself.
TEST(ProfileWrite, AValueWithBlanksOrQuotesAtItsEndsReadsBackAsWritten) {
    struct Case {
        const char* value;
        const char* stored;
    };
    const Case cases[] = {
        {" spaced ", "k=\" spaced \""},
        {"\"x\"", "k=\"\"x\"\""},
        {"'x'", "k=\"'x'\""},
        {"\t", "k=\"\t\""},
        {"a\" ", "k=\"a\" \""},
        {"plain \"x\" text", "k=plain \"x\" text"},
        {"\"", "k=\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TempFolder folder;
        const auto file = folder / "q.ini";
        ASSERT_TRUE(WriteProfileString(file, "S", "k", c.value));
        EXPECT_EQ(Get(file, "S", "k"), c.value);
        EXPECT_EQ(ReadAll(file), std::string("[S]\r\n") + c.stored + "\r\n");
    }
}

TEST(ProfileWrite, CreatesAMissingFileWithCrlf) {
    TempFolder folder;
    const auto file = folder / "new.ini";
    EXPECT_TRUE(WriteProfileString(file, "Run", "From", "1"));
    EXPECT_TRUE(WriteProfileString(file, "Run", "To", "10"));
    EXPECT_EQ(ReadAll(file), "[Run]\r\nFrom=1\r\nTo=10\r\n");
    // The lookup uses lower case for a section and key stored as "Run" and "To", so it also checks
    // that names match without regard to case.
    EXPECT_EQ(Get(file, "run", "to"), "10");
    // Only the file and its lock remain: no temporary is left behind.
    EXPECT_EQ(FolderEntries(folder.path()), (std::set<std::string>{"new.ini", ".new.ini.lock"}));
}

TEST(ProfileWrite, KeepsEveryOtherLine) {
    TempFolder folder;
    const auto file = folder / "keep.ini";
    const std::string before = "; Corvanta settings\n\n[Run]\nFrom = 1\n  ; comment\nTo=5\n\n"
                               "[Other]\nx=\"quoted\"\n";
    WriteAll(file, before);
    // Section and key are given in another case than in the file. The line must keep its own
    // spelling "To" and its LF ending, so only the 5 turns into a 9.
    EXPECT_TRUE(WriteProfileString(file, "RUN", "to", "9"));
    EXPECT_EQ(ReadAll(file), "; Corvanta settings\n\n[Run]\nFrom = 1\n  ; comment\nTo=9\n\n"
                             "[Other]\nx=\"quoted\"\n");
}

TEST(ProfileWrite, NullValueDeletesKeyNullKeyDeletesSection) {
    TempFolder folder;
    const auto file = folder / "del.ini";
    WriteAll(file, "[A]\r\nk=1\r\nj=2\r\n[B]\r\nm=3\r\n");
    EXPECT_TRUE(WriteProfileString(file, "A", "k", nullptr));
    EXPECT_EQ(Get(file, "A", "k"), "<none>");
    EXPECT_EQ(Get(file, "A", "j"), "2");
    EXPECT_TRUE(WriteProfileString(file, "B", nullptr, nullptr));
    EXPECT_EQ(ReadAll(file), "[A]\r\nj=2\r\n");
    // Deleting what is not there succeeds; a missing file is left there, empty.
    EXPECT_TRUE(WriteProfileString(file, "A", "gone", nullptr));
    EXPECT_EQ(ReadAll(file), "[A]\r\nj=2\r\n");
    EXPECT_TRUE(WriteProfileString(folder / "absent.ini", "A", nullptr, nullptr));
    EXPECT_EQ(ReadAll(folder / "absent.ini"), "");
}

TEST(ProfileWrite, RefusedNamesAndValuesLeaveTheFile) {
    TempFolder folder;
    const auto file = folder / "refuse.ini";
    const std::string before = "[A]\r\nk=1\r\n";
    WriteAll(file, before);
    // Written as it stands, this value would end its line early and add an [Admin] section of its
    // own. The next two calls put a separator into a name: a line "x=y=1" could be taken for key x
    // with value "y=1".
    EXPECT_FALSE(WriteProfileString(file, "A", "k", "1\r\n[Admin]\r\nrights=all"));
    EXPECT_FALSE(WriteProfileString(file, "A", "x=y", "1"));
    EXPECT_FALSE(WriteProfileString(file, "A]", "k", "1"));
    EXPECT_FALSE(WriteProfileString(file, nullptr, "k", "1"));
    EXPECT_EQ(ReadAll(file), before);
}

TEST(ProfileWrite, LinkedFileIsWrittenThroughItsLink) {
    TempFolder folder;
    fs::create_directory(folder / "real");
    const auto real = folder / "real" / "CORVANTA.INI";
    const auto link = folder / "link.ini";
    WriteAll(real, "[A]\r\nk=1\r\n");
    fs::create_symlink(real, link);
    EXPECT_EQ(Get(link, "A", "k"), "1");
    EXPECT_TRUE(WriteProfileString(link, "A", "k", "2"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadAll(real), "[A]\r\nk=2\r\n");
    EXPECT_EQ(Get(link, "A", "k"), "2");
    EXPECT_EQ(Get(real, "A", "k"), "2");

    // A second hard link keeps seeing the file: a batch of two keys reaches both names.
    const auto second = folder / "second.ini";
    fs::create_hard_link(real, second);
    const std::vector<ProfileChange> changes = {{"A", "k", "3"}, {"B", "n", "4"}};
    EXPECT_TRUE(WriteProfileChanges(second, changes));
    EXPECT_EQ(fs::hard_link_count(real), 2u);
    EXPECT_EQ(ReadAll(real), "[A]\r\nk=3\r\n[B]\r\nn=4\r\n");
    EXPECT_EQ(Get(link, "B", "n"), "4");
}

// A write that cannot complete reports FALSE and the old bytes stay whole. The permission
// bits are what counts, also for a process with root rights.
TEST(ProfileWriteFailure, ReadOnlyFileKeepsItsBytes) {
    TempFolder folder;
    const auto file = folder / "ro.ini";
    const std::string before = "[A]\r\nk=1\r\n; keep me\r\n";
    WriteAll(file, before);
    // The folder stays writable, and a rename needs only the folder's permission. A replacement by
    // rename would therefore succeed on this file, so the refusal has to come from the file's own
    // missing write bits.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(Get(file, "A", "k"), "1");
    EXPECT_FALSE(WriteProfileString(file, "A", "k", "2"));
    EXPECT_FALSE(WriteProfileString(file, "A", nullptr, nullptr));
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_EQ(Get(file, "A", "k"), "1");
    // The refused writes may leave the lock file behind, but no temporary.
    EXPECT_EQ(FolderEntries(folder.path()), (std::set<std::string>{"ro.ini", ".ro.ini.lock"}));
}

TEST(ProfileWriteFailure, ReadOnlyFolderKeepsTheFile) {
    TempFolder folder;
    const auto sub = folder / "locked";
    fs::create_directory(sub);
    const auto file = sub / "f.ini";
    const std::string before = "[A]\nk=1\n";
    WriteAll(file, before);
    // Read and execute without write lets the folder be listed and its file be opened, but no
    // entry can be created or renamed in it. Both an existing and a new file must be refused.
    fs::permissions(sub, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(WriteProfileString(file, "A", "k", "2"));
    EXPECT_FALSE(WriteProfileString(sub / "other.ini", "A", "k", "2"));
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_FALSE(fs::exists(sub / "other.ini"));
    // Entries can be removed from a folder only with its write bit set, so it is given back before
    // the test ends. The listing below accepts lock files, but nothing else beside f.ini.
    fs::permissions(sub, fs::perms::owner_all);
    for (const std::string& name : FolderEntries(sub))
        EXPECT_TRUE(name == "f.ini" || name.ends_with(".lock")) << name;
}

TEST(ProfileWriteFailure, MissingFolderOrFolderInPlaceOfFile) {
    TempFolder folder;
    // A write creates the file at most, never the folders above it, so not even the first missing
    // level "no" may appear.
    EXPECT_FALSE(WriteProfileString(folder / "no" / "such" / "f.ini", "A", "k", "1"));
    EXPECT_FALSE(fs::exists(folder / "no"));
    fs::create_directory(folder / "dir.ini");
    EXPECT_FALSE(WriteProfileString(folder / "dir.ini", "A", "k", "1"));
    EXPECT_TRUE(fs::is_directory(folder / "dir.ini"));
}

// Four processes write fifty keys each, all at once, into one file: none is lost.
TEST(ProfileWriteConcurrency, ProcessesWritingDifferentKeysLoseNone) {
    TempFolder folder;
    const auto file = folder / "shared.ini";
    WriteAll(file, "; shared\r\n[Common]\r\nkeep=yes\r\n");
    constexpr int kProcesses = 4;
    constexpr int kWrites = 50;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit, so it neither goes on with the test nor runs destructors
        // such as that of its copy of the temporary folder object, which belongs to the parent.
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < kWrites; ++i) {
                const std::string key = "p" + std::to_string(p) + "k" + std::to_string(i);
                // Even numbers go to the section all processes share, odd ones to a section of the
                // process's own. For p=2, i=4 gives p2k4 in [Common] and i=5 gives p2k5 in
                // [Proc2]. The checking loop below must build the same names.
                const std::string section = (i % 2 == 0) ? "Common" : "Proc" + std::to_string(p);
                // The write stands left of &&, so it still runs after an earlier failure, and one
                // failure is enough to make the exit status 1.
                ok = WriteProfileString(file, section.c_str(), key.c_str(), key.c_str()) && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Every child has to be finished before the file is checked; otherwise a key not yet written
    // would look like a lost one.
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int p = 0; p < kProcesses; ++p) {
        for (int i = 0; i < kWrites; ++i) {
            const std::string key = "p" + std::to_string(p) + "k" + std::to_string(i);
            const std::string section = (i % 2 == 0) ? "Common" : "Proc" + std::to_string(p);
            EXPECT_EQ(Get(file, section.c_str(), key.c_str()), key);
        }
    }
    EXPECT_EQ(Get(file, "Common", "keep"), "yes");
    // The keys added to [Common] must come after the existing line, and the comment at the top
    // must still be there.
    EXPECT_TRUE(ReadAll(file).starts_with("; shared\r\n[Common]\r\nkeep=yes\r\n"));
}

TEST(ProfileWriteConcurrency, ThreadsReadingAndWritingLoseNone) {
    TempFolder folder;
    const auto file = folder / "threads.ini";
    constexpr int kThreads = 4;
    constexpr int kWrites = 25;
    std::vector<std::thread> threads;
    // Each thread writes only its own element, so no lock is needed. The elements of an array of
    // bool are separate objects, unlike the packed bits of std::vector<bool>.
    std::array<bool, kThreads> ok{};
    for (int t = 0; t < kThreads; ++t) {
        // The number t is captured by value because the loop goes on changing it while the thread
        // runs. The rest is captured by reference and stays alive until the joins below.
        threads.emplace_back([&, t] {
            bool good = true;
            for (int i = 0; i < kWrites; ++i) {
                const std::string key = "t" + std::to_string(t) + "k" + std::to_string(i);
                good = WriteProfileString(file, "S", key.c_str(), key.c_str()) && good;
                // Each thread reads its own key back at once, while the others keep replacing the
                // file. The comparison stands before && so that the read is made even after a
                // failure.
                good = Get(file, "S", key.c_str()) == key && good;
            }
            ok[static_cast<std::size_t>(t)] = good;
        });
    }
    // The join comes before the results are looked at: it makes each thread's write to ok visible
    // here and ends all access to the file.
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_TRUE(ok[static_cast<std::size_t>(t)]) << "thread " << t;
        for (int i = 0; i < kWrites; ++i) {
            const std::string key = "t" + std::to_string(t) + "k" + std::to_string(i);
            EXPECT_EQ(Get(file, "S", key.c_str()), key);
        }
    }
}

// Reads re-parse a file only when it changed on disk.
TEST(ProfileCache, ThirteenReadsParseOnce) {
    TempFolder folder;
    const auto file = folder / "cache.ini";
    std::string text = "[Start Run]\r\n";
    for (int i = 0; i < 13; ++i)
        text += "Key" + std::to_string(i) + "=" + std::to_string(i * 7) + "\r\n";
    WriteAll(file, text);
    // Only the difference in the count is used, so parses made before this point do not matter.
    const std::uint64_t before = ProfileParseCount();
    for (int i = 0; i < 13; ++i) {
        const std::string key = "Key" + std::to_string(i);
        // Number and text reads take turns, so both kinds must share one parsed copy. The values
        // run from 0 to 12 * 7 = 84, so the default -1 cannot pass for one of them.
        if (i % 2 == 0)
            EXPECT_EQ(ReadProfileInt(file, "Start Run", key.c_str(), -1), static_cast<UINT>(i * 7));
        else
            EXPECT_EQ(Get(file, "Start Run", key.c_str()), std::to_string(i * 7));
    }
    EXPECT_EQ(ProfileParseCount() - before, 1u);
}

TEST(ProfileCache, SameSizeRewriteRightAwayIsSeen) {
    TempFolder folder;
    const auto file = folder / "rewrite.ini";
    WriteAll(file, "[A]\nk=1\n");
    // This read puts k=1 into the cache; without it the second read would prove nothing about
    // noticing the rewrite.
    EXPECT_EQ(Get(file, "A", "k"), "1");
    // Same size, same inode, very likely the same time stamp: only the bytes differ.
    WriteAll(file, "[A]\nk=2\n");
    EXPECT_EQ(Get(file, "A", "k"), "2");
}

TEST(ProfileCache, NewTimeStampsAloneDoNotReparse) {
    TempFolder folder;
    const auto file = folder / "old.ini";
    WriteAll(file, "[A]\nk=1\n");
    const auto anHourAgo = fs::last_write_time(file) - std::chrono::hours(1);
    EXPECT_EQ(Get(file, "A", "k"), "1");
    const std::uint64_t before = ProfileParseCount();
    fs::last_write_time(file, anHourAgo); // a touch: the bytes are read again, not parsed
    EXPECT_EQ(Get(file, "A", "k"), "1");
    EXPECT_EQ(Get(file, "A", "k"), "1");
    EXPECT_EQ(ProfileParseCount(), before);

    // The file grows from 8 to 9 bytes, and the next line gives it the very time stamp it had at
    // the last read. One more parse is expected, for the new content.
    WriteAll(file, "[A]\nk=22\n");
    fs::last_write_time(file, anHourAgo); // new bytes under the old time stamp are still seen
    EXPECT_EQ(Get(file, "A", "k"), "22");
    EXPECT_EQ(ProfileParseCount(), before + 1);
}

TEST(ProfileCache, ChangeByAnotherProcessIsSeenByTheNextRead) {
    TempFolder folder;
    const auto file = folder / "other.ini";
    WriteAll(file, "[A]\r\nk=1\r\n");
    EXPECT_EQ(Get(file, "A", "k"), "1");
    // The child gets its own copy of the parent's memory, so its write cannot refresh the parent's
    // cache. The parent can learn of k=2 only from the file.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
        ::_exit(WriteProfileString(file, "A", "k", "2") ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Get(file, "A", "k"), "2");
}

// A child process that changes the file in place, keeping its size and inode, and exits.
void RewriteInPlaceFromAnotherProcess(const fs::path& file, const std::string& bytes) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        const bool ok = fd >= 0 && ::pwrite(fd, bytes.data(), bytes.size(), 0) ==
                                       static_cast<ssize_t>(bytes.size());
        ::_exit(ok && ::close(fd) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Two other processes change the file one right after the other, within one tick of the
// clock that stamps it: same size, same inode, most likely the same time stamps. Every read
// gives the latest value, never the one before.
TEST(ProfileCache, TwoWritersWithinOneTickAreBothSeen) {
    TempFolder folder;
    const auto file = folder / "tick.ini";
    WriteAll(file, "[A]\nk=0\n");
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(Get(file, "A", "k"), std::to_string((round - 1) % 10));
        RewriteInPlaceFromAnotherProcess(file, "[A]\nk=a\n");
        EXPECT_EQ(Get(file, "A", "k"), "a");
        RewriteInPlaceFromAnotherProcess(file, "[A]\nk=" + std::to_string(round % 10) + "\n");
        EXPECT_EQ(Get(file, "A", "k"), std::to_string(round % 10));
    }
}

// When an identity proves the bytes: only once the file's newest stamp lies further back than
// the stamps' granularity from the moment the stat was taken.
TEST(ProfileCache, IdentityProvesTheBytesOnlyPastTheStampGranularity) {
    constexpr std::int64_t kMs = 1'000'000;
    constexpr std::int64_t kNow = 1'700'000'000'000'000'000 + 123 * kMs;
    const struct {
        const char* what;
        std::int64_t mtime;
        std::int64_t ctime;
        bool mayChange;
    } cases[] = {
        {"changed in this tick", kNow - 1 * kMs, kNow - 1 * kMs, true},
        {"changed a tick before", kNow - 10 * kMs, kNow - 10 * kMs, true},
        {"changed a while before", kNow - 60 * kMs, kNow - 60 * kMs, false},
        {"modification time set back, change time recent", kNow - 3600'000 * kMs, kNow - kMs, true},
        {"stamps ahead of the clock", kNow + 500 * kMs, kNow + 500 * kMs, true},
        {"whole-second stamps a second before", 1'700'000'000'000'000'000 - 1000 * kMs,
         1'700'000'000'000'000'000 - 1000 * kMs, true},
        {"whole-second stamps three seconds before", 1'700'000'000'000'000'000 - 3000 * kMs,
         1'700'000'000'000'000'000 - 3000 * kMs, false},
    };
    for (const auto& c : cases) {
        FileIdentity identity;
        identity.mtimeNs = c.mtime;
        identity.ctimeNs = c.ctime;
        EXPECT_EQ(MayChangeUnseen(identity, kNow), c.mayChange) << c.what;
    }
}

// A write reuses the parsed form the reads made, and the reads after it reuse the one the
// write made; a change by another process in between is never written over.
TEST(ProfileCache, WritesAndReadsShareOneParse) {
    TempFolder folder;
    const auto file = folder / "shared.ini";
    WriteAll(file, "[Run]\r\nFrom=1\r\nTo=2\r\n");
    EXPECT_EQ(Get(file, "Run", "From"), "1");
    const std::uint64_t before = ProfileParseCount();
    for (int i = 0; i < 5; ++i) {
        const std::string value = std::to_string(10 + i);
        ASSERT_TRUE(WriteProfileString(file, "Run", "From", value.c_str()));
        EXPECT_EQ(Get(file, "Run", "From"), value);
        EXPECT_EQ(Get(file, "Run", "To"), "2");
    }
    EXPECT_EQ(ProfileParseCount(), before);

    RewriteInPlaceFromAnotherProcess(file, "[Run]\r\nFrom=14\r\nTo=9\r\n");
    ASSERT_TRUE(WriteProfileString(file, "Run", "From", "20"));
    EXPECT_EQ(ReadAll(file), "[Run]\r\nFrom=20\r\nTo=9\r\n");
    EXPECT_EQ(Get(file, "Run", "To"), "9");
}

TEST(ProfileCache, DeletedFileGivesDefaults) {
    TempFolder folder;
    const auto file = folder / "gone.ini";
    WriteAll(file, "[A]\nk=1\n");
    EXPECT_EQ(Get(file, "A", "k"), "1");
    // The parsed copy from the read above must not outlive the file.
    fs::remove(file);
    EXPECT_EQ(Get(file, "A", "k"), "<none>");
}

// Hostile content never crashes a read or a write, and a write changes only its key.
TEST(ProfileRobust, HostileFilesReadAndWrite) {
    TempFolder folder;
    const auto file = folder / "hostile.ini";
    std::string bytes = "\xEF\xBB\xBF";
    // A fixed seed gives the same 100000 bytes in every run, so a failure can be repeated. The
    // arithmetic is unsigned, where overflow wraps by definition.
    unsigned seed = 7;
    for (int i = 0; i < 100000; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(seed >> 16));
    }
    // The length is passed because a string built from the bare literal would end at the first
    // zero byte.
    bytes += std::string("\0\0\0\n", 4);
    bytes += "[A]\n" + std::string(1 << 20, '=') + "\n[" + std::string(1 << 20, 'B') + "\n";
    bytes += "[A]\nk=dup\n";
    WriteAll(file, bytes);

    std::array<char, 64> buffer{};
    // A null section asks for the section names and a null key for the key names. The results are
    // not checked: the point is that long lists must fit into 64 bytes without a crash.
    ReadProfileString(file, nullptr, nullptr, "", buffer.data(), buffer.size());
    ReadProfileString(file, "A", nullptr, "", buffer.data(), buffer.size());
    // The key k=dup stands under a second [A] header, and the lookup does not find it: only the
    // first section of that name counts.
    EXPECT_EQ(Get(file, "A", "k"), "<none>");
    EXPECT_TRUE(WriteProfileString(file, "A", "k", "v"));
    EXPECT_EQ(Get(file, "A", "k"), "v");
    const std::string after = ReadAll(file);
    // The new line is expected at the end of the first [A] section: 4 bytes for the header line,
    // 1048576 for the row of '=' and 1 for its line break.
    const std::size_t at = bytes.find("[A]\n") + 4 + (1 << 20) + 1;
    // The strings are over two million bytes long, so they are compared inside EXPECT_TRUE, which
    // does not print them on failure.
    EXPECT_TRUE(after == bytes.substr(0, at) + "k=v\n" + bytes.substr(at));
}

} // namespace
} // namespace pendrake::storage
