// CWinApp's profile functions on the application's settings file.

#include "platform/module/AfxModule.h"

#include "tests/support/TempPrefix.h"
#include "tests/support/TestApplication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using pendrake::test::PrefixTest;
using pendrake::test::ReadTextFile;

// The test program's application object pointed at a file of the test's prefix for the length
// of one test, and put back afterwards.
class WinAppProfile : public PrefixTest {
protected:
    // The old name is set aside, not freed, since TearDown puts the same pointer back. The new one
    // comes from strdup because it will be released with free. The folder must exist before a test
    // writes, as the file is created inside it.
    void SetUp() override {
        app = &pendrake::test::TestApplication();
        saved = app->m_pszProfileName;
        app->m_pszProfileName = strdup("C:\\Settings\\APP.INI");
        std::filesystem::create_directories(prefix.OnDriveC("Settings"));
    }
    void TearDown() override {
        // Frees whatever name the test left behind. A test may replace it with another strdup
        // result or with null, which free ignores, but must free the one it replaces.
        std::free(const_cast<char*>(app->m_pszProfileName));
        app->m_pszProfileName = saved;
    }
    std::string FileText() const { return ReadTextFile(prefix.OnDriveC("Settings/APP.INI")); }

    CWinApp* app = nullptr;
    LPCSTR saved = nullptr;
};

TEST_F(WinAppProfile, IntegersAndStringsRoundTripThroughTheIniFile) {
    EXPECT_TRUE(app->WriteProfileInt("Run", "FromSample", -12));
    EXPECT_TRUE(app->WriteProfileString("Run", "PreRunProgram", "C:\\Corvanta\\pre.exe"));
    EXPECT_NE(FileText().find("FromSample=-12"), std::string::npos);
    // GetProfileInt answers an unsigned value, so -12 has to be cast back to int before comparing.
    // The lower-case names show that lookup ignores case.
    EXPECT_EQ(static_cast<int>(app->GetProfileInt("run", "fromsample", 5)), -12);
    EXPECT_EQ(app->GetProfileString("Run", "PreRunProgram"), "C:\\Corvanta\\pre.exe");
    // Missing keys give the default; a null default is an empty text.
    EXPECT_EQ(app->GetProfileInt("Run", "Missing", 7), 7u);
    EXPECT_EQ(app->GetProfileString("Run", "Missing", "fallback"), "fallback");
    EXPECT_EQ(app->GetProfileString("Run", "Missing"), "");
}

TEST_F(WinAppProfile, StringsComeBackThroughTheFrameworksBuffer) {
    // Longer than the framework's buffer: of 5000 characters 4095 come back, which with the
    // terminator makes 4096. The write is not cut, only the reading.
    const std::string longValue(5000, 'v');
    ASSERT_TRUE(app->WriteProfileString("Big", "Value", longValue.c_str()));
    const CString read = app->GetProfileString("Big", "Value");
    EXPECT_EQ(read.GetLength(), 4095);
    EXPECT_EQ(read.str(), longValue.substr(0, 4095));
}

TEST_F(WinAppProfile, WithoutASettingsFileNameDefaultsComeBackAndWritesFail) {
    std::free(const_cast<char*>(app->m_pszProfileName));
    // With no file name there is nothing to read or write, so reads return the caller's default
    // and the write reports failure.
    app->m_pszProfileName = nullptr;
    EXPECT_EQ(app->GetProfileInt("Run", "FromSample", 3), 3u);
    EXPECT_EQ(app->GetProfileString("Run", "Name", "x"), "x");
    EXPECT_FALSE(app->WriteProfileInt("Run", "FromSample", 4));
}

TEST_F(WinAppProfile, DefaultFileOfTheTestProgramIsInTheWindowsFolder) {
    std::free(const_cast<char*>(app->m_pszProfileName));
    // A name without a folder is looked for in the Windows folder, here drive_c/Windows of the
    // prefix, which must exist before the write.
    app->m_pszProfileName = strdup("PendrakeTests.INI");
    std::filesystem::create_directories(prefix.OnDriveC("Windows"));
    ASSERT_TRUE(app->WriteProfileInt("Own", "Value", 1));
    EXPECT_NE(ReadTextFile(prefix.OnDriveC("Windows/PendrakeTests.INI")).find("Value=1"),
              std::string::npos);
}

} // namespace
