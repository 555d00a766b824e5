#pragma once

// The process-wide state behind the Windows paths: the prefix, what pendrake.conf (or the
// setters of WinPath.h) configure, and the current directory. The configuration is loaded on
// first use and replaced as a whole when it changes, so a reader holds a consistent copy.

#include "platform/base/CString.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace pendrake::fs::context {

struct Configuration {
    std::filesystem::path prefix;
    CString workingDir; // full Windows path, e.g. "C:\Corvanta"
    // Native folder of each drive letter A..Z, absolute and lexically normal.
    std::array<std::optional<std::filesystem::path>, 26> driveRoots;

    const std::optional<std::filesystem::path>& Root(char upperDrive) const {
        return driveRoots[static_cast<size_t>(upperDrive - 'A')];
    }
};

std::shared_ptr<const Configuration> Current();
// Changes whenever the configuration or the current directory may have changed (a prefix
// selected, a reload, a setter, a new current directory), so a mapping kept from an earlier
// value is known to be stale. Read without a lock.
std::uint64_t Generation();

// The prefix is selected (explicitly, or from the environment on the next use); the
// configuration is re-read and the current directory goes back to the working directory.
void SelectPrefix(std::optional<std::filesystem::path> explicitPrefix);
// The prefix SelectPrefix chose; none when the default is in force.
std::optional<std::filesystem::path> SelectedPrefix();
void Reload();
// Applies a change to a copy of the configuration and makes it current.
template <typename Change> void Modify(Change&& change);
void Replace(std::shared_ptr<const Configuration> next);

// Whether the prefix folders were created since the prefix was selected; set once.
bool TakeEnsureTurn();

// A native folder made absolute and lexically normal, without a trailing separator ("/a/b/"
// is "/a/b"); as it stands when the current directory cannot be read.
std::filesystem::path AbsoluteNormal(const std::filesystem::path& path);

// A full Windows path made lexically normal, when `path` is one (drive, colon, separator)
// and every name in it is one Windows accepts.
std::optional<CString> NormalizeDriveAbsolute(std::string_view path);

CString CurrentDirectory();
// The current directory of a drive: the process's when it is on that drive, else the last
// one set on that drive, else its root.
CString CurrentDirectoryOfDrive(char upperDrive);
void SetCurrentDirectoryPath(const CString& fullPath);

template <typename Change> void Modify(Change&& change) {
    auto next = std::make_shared<Configuration>(*Current());
    change(*next);
    Replace(std::move(next));
}

} // namespace pendrake::fs::context
