#pragma once

// The lexical rules of Windows paths, with no file system and no process state: how a path
// names its drive, how its components are split and resolved, and which names Windows
// refuses. Used by the mapping and by the file functions of this folder.

#include "platform/base/CString.h"

#include <string>
#include <string_view>
#include <vector>

namespace pendrake::fs::rules {

inline bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}
inline bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
inline char UpperDrive(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

enum class PathForm {
    Empty,         // ""
    Unc,           // \\server\share\..., \\.\device, \\?\...
    DriveAbsolute, // C:\dir
    DriveRelative, // C:dir, relative to that drive's current directory
    RootRelative,  // \dir, from the root of the current drive
    Relative,      // dir, from the current directory
};

struct PathParts {
    PathForm form = PathForm::Empty;
    char drive = 0;        // upper-case, for the two drive forms
    std::string_view rest; // what follows the drive (and, for UNC, the leading separators)
};

PathParts Classify(std::string_view windowsPath);

// Which bytes of an ANSI text are the second byte of a double-byte character (Shift-JIS,
// GBK, Big5, UHC), where a '\\' or '|' byte is part of a letter, not a separator. Empty when
// the code page is single-byte or the text has no byte above 0x7F.
std::vector<bool> TrailBytes(std::string_view ansi);
// True, with a double-byte code page, when a lead byte ends the text or is followed by a byte
// that does not make a character with it, or when a byte is no character of the code page at
// all: such a name is not one Windows could hold.
bool HasBrokenDoubleByteCharacter(std::string_view ansi);
// The position of the last separator that is a character of its own, or npos.
size_t LastSeparator(std::string_view ansi);

// Splits on both separators, dropping empty components (so repeated separators collapse).
std::vector<std::string> SplitComponents(std::string_view text);

// The last name of a path as Windows spells it: without its trailing dots and spaces
// ("file." and "file " name "file"). A name made only of dots and spaces keeps them all.
std::string_view WithoutTrailingDotsAndSpaces(std::string_view component);

// A name followed by a separator as Windows spells it: it loses a single final dot and keeps
// its spaces ("dir." names "dir", "dir " stays "dir "). A name of dots only keeps them.
std::string_view WithoutFinalDot(std::string_view component);

// How the names of a text are taken: as a caller wrote them (Windows' trimming of trailing
// dots and spaces), or already full (a current directory), left as they stand.
enum class NameSpelling { AsWritten, AlreadyFull };

// Appends the components of `text`, resolving "." and ".." lexically; ".." never removes any
// of the first `floor` components (the drive root, or a UNC server and share).
void AppendResolved(std::vector<std::string>& components, std::string_view text, size_t floor = 0,
                    NameSpelling spelling = NameSpelling::AsWritten);

// "C:\a\b" from 'C' and {"a","b"}; "C:\" for no components.
CString JoinDrivePath(char drive, const std::vector<std::string>& components);

// A character Windows refuses in a file name: < > : " / \ | ? * and the control characters.
bool IsForbiddenNameChar(char c);
// A reserved device name, with or without an extension: CON, PRN, AUX, NUL, COM1-9, LPT1-9.
bool IsDeviceName(std::string_view component);
// A component that can name a file on disk: not empty, no forbidden character, no device.
bool IsValidComponent(std::string_view component);

} // namespace pendrake::fs::rules
