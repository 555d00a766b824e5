// The host's utility library stand-in: working folder, path names and record conversions.

#include "host/HostUtility.h"

#include "platform/fs/WinPath.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using pendrake::test::PrefixTest;

// Not zero, so an unwritten byte cannot pass for a terminator.
constexpr unsigned char kGuard = 0xA5;
constexpr std::size_t kGuardBytes = 32;

// A caller's buffer of `size` bytes followed by guard bytes that no function may touch.
class GuardedBuffer {
public:
    // The usable part is filled with the guard value too, not just the tail. That lets Untouched()
    // tell whether anything was written at all.
    explicit GuardedBuffer(std::size_t size) : m_size(size), m_bytes(size + kGuardBytes, kGuard) {}
    char* Data() { return reinterpret_cast<char*>(m_bytes.data()); }
    DWORD Size() const { return static_cast<DWORD>(m_size); }
    // Searches for the terminator within the usable size only. If there is none the test fails,
    // and the whole usable part is returned without reading into the guard.
    std::string Text() const {
        const auto end = std::find(m_bytes.begin(), m_bytes.begin() + m_size, 0);
        EXPECT_NE(end, m_bytes.begin() + m_size) << "not terminated inside the buffer";
        return std::string(m_bytes.begin(), end);
    }
    // Looks at the tail alone, for calls that may write to the buffer.
    bool GuardIntact() const {
        return std::all_of(m_bytes.begin() + m_size, m_bytes.end(),
                           [](unsigned char b) { return b == kGuard; });
    }
    // Looks at buffer and tail, for calls given size 0, which may not write even a terminator.
    bool Untouched() const {
        return std::all_of(m_bytes.begin(), m_bytes.end(),
                           [](unsigned char b) { return b == kGuard; });
    }

private:
    std::size_t m_size;
    std::vector<unsigned char> m_bytes;
};

using WorkingDir = PrefixTest;

// The function takes no size, so callers must hand it MAX_PATH (260) bytes. The folder is then
// looked for on disk under the test's own prefix, which stands in for drive C.
TEST_F(WorkingDir, FillsTheBufferAndCreatesTheFolder) {
    GuardedBuffer buffer(MAX_PATH);
    EXPECT_TRUE(GetCorvantaWorkingDir(buffer.Data()));
    EXPECT_EQ(buffer.Text(), "C:\\Corvanta");
    EXPECT_TRUE(buffer.GuardIntact());
    EXPECT_TRUE(std::filesystem::is_directory(prefix.OnDriveC("Corvanta")));
}

// A root folder loses its backslash as well: "C:\" comes back as "C:". Code that joins a name to
// it must put the separator back, as CreatePathName does below.
TEST_F(WorkingDir, NoTrailingBackslashAndCutToTheBuffer) {
    ASSERT_TRUE(pendrake::fs::SetHostWorkingDir("C:\\"));
    GuardedBuffer root(MAX_PATH);
    GetCorvantaWorkingDir(root.Data());
    EXPECT_EQ(root.Text(), "C:");

    // A configured folder longer than the host's buffer is cut, never overrun.
    const std::string longDir = "C:\\" + std::string(300, 'd');
    // The long folder is accepted when it is set; the cut happens only when it is read. Of its 303
    // characters 259 remain, followed by the terminator.
    ASSERT_TRUE(pendrake::fs::SetHostWorkingDir(longDir));
    GuardedBuffer cut(MAX_PATH);
    GetCorvantaWorkingDir(cut.Data());
    EXPECT_EQ(cut.Text(), longDir.substr(0, MAX_PATH - 1));
    EXPECT_TRUE(cut.GuardIntact());
}

// The first three members are the arguments in the order of the call; null is allowed for each of
// them.
struct PathCase {
    const char* base;
    const char* dir;
    const char* ext;
    const char* expected;
};

