// Windows paths inside, native paths outside: the mapping into the prefix and back.

#include "platform/fs/WinPath.h"

#include "platform/base/CodePage.h"
#include "platform/base/ErrorText.h"
#include "platform/base/TraceOutput.h"
#include "platform/base/LastError.h"
#include "platform/fs/MappingProbes.h"
#include "platform/fs/NativePathCache.h"
#include "platform/fs/NameMatch.h"
#include "platform/fs/PathContext.h"
#include "platform/fs/PathRules.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace pendrake::fs {
namespace stdfs = std::filesystem;
using rules::PathForm;

namespace {

// Translates Windows paths to native ones and back, using the drive roots and directories that
// context holds. On the way in, SplitFull makes a path full, MapFullParts checks the drive and the
// names, and MapComponents looks the names up on disk without regard to case. On the way back,
// FromNativePath picks the drive whose root contains the path most deeply. The setters change the
// shared configuration through context, and MapToNativeUncached lets the prefix folders be made
// before it maps.
struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// The entry of `folder` that Windows would take for `wanted`, compared without case. Of two
// entries that differ only in case, the first in byte order wins, so the choice is stable.
std::optional<std::string> FindNoCase(const stdfs::path& folder, std::string_view wantedAnsi) {
    probes::NoteListing(folder);
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir)
        return std::nullopt;
    const std::u16string wanted = FoldAnsiName(wantedAnsi);
    std::optional<std::string> best;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // With "README" and "Readme" on disk, "readme" gives "README", as 'E' (0x45) sorts before
        // 'e' (0x65), whatever order readdir lists them in.
        if (NativeNameMatchesFolded(name, wanted) && (!best || name < *best))
            best = std::string(name);
    }
    return best;
}

// stat follows symbolic links, so a link to nothing counts as missing. `err` is written only on
// failure.
bool Exists(const stdfs::path& path, int& err) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        probes::NoteStatus(path, 0, &info);
        return true;
    }
    // Saved at once, because the probe call below could change errno.
    err = errno;
    probes::NoteStatus(path, err, nullptr);
    return false;
}

// Maps the components of a full path under the drive's folder: the exact names when the
// whole path exists (one stat), else component by component, each the name on disk that
// matches without case, or the name as given from the first one that matches nothing.
stdfs::path MapComponents(const stdfs::path& root, const std::vector<std::string>& ansiNames) {
    std::vector<std::string> nativeNames;
    nativeNames.reserve(ansiNames.size());
    stdfs::path exact = root;
    for (const std::string& name : ansiNames) {
        nativeNames.push_back(codepage::AnsiToUtf8(name));
        exact /= nativeNames.back();
    }
    int err = 0;
    // Only ENOENT leads to the search by case. Any other error returns the path as spelled, for
    // the later file call to report, and an empty list is the drive's root itself.
    if (ansiNames.empty() || Exists(exact, err) || err != ENOENT)
        return exact;

    // With "Data/Log.txt" on disk, {"DATA","log.txt"} becomes Data/Log.txt, one folder listing for
    // each name. {"DATA","new","x"} becomes Data/new/x: "new" matches nothing, so it and "x" are
    // appended as given without touching the disk again.
    stdfs::path current = root;
    bool searching = true;
    for (size_t i = 0; i < nativeNames.size(); ++i) {
        stdfs::path next = current / nativeNames[i];
        if (searching && !Exists(next, err)) {
            if (err != ENOENT) {
                searching = false;
            } else if (auto match = FindNoCase(current, ansiNames[i])) {
                next = current / *match;
            } else {
                searching = false; // nothing below a missing folder exists either
            }
        }
        current = std::move(next);
    }
    return current;
}

// A full path split into its drive (0 for UNC) and components.
struct FullParts {
    char drive = 0;
    std::vector<std::string> components;
};

