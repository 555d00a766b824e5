// File search with Windows' wildcard patterns.

#include "FindPatternRows.h"
#include "FsFixture.h"

#include "platform/fs/FileApi.h"
#include "platform/fs/NameMatch.h"
#include "platform/fs/WinPath.h"

#include <sys/stat.h>
#include <vector>

namespace fsx = pendrake::fs;
using fs_test::stdfs::path;

namespace {

// Runs one search to its end and returns the names in the order the search gives them. If the
// search cannot start, the list is empty and *error holds the reason; after a full run *error is
// ERROR_SUCCESS. The checks inside fail the calling test if the search ends badly.
std::vector<std::string> FindAll(const char* request, DWORD* error = nullptr) {
    std::vector<std::string> names;
    WIN32_FIND_DATA data{};
    // Clears the last error, so that one left by an earlier call cannot pass for this search's.
    SetLastError(0);
    HANDLE find = FindFirstFile(request, &data);
    if (find == INVALID_HANDLE_VALUE) {
        if (error)
            *error = GetLastError();
        return names;
    }
    // FindFirstFile has already filled data with the first match, so the name is stored before
    // FindNextFile overwrites it.
    do
        names.emplace_back(data.cFileName);
    while (FindNextFile(find, &data));
    // Any failure ends the loop; only this error means that the names ran out. It is read before
    // FindClose, which could set its own.
    EXPECT_EQ(GetLastError(), DWORD{ERROR_NO_MORE_FILES});
    EXPECT_TRUE(FindClose(find));
    if (error)
        *error = ERROR_SUCCESS;
    return names;
}

using Names = std::vector<std::string>;

class FindFile : public fs_test::TempPrefix {
protected:
    void SetUp() override {
        TempPrefix::SetUp();
        // The rows hold Windows-1252 bytes and the disk needs UTF-8: "caf\xE9.txt" is created as
        // "caf\xC3\xA9.txt". The five bytes written are the size that EntriesDescribeTheFiles
        // expects.
        for (const std::string& name : pendrake::rows::paths::kFindFiles)
            fs_test::WriteNative(Dir() / pendrake::codepage::AnsiToUtf8(name), "12345");
        for (const std::string& name : pendrake::rows::paths::kFindSubfolders)
            std::filesystem::create_directories(Dir() / name);
    }
    path Dir() const { return DriveC() / "Files"; }
};

TEST_F(FindFile, PatternsFollowWindowsRules) {
    for (const auto& c : pendrake::rows::paths::kFindPatternCases) {
        const std::string request = "C:\\Files\\" + std::string(c.pattern);
        DWORD error = 0;
        // Vectors compare element by element, so the order counts here too: "archive.tar.gz",
        // "B.TXT", "caf\xE9.txt" is an order without regard to case.
        EXPECT_EQ(FindAll(request.c_str(), &error), c.names) << c.pattern;
        // A pattern without matches, such as "*.tar", must fail at FindFirstFile, not open a
        // search that yields nothing.
        EXPECT_EQ(error, c.names.empty() ? DWORD{ERROR_FILE_NOT_FOUND} : DWORD{ERROR_SUCCESS})
            << c.pattern;
    }
}

TEST_F(FindFile, EntriesDescribeTheFiles) {
    fs_test::WriteNative(Dir() / "locked.dat", std::string(70000, 'z'));
    // Taking away every write permission is what should show as FILE_ATTRIBUTE_READONLY.
    chmod((Dir() / "locked.dat").c_str(), 0444);
    const struct {
        const char* name;
        DWORD attributes;
        DWORD size;
    } cases[] = {
        {"a.txt", FILE_ATTRIBUTE_ARCHIVE, 5},
        {"sub", FILE_ATTRIBUTE_DIRECTORY, 0},
        {".hidden", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN, 5},
        {"locked.dat", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY, 70000},
    };
    for (const auto& c : cases) {
        WIN32_FIND_DATA data{};
        // The lower-case folder and forward slashes must still lead to "Files".
        const std::string request = std::string("c:/files/") + c.name;
        HANDLE find = FindFirstFile(request.c_str(), &data);
        ASSERT_NE(find, INVALID_HANDLE_VALUE) << c.name;
        EXPECT_STREQ(data.cFileName, c.name);
        EXPECT_EQ(data.dwFileAttributes, c.attributes) << c.name;
        EXPECT_EQ(data.nFileSizeLow, c.size) << c.name;
        EXPECT_EQ(data.nFileSizeHigh, 0u);
        EXPECT_STREQ(data.cAlternateFileName, "");
        struct stat info {};
        ASSERT_EQ(stat((Dir() / c.name).c_str(), &info), 0);
        // A FILETIME is a 64-bit count of 100-nanosecond ticks since 1601, split into two halves.
        const auto ticks = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                           data.ftLastWriteTime.dwLowDateTime;
        // Ten million ticks make a second, and 11644473600 seconds lie between 1601 and 1970. For
        // example, 116444736000000000 ticks give 0, the start of Unix time. The division drops the
        // fraction, as st_mtime does.
        EXPECT_EQ(ticks / 10000000 - 11644473600ull, static_cast<std::uint64_t>(info.st_mtime));
        EXPECT_TRUE(FindClose(find));
    }
}

TEST_F(FindFile, ProbeForAProgramInTheWorkingDirectory) {
    // The quantify dialog's probe: the working directory followed by "\Identify.exe".
    const CString probe = fsx::HostWorkingDir() + "\\Identify.exe";
    WIN32_FIND_DATA data{};
    EXPECT_EQ(FindFirstFile(probe, &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});

    // The name differs from the probe in case, so the search must match without case and report
    // the spelling on disk.
    fs_test::WriteNative(DriveC() / "Corvanta" / "IDENTIFY.EXE");
    HANDLE find = FindFirstFile(probe, &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(data.cFileName, "IDENTIFY.EXE");
    EXPECT_FALSE(FindNextFile(find, &data));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_NO_MORE_FILES});
    EXPECT_TRUE(FindClose(find));
}

