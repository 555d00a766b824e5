// The path rows through GetFullPathName and FindFirstFile.

#include "tests/oracle/Report.h"
#include "tests/platform/fs/FindPatternRows.h"
#include "tests/platform/fs/FullPathRows.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace oracle {
namespace {

namespace rows = pendrake::rows::paths;

// Relative paths are resolved against the current directory, so the rows mean nothing unless it
// can be entered. The change outlasts this function: the process stays there when it returns.
void FullPathRows(Report& report) {
    CreateDirectoryA(rows::kCurrentDirectory, nullptr);
    if (!SetCurrentDirectoryA(rows::kCurrentDirectory)) {
        report.Broken("full path", "current directory", "cannot enter it");
        return;
    }
    for (const rows::FullPathCase& c : rows::kFullPathCases) {
        char full[MAX_PATH * 2] = "";
        const DWORD n = GetFullPathNameA(c.given, sizeof full, full, nullptr);
        // On success the result is the length without the null. When the buffer is too small it is
        // the size needed, so 520 or more must not be used as a length into the 520-byte array. A
        // failure gives 0 and shows as empty text.
        const std::string answered = n < sizeof full ? std::string(full, n) : "(too long)";
        report.Row("full path", Shown(c.given), c.source, Shown(c.full), Shown(answered));
    }
}

// Names in one list, sorted so that the order of the folder's entries does not count.
std::string Listed(std::vector<std::string> names, DWORD error) {
    // Expected and found names both pass through here, so they are ordered alike. An empty list
    // leaves just the error, as in "error 2" for a pattern that finds nothing.
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names)
        out += Shown(name) + " ";
    return out + "error " + std::to_string(error);
}

void FindPatternRows(Report& report) {
    const std::string folder = rows::kFindFolder;
    CreateDirectoryA(folder.c_str(), nullptr);
    // All the patterns search this one folder, so each file and subfolder made here can turn up in
    // the answer of more than one row.
    for (const std::string& name : rows::kFindFiles) {
        if (!WriteBytes(folder + "\\" + name, "12345"))
            report.Broken("find", name, "cannot create the file");
    }
    for (const std::string& name : rows::kFindSubfolders)
        CreateDirectoryA((folder + "\\" + name).c_str(), nullptr);

    for (const rows::FindPatternCase& c : rows::kFindPatternCases) {
        std::vector<std::string> found;
        WIN32_FIND_DATAA data{};
        SetLastError(0);
        HANDLE find = FindFirstFileA((folder + "\\" + c.pattern).c_str(), &data);
        DWORD error = ERROR_SUCCESS;
        if (find == INVALID_HANDLE_VALUE) {
            error = GetLastError();
        } else {
            // FindFirstFileA has already filled in the first entry, so it is taken before
            // FindNextFileA overwrites the data.
            do
                found.emplace_back(data.cFileName);
            while (FindNextFileA(find, &data));
            FindClose(find);
        }
        // The table holds no error of its own: a row without names expects ERROR_FILE_NOT_FOUND,
        // one with names expects 0.
        const DWORD expectedError = c.names.empty() ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
        report.Row("find", Shown(c.pattern), c.source, Listed(c.names, expectedError),
                   Listed(found, error));
    }
}

// Each row in a folder of its own that holds only the row's file.
void NameMatchRows(Report& report) {
    int index = 0;
    for (const rows::NameMatchCase& c : rows::kNameMatchCases) {
        // The index moves on even when the row is skipped below, so match-0, match-1 and so on
        // follow the table's positions.
        const std::string folder = std::string(kScratch) + "\\match-" + std::to_string(index++);
        CreateDirectoryA(folder.c_str(), nullptr);
        const std::string row = Shown(c.name) + " ~ " + Shown(c.pattern);
        // A name the file system refuses is reported as the row's answer and not as a broken
        // setup.
        if (!WriteBytes(folder + "\\" + c.name, "x")) {
            report.Row("name match", row, c.source, c.match ? "match" : "no match",
                       "no file of that name can be made");
            continue;
        }
        bool found = false;
        WIN32_FIND_DATAA data{};
        HANDLE find = FindFirstFileA((folder + "\\" + c.pattern).c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            // A pattern such as * also finds the . and .. entries, so a hit counts only when the
            // name equals the row's, ignoring case.
            do
                found = found || lstrcmpiA(data.cFileName, c.name) == 0;
            while (FindNextFileA(find, &data));
            FindClose(find);
        }
        report.Row("name match", row, c.source, c.match ? "match" : "no match",
                   found ? "match" : "no match");
    }
}

} // namespace

void RunPathTables(Report& report) {
    FullPathRows(report);
    FindPatternRows(report);
    NameMatchRows(report);
}

} // namespace oracle
