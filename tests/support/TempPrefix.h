#pragma once

// A fresh prefix folder for one test: made current on construction (its drive_c is drive C:),
// removed with everything in it afterwards, and the previous prefix selected again.

#include "platform/fs/ScratchFolder.h"

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

namespace pendrake::test {

// A new, empty folder under $PENDRAKE_TEST_TMP (else the system's temporary folder), removed
// with its contents when the object goes.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "pendrake");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return m_folder.Path(); }

private:
    pendrake::fs::ScratchFolder m_folder;
};

class TempPrefix {
public:
    TempPrefix();
    ~TempPrefix();
    TempPrefix(const TempPrefix&) = delete;
    TempPrefix& operator=(const TempPrefix&) = delete;

    const std::filesystem::path& Path() const { return m_dir.Path(); }
    std::filesystem::path DriveC() const { return Path() / "drive_c"; }
    // The native file of a path on drive C: given below it ("Corvanta/CORVANTA.INI").
    std::filesystem::path OnDriveC(const std::string& relative) const {
        return DriveC() / relative;
    }

private:
    TempDir m_dir;
};

// A test fixture with its own prefix.
class PrefixTest : public ::testing::Test {
protected:
    TempPrefix prefix;
};

// The whole content of a file, empty when it cannot be read.
std::string ReadTextFile(const std::filesystem::path& path);
// Every file below a folder, by its path inside it ("drive_c/Corvanta/CORVANTA.INI"), with
// its bytes: what two runs on two prefixes left, to compare as a whole.
std::map<std::string, std::string> FilesUnder(const std::filesystem::path& folder);

} // namespace pendrake::test
