#pragma once

// Shared by the XML layer's and the command documents' tests: a fresh prefix whose drive C:
// holds a "docs" folder, files in it by Windows name, and generated file contents.

#include "tests/support/TempPrefix.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace pendrake::test {

class XmlFileTest : public PrefixTest {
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

inline std::string Repeat(const std::string& text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

} // namespace pendrake::test
