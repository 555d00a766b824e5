// FindFirstFile, FindNextFile, FindClose: a search reads the folder once, keeps the matching
// entries sorted in its handle, and hands them out one by one.

#include "platform/fs/FileApi.h"

#include "platform/base/CodePage.h"
#include "platform/fs/HandleTable.h"
#include "platform/fs/NameMatch.h"
#include "platform/fs/NativeFile.h"
#include "platform/fs/PathRules.h"
#include "platform/fs/WinPath.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pendrake::fs {
namespace stdfs = std::filesystem;
namespace {

struct Candidate {
    std::u16string sortKey;
    std::string nativeName;
};

struct Search : handles::Object {
    std::mutex mutex; // a handle used from two threads at once stays consistent
    std::vector<WIN32_FIND_DATA> entries;
    size_t next = 0;
};

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

std::optional<WIN32_FIND_DATA> Describe(int folderFd, const std::string& nativeName) {
    int err = 0;
    auto info = native::QueryAt(folderFd, nativeName.c_str(), err);
    if (!info)
        return std::nullopt; // a dangling link or an entry gone since the folder was read
    WIN32_FIND_DATA data{};
    data.dwFileAttributes = info->attributes;
    data.ftCreationTime = native::ToFileTime(info->created);
    data.ftLastAccessTime = native::ToFileTime(info->accessed);
    data.ftLastWriteTime = native::ToFileTime(info->written);
    data.nFileSizeHigh = static_cast<DWORD>(info->size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(info->size & 0xFFFFFFFFu);
    native::CopyCut(codepage::Utf8ToAnsi(nativeName), data.cFileName, sizeof data.cFileName);
    return data;
}

// Splits what FindFirstFile is given into the folder and the last component.
struct SearchSpec {
    std::string_view folder; // empty: the current directory
    std::string_view pattern;
};

SearchSpec SplitSpec(std::string_view text) {
    const size_t cut = rules::LastSeparator(text);
    if (cut != std::string_view::npos)
        return {text.substr(0, cut + 1), text.substr(cut + 1)};
    if (text.size() >= 2 && rules::IsDriveLetter(text[0]) && text[1] == ':')
        return {text.substr(0, 2), text.substr(2)};
    return {std::string_view{}, text};
}

bool IsValidPattern(std::string_view pattern) {
    if (rules::HasBrokenDoubleByteCharacter(pattern))
        return false;
    const std::vector<bool> trail = rules::TrailBytes(pattern);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if ((trail.empty() || !trail[i]) && c != '*' && c != '?' && rules::IsForbiddenNameChar(c))
            return false;
    }
    return !pattern.empty();
}

HANDLE Fail(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

} // namespace
} // namespace pendrake::fs

using namespace pendrake::fs;

HANDLE FindFirstFile(LPCSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData) {
    if (!lpFileName || !lpFindFileData)
        return Fail(ERROR_INVALID_PARAMETER);
    std::string_view text = lpFileName;
    SearchSpec request = SplitSpec(text);
    std::string resolvedFolder;
    std::string resolvedName;
    if (request.pattern == "." || request.pattern == "..") {
        // The folder itself (or its parent), found under its own name in the folder above.
        const CString full = FullWindowsPath(text);
        if (full.GetLength() <= 3)
            return Fail(ERROR_FILE_NOT_FOUND);
        const size_t cut = rules::LastSeparator(full.str());
        resolvedFolder = full.str().substr(0, cut + 1);
        resolvedName = full.str().substr(cut + 1);
        request = {resolvedFolder, resolvedName};
    }
    if (!request.pattern.empty() && !IsValidPattern(request.pattern))
        return Fail(ERROR_INVALID_NAME);

    const CString folder = FullWindowsPath(request.folder.empty() ? "." : request.folder);
    const bool driveRoot = folder.GetLength() == 3 && folder[1] == ':';
    // A device is no folder: nothing is found inside it.
    if (!driveRoot &&
        rules::IsDeviceName(folder.str().substr(rules::LastSeparator(folder.str()) + 1)))
        return Fail(ERROR_PATH_NOT_FOUND);
    const auto nativeFolder = native::MapForCall(folder);
    if (!nativeFolder)
        return INVALID_HANDLE_VALUE;
    std::error_code ec;
    if (!stdfs::is_directory(*nativeFolder, ec))
        return Fail(stdfs::exists(*nativeFolder, ec) ? DWORD{ERROR_DIRECTORY}
                                                     : DWORD{ERROR_PATH_NOT_FOUND});
    // "C:\dir\" asks for no name in a folder that is there.
    if (request.pattern.empty())
        return Fail(ERROR_FILE_NOT_FOUND);

    std::unique_ptr<DIR, DirCloser> dir(opendir(nativeFolder->c_str()));
    if (!dir)
        return Fail(native::ErrorFromErrno(errno, *nativeFolder));
    const int folderFd = dirfd(dir.get());
    auto search = std::make_shared<Search>();
    const auto add = [&](const std::string& nativeName) {
        if (auto data = Describe(folderFd, nativeName))
            search->entries.push_back(*data);
    };

    if (!HasWildcards(request.pattern)) {
        // A device is found in every folder, as Windows answers: an archive of no size.
        if (rules::IsDeviceName(request.pattern)) {
            WIN32_FIND_DATA device{};
            device.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
            native::CopyCut(std::string(request.pattern), device.cFileName,
                            sizeof device.cFileName);
            search->entries.push_back(device);
            *lpFindFileData = device;
            search->next = 1;
            return handles::Insert(std::move(search));
        }
        // One name: the exact entry if there is one, else the one that matches without case.
        const std::string wanted = pendrake::codepage::AnsiToUtf8(request.pattern);
        int err = 0;
        if (native::QueryAt(folderFd, wanted.c_str(), err)) {
            add(wanted);
        } else {
            const std::u16string key = FoldAnsiName(request.pattern);
            std::optional<std::string> best;
            while (const dirent* entry = readdir(dir.get())) {
                const std::string_view name = entry->d_name;
                if (name != "." && name != ".." && NativeNameMatchesFolded(name, key) &&
                    (!best || name < *best))
                    best = std::string(name);
            }
            if (best)
                add(*best);
        }
    } else {
        const NamePattern pattern(request.pattern);
        std::vector<Candidate> matches;
        while (const dirent* entry = readdir(dir.get())) {
            std::string name = entry->d_name;
            if (driveRoot && (name == "." || name == ".."))
                continue;
            std::u16string folded = FoldNativeName(name);
            if (pattern.MatchesFolded(folded))
                matches.push_back({std::move(folded), std::move(name)});
        }
        // "." and ".." first, then as Windows file systems order names: without case.
        const auto rank = [](const std::string& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
        std::sort(matches.begin(), matches.end(), [&](const Candidate& a, const Candidate& b) {
            if (rank(a.nativeName) != rank(b.nativeName))
                return rank(a.nativeName) < rank(b.nativeName);
            if (a.sortKey != b.sortKey)
                return a.sortKey < b.sortKey;
            return a.nativeName < b.nativeName;
        });
        search->entries.reserve(matches.size());
        for (const Candidate& match : matches)
            add(match.nativeName);
    }
    if (search->entries.empty())
        return Fail(ERROR_FILE_NOT_FOUND);

    *lpFindFileData = search->entries[0];
    search->next = 1;
    return handles::Insert(std::move(search));
}

BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData) {
    const auto search = handles::LookupAs<Search>(hFindFile);
    if (!search) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!lpFindFileData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(search->mutex);
    if (search->next >= search->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *lpFindFileData = search->entries[search->next++];
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
    if (!handles::Remove<Search>(hFindFile)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
