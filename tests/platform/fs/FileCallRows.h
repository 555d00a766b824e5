#pragma once

// Rows of the file functions as calls, in a folder C:\FileCalls that holds the folders "dir"
// and "Please Remove Me" and the file "f.txt": what each call answers and the last error it
// leaves. Our tests and the oracle both run them.

#include "tests/platform/RowSource.h"

#include <cstdint>

namespace pendrake::rows::paths {

inline constexpr const char* kCallFolder = "C:\\FileCalls";

enum class FileCall {
    FindFirst,              // FindFirstFile(path); a find answers the attributes and size found
    Delete,                 // DeleteFile(path)
    OpenForReading,         // CreateFile(path, GENERIC_READ, OPEN_EXISTING, no flags)
    CreateNew,              // CreateFile(path, GENERIC_WRITE, CREATE_NEW)
    OpenFolderForWriting,   // CreateFile(path, GENERIC_WRITE, OPEN_EXISTING, backup semantics)
    RemoveCurrentDirectory, // SetCurrentDirectory(path), then RemoveDirectory(path)
    WriteNullBuffer,        // WriteFile of 10 bytes from a null buffer to path opened to write
};

struct FileCallCase {
    const char* name;
    FileCall call;
    const char* path;
    std::uint32_t error;           // 0: the call succeeds
    std::uint32_t attributes = 0;  // of a find that succeeds
    std::uint32_t sizeOrCount = 0; // of a find, the size found; of a write, the count
    Source source{};
};

inline const FileCallCase kFileCallCases[] = {
    {"find in a missing folder, trailing separator", FileCall::FindFirst,
     "C:\\FileCalls\\missing\\", 3, 0, 0,
     WineDeviates("Windows' conformance tests: the folder of \"C:\\foo\\\" is missing, so the "
                  "path is not found; Wine answers that the file is not found")},
    {"find in a missing folder", FileCall::FindFirst, "C:\\FileCalls\\missing\\*", 3},
    {"find a missing file", FileCall::FindFirst, "C:\\FileCalls\\missing", 2},
    {"find a device", FileCall::FindFirst, "C:\\nul", 0, 0x20, 0},
    {"find a device in any folder", FileCall::FindFirst, "C:\\FileCalls\\NUL", 0, 0x20, 0},
    {"find in a device", FileCall::FindFirst, "C:\\nul\\*", 3},
    {"find through a device", FileCall::FindFirst, "C:\\FileCalls\\missing\\nul\\bar", 3},
    {"delete a device", FileCall::Delete, "nul", 87},
    {"delete through a device", FileCall::Delete, "C:\\FileCalls\\nul\\x", 3},
    {"folder opened as a file, trailing separator", FileCall::OpenForReading,
     "C:\\FileCalls\\dir\\", 3, 0, 0,
     WineDeviates("Windows' conformance tests: a folder named with a final separator and opened "
                  "as a file is a path not found; Wine refuses it as access denied")},
    {"file opened with a trailing separator", FileCall::OpenForReading, "C:\\FileCalls\\f.txt\\",
     123},
    {"name before a separator keeps its spaces", FileCall::CreateNew,
     "C:\\FileCalls\\Please Remove Me  \\x", 3},
    {"name before a separator loses a single dot", FileCall::CreateNew,
     "C:\\FileCalls\\Please Remove Me.\\x", 0},
    {"last name loses dots and spaces", FileCall::OpenForReading, "C:\\FileCalls\\f.txt . ", 0},
    {"folder for writing with backup semantics", FileCall::OpenFolderForWriting,
     "C:\\FileCalls\\dir", 5, 0, 0,
     OursDiffers("a folder is never opened for writing: nothing here writes one, and a handle "
                 "that could would reach past the layer's own checks of names")},
    {"remove the current directory", FileCall::RemoveCurrentDirectory, "C:\\FileCalls\\dir\\empty",
     32},
    {"write from a null buffer", FileCall::WriteNullBuffer, "C:\\FileCalls\\written.bin", 1784, 0,
     0},
};

// Two opens of C:\FileCalls\f.txt, the first held while the second is tried: whether the
// second is let through (0) or refused (32, ERROR_SHARING_VIOLATION). The second truncates
// when it says so, and a refused one leaves the file's bytes.
struct ShareOpenCase {
    const char* name;
    std::uint32_t firstAccess, firstShare;
    std::uint32_t secondAccess, secondShare;
    bool secondTruncates;
    std::uint32_t error;
    Source source{};
};

inline constexpr std::uint32_t kRead = 0x80000000u;  // GENERIC_READ
inline constexpr std::uint32_t kWrite = 0x40000000u; // GENERIC_WRITE
inline constexpr std::uint32_t kShareR = 1;          // FILE_SHARE_READ
inline constexpr std::uint32_t kShareW = 2;          // FILE_SHARE_WRITE

inline const ShareOpenCase kShareOpenCases[] = {
    {"two readers sharing reading", kRead, kShareR, kRead, kShareR, false, 0},
    {"reader not sharing writing refuses a writer", kRead, kShareR, kWrite, kShareR | kShareW,
     false, 32},
    {"reader not sharing writing refuses a truncation", kRead, kShareR, kWrite, kShareR | kShareW,
     true, 32},
    {"writer refused by its own share mode", kRead, kShareR | kShareW, kWrite, 0, false, 32},
    {"reader refused while a writer shares reading only", kWrite, kShareR, kRead, kShareR, false,
     32},
    {"reader that shares writing with a writer", kWrite, kShareR, kRead, kShareR | kShareW, false,
     0},
    {"no access is asked nothing", kRead, 0, 0, 0, false, 0},
};

} // namespace pendrake::rows::paths
