#pragma once

// What every fuzz target shares: a prefix folder of its own for the life of the process
// (removed at exit), and a way to stop with a message when an invariant does not hold.

#include <filesystem>
#include <string>
#include <string_view>

namespace pendrake::fuzz {

// The process's prefix, made current on first use; drive C: is its drive_c.
const std::filesystem::path& Prefix();

// Writes a whole file (for the input under test), replacing what was there.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& file);

// The invariant was broken: says which and how, then aborts, which libFuzzer reports as a
// crash and keeps the input.
[[noreturn]] void Broken(const std::string& what);

inline void Check(bool holds, const std::string& what) {
    if (!holds)
        Broken(what);
}

} // namespace pendrake::fuzz
