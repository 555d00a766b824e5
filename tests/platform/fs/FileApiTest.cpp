// The file functions on the prefix and the last error they leave.

#include "FsFixture.h"

#include "platform/fs/FileApi.h"
#include "platform/fs/FileStatus.h"
#include "platform/fs/WinPath.h"
#include "tests/platform/fs/FileCallRows.h"

#include <cstring>
#include <sys/stat.h>
#include <thread>

namespace fsx = pendrake::fs;
using fs_test::stdfs::path;

namespace {

// These tests drive the Windows file calls against a temporary prefix and check the result from
// both sides. Native writes, folder creation and chmod set the state on disk, calls with Windows
// paths act on it, and the return value, GetLastError or the native file system shows the outcome.
// The last error is shared per thread, so it has to be read straight after the call it belongs to.
// Most steps within a test build on the files, handles and current directory left by earlier ones,
// so their order matters. The two table tests run rows from FileCallRows.h, one of them through
// Answer, which turns a call into a comparable CallAnswer.
class FileApi : public fs_test::TempPrefix {};

// On success GetCurrentDirectory returns the length without the terminator, which the strlen check
// confirms on every use, including those inside Answer.
std::string CurrentDir() {
    char buffer[MAX_PATH] = {};
    const DWORD length = GetCurrentDirectory(MAX_PATH, buffer);
    EXPECT_EQ(length, std::strlen(buffer));
    return buffer;
}

TEST_F(FileApi, CurrentDirectoryStartsAtTheWorkingDirectory) {
    EXPECT_EQ(CurrentDir(), "C:\\Corvanta");

    // Buffer sizes: what is needed (terminator included) when it does not fit.
    char small[11];
    std::memset(small, '#', sizeof small);
    // "C:\Corvanta" has 11 characters and needs 12 bytes with its terminator, so 11 bytes are one
    // too few and the call returns 12. With exactly 12 bytes it succeeds and returns 11, so a
    // result below the buffer size means success.
    EXPECT_EQ(GetCurrentDirectory(sizeof small, small), 12u);
    EXPECT_EQ(small[0], '#'); // untouched
    EXPECT_EQ(GetCurrentDirectory(0, nullptr), 12u);
    char exact[12];
    EXPECT_EQ(GetCurrentDirectory(sizeof exact, exact), 11u);
    EXPECT_STREQ(exact, "C:\\Corvanta");
}

TEST_F(FileApi, SetCurrentDirectory) {
    std::filesystem::create_directories(DriveC() / "Data" / "Runs");
    fs_test::WriteNative(DriveC() / "Data" / "file.txt");

    // The folder on disk is "Data". The drive letter is raised and the slash turned, but the
    // folder's name keeps the caller's spelling instead of the one on disk.
    EXPECT_TRUE(SetCurrentDirectory("c:/data"));
    EXPECT_EQ(CurrentDir(), "C:\\data"); // kept as given
    EXPECT_TRUE(SetCurrentDirectory("Runs"));
    EXPECT_EQ(CurrentDir(), "C:\\data\\Runs");
    // From C:\data\Runs two steps up reach the root, and the third has nowhere to go and stays
    // there.
    EXPECT_TRUE(SetCurrentDirectory("..\\..\\.."));
    EXPECT_EQ(CurrentDir(), "C:\\");

    // The error tells which part is missing: the last component gives ERROR_FILE_NOT_FOUND, a
    // missing parent ERROR_PATH_NOT_FOUND. A file in the folder's place gives ERROR_DIRECTORY.
    EXPECT_FALSE(SetCurrentDirectory("C:\\Nowhere"));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
    EXPECT_FALSE(SetCurrentDirectory("C:\\Nowhere\\Deeper"));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_PATH_NOT_FOUND});
    EXPECT_FALSE(SetCurrentDirectory("C:\\Data\\file.txt"));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_DIRECTORY});
    EXPECT_FALSE(SetCurrentDirectory("\\\\server\\share"));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_BAD_NETPATH});
    EXPECT_FALSE(SetCurrentDirectory(nullptr));
    EXPECT_EQ(CurrentDir(), "C:\\"); // failures change nothing

    // Another drive keeps its own current directory for "D:name".
    ASSERT_TRUE(fsx::SetDriveMapping('D', Prefix() / "d"));
    std::filesystem::create_directories(Prefix() / "d" / "Deep");
    // Going to D: and back to C: leaves D:\Deep remembered, so "D:x" resolves against it, while
    // plain "x" follows the current drive.
    EXPECT_TRUE(SetCurrentDirectory("D:\\Deep"));
    EXPECT_TRUE(SetCurrentDirectory("C:\\Data"));
    EXPECT_EQ(fsx::FullWindowsPath("D:x"), "D:\\Deep\\x");
    EXPECT_EQ(fsx::FullWindowsPath("x"), "C:\\Data\\x");

    // A new prefix starts again at its working directory.
    fsx::SetPrefixDir(Prefix());
    // The prefix directory is the same as before, yet setting it drops the C:\Data chosen above.
    EXPECT_EQ(CurrentDir(), "C:\\Corvanta");
}