TEST_F(FindFile, FoldersAndErrors) {
    DWORD error = 0;
    EXPECT_TRUE(FindAll("C:\\NoSuchFolder\\*", &error).empty());
    EXPECT_EQ(error, DWORD{ERROR_PATH_NOT_FOUND});
    // "a.txt" exists but is a file, so the error differs from that of a missing folder.
    EXPECT_TRUE(FindAll("C:\\Files\\a.txt\\*", &error).empty());
    EXPECT_EQ(error, DWORD{ERROR_DIRECTORY});
    EXPECT_TRUE(FindAll("C:\\Files\\", &error).empty()); // a folder needs a pattern
    EXPECT_EQ(error, DWORD{ERROR_FILE_NOT_FOUND});
    // Wildcards are accepted in the last name only.
    EXPECT_TRUE(FindAll("C:\\Fil*\\a.txt", &error).empty());
    EXPECT_EQ(error, DWORD{ERROR_INVALID_NAME});
    EXPECT_TRUE(FindAll("C:\\Files\\a|b*", &error).empty());
    EXPECT_EQ(error, DWORD{ERROR_INVALID_NAME});
    EXPECT_TRUE(FindAll("\\\\server\\share\\*", &error).empty());
    EXPECT_EQ(error, DWORD{ERROR_BAD_NETPATH});
    EXPECT_TRUE(FindAll("Q:\\*", &error).empty());
    EXPECT_EQ(error, DWORD{ERROR_PATH_NOT_FOUND});

    // A folder found as itself.
    EXPECT_EQ(FindAll("C:\\files\\SUB"), Names{"sub"});
    EXPECT_EQ(FindAll("C:\\Files\\sub\\."), Names{"sub"});
    EXPECT_EQ(FindAll("C:\\Files\\sub\\.."), Names{"Files"});

    // A drive root lists no "." and "..".
    const Names root = FindAll("C:\\*");
    // The fixture makes only "Files"; "Corvanta" is the working directory, made on first use.
    EXPECT_EQ(root, (Names{"Corvanta", "Files"}));
    const Names sub = FindAll("C:\\Files\\sub\\*.*");
    EXPECT_EQ(sub, (Names{".", ".."}));

    WIN32_FIND_DATA data{};
    EXPECT_EQ(FindFirstFile(nullptr, &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
}

TEST_F(FindFile, RelativeToTheCurrentDirectory) {
    ASSERT_TRUE(SetCurrentDirectory("C:\\Files"));
    EXPECT_EQ(FindAll("*.mdb"), (Names{"x.mdb", "Y.Mdb"}));
    // Without a separator after the colon the pattern is taken from the current directory of C:,
    // here C:\Files.
    EXPECT_EQ(FindAll("C:?.txt"), (Names{"a.txt", "B.TXT"}));
    EXPECT_EQ(FindAll("sub\\..\\readme"), Names{"readme"});
    EXPECT_EQ(FindAll("\\Files\\readme"), Names{"readme"});
}

TEST_F(FindFile, DoubleByteNames) {
    ASSERT_TRUE(pendrake::codepage::SetAnsiCodePage("SHIFT_JIS"));
    // U+8868 ends in the byte '\\', U+30DD in '|'.
    fs_test::WriteNative(DriveC() / "\xE8\xA1\xA8" / "\xE3\x83\x9D.txt");
    // The bytes 95 5C are one character. Splitting the path byte by byte would cut it at 5C, and
    // 7C would be refused as '|'.
    EXPECT_EQ(FindAll("C:\\\x95\x5C\\*.txt"), Names{"\x83\x7C.txt"});
    EXPECT_EQ(FindAll("C:\\\x95\x5C\\\x83\x7C.TXT"), Names{"\x83\x7C.txt"});
    EXPECT_EQ(FindAll("C:\\\x95\x5C"), Names{"\x95\x5C"});
    char buffer[MAX_PATH];
    LPSTR filePart = nullptr;
    ASSERT_GT(GetFullPathName("C:\\\x95\x5C", MAX_PATH, buffer, &filePart), 0u);
    // A search for the last '\\' byte would stop inside the character and leave filePart at an
    // empty string.
    EXPECT_STREQ(filePart, "\x95\x5C");
}

TEST_F(FindFile, HandlesAreChecked) {
    WIN32_FIND_DATA data{};
    HANDLE find = FindFirstFile("C:\\Files\\*", &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    // The refused call must leave the search open, since the FindClose below still succeeds.
    EXPECT_FALSE(CloseHandle(find)); // a search is closed with FindClose
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
    EXPECT_TRUE(FindClose(find));
    EXPECT_FALSE(FindClose(find));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
    EXPECT_FALSE(FindNextFile(find, &data));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
    for (HANDLE bogus : {HANDLE{nullptr}, INVALID_HANDLE_VALUE, reinterpret_cast<HANDLE>(0x1234)}) {
        EXPECT_FALSE(FindNextFile(bogus, &data));
        EXPECT_FALSE(FindClose(bogus));
    }
}

TEST(NamePatterns, MatchWithoutCase) {
    for (const auto& c : pendrake::rows::paths::kNameMatchCases)
        EXPECT_EQ(fsx::MatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;

    // Hostile input stays cheap and safe.
    const std::string stars(5000, '*');
    // No 'b' exists to match, so a matcher that tried every way to share the letters among 5000
    // stars would practically never finish.
    EXPECT_FALSE(fsx::MatchesPattern(std::string(5000, 'a'), stars + "b"));
    // The stars can take 199 letters, leaving the last for the final 'a'.
    EXPECT_TRUE(fsx::MatchesPattern(std::string(200, 'a'), std::string(200, '*') + "a"));
}

} // namespace
