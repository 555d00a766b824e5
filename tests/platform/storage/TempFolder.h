#pragma once

// A fresh folder for one test, removed afterwards (made writable again first, as tests make
// files and folders read-only).

#include "tests/support/TempPrefix.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace pendrake::storage::test {

// The shared temporary folder of tests/support, by the names these tests use.
class TempFolder {
public:
    const std::filesystem::path& path() const { return m_dir.Path(); }
    std::filesystem::path operator/(std::string_view name) const { return m_dir.Path() / name; }

private:
    pendrake::test::TempDir m_dir{"profile"};
};

std::string ReadAll(const std::filesystem::path& file);
void WriteAll(const std::filesystem::path& file, std::string_view bytes);

} // namespace pendrake::storage::test