// A separator is added only if the folder does not already end in a backslash or slash, and none
// is added for an empty folder. "C:" gets one and so means the root. The extension may bring its
// own dot, an empty one adds none, and null counts as empty.
TEST(CreatePathName, JoinsFolderNameAndExtension) {
    const PathCase cases[] = {
        {"CORVANTA", "C:\\Corvanta", "INI", "C:\\Corvanta\\CORVANTA.INI"},
        {"CORVANTA", "C:\\Corvanta\\", "INI", "C:\\Corvanta\\CORVANTA.INI"},
        {"CORVANTA", "C:", "INI", "C:\\CORVANTA.INI"},
        {"job", "D:/runs/", ".xml", "D:/runs/job.xml"},
        {"job", "", "xml", "job.xml"},
        {"job", nullptr, nullptr, "job"},
        {"README", "C:\\Docs", "", "C:\\Docs\\README"},
        {nullptr, "C:\\Docs", "txt", "C:\\Docs\\.txt"},
    };
    for (const PathCase& c : cases) {
        GuardedBuffer out(MAX_PATH);
        EXPECT_TRUE(CreatePathName(c.base, c.dir, c.ext, out.Data(), out.Size()));
        EXPECT_EQ(out.Text(), c.expected);
        EXPECT_TRUE(out.GuardIntact());
    }
}

// A result that does not fit is cut and terminated within the size, and the call returns false.
// The cases go from an exact fit down to no room at all.
TEST(CreatePathName, NeverWritesBeyondTheSizeGiven) {
    const std::string full = "C:\\Corvanta\\CORVANTA.INI"; // 24 characters
    // The expected text is given for failed calls as well, since the cut result is part of the
    // rule.
    struct SizeCase {
        DWORD size;
        bool fits;
        std::string expected;
    };
    // The text needs 25 bytes with its terminator. At 24 the last letter is lost, at 2 one
    // character remains, and at 1 there is just the terminator.
    const SizeCase cases[] = {
        {static_cast<DWORD>(full.size() + 1), true, full}, // exactly enough
        {static_cast<DWORD>(full.size()), false, full.substr(0, full.size() - 1)},
        {2, false, "C"},
        {1, false, ""},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.size);
        GuardedBuffer out(c.size);
        // The comparison with 0 turns the BOOL into a bool that can be matched with fits.
        EXPECT_EQ(CreatePathName("CORVANTA", "C:\\Corvanta", "INI", out.Data(), c.size) != 0,
                  c.fits);
        EXPECT_EQ(out.Text(), c.expected);
        EXPECT_TRUE(out.GuardIntact());
    }
    // With size 0 there is no room for the terminator either, so the buffer must stay as it was.
    GuardedBuffer none(0);
    EXPECT_FALSE(CreatePathName("CORVANTA", "C:\\Corvanta", "INI", none.Data(), 0));
    EXPECT_TRUE(none.Untouched());

    // A directory that fills the whole 260 bytes on its own.
    const std::string longDir = "C:\\" + std::string(400, 'x');
    GuardedBuffer out(MAX_PATH);
    // The folder alone has 403 characters, so the result is its first 259 and nothing of the name
    // or extension.
    EXPECT_FALSE(CreatePathName("CORVANTA", longDir.c_str(), "INI", out.Data(), MAX_PATH));
    EXPECT_EQ(out.Text(), longDir.substr(0, MAX_PATH - 1));
    EXPECT_TRUE(out.GuardIntact());
}

// Input and output overlap completely here. The folder must be taken in before the output is
// overwritten, or the result would lose its start.
TEST(CreatePathName, OutputMayBeTheDirectoryBuffer) {
    char buffer[MAX_PATH] = "C:\\Corvanta";
    CreatePathName("CORVANTA", buffer, "INI", buffer, MAX_PATH);
    EXPECT_STREQ(buffer, "C:\\Corvanta\\CORVANTA.INI");
}

// A record between guard bytes, zero-filled as callers fill it.
struct GuardedRecord {
    std::array<unsigned char, kGuardBytes> before;
    RALTFILE record;
    std::array<unsigned char, kGuardBytes> after;

    // The guards are filled first and only the record is zeroed, by its own size.
    GuardedRecord() {
        before.fill(kGuard);
        after.fill(kGuard);
        std::memset(&record, 0, sizeof record);
    }
    bool GuardsIntact() const {
        const auto isGuard = [](unsigned char b) { return b == kGuard; };
        return std::all_of(before.begin(), before.end(), isGuard) &&
               std::all_of(after.begin(), after.end(), isGuard);
    }
};