TEST_F(FileApi, GetFullPathName) {
    char buffer[MAX_PATH];
    LPSTR filePart = nullptr;
    // 11 for the current directory, then "\sub" with 4 and "\x.mdb" with 6, make 21. The file part
    // points into the buffer, at the last component, and neither file nor folder has to exist.
    EXPECT_EQ(GetFullPathName("sub\\x.mdb", MAX_PATH, buffer, &filePart), 21u);
    EXPECT_STREQ(buffer, "C:\\Corvanta\\sub\\x.mdb");
    EXPECT_STREQ(filePart, "x.mdb");
    EXPECT_EQ(GetFullPathName("C:/a/b/", MAX_PATH, buffer, &filePart), 7u);
    EXPECT_STREQ(buffer, "C:\\a\\b\\"); // a trailing separator stays
    // Nothing follows the last separator, so there is no file part, and the pointer left from the
    // call before must be reset to null.
    EXPECT_EQ(filePart, nullptr);
    char tiny[4];
    // The path has 9 characters, so the size needed with its terminator is 10. The empty name
    // below returns 0 instead, which marks a failure and not a size.
    EXPECT_EQ(GetFullPathName("C:\\abcdef", sizeof tiny, tiny, nullptr), 10u);
    EXPECT_EQ(GetFullPathName("", MAX_PATH, buffer, nullptr), 0u);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_NAME});
}

TEST_F(FileApi, AttributesFoldersAndDeletion) {
    // The folder does not exist yet. The steps from here on create it, fill it, fail to remove it,
    // empty it and remove it, each relying on the state before.
    EXPECT_EQ(GetFileAttributes("C:\\Made"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
    EXPECT_TRUE(CreateDirectory("C:\\Made", nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(DriveC() / "Made"));
    EXPECT_FALSE(CreateDirectory("c:\\MADE", nullptr)); // found without case
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ALREADY_EXISTS});
    EXPECT_FALSE(CreateDirectory("C:\\No\\Parent", nullptr));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_PATH_NOT_FOUND});
    EXPECT_EQ(GetFileAttributes("C:\\made"), FILE_ATTRIBUTE_DIRECTORY);

    fs_test::WriteNative(DriveC() / "Made" / "Note.txt");
    EXPECT_EQ(GetFileAttributes("C:\\made\\note.TXT"), FILE_ATTRIBUTE_ARCHIVE);
    // Clearing the owner's write bit is what shows up as the read-only attribute.
    chmod((DriveC() / "Made" / "Note.txt").c_str(), 0444);
    EXPECT_EQ(GetFileAttributes("C:\\made\\note.TXT"),
              FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
    // POSIX unlink looks at the permissions of the folder, not of the file, so this refusal has to
    // come from the layer's own check of the read-only state.
    EXPECT_FALSE(DeleteFile("C:\\made\\note.txt")); // read-only, as on Windows
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
    EXPECT_FALSE(RemoveDirectory("C:\\Made"));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_DIR_NOT_EMPTY});
    // Write permission comes back so that the deletion below can succeed and leave the folder
    // empty for RemoveDirectory.
    chmod((DriveC() / "Made" / "Note.txt").c_str(), 0644);
    EXPECT_FALSE(DeleteFile("C:\\Made")); // a folder
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
    EXPECT_TRUE(DeleteFile("C:\\made\\note.txt"));
    EXPECT_FALSE(DeleteFile("C:\\made\\note.txt"));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
    EXPECT_TRUE(RemoveDirectory("C:\\MADE"));
    EXPECT_FALSE(std::filesystem::exists(DriveC() / "Made"));

    EXPECT_EQ(GetFileAttributes("C:\\bad|name"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_NAME});
}

