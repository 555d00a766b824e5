#pragma once

// The project file: "Project.tpj" in the project's folder, a small INI-style text that a
// person can edit (docs/project-files.md):
//
//     ; Corvanta project
//     [Project]
//     Name=Plate 7
//     [Current Files]
//     SampleList=Samples\Plate 7.spl
//     PsdMethod=Methdb\Psd.ppm
//     12=C:\Corvanta\Other\thing.dat
//
// Texts are UTF-8. A current file is named by its kind: SampleList (3), PsdMethod (32) or a
// kind number. A relative path is taken in the project's folder.

#include "host/TeskProject.h"
#include "platform/base/Export.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace pendrake::project {

inline constexpr const char* kProjectFileName = "Project.tpj";
// A project file is a few hundred bytes; anything near this size is not one.
inline constexpr std::size_t kMaxProjectFileBytes = 256 * 1024;

struct HOST_API ProjectFile {
    CTeskProject::SettingsMap settings;      // [Project], keys as first written (UTF-8)
    std::map<int, std::string> currentFiles; // kind to path as written (UTF-8)
    std::vector<std::string> problems;       // lines that were passed over, and why
};

// Reads a project file's text; lines end with LF, CR LF or a lone CR. False (with the reason in
// `problem`) for a text that is no project file at all: binary. Lines it cannot use are passed over
// and listed in `problems`.
HOST_API bool ParseProjectFile(const std::string& text, ProjectFile& project, std::string& problem);
// The text of a project file, current files by their names where the kind has one.
HOST_API std::string FormatProjectFile(const ProjectFile& project);
// "SampleList" for 3, "PsdMethod" for 32, the number otherwise.
HOST_API std::string KindName(int kind);

} // namespace pendrake::project