// The base directory goes in first and the path's own names after it, so ".." can climb out of the
// base but not above the drive root. With C:\work current, "..\a\.\b" gives 'C' and {"a","b"}.
// Only the empty and UNC forms give nothing, and callers rely on that.
std::optional<FullParts> SplitFull(std::string_view windowsPath) {
    const rules::PathParts parts = rules::Classify(windowsPath);
    FullParts out;
    switch (parts.form) {
    case PathForm::Empty:
    case PathForm::Unc:
        return std::nullopt;
    case PathForm::DriveAbsolute:
        out.drive = parts.drive;
        break;
    case PathForm::DriveRelative: {
        out.drive = parts.drive;
        const CString base = context::CurrentDirectoryOfDrive(parts.drive);
        // substr(2) drops the "C:" of the base, which must therefore hold at least two characters.
        // The base's names are already full and must not be trimmed a second time.
        rules::AppendResolved(out.components, std::string_view(base.str()).substr(2), 0,
                              rules::NameSpelling::AlreadyFull);
        break;
    }
    case PathForm::RootRelative:
    case PathForm::Relative: {
        const CString base = context::CurrentDirectory();
        // A root-relative path takes only the drive from the current directory: with D:\a current,
        // "\x" gives 'D' and {"x"}.
        out.drive = base[0];
        if (parts.form == PathForm::Relative)
            rules::AppendResolved(out.components, std::string_view(base.str()).substr(2), 0,
                                  rules::NameSpelling::AlreadyFull);
        break;
    }
    }
    rules::AppendResolved(out.components, parts.rest);
    return out;
}

// The first two components, server and share, are copied unchanged and ".." cannot remove them.
// "\\srv\share\..\a.\b. " becomes "\\srv\share\a\b": the ".." is ignored, "a." loses its final dot
// as a folder, and "b. " loses both dot and space as the last name.
CString FullUncPath(std::string_view rest) {
    std::vector<std::string> components = rules::SplitComponents(rest);
    const size_t floor = std::min<size_t>(2, components.size());
    std::vector<std::string> resolved(components.begin(),
                                      components.begin() + static_cast<std::ptrdiff_t>(floor));
    // A single name has no separator, and npos differs from the last index, so it counts as ending
    // in a name. After a trailing separator the last component is trimmed as a folder instead.
    const bool endsInName = !rest.empty() && rules::LastSeparator(rest) != rest.size() - 1;
    for (size_t i = floor; i < components.size(); ++i) {
        if (components[i] == ".")
            continue;
        if (components[i] == "..") {
            if (resolved.size() > floor)
                resolved.pop_back();
            continue;
        }
        const bool last = endsInName && i + 1 == components.size();
        // Both rules only cut from the end, so the length of the view they return is enough to
        // shorten the string in place.
        components[i].resize(last ? rules::WithoutTrailingDotsAndSpaces(components[i]).size()
                                  : rules::WithoutFinalDot(components[i]).size());
        resolved.push_back(components[i]);
    }
    std::string out = "\\\\";
    for (size_t i = 0; i < resolved.size(); ++i) {
        if (i > 0)
            out += '\\';
        out += resolved[i];
    }
    return CString(std::move(out));
}

// The drive is checked before the names, so an unmapped drive gives ERROR_PATH_NOT_FOUND even if a
// name is bad too. Every name is checked before MapComponents first looks at the disk.
std::optional<stdfs::path> MapFullParts(const context::Configuration& config,
                                        const FullParts& parts, DWORD& error) {
    const auto& root = config.Root(parts.drive);
    if (!root) {
        error = ERROR_PATH_NOT_FOUND;
        return std::nullopt;
    }
    for (size_t i = 0; i < parts.components.size(); ++i) {
        const std::string& name = parts.components[i];
        if (!rules::IsValidComponent(name)) {
            // A device before the last name is no folder to go through.
            const bool inside = i + 1 < parts.components.size() && rules::IsDeviceName(name);
            // "a\NUL\b" gives ERROR_PATH_NOT_FOUND, while "a\NUL" gives ERROR_INVALID_NAME because
            // the device is the last name.
            error = inside ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_NAME;
            return std::nullopt;
        }
    }
    error = ERROR_SUCCESS;
    return MapComponents(*root, parts.components);
}

// An error already in `error` is kept, so a caller that makes several folders with the same
// variable learns of the first failure.
bool EnsureFolder(const stdfs::path& folder, std::error_code& error) {
    std::error_code ec;
    stdfs::create_directories(folder, ec);
    // is_directory reuses `ec`, so a failed look reports its own error, and something that exists
    // but is no folder becomes not_a_directory.
    if (ec || !stdfs::is_directory(folder, ec)) {
        if (!error)
            error = ec ? ec : std::make_error_code(std::errc::not_a_directory);
        return false;
    }
    return true;
}

void EnsureOnFirstUse() {
    if (context::TakeEnsureTurn()) {
        // TryEnsurePrefix maps the working directory and so passes through the same probes as the
        // caller's path; its lookups must not be recorded with them.
        const probes::ScopedRecording notPartOfTheMapping(nullptr);
        // A prefix that cannot be made shows in the file function that needs it.
        std::error_code ignored;
        static_cast<void>(TryEnsurePrefix(ignored));
    }
}

} // namespace

