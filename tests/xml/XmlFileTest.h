#pragma once

// Shared by the XML layer's and the command documents' tests: the docs folder of a fresh
// prefix (DocsFolderTest.h), generated file contents, and a code page for a while.

#include "platform/base/CodePage.h"
#include "tests/support/DocsFolderTest.h"

#include <string>

#include <gtest/gtest.h>

namespace pendrake::test {

using XmlFileTest = DocsFolderTest;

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
