#pragma once

// The shared temporary prefix, plus what these tests need around it: a helper to create
// native files, and the ANSI code page put back after tests that change it.

#include "platform/base/CodePage.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs_test {

namespace stdfs = std::filesystem;

inline void WriteNative(const stdfs::path& path, const std::string& bytes = "x") {
    stdfs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadNative(const stdfs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TempPrefix : public ::testing::Test {
protected:
    void TearDown() override { pendrake::codepage::SetAnsiCodePage("WINDOWS-1252"); }
    const stdfs::path& Prefix() const { return m_prefix.Path(); }
    stdfs::path DriveC() const { return m_prefix.DriveC(); }

private:
    pendrake::test::TempPrefix m_prefix;
};

} // namespace fs_test
