#pragma once

// The host's project library. A project is a folder holding a project file: the project's
// settings and its current files by kind (3 the current sample list, 32 the current PSD
// method; other kinds are the host's). docs/project-files.md describes the file.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class CWnd;

class HOST_API CTeskProject {
public:
    // Keys of the project's settings match without regard to case ("NAME" is "Name"); each
    // keeps the spelling it was first written with.
    struct HOST_API KeyLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using SettingsMap = std::map<std::string, std::string, KeyLess>;

    // The kinds of current file the library asks for.
    static constexpr int kSampleListKind = 3;
    static constexpr int kPsdMethodKind = 32;

    // An object for the project in that folder (a Windows path); nothing is read yet.
    explicit CTeskProject(const char* project);
    ~CTeskProject();
    CTeskProject(const CTeskProject&) = delete;
    CTeskProject& operator=(const CTeskProject&) = delete;

    // Reads the project file. Nonzero when it was read; zero (and no settings, no current
    // files) when it is missing, not a regular file, too large, binary or unreadable.
    int LoadSettings();
    // Sets `file` to the path of the project's own file in its folder; nonzero when the
    // project names a folder.
    int GetProjectFile(CString& file) const;
    // Nonzero when the loaded project has a current file of that kind; `file` then holds its
    // full path (a relative entry is taken in the project's folder). Otherwise `file` is left
    // as it was.
    int GetCurrentFile(int kind, CString& file) const;

    // Lets the user pick a project through the view: the projects found in the projects
    // folder, or any folder. Nonzero when one was picked, its folder in `chosen`.
    static int SelectProject(CWnd* parent, CString& chosen, const char* current);

    // The loaded settings (key to value) and the reason the last LoadSettings failed.
    const SettingsMap& Settings() const { return m_settings; }
    const std::string& LoadProblem() const { return m_problem; }
    // The kinds of the loaded current files, in increasing order, and the lines of the project
    // file that were passed over, each with its number and why.
    std::vector<int> CurrentFileKinds() const;
    const std::vector<std::string>& SkippedLines() const { return m_skipped; }

private:
    CString m_folder;
    SettingsMap m_settings;
    std::map<int, std::string> m_currentFiles;
    std::vector<std::string> m_skipped;
    std::string m_problem;
};