// Full, drive-relative, rooted, bare, folder-only and empty paths go into a record and back.
// "C:Sample01.raw" must not gain a backslash, as that would name a different file.
TEST(DataFileRecord, PathsRoundTrip) {
    const char* const paths[] = {
        "C:\\Corvanta\\Data\\Sample01.raw",
        "C:\\Sample01.raw",
        "C:Sample01.raw",
        "\\Data\\run.raw",
        "Sample01.raw",
        "C:\\Corvanta\\Data\\",
        "Z:/home/ana/job.raw",
        "",
    };
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        GuardedRecord guarded;
        EXPECT_TRUE(ConvertPathToRaltFile(&guarded.record, path));
        EXPECT_TRUE(guarded.GuardsIntact());
        GuardedBuffer out(MAX_PATH);
        EXPECT_TRUE(ConvertRaltFileToPath(out.Data(), out.Size(), &guarded.record));
        // Two inputs come back in another form: a folder loses its trailing backslash, and forward
        // slashes become backslashes. The rest must return exactly as given.
        std::string expected = path;
        if (expected == "C:\\Corvanta\\Data\\")
            expected = "C:\\Corvanta\\Data";
        else if (expected == "Z:/home/ana/job.raw")
            expected = "Z:\\home\\ana\\job.raw";
        EXPECT_EQ(out.Text(), expected);
        EXPECT_TRUE(out.GuardIntact());
    }
}

// Pins the byte offsets: a header, the folder from 16 and the file name from 276. Each text has
// 260 bytes, so the name ends at 536, and the remaining 252 bytes complete the 788 of the record.
TEST(DataFileRecord, LayoutAsDocumented) {
    GuardedRecord guarded;
    // Filled with a known value beforehand, so that the last check can show the conversion left
    // these bytes alone.
    std::memset(guarded.record.bytes + 536, 0x5C, 252); // the data browser's own area
    ConvertPathToRaltFile(&guarded.record, "C:\\Data\\a.raw");
    const unsigned char* bytes = guarded.record.bytes;
    EXPECT_EQ(std::memcmp(bytes, "RALT", 4), 0);
    // The numbers are put together low byte first, which tests the stored order and does not
    // depend on the machine's own.
    EXPECT_EQ(bytes[4] | (bytes[5] << 8), 1);   // version
    EXPECT_EQ(bytes[6] | (bytes[7] << 8), 0);   // not cut
    EXPECT_EQ(bytes[8] | (bytes[9] << 8), 7);   // "C:\Data"
    EXPECT_EQ(bytes[10] | (bytes[11] << 8), 5); // "a.raw"
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 16), "C:\\Data");
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 276), "a.raw");
    EXPECT_TRUE(std::all_of(bytes + 536, bytes + 788, [](unsigned char b) { return b == 0x5C; }));
}

// Too long a path still gives a readable record, but both directions return false. The first case
// overflows the record's fields, the second only the caller's buffer.
TEST(DataFileRecord, LongPathsAreCutAndTerminated) {
    const std::string folder = "C:\\" + std::string(300, 'f');
    const std::string name = std::string(300, 'n') + ".raw";
    GuardedRecord guarded;
    EXPECT_FALSE(ConvertPathToRaltFile(&guarded.record, (folder + "\\" + name).c_str()));
    EXPECT_TRUE(guarded.GuardsIntact());
    // The mark stays in the record, so the later conversion back can report the loss as well.
    EXPECT_EQ(guarded.record.bytes[6] & 1, 1); // marked as cut
    GuardedBuffer out(MAX_PATH);
    EXPECT_FALSE(ConvertRaltFileToPath(out.Data(), out.Size(), &guarded.record));
    // The cut folder already fills the buffer with 259 characters, which leaves no room for the
    // separator or the name.
    EXPECT_EQ(out.Text(), folder.substr(0, MAX_PATH - 1));
    EXPECT_TRUE(out.GuardIntact());

    // Folder and name that fit the record but not the caller's buffer together.
    GuardedRecord both;
    const std::string longFolder = "C:\\" + std::string(200, 'f');
    const std::string longName = std::string(200, 'n');
    // Folder (203) and name (200) each fit their 260 bytes, so nothing is cut and the call
    // succeeds. Joined they make 404 characters, which is too many for the buffer in the next
    // step.
    EXPECT_TRUE(ConvertPathToRaltFile(&both.record, (longFolder + "\\" + longName).c_str()));
    GuardedBuffer small(MAX_PATH);
    EXPECT_FALSE(ConvertRaltFileToPath(small.Data(), small.Size(), &both.record));
    // What remains is the folder, the separator and the first 55 characters of the name.
    EXPECT_EQ(small.Text(), (longFolder + "\\" + longName).substr(0, MAX_PATH - 1));
    EXPECT_TRUE(small.GuardIntact());
}

