// The project library: projects are folders with a project file (host/standins/ProjectFile.h).

#include "host/TeskProject.h"

#include "host/HostUtility.h"
#include "host/standins/BoundedFile.h"
#include "host/standins/ProjectFile.h"
#include "platform/base/CodePage.h"
#include "platform/fs/WinPath.h"
#include "platform/storage/PrivateProfile.h"
#include "platform/window/ProjectPicker.h"
#include "platform/window/Wnd.h"

#include <algorithm>
#include <filesystem>

namespace {

using pendrake::project::kProjectFileName;

// The folder text without final backslashes, as the host joins names to it.
CString FolderForm(CString folder) {
    folder.Trim();
    // Stops at three characters so a drive root keeps its backslash: "C:\Data\" becomes "C:\Data",
    // but "C:\" stays, since "C:" alone would mean the drive's current folder.
    while (folder.GetLength() > 3 &&
           (folder[folder.GetLength() - 1] == '\\' || folder[folder.GetLength() - 1] == '/'))
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}

// Adds a backslash only where one is needed: "C:\Projects" and "A" give "C:\Projects\A", while
// "C:\" and "A" give "C:\A". With no folder the name stays relative.
CString Join(const CString& folder, const CString& name) {
    if (folder.IsEmpty())
        return name;
    const char last = folder[folder.GetLength() - 1];
    return (last == '\\' || last == '/' || last == ':') ? folder + name : folder + "\\" + name;
}

// At most this many projects are listed; a projects folder holds a few dozen.
constexpr std::size_t kMaxListedProjects = 1000;

} // namespace

namespace pendrake::project {

// The projects folder: "ProjectsFolder" of section [Projects] in the host's CORVANTA.INI,
// else the "Projects" folder in the host's working directory.
CString ProjectsFolder() {
    char directory[MAX_PATH] = {};
    GetCorvantaWorkingDir(directory);
    char settings[MAX_PATH] = {};
    CreatePathName("CORVANTA", directory, "INI", settings, MAX_PATH);
    const CString fallback = Join(directory, "Projects");
    char configured[MAX_PATH] = {};
    GetPrivateProfileString("Projects", "ProjectsFolder", fallback, configured, MAX_PATH, settings);
    const CString folder = FolderForm(configured);
    // The profile call supplies the fallback when the key is absent; this test also covers a key
    // that is present but blank.
    return folder.IsEmpty() ? fallback : pendrake::fs::FullWindowsPath(folder.str());
}

// The projects directly inside a folder: its subfolders that hold a project file, by name.
std::vector<pendrake::window::ProjectChoice> ListProjects(const CString& folder) {
    std::vector<pendrake::window::ProjectChoice> projects;
    const auto native = pendrake::fs::ToNativePath(folder.str());
    std::error_code error;
    if (!native || !std::filesystem::is_directory(*native, error))
        return projects;
    std::filesystem::directory_iterator entries(*native, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (projects.size() >= kMaxListedProjects)
            break;
        std::error_code typeError;
        if (!entries->is_directory(typeError))
            continue;
        const CString name =
            pendrake::codepage::Utf8ToAnsi(entries->path().filename().string()).c_str();
        // A native name with no Windows form ("x\..\..\Elsewhere") would lead elsewhere.
        if (!pendrake::fs::IsWindowsName(name.str()))
            continue;
        const CString projectFolder = Join(folder, name);
        CTeskProject project(projectFolder);
        if (project.LoadSettings() == 0)
            continue;
        const auto shown = project.Settings().find("Name");
        const CString title = shown != project.Settings().end() && !shown->second.empty()
                                  ? CString(pendrake::codepage::Utf8ToAnsi(shown->second).c_str())
                                  : name;
        projects.push_back({title, projectFolder});
    }
    std::sort(projects.begin(), projects.end(),
              [](const auto& a, const auto& b) { return a.name.CompareNoCase(b.name) < 0; });
    return projects;
}

} // namespace pendrake::project

bool CTeskProject::KeyLess::operator()(std::string_view a, std::string_view b) const {
    const auto fold = [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A')
                                    : static_cast<unsigned char>(c);
    };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return fold(x) < fold(y); });
}

// A null project is treated like an empty name; loading it then fails with a stated problem.
CTeskProject::CTeskProject(const char* project)
    : m_folder(FolderForm(project != nullptr ? project : "")) {}

CTeskProject::~CTeskProject() = default;

int CTeskProject::GetProjectFile(CString& file) const {
    if (m_folder.IsEmpty()) {
        file.Empty();
        return 0;
    }
    file = Join(m_folder, kProjectFileName);
    return 1;
}

int CTeskProject::LoadSettings() {
    m_settings.clear();
    m_currentFiles.clear();
    m_skipped.clear();
    m_problem.clear();
    CString file;
    if (GetProjectFile(file) == 0) {
        m_problem = "no project folder is named";
        return 0;
    }
    std::string text;
    if (!pendrake::hostfiles::ReadBoundedFile(file.str(), pendrake::project::kMaxProjectFileBytes,
                                              text, m_problem))
        return 0;
    pendrake::project::ProjectFile parsed;
    if (!pendrake::project::ParseProjectFile(text, parsed, m_problem))
        return 0;
    m_settings = std::move(parsed.settings);
    m_currentFiles = std::move(parsed.currentFiles);
    m_skipped = std::move(parsed.problems);
    return 1;
}

std::vector<int> CTeskProject::CurrentFileKinds() const {
    std::vector<int> kinds;
    for (const auto& [kind, path] : m_currentFiles)
        kinds.push_back(kind);
    return kinds;
}

// Answers from what LoadSettings last stored, so that must have succeeded first. On 0, the
// caller's file is left untouched.
int CTeskProject::GetCurrentFile(int kind, CString& file) const {
    const auto found = m_currentFiles.find(kind);
    if (found == m_currentFiles.end())
        return 0;
    const CString entry = pendrake::codepage::Utf8ToAnsi(found->second).c_str();
    // A drive or leading slash marks a path that stands by itself; any other entry is relative to
    // the project. In "C:\Projects\A", "Data\x.raw" becomes "C:\Projects\A\Data\x.raw".
    const bool rooted =
        (entry.GetLength() >= 2 && entry[1] == ':') || entry[0] == '\\' || entry[0] == '/';
    const CString full =
        pendrake::fs::FullWindowsPath((rooted ? entry : Join(m_folder, entry)).str());
    // The host hands paths on in 260-byte buffers.
    if (full.IsEmpty() || full.GetLength() >= static_cast<int>(MAX_PATH))
        return 0;
    file = full;
    return 1;
}

int CTeskProject::SelectProject(CWnd* parent, CString& chosen, const char* current) {
    pendrake::window::ProjectPickerRequest request;
    request.owner = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    request.title = "Select Project";
    // Brought to the same form as the listed folders, without a trailing backslash, so the two can
    // be compared as text.
    request.current = FolderForm(current != nullptr ? current : "");
    request.projectsFolder = pendrake::project::ProjectsFolder();
    request.projects = pendrake::project::ListProjects(request.projectsFolder);
    const std::optional<CString> picked = pendrake::window::RequestProjectPick(request);
    // No pick and a path too long for a 260-byte buffer end alike: 0 is returned and chosen keeps
    // its old value.
    if (!picked || picked->GetLength() >= static_cast<int>(MAX_PATH))
        return 0;
    chosen = *picked;
    return 1;
}
