// The words for a refused settings write.

#include "tools/pendrake-host/SettingsSaveReport.h"

#include "tools/pendrake-host/CommandLine.h"

#include "platform/base/ErrorText.h"
#include "platform/base/LastError.h"
#include "platform/fs/WinPath.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/ProfileCache.h"

namespace pendrake::host {

// Turns a refused settings write into words by trying the most telling cause first: a missing file
// name, then whatever unusable thing stands in the file's place, then the error code itself. Each
// answer ends with the code, as in "(error 5)" for ERROR_ACCESS_DENIED.
std::string DescribeSettingsWriteError(DWORD error, const std::string& windowsPath) {
    const std::string code = " (error " + std::to_string(error) + ")";
    const std::string file = "the settings file " + ToTerminalText(windowsPath);
    if (error == ERROR_FILENAME_EXCED_RANGE && windowsPath.empty())
        return "no settings file is named: the host's working directory is too long" + code;
    // Asked before the switch, so an unusable file is described as what it is, even when the code
    // alone would say that access was denied.
    if (const auto native = fs::ToNativePath(windowsPath)) {
        const std::string problem = storage::DescribeUnusableFile(*native);
        if (!problem.empty())
            return file + " " + problem + code;
    }
    switch (error) {
    case ERROR_ACCESS_DENIED:
        return file + " may not be written" + code;
    case ERROR_DISK_FULL:
        return "the disk is full" + code;
    case ERROR_FILE_TOO_LARGE:
        return file + " would be larger than the " +
               std::to_string(storage::kMaxSettingsFileSize >> 20) +
               " MiB a settings file may hold" + code;
    default:
        return file + " could not be replaced: " + SystemErrorText(error) + code;
    }
}

} // namespace pendrake::host
