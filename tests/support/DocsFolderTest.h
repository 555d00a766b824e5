#pragma once

// A fresh prefix whose drive C: holds a "docs" folder, with files in it by Windows name: the
// fixture of the tests that load and save documents (the XML component, the XML layer, the
// command documents).

#include "tests/support/TempPrefix.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace pendrake::test {

class DocsFolderTest : public PrefixTest {
protected:
    void SetUp() override { std::filesystem::create_directories(Native("")); }

    std::filesystem::path Native(const std::string& name) const {
        return prefix.OnDriveC("docs/" + name);
    }
    // The name as the host writes it; a std::string so that callers can pass .c_str().
    static std::string Windows(const std::string& name) { return "C:\\docs\\" + name; }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(Native(name), std::ios::binary);
        out << bytes;
    }
    std::string Read(const std::string& name) const { return ReadTextFile(Native(name)); }
};

} // namespace pendrake::test
