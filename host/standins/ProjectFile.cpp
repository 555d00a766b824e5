// The stand-in's project file (Project.tpj): reading and writing its sections and current files.

#include "host/standins/ProjectFile.h"

#include "platform/base/IniLine.h"

#include "host/standins/BoundedFile.h"
#include "platform/base/WinTypes.h"

#include <charconv>
#include <string_view>
#include <vector>

namespace pendrake::project {

namespace {

using pendrake::IniLine;
using pendrake::ReadIniLine;

// These are the values of CTeskProject::kSampleListKind and kPsdMethodKind. They key currentFiles,
// so the two sets have to change together.
constexpr int kSampleList = 3;
constexpr int kPsdMethod = 32;
constexpr int kMaxKind = 65535;

// Folds only the ASCII letters a to z; other bytes, such as those of UTF-8 sequences, must match
// exactly, whatever the locale.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

// The kind a key of [Current Files] names; 0 when it names none.
int KindOf(std::string_view key) {
    if (EqualNoCase(key, "SampleList"))
        return kSampleList;
    if (EqualNoCase(key, "PsdMethod"))
        return kPsdMethod;
    int kind = 0;
    // The whole key has to be a number: "12x" stops before its end, and an overflowing number sets
    // the error. Zero and negative numbers are refused too, which keeps 0 free to mean no kind.
    // "3" and "SampleList" give the same kind.
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), kind);
    if (error != std::errc() || end != key.data() + key.size() || kind < 1 || kind > kMaxKind)
        return 0;
    return kind;
}

// The text's lines: a lone CR ends a line too, as in files saved by older editors, so such a
// file reads as the project it shows rather than as one long line.
std::vector<std::string> ProjectLines(const std::string& text) {
    std::vector<std::string> lines;
    // SplitLines has already taken off LF and CR LF, so what is cut here are the lone CRs:
    // "A=1\rB=2" gives "A=1" and then "B=2" from the push after the loop.
    for (const std::string& line : pendrake::hostfiles::SplitLines(text).lines) {
        std::size_t start = 0;
        for (std::size_t cr = line.find('\r'); cr != std::string::npos;
             cr = line.find('\r', start)) {
            lines.push_back(line.substr(start, cr - start));
            start = cr + 1;
        }
        lines.push_back(line.substr(start));
    }
    return lines;
}

} // namespace

// The inverse of KindOf for kinds 1 to 65535, so what FormatProjectFile writes is read back as the
// same kind.
std::string KindName(int kind) {
    if (kind == kSampleList)
        return "SampleList";
    if (kind == kPsdMethod)
        return "PsdMethod";
    return std::to_string(kind);
}

bool ParseProjectFile(const std::string& text, ProjectFile& project, std::string& problem) {
    // Emptied first, so nothing of an earlier parse remains, even when the text is refused as
    // binary.
    project = ProjectFile{};
    if (pendrake::hostfiles::LooksBinary(text)) {
        problem = "the file holds binary data, not a project";
        return false;
    }
    enum class Section { None, Project, CurrentFiles, Other } section = Section::None;
    const std::vector<std::string> lines = ProjectLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        const IniLine line = ReadIniLine(lines[i]);
        if (line.kind == IniLine::Kind::Nothing)
            continue;
        if (line.kind == IniLine::Kind::BadSection) {
            project.problems.push_back(where + "unreadable section header");
            // An unreadable header still ends the section before it; otherwise the keys below it
            // would land in that section. Keys under Other are dropped without a message each, as
            // the header's own message covers them.
            section = Section::Other;
            continue;
        }
        if (line.kind == IniLine::Kind::Section) {
            section = EqualNoCase(line.name, "Project")         ? Section::Project
                      : EqualNoCase(line.name, "Current Files") ? Section::CurrentFiles
                                                                : Section::Other;
            if (section == Section::Other)
                project.problems.push_back(where + "unknown section, passed over");
            continue;
        }
        if (line.kind == IniLine::Kind::NotKey) {
            project.problems.push_back(where + "not a key=value line, passed over");
            continue;
        }
        const std::string_view key = line.name;
        const std::string_view value = line.value;
        if (section == Section::Project) {
            // Keys match without regard to case, so a repeated key replaces the value and keeps
            // the first spelling: "Name=A" then "NAME=B" leaves Name=B.
            project.settings[std::string(key)] = std::string(value);
        } else if (section == Section::CurrentFiles) {
            // The last usable line for a kind wins: "SampleList=a.spl" followed by "3=" leaves no
            // sample list. A path that is too long leaves an earlier entry standing.
            const int kind = KindOf(key);
            if (kind == 0)
                project.problems.push_back(where + "unknown kind of file, passed over");
            else if (value.empty())
                project.currentFiles.erase(kind); // "SampleList=" says there is none
            else if (value.size() >= MAX_PATH)
                // The host hands paths on in 260-byte buffers; a longer one cannot be used.
                project.problems.push_back(where + "path longer than 259 bytes, passed over");
            else
                project.currentFiles[kind] = std::string(value);
        } else if (section == Section::None) {
            project.problems.push_back(where + "outside any section, passed over");
        }
    }
    // True even for an empty text or one whose lines were all passed over; the caller learns of
    // those from project.problems.
    return true;
}

// Built from the maps alone: settings come out in key order and files in kind order, and comments
// or passed-over lines of a parsed text are not carried over.
std::string FormatProjectFile(const ProjectFile& project) {
    std::string text = "; Corvanta project\r\n[Project]\r\n";
    for (const auto& [key, value] : project.settings)
        text += key + "=" + value + "\r\n";
    text += "[Current Files]\r\n";
    for (const auto& [kind, path] : project.currentFiles)
        text += KindName(kind) + "=" + path + "\r\n";
    return text;
}

} // namespace pendrake::project
