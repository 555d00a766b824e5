// The project picker's listing of the projects folder: folders of any native name (each input
// line is a name, then optionally a tab and its project file, CR for its line ends). Every
// project listed is a folder directly inside the projects folder, by a Windows name that names
// it again, with a project file that loads; every such folder is listed; the list is sorted.

#include "fuzz/FuzzSupport.h"

#include "host/TeskProject.h"
#include "platform/base/CodePage.h"
#include "platform/fs/WinPath.h"
#include "ui/headless/HeadlessView.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using pendrake::fuzz::Check;

constexpr std::size_t kMaxFolders = 16;
constexpr const char* kProjects = "C:\\Corvanta\\Projects";

// One folder to be made on disk. The same name may occur twice in a list; the later project file
// then replaces the earlier one.
struct Folder {
    std::string name; // native, UTF-8 or not
    std::string projectFile;
};

// Splits the input at line feeds, so a project file can hold none. "A\tx\nB" gives folder A with
// the file "x" and folder B with the file "\r". Skipped names do not count towards kMaxFolders.
std::vector<Folder> FoldersOf(std::string_view input) {
    std::vector<Folder> folders;
    while (!input.empty() && folders.size() < kMaxFolders) {
        // Without a line feed find gives npos, which min turns into the line's full length. The
        // second min keeps remove_prefix from running past the end on that last line.
        const std::size_t end = std::min(input.find('\n'), input.size());
        std::string_view line = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
        const std::size_t tab = line.find('\t');
        Folder folder{std::string(line.substr(0, tab)),
                      tab == std::string_view::npos ? "" : std::string(line.substr(tab + 1))};
        // A native name holds neither '/' nor NUL; "." and ".." are no new folders.
        if (folder.name.empty() || folder.name == "." || folder.name == ".." ||
            folder.name.size() > 64 ||
            folder.name.find_first_of(std::string("/\0", 2)) != std::string::npos)
            continue;
        // A tab with nothing after it means an empty project file; no tab means a file of a single
        // CR.
        if (tab != std::string_view::npos)
            folders.push_back(std::move(folder));
        else
            folders.push_back({folder.name, "\r"});
    }
    return folders;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pendrake::fuzz::Prefix();
    const auto native = pendrake::fs::ToNativePath(kProjects);
    Check(native.has_value(), "the projects folder has no native path");
    std::error_code error;
    // The prefix lasts as long as the process, so folders left by the previous input would
    // otherwise be listed with this one's.
    std::filesystem::remove_all(*native, error);
    std::filesystem::create_directories(*native, error);
    const std::vector<Folder> folders =
        FoldersOf(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const Folder& folder : folders) {
        // A name the file system refuses sets the error and gets no project file; the run goes on
        // with the others.
        std::filesystem::create_directories(*native / folder.name, error);
        if (!error)
            pendrake::fuzz::WriteFile(*native / folder.name / "Project.tpj", folder.projectFile);
    }

    // The scripted user only cancels: the listing under test is read afterwards from the view's
    // record.
    pendrake::headless::HeadlessView view(pendrake::headless::Script().CancelProject());
    auto* previous = pendrake::window::SetDialogView(&view);
    CString chosen;
    Check(CTeskProject::SelectProject(nullptr, chosen, "") == 0, "a cancelled picker picked");
    pendrake::window::SetDialogView(previous);
    const auto pickers = view.GetRecord().ProjectPickers();
    Check(pickers.size() == 1, "the picker was not shown once");
    const auto& listed = pickers[0]->projects;

    std::set<std::string> listedFolders;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const auto& [title, folder] = listed[i];
        // The closing separator matters: without it a sibling such as "C:\Corvanta\Projects2"
        // would pass the test below.
        const std::string prefix = std::string(kProjects) + "\\";
        Check(folder.rfind(prefix, 0) == 0, "a project outside the projects folder: " + folder);
        const std::string name = folder.substr(prefix.size());
        Check(pendrake::fs::IsWindowsName(name), "a listed name is no Windows name: " + name);
        Check(pendrake::fs::FullWindowsPath(folder).str() == folder,
              "a listed folder names another folder: " + folder);
        const auto mapped = pendrake::fs::ToNativePath(folder);
        Check(mapped && mapped->parent_path() == *native && std::filesystem::is_directory(*mapped),
              "a listed folder is not a folder of the projects folder: " + folder);
        CTeskProject project(folder.c_str());
        Check(project.LoadSettings() != 0, "a listed project does not load: " + folder);
        Check(!title.empty(), "a listed project has no name");
        // Equal names may stand side by side, since two folders can hold projects of the same
        // name.
        if (i > 0)
            Check(CString(listed[i - 1].first.c_str()).CompareNoCase(title.c_str()) <= 0,
                  "the projects are not sorted by name");
        listedFolders.insert(name);
    }
    // The other direction: from the folders made to the list. Only a name that goes to the ANSI
    // code page and back unchanged is expected there, as any other has no Windows spelling that
    // leads back to it.
    for (const Folder& folder : folders) {
        const std::string ansi = pendrake::codepage::Utf8ToAnsi(folder.name);
        if (!pendrake::fs::IsWindowsName(ansi) ||
            pendrake::codepage::AnsiToUtf8(ansi) != folder.name)
            continue;
        CTeskProject project((std::string(kProjects) + "\\" + ansi).c_str());
        // The project is read from disk, so a repeated name is judged by the file written last.
        // One that does not load may be absent.
        if (project.LoadSettings() != 0)
            Check(listedFolders.count(ansi) == 1, "a project was left out: " + folder.name);
    }
    return 0;
}
