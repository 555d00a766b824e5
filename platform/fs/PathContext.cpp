// The process-wide state behind Windows paths: prefix, configuration, current directory.

#include "platform/fs/PathContext.h"

#include "platform/fs/PathRules.h"
#include "platform/base/IniLine.h"
#include "platform/fs/FileIdentity.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace pendrake::fs::context {
namespace stdfs = std::filesystem;
namespace {

constexpr const char* kDefaultWorkingDir = "C:\\Corvanta";
constexpr size_t kLargestConfigFile = 64 * 1024;

// The mutex guards every other field. The helpers below that take a State& do not lock it
// themselves, and it is not recursive, so they must be called with it held and must not call the
// public functions that lock.
struct State {
    std::mutex mutex;
    std::optional<stdfs::path> explicitPrefix;
    // $PENDRAKE_PREFIX as the default prefix was taken from it; a change switches the prefix.
    std::string environmentPrefix;
    std::shared_ptr<const Configuration> config; // null until first use
    std::optional<CString> currentDir;           // unset: the working directory
    std::map<char, CString> driveDirs;
    // Set by TakeEnsureTurn; cleared by a reset and by a new working directory, since both may
    // call for folders that were not made yet.
    bool ensured = false;
};

State& TheState() {
    // Built on the first call, which the language makes thread-safe, so code that runs during
    // static initialisation can use it too.
    static State state;
    return state;
}

std::atomic<std::uint64_t> g_generation{1};

// With the state's mutex held, after any change a mapping may depend on.
void Changed() {
    // Pairs with the acquire load in Generation. A reader that sees the new number and then asks
    // for the state waits on the mutex until the change is complete.
    g_generation.fetch_add(1, std::memory_order_acq_rel);
}

stdfs::path HomeDir() {
    // An empty HOME counts as unset; the user database is asked next.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/tmp";
}

stdfs::path DefaultPrefix() {
    if (const char* env = std::getenv("PENDRAKE_PREFIX"); env && *env)
        return AbsoluteNormal(env);
    return AbsoluteNormal(HomeDir() / ".pendrake");
}

bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (rules::UpperDrive(a[i]) != rules::UpperDrive(b[i]))
            return false;
    }
    return true;
}

// pendrake.conf: "key = value" lines; '#' or ';' starts a comment line. Lines that do not
// parse, unknown keys and bad values are skipped, so a damaged file never stops the start.
void ApplyConfigText(std::string_view text, Configuration& config) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const IniLine line = ReadIniLine(text.substr(0, end));
        // A last line without a newline is still read: `end` is npos, the whole rest was taken as
        // the line, and the emptied text ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.kind != IniLine::Kind::Key)
            continue;
        const std::string_view key = line.name;
        const std::string_view value = line.value;
        if (EqualsAsciiNoCase(key, "workdir")) {
            // A value that is no full drive path, such as "D:work", leaves the earlier working
            // directory in place.
            if (auto dir = NormalizeDriveAbsolute(value))
                config.workingDir = *dir;
        } else if (key.size() == 7 && EqualsAsciiNoCase(key.substr(0, 6), "drive.") &&
                   rules::IsDriveLetter(key[6])) {
            // The key is exactly seven bytes, so its last one is the letter: "drive.d" sets slot
            // 3, the same as "drive.D".
            const char drive = rules::UpperDrive(key[6]);
            // A host that passes untrusted paths may turn Z:, the whole native file system,
            // off; otherwise C: and Z: are fixed. An empty value is no mapping.
            if (drive == 'Z' && EqualsAsciiNoCase(value, "off")) {
                // This test has to come before the next one, which skips every line for Z. For the
                // same reason no later line can turn Z: on again.
                config.driveRoots[static_cast<size_t>('Z' - 'A')].reset();
                continue;
            }
            if (drive == 'C' || drive == 'Z' || value.empty())
                continue;
            const stdfs::path native{std::string(value)};
            // A relative folder hangs below the prefix: with prefix /srv/p, "drive.D = data" maps
            // D: to /srv/p/data. When a letter is given twice, the later line wins.
            config.driveRoots[static_cast<size_t>(drive - 'A')] =
                AbsoluteNormal(native.is_absolute() ? native : config.prefix / native);
        }
    }
}

// The defaults are filled in first and the file only overrides them, so a prefix without a
// readable pendrake.conf still gives a usable configuration. The result is const once shared, as
// readers keep using it without the lock.
std::shared_ptr<const Configuration> Load(const stdfs::path& prefix) {
    auto config = std::make_shared<Configuration>();
    config->prefix = prefix;
    config->workingDir = kDefaultWorkingDir;
    config->driveRoots[static_cast<size_t>('C' - 'A')] = prefix / "drive_c";
    config->driveRoots[static_cast<size_t>('Z' - 'A')] = stdfs::path("/");
    std::string text;
    const stdfs::path file = prefix / "pendrake.conf";
    FileIdentity read;
    if (ReadWithIdentity(file, text, read, kLargestConfigFile) == ReadResult::Read)
        ApplyConfigText(text, *config);
    return config;
}

// Unset and empty give the same text, which fits DefaultPrefix, where both mean the default
// folder.
std::string EnvironmentPrefix() {
    const char* env = std::getenv("PENDRAKE_PREFIX");
    return env != nullptr ? std::string(env) : std::string();
}

