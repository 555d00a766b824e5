#pragma once

// A fresh folder for one test, removed afterwards (made writable again first, as tests make
// files and folders read-only).

#include <filesystem>
#include <string>
#include <string_view>

namespace pendrake::storage::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

std::string ReadAll(const std::filesystem::path& file);
void WriteAll(const std::filesystem::path& file, std::string_view bytes);

} // namespace pendrake::storage::test