TEST(DataFileRecord, OutputBufferSizesAtAndBelowThePath) {
    GuardedRecord guarded;
    ConvertPathToRaltFile(&guarded.record, "C:\\Data\\a.raw"); // 13 characters
    // 14 bytes hold the 13 characters and the terminator. 13 bytes give "C:\Data\a.ra" and a false
    // return, and 1 byte gives an empty text.
    for (DWORD size : {14u, 13u, 1u}) {
        SCOPED_TRACE(size);
        GuardedBuffer out(size);
        EXPECT_EQ(ConvertRaltFileToPath(out.Data(), size, &guarded.record) != 0, size == 14u);
        EXPECT_EQ(out.Text(), std::string("C:\\Data\\a.raw").substr(0, size - 1));
        EXPECT_TRUE(out.GuardIntact());
    }
    GuardedBuffer none(0);
    ConvertRaltFileToPath(none.Data(), 0, &guarded.record);
    // As with CreatePathName, size 0 means that nothing is written, not even a terminator.
    EXPECT_TRUE(none.Untouched());
}

// Records can hold anything, so the conversion may not rely on their lengths or terminators. Noise
// tests that it stays inside the buffer, and three hand-made records test single faults.
TEST(DataFileRecord, GarbageRecordsGiveAnEmptyPath) {
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(788);
    for (int i = 0; i < 200; ++i) {
        RALTFILE noise;
        for (unsigned char& b : noise.bytes)
            b = static_cast<unsigned char>(random());
        // Every other record gets past the header check, so that the garbage lengths and texts
        // behind it are reached too.
        const bool validHeader = i % 2 == 0;
        // Six bytes: the tag and version 1, low byte first.
        if (validHeader) // a valid header over garbage fields
            std::memcpy(noise.bytes, "RALT\x01\x00", 6);
        GuardedBuffer out(MAX_PATH);
        const BOOL usable = ConvertRaltFileToPath(out.Data(), out.Size(), &noise);
        EXPECT_TRUE(out.GuardIntact());
        const std::string text = out.Text(); // terminated inside the buffer
        // Behind a valid header the noise may or may not be usable, so there only the bounds and
        // the terminator are checked.
        if (!validHeader) {
            EXPECT_FALSE(usable);
            EXPECT_EQ(text, "");
        }
    }
    // All zero means no tag, so a record that was cleared but not filled is refused.
    RALTFILE zero{};
    RALTFILE unterminated{};
    ConvertPathToRaltFile(&unterminated, "C:\\Data\\a.raw");
    // Overwrites all 260 bytes of the folder, terminator included. The length field still says 7,
    // so the text itself has to be checked too.
    std::memset(unterminated.bytes + 16, 'x', 260);
    RALTFILE wrongLength{};
    ConvertPathToRaltFile(&wrongLength, "C:\\Data\\a.raw");
    // Claims a folder of 200 characters where "C:\Data" has 7. Length and text must agree.
    wrongLength.bytes[8] = 200;
    for (const RALTFILE* bad : {&zero, &unterminated, &wrongLength}) {
        GuardedBuffer out(MAX_PATH);
        EXPECT_FALSE(ConvertRaltFileToPath(out.Data(), out.Size(), bad));
        EXPECT_EQ(out.Text(), "");
    }
}

TEST(DataFileRecord, NullArgumentsAreRefused) {
    GuardedBuffer out(MAX_PATH);
    // A null record is refused, but the output is still made an empty text, so a caller that
    // ignores the result does not read leftovers.
    EXPECT_FALSE(ConvertRaltFileToPath(out.Data(), out.Size(), nullptr));
    EXPECT_EQ(out.Text(), "");
    EXPECT_FALSE(ConvertPathToRaltFile(nullptr, "C:\\a.raw"));
    RALTFILE record{};
    // A null path is not an error: it counts as an empty one and gives a valid record. Unlike the
    // all-zero record above, this one converts back successfully, to an empty path.
    EXPECT_TRUE(ConvertPathToRaltFile(&record, nullptr));
    EXPECT_TRUE(ConvertRaltFileToPath(out.Data(), out.Size(), &record));
    EXPECT_EQ(out.Text(), "");
    EXPECT_FALSE(GetCorvantaWorkingDir(nullptr));
}

} // namespace