TEST_F(FileApi, CreateFileForExistenceTests) {
    fs_test::WriteNative(DriveC() / "Methods" / "Run.mdb", "abc");
    // The overwrite check of the file dialogs: read access, full sharing, backup semantics.
    const auto probe = [](const char* name, DWORD access) {
        // Share mode 7 is FILE_SHARE_READ, FILE_SHARE_WRITE and FILE_SHARE_DELETE together (1 + 2
        // + 4). FILE_FLAG_BACKUP_SEMANTICS is what lets the same probe open a folder as well as a
        // file.
        HANDLE h = CreateFile(name, access, 7, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                              nullptr);
        const bool found = h != INVALID_HANDLE_VALUE;
        if (found) {
            // Closing at once keeps a probe from holding the file against later opens. After a
            // failed probe no further file call is made, so the caller can still read its last
            // error.
            EXPECT_TRUE(CloseHandle(h));
        }
        return found;
    };
    EXPECT_TRUE(probe("C:\\methods\\run.MDB", GENERIC_READ));
    EXPECT_TRUE(probe("C:\\Methods", GENERIC_READ));
    EXPECT_TRUE(probe("C:\\Methods", READ_CONTROL)); // the LIMS folder test
    EXPECT_FALSE(probe("C:\\Methods\\Other.mdb", GENERIC_READ));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_NOT_FOUND});
    EXPECT_FALSE(probe("C:\\Nowhere", READ_CONTROL));
    EXPECT_FALSE(probe("C:\\Nowhere\\x", READ_CONTROL));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_PATH_NOT_FOUND});

    // A folder without backup semantics is refused.
    EXPECT_EQ(CreateFile("C:\\Methods", GENERIC_READ, 7, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});

    // An unreadable file exists but cannot be opened for reading.
    chmod((DriveC() / "Methods" / "Run.mdb").c_str(), 0);
    // Root passes the permission bits and could open the file anyway, so the refusal is checked
    // for other users alone.
    if (geteuid() != 0) {
        EXPECT_FALSE(probe("C:\\Methods\\Run.mdb", GENERIC_READ));
        EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
    }
    // READ_CONTROL does not ask for the file's data, so mode 0 must not stop it.
    EXPECT_TRUE(probe("C:\\Methods\\Run.mdb", READ_CONTROL));
}