// Keeps the explicit prefix and drops all that was derived from the old configuration. Nothing is
// loaded here; the next LoadedConfig does that.
void ResetLocked(State& state) {
    Changed();
    state.config.reset();
    state.currentDir.reset();
    state.driveDirs.clear();
    state.ensured = false;
}

// With the state's mutex held. Without an explicit prefix, $PENDRAKE_PREFIX is followed each
// time it changes, so a test suite that sets it per test gets each test its own prefix.
const std::shared_ptr<const Configuration>& LoadedConfig(State& state) {
    // An explicit prefix outranks the environment, so the variable is compared only without one.
    // The reset also forgets the current directories, which belonged to the old prefix.
    if (state.config && !state.explicitPrefix && EnvironmentPrefix() != state.environmentPrefix)
        ResetLocked(state);
    if (!state.config) {
        state.environmentPrefix = EnvironmentPrefix();
        state.config = Load(state.explicitPrefix ? *state.explicitPrefix : DefaultPrefix());
    }
    // The reference points into the state and holds only while the mutex does; a caller that needs
    // the configuration longer copies the pointer, as Current does.
    return state.config;
}

} // namespace

stdfs::path AbsoluteNormal(const stdfs::path& path) {
    std::error_code ec;
    stdfs::path full = stdfs::absolute(path, ec);
    if (ec)
        full = path;
    // Works on the text alone: "/a/link/../b" becomes "/a/b" even where link is a symbolic link to
    // another place.
    full = full.lexically_normal();
    // "/a/b/" normalises to "/a/b/"; the folder is "/a/b".
    if (full.has_relative_path() && !full.has_filename())
        full = full.parent_path();
    return full;
}

std::shared_ptr<const Configuration> Current() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // The pointer is copied under the lock, so the caller's configuration stays alive and
    // unchanged after a later Replace or reset.
    return LoadedConfig(state);
}

std::uint64_t Generation() {
    return g_generation.load(std::memory_order_acquire);
}

void SelectPrefix(std::optional<stdfs::path> explicitPrefix) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Made absolute now, so that a later change of the process's native directory does not move
    // the prefix.
    state.explicitPrefix =
        explicitPrefix ? std::optional(AbsoluteNormal(*explicitPrefix)) : std::nullopt;
    ResetLocked(state);
}

std::optional<stdfs::path> SelectedPrefix() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.explicitPrefix;
}

// Keeps the selected prefix, but the current directory of the process and of each drive are
// forgotten as well. The file is read at the next use, not here.
void Reload() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    ResetLocked(state);
}

// `next` must not be null. Unlike a reset, this keeps the current directories that were set.
void Replace(std::shared_ptr<const Configuration> next) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Compared before the move below replaces the old configuration; having none loaded counts as
    // a change.
    const bool workdirChanged = !state.config || state.config->workingDir != next->workingDir;
    state.config = std::move(next);
    Changed();
    if (workdirChanged)
        state.ensured = false;
}

bool TakeEnsureTurn() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Called for its effect: when $PENDRAKE_PREFIX has changed it clears `ensured`, which would
    // otherwise still speak for the former prefix.
    LoadedConfig(state);
    if (state.ensured)
        return false;
    // Tested and set under one lock, so of several threads that arrive together just one is told
    // to make the folders.
    state.ensured = true;
    return true;
}

std::optional<CString> NormalizeDriveAbsolute(std::string_view path) {
    const rules::PathParts parts = rules::Classify(path);
    if (parts.form != rules::PathForm::DriveAbsolute)
        return std::nullopt;
    std::vector<std::string> components;
    // Resolving comes before the check, so only names that remain are judged. "c:\a\.\b\..\d"
    // leaves a and d and returns "C:\a\d"; a ".." at the root is dropped.
    rules::AppendResolved(components, parts.rest);
    for (const std::string& name : components) {
        if (!rules::IsValidComponent(name))
            return std::nullopt;
    }
    return rules::JoinDrivePath(parts.drive, components);
}

CString CurrentDirectory() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    // Until a directory is set, the answer follows the configuration, so a changed working
    // directory shows at once.
    return state.currentDir ? *state.currentDir : LoadedConfig(state)->workingDir;
}

CString CurrentDirectoryOfDrive(char upperDrive) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    const CString current = state.currentDir ? *state.currentDir : LoadedConfig(state)->workingDir;
    // A UNC current directory starts with a backslash and so matches no drive.
    if (current.GetLength() >= 2 && current[0] == upperDrive)
        return current;
    // After D:\x and then C:\y were set, D gives "D:\x" from here, while a drive never visited
    // falls through to its root, such as "E:\".
    if (auto it = state.driveDirs.find(upperDrive); it != state.driveDirs.end())
        return it->second;
    return rules::JoinDrivePath(upperDrive, {});
}

void SetCurrentDirectoryPath(const CString& fullPath) {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    Changed();
    state.currentDir = fullPath;
    // A UNC path has no colon in second place and is remembered for no drive. The letter is stored
    // as given and looked up in upper case, so `fullPath` must carry an upper-case drive.
    if (fullPath.GetLength() >= 2 && fullPath[1] == ':')
        state.driveDirs[fullPath[0]] = fullPath;
}

} // namespace pendrake::fs::context
