#pragma once

// Shared by the XML layer's and the command documents' tests: a fresh prefix whose drive C:
// holds a "docs" folder, files in it by Windows name, generated file contents, and a code
// page for a while.

#include "platform/base/CodePage.h"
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

// The host's code page for one scope, and the default again afterwards.
class ScopedCodePage {
public:
    explicit ScopedCodePage(const char* name) {
        EXPECT_TRUE(pendrake::codepage::SetAnsiCodePage(name)) << name;
    }
    ~ScopedCodePage() { pendrake::codepage::SetAnsiCodePage("WINDOWS-1252"); }
    ScopedCodePage(const ScopedCodePage&) = delete;
    ScopedCodePage& operator=(const ScopedCodePage&) = delete;
};

inline std::string Repeat(const std::string& text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

} // namespace pendrake::test
