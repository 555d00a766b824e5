// The settings file (CORVANTA.INI): a write of one key either is refused and leaves the file
// as it was, or is read back exactly as written (blanks and quotes at its ends too) while
// every other key reads as before and every other line of the file is kept byte for byte, in
// order.
//
// Input: three length bytes, then the section, key and value of the write, then the file.

#include "fuzz/FuzzSupport.h"

#include "platform/storage/ProfileAccess.h"
#include "platform/storage/ProfileCache.h"
#include "platform/storage/ProfileDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using pendrake::fuzz::Check;
using pendrake::storage::ProfileDocument;
using pendrake::storage::ProfileLine;

// A C text: what the caller's pointer names.
std::string CText(std::string_view bytes) {
    return std::string(bytes.substr(0, bytes.find('\0')));
}

// Each line with its line break.
std::vector<std::string> Lines(const ProfileDocument& document) {
    std::vector<std::string> lines;
    for (const ProfileLine& line : document.lines())
        lines.push_back(document.bytes().substr(line.begin, line.end - line.begin));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const std::size_t lengths[3] = {data[0] % 24u, data[1] % 24u, data[2] % 24u};
    std::string_view rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    std::string fields[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t n = std::min(lengths[i], rest.size());
        fields[i] = CText(rest.substr(0, n));
        rest.remove_prefix(n);
    }
    const std::string& section = fields[0];
    const std::string& key = fields[1];
    const std::string& value = fields[2];
    const std::string before(rest);

    const std::filesystem::path file = pendrake::fuzz::Prefix() / "fuzz.ini";
    pendrake::fuzz::WriteFile(file, before);
    pendrake::storage::ForgetProfile(file);
    const ProfileDocument old(before);

    const BOOL written =
        pendrake::storage::WriteProfileString(file, section.c_str(), key.c_str(), value.c_str());
    const std::string after = pendrake::fuzz::ReadFile(file);
    if (!written) {
        Check(after == before, "a refused write changed the file");
        return 0;
    }
    const ProfileDocument now(after);
    const auto readBack = now.FindValue(section, key);
    Check(readBack.has_value() && std::string(*readBack) == value,
          "the value written does not read back: [" + section + "] " + key);

    // Every other key of the first sections reads as before.
    for (const std::string_view name : old.SectionNames()) {
        for (const std::string_view other : old.KeyNames(name)) {
            // The key written: the same line, however its names are spelled.
            if (old.FindSection(name) == old.FindSection(section) &&
                old.FindKey(*old.FindSection(name), other) ==
                    old.FindKey(*old.FindSection(section), key))
                continue;
            const auto was = old.FindValue(name, other);
            const auto is = now.FindValue(name, other);
            Check(was.has_value() && is.has_value() && *was == *is,
                  "key " + std::string(other) + " changed by writing " + key);
        }
    }

    // Every line but the one of the key written comes through unchanged and in order; the
    // last line may gain a line break.
    const ProfileLine* replaced = nullptr;
    if (const auto* found = old.FindSection(section))
        replaced = old.FindKey(*found, key);
    const std::vector<std::string> oldLines = Lines(old);
    const std::vector<std::string> newLines = Lines(now);
    std::size_t j = 0;
    for (std::size_t i = 0; i < oldLines.size(); ++i) {
        if (replaced != nullptr && &old.lines()[i] == replaced)
            continue;
        // The last line may have had no line break; its bytes still begin the line now.
        const bool last = i + 1 == oldLines.size();
        while (j < newLines.size() &&
               (last ? !newLines[j].starts_with(oldLines[i]) : newLines[j] != oldLines[i]))
            ++j;
        Check(j < newLines.size(), "line " + std::to_string(i + 1) + " was lost or changed");
        ++j;
    }
    Check(newLines.size() <= oldLines.size() + 3, "the write added more than three lines");
    return 0;
}