stdfs::path PrefixDir() {
    return context::Current()->prefix;
}

void SetPrefixDir(const stdfs::path& prefix) {
    context::SelectPrefix(prefix);
}

void ResetPrefixDir() {
    context::SelectPrefix(std::nullopt);
}

std::optional<stdfs::path> SelectedPrefixDir() {
    return context::SelectedPrefix();
}

stdfs::path ConfigFilePath() {
    return PrefixDir() / "pendrake.conf";
}

void ReloadConfiguration() {
    context::Reload();
}

// All steps use one configuration, so a change made meanwhile cannot mix two prefixes. A later
// step still runs after a failed one, and `error` keeps the first failure.
bool TryEnsurePrefix(std::error_code& error) {
    error.clear();
    const auto config = context::Current();
    bool ok = EnsureFolder(config->prefix, error);
    // The call stands before `&& ok` so that short-circuiting cannot skip it. The dereference
    // needs C: to have a root, which is why the drive setters refuse that letter.
    ok = EnsureFolder(*config->Root('C'), error) && ok;
    DWORD mapError = 0;
    // A working directory that cannot be mapped, for instance on a drive without a root, is passed
    // over and does not make the result false.
    if (auto parts = SplitFull(config->workingDir.str())) {
        if (auto native = MapFullParts(*config, *parts, mapError))
            ok = EnsureFolder(*native, error) && ok;
    }
    return ok;
}

void EnsurePrefix() {
    std::error_code ignored;
    static_cast<void>(TryEnsurePrefix(ignored)); // callers that must know use TryEnsurePrefix
}

CString HostWorkingDir() {
    CString dir = context::Current()->workingDir;
    if (dir.GetLength() == 3) // a drive root, "C:\" -> "C:"
        dir = dir.Left(2);
    return dir;
}

// The path is normalized before Modify, so a refused one leaves the configuration as it was.
bool SetHostWorkingDir(std::string_view windowsPath) {
    const auto full = context::NormalizeDriveAbsolute(windowsPath);
    if (!full)
        return false;
    context::Modify([&](context::Configuration& config) { config.workingDir = *full; });
    return true;
}

bool SetDriveMapping(char driveLetter, const stdfs::path& nativeFolder) {
    if (!rules::IsDriveLetter(driveLetter) || nativeFolder.empty())
        return false;
    const char drive = rules::UpperDrive(driveLetter);
    if (drive == 'C' || drive == 'Z')
        return false;
    context::Modify([&](context::Configuration& config) {
        // A relative folder is taken from the prefix of the configuration being changed: with
        // prefix /p, 'd' and "data" set entry 3 to /p/data.
        const stdfs::path native =
            nativeFolder.is_absolute() ? nativeFolder : config.prefix / nativeFolder;
        config.driveRoots[static_cast<size_t>(drive - 'A')] = context::AbsoluteNormal(native);
    });
    return true;
}

// Removing a drive that has no mapping also returns true; false means the letter is invalid or is
// C or Z.
bool RemoveDriveMapping(char driveLetter) {
    if (!rules::IsDriveLetter(driveLetter))
        return false;
    const char drive = rules::UpperDrive(driveLetter);
    if (drive == 'C' || drive == 'Z')
        return false;
    context::Modify([&](context::Configuration& config) {
        config.driveRoots[static_cast<size_t>(drive - 'A')].reset();
    });
    return true;
}

std::optional<stdfs::path> DriveRoot(char driveLetter) {
    if (!rules::IsDriveLetter(driveLetter))
        return std::nullopt;
    return context::Current()->Root(rules::UpperDrive(driveLetter));
}

// UNC paths branch off first because SplitFull refuses them, which leaves the empty path as the
// one that gives an empty string. Whether the drive is mapped or the names are valid is not
// checked here.
CString FullWindowsPath(std::string_view windowsPath) {
    const rules::PathParts parts = rules::Classify(windowsPath);
    if (parts.form == PathForm::Unc)
        return FullUncPath(parts.rest);
    const auto full = SplitFull(windowsPath);
    if (!full)
        return CString();
    return rules::JoinDrivePath(full->drive, full->components);
}

