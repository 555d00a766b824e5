// The storage tests' file helpers on the shared temporary folder.

#include "TempFolder.h"

#include <fstream>

namespace pendrake::storage::test {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    return pendrake::test::ReadTextFile(file);
}

void WriteAll(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace pendrake::storage::test
