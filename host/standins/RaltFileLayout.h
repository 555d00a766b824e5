#pragma once

// The inside of the data-file record, known only to the host utility and the data browser.
// Layout (little-endian; docs/data-file-record.md):
//   0   4    signature "RALT"
//   4   2    layout version, 1
//   6   2    flags: bit 0 set when the path was cut to fit
//   8   2    length of the folder text
//   10  2    length of the file-name text
//   12  4    reserved, zero
//   16  260  folder, NUL-terminated
//   276 260  file name, NUL-terminated
//   536 252  kept for the data browser's own use; the conversions leave it as it is

#include "host/RaltFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pendrake::hostutil {

inline constexpr std::size_t kSignatureOffset = 0;
inline constexpr char kSignature[4] = {'R', 'A', 'L', 'T'};
inline constexpr std::size_t kVersionOffset = 4;
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::size_t kFlagsOffset = 6;
inline constexpr std::uint16_t kFlagCut = 0x0001;
inline constexpr std::size_t kFolderLengthOffset = 8;
inline constexpr std::size_t kNameLengthOffset = 10;
inline constexpr std::size_t kReservedOffset = 12;
inline constexpr std::size_t kFolderOffset = 16;
inline constexpr std::size_t kFieldSize = 260;
inline constexpr std::size_t kNameOffset = kFolderOffset + kFieldSize;
inline constexpr std::size_t kBrowserAreaOffset = kNameOffset + kFieldSize;
static_assert(kBrowserAreaOffset + 252 == RALTFILE_SIZE);

// What a record names: a folder and a file name, each at most kFieldSize - 1 characters.
struct RaltFileName {
    std::string folder;
    std::string name;
    bool cut = false;
};

// Splits a Windows path into folder and file name ("C:\data\a.raw" -> "C:\data", "a.raw"),
// keeping a drive or root folder whole ("C:\a.raw" -> "C:\", "a.raw").
RaltFileName SplitDataFilePath(std::string_view path);
// The path a folder and a file name make together.
std::string JoinDataFilePath(const RaltFileName& file);

void WriteRecord(RALTFILE& record, const RaltFileName& file);
// False for a record that names nothing or is not a valid record.
bool ReadRecord(const RALTFILE& record, RaltFileName& file);

} // namespace pendrake::hostutil
