// The host utility library's stand-in: working directory, path building and the data-file
// record conversions. Nothing here throws past the C interface.

#include "host/HostUtility.h"

#include "host/standins/RaltFileLayout.h"
#include "platform/fs/WinPath.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <system_error>
#include <string_view>

namespace {

// Copies text into a caller's buffer of `size` bytes: cut to size - 1, always terminated,
// nothing written when there is no room at all. True when the whole text fitted.
bool CopyToBuffer(std::string_view text, char* output, std::size_t size) {
    if (output == nullptr || size == 0)
        return false;
    const std::size_t length = std::min(text.size(), size - 1);
    std::memmove(output, text.data(), length);
    output[length] = '\0';
    return length == text.size();
}

bool IsSeparator(char ch) {
    return ch == '\\' || ch == '/';
}

std::string_view TextOrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

} // namespace

extern "C" {

BOOL GetCorvantaWorkingDir(LPSTR directory) {
    if (directory == nullptr)
        return FALSE;
    try {
        std::string path = pendrake::fs::HostWorkingDir().str();
        // "C:\" as working directory still gives "C:", so that "\" + name can follow.
        while (!path.empty() && IsSeparator(path.back()))
            path.pop_back();
        CopyToBuffer(path, directory, MAX_PATH);
    } catch (...) {
        CopyToBuffer("", directory, MAX_PATH);
        return FALSE;
    }
    try {
        std::error_code error;
        return pendrake::fs::TryEnsurePrefix(error) ? TRUE : FALSE;
    } catch (...) {
        return FALSE;
    }
}

BOOL CreatePathName(LPCSTR baseName, LPCSTR directory, LPCSTR extension, LPSTR output, DWORD size) {
    try {
        // Built apart first: the output buffer may be one of the inputs.
        std::string path(TextOrEmpty(directory));
        if (!path.empty() && !IsSeparator(path.back()))
            path += '\\';
        path += TextOrEmpty(baseName);
        const std::string_view ext = TextOrEmpty(extension);
        if (!ext.empty() && ext.front() != '.')
            path += '.';
        path += ext;
        return CopyToBuffer(path, output, size) ? TRUE : FALSE;
    } catch (...) {
        CopyToBuffer("", output, size);
        return FALSE;
    }
}

BOOL ConvertPathToRaltFile(RALTFILE* record, LPCSTR path) {
    if (record == nullptr)
        return FALSE;
    try {
        const pendrake::hostutil::RaltFileName file =
            pendrake::hostutil::SplitDataFilePath(TextOrEmpty(path));
        pendrake::hostutil::WriteRecord(*record, file);
        return file.cut ? FALSE : TRUE;
    } catch (...) {
        return FALSE;
    }
}

BOOL ConvertRaltFileToPath(LPSTR output, DWORD size, const RALTFILE* record) {
    try {
        pendrake::hostutil::RaltFileName file;
        if (record == nullptr || !pendrake::hostutil::ReadRecord(*record, file)) {
            CopyToBuffer("", output, size);
            return FALSE;
        }
        const bool fitted = CopyToBuffer(pendrake::hostutil::JoinDataFilePath(file), output, size);
        return fitted && !file.cut ? TRUE : FALSE;
    } catch (...) {
        CopyToBuffer("", output, size);
        return FALSE;
    }
}

} // extern "C"
