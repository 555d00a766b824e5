// Reading and writing the data-file record. A read trusts nothing in the block: every text
// must be terminated inside its field and agree with its stored length.

#include "host/standins/RaltFileLayout.h"

#include <algorithm>
#include <cstring>

namespace pendrake::hostutil {
namespace {

bool IsSeparator(char ch) {
    return ch == '\\' || ch == '/';
}

void PutWord(RALTFILE& record, std::size_t offset, std::uint16_t value) {
    record.bytes[offset] = static_cast<unsigned char>(value & 0xFF);
    record.bytes[offset + 1] = static_cast<unsigned char>(value >> 8);
}

std::uint16_t GetWord(const RALTFILE& record, std::size_t offset) {
    return static_cast<std::uint16_t>(record.bytes[offset] | (record.bytes[offset + 1] << 8));
}

// Copies text into a field, cut to leave room for the terminator, and clears the rest.
std::uint16_t PutText(RALTFILE& record, std::size_t offset, const std::string& text) {
    const std::size_t length = std::min(text.size(), kFieldSize - 1);
    std::memset(record.bytes + offset, 0, kFieldSize);
    std::memcpy(record.bytes + offset, text.data(), length);
    return static_cast<std::uint16_t>(length);
}

bool GetText(const RALTFILE& record, std::size_t offset, std::size_t storedLength,
             std::string& text) {
    const char* field = reinterpret_cast<const char*>(record.bytes + offset);
    const void* terminator = std::memchr(field, '\0', kFieldSize);
    if (terminator == nullptr)
        return false;
    const auto length = static_cast<std::size_t>(static_cast<const char*>(terminator) - field);
    if (length != storedLength)
        return false;
    text.assign(field, length);
    return true;
}

} // namespace

RaltFileName SplitDataFilePath(std::string_view path) {
    RaltFileName file;
    std::size_t split = std::string_view::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (IsSeparator(path[i]) || (i == 1 && path[i] == ':'))
            split = i;
    }
    if (split == std::string_view::npos) {
        file.name = path;
    } else {
        // "C:\x" and "\x" keep their separator: without it the folder would mean the
        // current folder of the drive. "C:x" keeps the bare drive.
        const bool rootFolder = path[split] == ':' || split == 0 || (split == 2 && path[1] == ':');
        file.folder = path.substr(0, rootFolder ? split + 1 : split);
        // Both separators divide a Windows path; the record holds the host's own.
        std::replace(file.folder.begin(), file.folder.end(), '/', '\\');
        file.name = path.substr(split + 1);
    }
    if (file.folder.size() > kFieldSize - 1 || file.name.size() > kFieldSize - 1) {
        file.cut = true;
        file.folder.resize(std::min(file.folder.size(), kFieldSize - 1));
        file.name.resize(std::min(file.name.size(), kFieldSize - 1));
    }
    return file;
}

std::string JoinDataFilePath(const RaltFileName& file) {
    std::string path = file.folder;
    if (!path.empty() && !file.name.empty() && !IsSeparator(path.back()) && path.back() != ':')
        path += '\\';
    path += file.name;
    return path;
}

void WriteRecord(RALTFILE& record, const RaltFileName& file) {
    std::memcpy(record.bytes + kSignatureOffset, kSignature, sizeof kSignature);
    PutWord(record, kVersionOffset, kVersion);
    const std::uint16_t folderLength = PutText(record, kFolderOffset, file.folder);
    const std::uint16_t nameLength = PutText(record, kNameOffset, file.name);
    const bool cut =
        file.cut || folderLength != file.folder.size() || nameLength != file.name.size();
    PutWord(record, kFlagsOffset, cut ? kFlagCut : 0);
    PutWord(record, kFolderLengthOffset, folderLength);
    PutWord(record, kNameLengthOffset, nameLength);
    std::memset(record.bytes + kReservedOffset, 0, kFolderOffset - kReservedOffset);
}

bool ReadRecord(const RALTFILE& record, RaltFileName& file) {
    if (std::memcmp(record.bytes + kSignatureOffset, kSignature, sizeof kSignature) != 0 ||
        GetWord(record, kVersionOffset) != kVersion)
        return false;
    RaltFileName read;
    if (!GetText(record, kFolderOffset, GetWord(record, kFolderLengthOffset), read.folder) ||
        !GetText(record, kNameOffset, GetWord(record, kNameLengthOffset), read.name))
        return false;
    read.cut = (GetWord(record, kFlagsOffset) & kFlagCut) != 0;
    file = std::move(read);
    return true;
}

} // namespace pendrake::hostutil