namespace {

std::optional<stdfs::path> MapToNativeUntraced(std::string_view windowsPath, DWORD& error) {
    const rules::PathParts parts = rules::Classify(windowsPath);
    if (parts.form == PathForm::Empty) {
        error = ERROR_PATH_NOT_FOUND;
        return std::nullopt;
    }
    if (parts.form == PathForm::Unc) {
        error = ERROR_BAD_NETPATH;
        return std::nullopt;
    }
    // The empty and UNC forms have returned above, so `full` holds a value and can be
    // dereferenced.
    const auto full = SplitFull(windowsPath);
    return MapFullParts(*context::Current(), *full, error);
}

} // namespace

// The prefix folders come first, so that the lookup by case sees them. The trace text reads
// `error`, which the inner function sets before each empty result.
std::optional<stdfs::path> MapToNativeUncached(std::string_view windowsPath, DWORD& error) {
    EnsureOnFirstUse();
    auto native = MapToNativeUntraced(windowsPath, error);
    if (!native) {
        pendrake::trace::WriteLazily("fs", [&] {
            return "no native path for \"" + std::string(windowsPath) +
                   "\": " + pendrake::SystemErrorText(error);
        });
    }
    return native;
}

CString FromNativePath(const stdfs::path& nativePath) {
    const auto config = context::Current();
    // Roots are compared by whole components, so /data does not contain /database. With C: at
    // /p/drive_c and D: at /p, the path /p/drive_c/a matches both; C: wins with the longer root
    // and leaves "a". Between roots of equal length the earlier letter stays.
    const auto bestDrive = [&](const stdfs::path& path, bool canonicalRoots) {
        char best = 0;
        size_t bestLength = 0;
        stdfs::path bestRest;
        for (char drive = 'A'; drive <= 'Z'; ++drive) {
            const auto& configured = config->Root(drive);
            if (!configured)
                continue;
            std::error_code ec;
            const stdfs::path root =
                canonicalRoots ? stdfs::weakly_canonical(*configured, ec) : *configured;
            if (ec)
                continue;
            const auto [rootEnd, pathIt] =
                std::mismatch(root.begin(), root.end(), path.begin(), path.end());
            const size_t length = static_cast<size_t>(std::distance(root.begin(), root.end()));
            // A root ending in "/" ("/" itself) has an empty last element that matches nothing.
            const bool inside =
                rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
            if (inside && (best == 0 || length > bestLength)) {
                best = drive;
                bestLength = length;
                bestRest.clear();
                for (auto it = pathIt; it != path.end(); ++it)
                    bestRest /= *it;
            }
        }
        return std::pair{best, bestRest};
    };

    const stdfs::path path = context::AbsoluteNormal(nativePath);
    auto [drive, rest] = bestDrive(path, false);
    // Z: is treated as a last resort, so links are resolved only when no other drive contains the
    // path as written.
    if (drive == 0 || drive == 'Z') {
        // The prefix may be named through a symbolic link; compare the real folders too.
        std::error_code ec;
        const stdfs::path real = stdfs::weakly_canonical(path, ec);
        if (!ec) {
            auto [realDrive, realRest] = bestDrive(real, true);
            // If the real path also lies only in Z:, the first result stands and the caller's
            // spelling, links included, is kept.
            if (realDrive != 0 && realDrive != 'Z') {
                drive = realDrive;
                rest = realRest;
            }
        }
    }
    if (drive == 0)
        return CString(); // inside no drive: Z: is turned off
    std::vector<std::string> components;
    for (const stdfs::path& part : rest) {
        // A trailing slash leaves an empty last part, which is no name.
        if (!part.empty() && part != "/")
            components.push_back(codepage::Utf8ToAnsi(part.native()));
    }
    return rules::JoinDrivePath(drive, components);
}

// Only the first two characters count, so "C:dir" passes while "\dir" and "dir" do not.
bool LooksLikeWindowsPath(std::string_view text) {
    // "\\server\share" is UNC; "//home/a" stays the native path it is on Linux.
    return text.size() >= 2 && ((rules::IsDriveLetter(text[0]) && text[1] == ':') ||
                                (text[0] == '\\' && text[1] == '\\'));
}

// "." and ".." need their own test because trimming leaves names made only of dots whole. The
// length comparison refuses "a." and "a ", which Windows would store as "a".
bool IsWindowsName(std::string_view ansiName) {
    return ansiName != "." && ansiName != ".." && rules::IsValidComponent(ansiName) &&
           rules::WithoutTrailingDotsAndSpaces(ansiName).size() == ansiName.size();
}

} // namespace pendrake::fs