TEST_F(FileApi, CreateFileDispositionsReadAndWrite) {
    const char* name = "C:\\Out.txt";
    HANDLE h = CreateFile(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD done = 0;
    EXPECT_TRUE(WriteFile(h, "hello", 5, &done, nullptr));
    EXPECT_EQ(done, 5u);
    char buffer[8] = {};
    EXPECT_FALSE(ReadFile(h, buffer, 5, &done, nullptr)); // opened for writing only
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
    EXPECT_TRUE(CloseHandle(h));
    // The value of h is stale after the first close, and a second close must report that instead
    // of succeeding.
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});

    EXPECT_EQ(CreateFile(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr),
              INVALID_HANDLE_VALUE);
    // CREATE_NEW over an existing file fails with ERROR_FILE_EXISTS. CREATE_ALWAYS further down
    // succeeds and leaves the different code ERROR_ALREADY_EXISTS.
    EXPECT_EQ(GetLastError(), DWORD{ERROR_FILE_EXISTS});

    h = CreateFile("c:\\OUT.TXT", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &done, nullptr));
    // Eight bytes are asked for and five exist: the read succeeds with the shorter count. ReadFile
    // adds no terminator, so the string is built from the count.
    EXPECT_EQ(std::string(buffer, done), "hello");
    // The buffer merely serves as a non-null pointer here: overlapped reads are expected to be
    // refused, so it is never meant to hold a real OVERLAPPED.
    EXPECT_FALSE(ReadFile(h, buffer, 1, &done, reinterpret_cast<LPOVERLAPPED>(buffer)));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
    EXPECT_TRUE(CloseHandle(h));

    h = CreateFile(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ALREADY_EXISTS}); // success, over an old file
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(std::filesystem::file_size(DriveC() / "Out.txt"), 0u);

    h = CreateFile("C:\\New.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0,
                   nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // OPEN_ALWAYS made a new file, so the last error is reset to success and does not keep the
    // ERROR_ALREADY_EXISTS from above.
    EXPECT_EQ(GetLastError(), DWORD{ERROR_SUCCESS});
    EXPECT_TRUE(CloseHandle(h));

    // TRUNCATE_EXISTING needs GENERIC_WRITE, so read access alone makes the arguments invalid
    // although the file exists.
    EXPECT_EQ(CreateFile(name, GENERIC_READ, 0, nullptr, TRUNCATE_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
    EXPECT_EQ(CreateFile(name, GENERIC_READ, 0, nullptr, 99, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
    EXPECT_EQ(CreateFile("C:\\a*b", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_NAME});

    // The read-only attribute applies to later opens: the call that creates the file still gets
    // its writable handle.
    h = CreateFile("C:\\Kept.txt", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_READONLY,
                   nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(GetFileAttributes("C:\\Kept.txt"), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
    // CREATE_NEW is left out because it fails on an existing file for another reason, with
    // ERROR_FILE_EXISTS.
    for (DWORD disposition : {OPEN_EXISTING, CREATE_ALWAYS, OPEN_ALWAYS, TRUNCATE_EXISTING}) {
        EXPECT_EQ(CreateFile("C:\\Kept.txt", GENERIC_WRITE, 0, nullptr, disposition, 0, nullptr),
                  INVALID_HANDLE_VALUE)
            << disposition;
        EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
    }
}

TEST_F(FileApi, FileStatus) {
    fs_test::WriteNative(DriveC() / "Projects" / "P1" / "project.tsk", std::string(1234, 'p'));
    struct stat info {};
    ASSERT_EQ(stat((DriveC() / "Projects" / "P1" / "project.tsk").c_str(), &info), 0);

    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus("c:/projects/p1/PROJECT.TSK", status));
    EXPECT_EQ(status.m_size, 1234u);
    EXPECT_EQ(status.m_attribute, CFile::archive);
    EXPECT_EQ(status.m_mtime.GetTime(), info.st_mtime);
    EXPECT_EQ(status.m_atime.GetTime(), info.st_atime);
    // In MFC m_ctime is the creation time, while st_ctime of stat is the last status change, so an
    // order is checked here and not equality with info.
    EXPECT_LE(status.m_ctime, status.m_mtime);
    EXPECT_STREQ(status.m_szFullName, "C:\\projects\\p1\\PROJECT.TSK");

    ASSERT_TRUE(CFile::GetStatus("C:\\Projects", status));
    EXPECT_EQ(status.m_attribute, CFile::directory);

    EXPECT_FALSE(CFile::GetStatus("C:\\Projects\\P2\\project.tsk", status));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_PATH_NOT_FOUND});
    // The record still held the status of C:\Projects from the call before. A failed call has to
    // clear it, or a caller would read the old values as an answer.
    EXPECT_EQ(status.m_size, 0u);
    EXPECT_STREQ(status.m_szFullName, "");
    EXPECT_FALSE(CFile::GetStatus(nullptr, status));
}

TEST_F(FileApi, FullNameBeyondTheRecordIsCut) {
    // A path longer than the record's 260 bytes: the file is found, the name cut and ended.
    std::string windows = "C:";
    path native = DriveC();
    // Folders 0 to 9 add 9 bytes each and 10 to 29 add 10 each, 290 in all. With "C:" and "\f.dat"
    // the path has 298 bytes, and 259 of them fit beside the terminator.
    for (int i = 0; i < 30; ++i) {
        windows += "\\folder-" + std::to_string(i);
        native /= "folder-" + std::to_string(i);
    }
    fs_test::WriteNative(native / "f.dat");
    windows += "\\f.dat";
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(windows.c_str(), status));
    EXPECT_EQ(std::strlen(status.m_szFullName), MAX_PATH - 1);
    EXPECT_EQ(std::string(status.m_szFullName), windows.substr(0, MAX_PATH - 1));
}

TEST_F(FileApi, CutKeepsDoubleByteCharactersWhole) {
    ASSERT_TRUE(pendrake::codepage::SetAnsiCodePage("SHIFT_JIS"));
    // 258 ASCII bytes of path, then a two-byte character that would straddle the end.
    std::string name = "C:\\" + std::string(252, 'a');
    // The path now has 3 + 252 + 1 + 4 = 260 bytes. A plain cut at 259 would keep the lead byte
    // \x93 of the last character and lose its \xfa.
    name += "\\\x93\xfa\x93\xfa"; // two CJK characters of two bytes each
    fs_test::WriteNative(DriveC() / std::string(252, 'a') / "\xE6\x97\xA5\xE6\x97\xA5");
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(name.c_str(), status));
    // 256 + 2 = 258 bytes fit, the next character (2 bytes) would need 260: it goes whole.
    EXPECT_EQ(std::string(status.m_szFullName), name.substr(0, 258));
}

// What one row's call answers on our layer, as the oracle asks it of Windows.
struct CallAnswer {
    DWORD error = 0;
    DWORD attributes = 0;
    // FindFirst puts the low 32 bits of the file size here, WriteNullBuffer the number of bytes
    // reported as written.
    DWORD sizeOrCount = 0;
    // All three fields take part, so a row must hold 0 wherever its call fills nothing in.
    bool operator==(const CallAnswer&) const = default;
};

// Runs the call named by the row and returns error 0 on success or the last error on failure.
// Handles are closed before returning, but files and folders that a call makes stay on disk for
// the rows after it.
CallAnswer Answer(const pendrake::rows::paths::FileCallCase& c) {
    using pendrake::rows::paths::FileCall;
    SetLastError(0);
    switch (c.call) {
    case FileCall::FindFirst: {
        WIN32_FIND_DATA data{};
        HANDLE find = FindFirstFile(c.path, &data);
        if (find == INVALID_HANDLE_VALUE)
            return {GetLastError()};
        FindClose(find);
        return {0, data.dwFileAttributes, data.nFileSizeLow};
    }
    case FileCall::Delete:
        return {DeleteFile(c.path) ? 0 : GetLastError()};
    case FileCall::OpenForReading:
    case FileCall::CreateNew:
    case FileCall::OpenFolderForWriting: {
        const bool read = c.call == FileCall::OpenForReading;
        // One call serves three kinds of row. Reading and folder rows open what exists, and
        // CreateNew must make the file. The folder row passes backup semantics, so a refusal is
        // not due to that flag being absent.
        HANDLE file = CreateFile(
            c.path, read ? GENERIC_READ : GENERIC_WRITE, FILE_SHARE_READ, nullptr,
            c.call == FileCall::CreateNew ? CREATE_NEW : OPEN_EXISTING,
            c.call == FileCall::OpenFolderForWriting ? FILE_FLAG_BACKUP_SEMANTICS : 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return {GetLastError()};
        CloseHandle(file);
        return {};
    }
    case FileCall::RemoveCurrentDirectory: {
        const std::string before = CurrentDir();
        // The result is ignored: what counts is that the next line can enter the folder.
        CreateDirectory(c.path, nullptr);
        EXPECT_TRUE(SetCurrentDirectory(c.path));
        // The answer is taken while the folder is current, and before the calls below can change
        // the last error.
        CallAnswer answer{RemoveDirectory(c.path) ? 0 : GetLastError()};
        // Relative paths still work from the folder that stayed.
        EXPECT_NE(GetFileAttributes("."), INVALID_FILE_ATTRIBUTES);
        // Going back first frees the folder for the removal below and gives the next row the same
        // starting directory.
        SetCurrentDirectory(before.c_str());
        EXPECT_TRUE(RemoveDirectory(c.path)); // once it is no longer current
        return answer;
    }
    case FileCall::WriteNullBuffer: {
        HANDLE file = CreateFile(c.path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return {GetLastError()};
        // A start value other than 0 shows whether WriteFile sets the count even when it is given
        // a null buffer.
        DWORD count = 12345;
        CallAnswer answer{WriteFile(file, nullptr, 10, &count, nullptr) ? 0 : GetLastError()};
        answer.sizeOrCount = count;
        CloseHandle(file);
        return answer;
    }
    }
    return {};
}

TEST_F(FileApi, CallTable) {
    const path folder = DriveC() / "FileCalls";
    fs_test::stdfs::create_directories(folder / "dir");
    fs_test::stdfs::create_directories(folder / "Please Remove Me");
    fs_test::WriteNative(folder / "f.txt", "12345");
    // The rows share one folder and run in table order, so a row may depend on what an earlier one
    // created or deleted.
    for (const auto& c : pendrake::rows::paths::kFileCallCases) {
        const CallAnswer expected{c.error, c.attributes, c.sizeOrCount};
        const CallAnswer answered = Answer(c);
        EXPECT_EQ(answered, expected) << c.name << ": error " << answered.error << " attributes "
                                      << answered.attributes << " size " << answered.sizeOrCount;
    }
    // The row that made "x" in the folder whose name lost its final dot.
    EXPECT_TRUE(fs_test::stdfs::exists(folder / "Please Remove Me" / "x"));
    // "nul" names a device on Windows, so no row may leave a real file of that name.
    EXPECT_FALSE(fs_test::stdfs::exists(folder / "nul"));
}

TEST_F(FileApi, ShareModesOfOpenHandles) {
    fs_test::WriteNative(DriveC() / "FileCalls" / "f.txt", "12345");
    const char* file = "C:\\FileCalls\\f.txt";
    for (const auto& c : pendrake::rows::paths::kShareOpenCases) {
        HANDLE first =
            CreateFile(file, c.firstAccess, c.firstShare, nullptr, OPEN_EXISTING, 0, nullptr);
        // The first open has no rival and must succeed. The row's error describes the second open,
        // made while the first handle is still held.
        ASSERT_NE(first, INVALID_HANDLE_VALUE) << c.name;
        HANDLE second =
            CreateFile(file, c.secondAccess, c.secondShare, nullptr,
                       c.secondTruncates ? TRUNCATE_EXISTING : OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(second == INVALID_HANDLE_VALUE ? GetLastError() : 0u, c.error) << c.name;
        if (second != INVALID_HANDLE_VALUE)
            CloseHandle(second);
        CloseHandle(first);
        // An open that truncates must be refused before it touches the file: the contents have to
        // survive every row, which also gives the next row the same file.
        EXPECT_EQ(fs_test::ReadNative(DriveC() / "FileCalls" / "f.txt"), "12345") << c.name;
    }
    // Closed handles hold nothing: a writer that shares nothing opens again.
    HANDLE alone = CreateFile(file, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(alone, INVALID_HANDLE_VALUE);
    CloseHandle(alone);
}

TEST(LastError, IsPerThread) {
    SetLastError(ERROR_ACCESS_DENIED);
    // Starting at 1 proves that the thread really stored the 0 of its own fresh last error. The
    // join makes the value ready to read here.
    DWORD seenByOther = 1;
    std::thread([&] { seenByOther = GetLastError(); }).join();
    EXPECT_EQ(seenByOther, 0u);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
}

} // namespace
