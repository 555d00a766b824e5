// The file-call rows through the real file functions.

#include "tests/oracle/Report.h"
#include "tests/platform/fs/FileCallRows.h"

#include <windows.h>

#include <string>

namespace oracle {
namespace {

namespace rows = pendrake::rows::paths;

// The three numbers a file call is compared on. A failed call fills in the error alone, so the
// attributes and the size stay 0 and the row has to list 0 for them.
struct Answer {
    DWORD error = 0;
    DWORD attributes = 0;
    DWORD sizeOrCount = 0;
};

std::string Described(const Answer& a) {
    return "error " + std::to_string(a.error) + " attributes " + std::to_string(a.attributes) +
           " size " + std::to_string(a.sizeOrCount);
}

Answer Call(const rows::FileCallCase& c) {
    Answer a;
    SetLastError(0);
    switch (c.call) {
    case rows::FileCall::FindFirst: {
        WIN32_FIND_DATAA data{};
        HANDLE find = FindFirstFileA(c.path, &data);
        if (find == INVALID_HANDLE_VALUE)
            return {GetLastError()};
        FindClose(find);
        // The size is the low 32 bits only, which is enough for small files: a five-byte file
        // answers size 5.
        return {0, data.dwFileAttributes, data.nFileSizeLow};
    }
    case rows::FileCall::Delete:
        return {DeleteFileA(c.path) ? 0 : GetLastError()};
    case rows::FileCall::OpenForReading:
    case rows::FileCall::CreateNew:
    // Three kinds of row share one CreateFileA call. OpenForReading asks for GENERIC_READ with
    // OPEN_EXISTING, CreateNew for GENERIC_WRITE with CREATE_NEW, and OpenFolderForWriting for
    // GENERIC_WRITE with OPEN_EXISTING and the backup flag, without which CreateFile does not open
    // a folder.
    case rows::FileCall::OpenFolderForWriting: {
        const bool read = c.call == rows::FileCall::OpenForReading;
        const DWORD disposition = c.call == rows::FileCall::CreateNew ? CREATE_NEW : OPEN_EXISTING;
        const DWORD flags =
            c.call == rows::FileCall::OpenFolderForWriting ? FILE_FLAG_BACKUP_SEMANTICS : 0;
        HANDLE file = CreateFileA(c.path, read ? GENERIC_READ : GENERIC_WRITE, FILE_SHARE_READ,
                                  nullptr, disposition, flags, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return {GetLastError()};
        CloseHandle(file);
        return a;
    }
    case rows::FileCall::RemoveCurrentDirectory: {
        char before[MAX_PATH] = "";
        GetCurrentDirectoryA(sizeof before, before);
        CreateDirectoryA(c.path, nullptr);
        SetCurrentDirectoryA(c.path);
        // The error is taken at once, before the calls that restore the directory can replace it.
        // The process has to leave the folder before the second RemoveDirectoryA, which clears it
        // away if the first attempt was refused.
        a.error = RemoveDirectoryA(c.path) ? 0 : GetLastError();
        SetCurrentDirectoryA(before);
        RemoveDirectoryA(c.path);
        return a;
    }
    case rows::FileCall::WriteNullBuffer: {
        HANDLE file = CreateFileA(c.path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return {GetLastError()};
        // The starting count shows whether WriteFile stores one at all: 12345 in the answer means
        // that it was left alone.
        DWORD count = 12345;
        a.error = WriteFile(file, nullptr, 10, &count, nullptr) ? 0 : GetLastError();
        a.sizeOrCount = count;
        CloseHandle(file);
        return a;
    }
    }
    return a;
}

// Opens the file a second time while the first handle is still open, so that the two access and
// share modes meet. Answers 0 when both opens succeed, and 0xFFFFFFFF when the first one fails, to
// keep that apart from an error of the second.
DWORD SecondOpen(const rows::ShareOpenCase& c, const std::string& path) {
    HANDLE first =
        CreateFileA(path.c_str(), c.firstAccess, c.firstShare, nullptr, OPEN_EXISTING, 0, nullptr);
    if (first == INVALID_HANDLE_VALUE)
        return 0xFFFFFFFFu;
    HANDLE second = CreateFileA(path.c_str(), c.secondAccess, c.secondShare, nullptr,
                                c.secondTruncates ? TRUNCATE_EXISTING : OPEN_EXISTING, 0, nullptr);
    // Read before either handle is closed, since a later call may change the last error.
    const DWORD error = second == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (second != INVALID_HANDLE_VALUE)
        CloseHandle(second);
    CloseHandle(first);
    return error;
}

} // namespace

void RunFileCallTables(Report& report) {
    const std::string folder = rows::kCallFolder;
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\dir").c_str(), nullptr);
    CreateDirectoryA((folder + "\\Please Remove Me").c_str(), nullptr);
    if (!WriteBytes(folder + "\\f.txt", "12345"))
        report.Broken("file call", "f.txt", "cannot create the file");
    // The rows run in table order on one folder, so what a row deletes or creates is what the next
    // rows find.
    for (const rows::FileCallCase& c : rows::kFileCallCases) {
        const Answer expected{c.error, c.attributes, c.sizeOrCount};
        report.Row("file call", c.name, c.source, Described(expected), Described(Call(c)));
    }
    const std::string shared = folder + "\\f.txt";
    for (const rows::ShareOpenCase& c : rows::kShareOpenCases) {
        const DWORD error = SecondOpen(c, shared);
        std::string bytes;
        ReadBytes(shared, bytes);
        report.Row("share open", c.name, c.source,
                   "error " + std::to_string(c.error) + " bytes \"12345\"",
                   "error " + std::to_string(error) + " bytes " + Shown(bytes));
        // Puts the five bytes back, because a second open with TRUNCATE_EXISTING that succeeds
        // leaves the file empty for the next row.
        WriteBytes(shared, "12345");
    }
}

} // namespace oracle
