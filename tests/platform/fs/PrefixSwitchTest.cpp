// A host's test suite gives each test its own prefix: through $PENDRAKE_PREFIX, followed each
// time it changes, or through a ScopedPrefix, which puts the earlier choice back.

#include "tests/support/TempPrefix.h"

#include "platform/fs/Prefix.h"
#include "platform/fs/WinPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using pendrake::test::TempDir;
namespace fs = pendrake::fs;

// Restores $PENDRAKE_PREFIX and the selected prefix as the test found them.
class PrefixSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* env = std::getenv("PENDRAKE_PREFIX"))
            m_environment = env;
        m_selected = fs::SelectedPrefixDir();
        fs::ResetPrefixDir();
    }
    void TearDown() override {
        if (m_environment)
            ::setenv("PENDRAKE_PREFIX", m_environment->c_str(), 1);
        else
            ::unsetenv("PENDRAKE_PREFIX");
        if (m_selected)
            fs::SetPrefixDir(*m_selected);
        else
            fs::ResetPrefixDir();
    }

    // Where drive C: lies now.
    static std::filesystem::path DriveC() { return fs::ToNativePath("C:\\").value_or(""); }

private:
    std::optional<std::string> m_environment;
    std::optional<std::filesystem::path> m_selected;
};

TEST_F(PrefixSwitch, EachTestsEnvironmentVariableIsFollowed) {
    TempDir first("first");
    TempDir second("second");
    ::setenv("PENDRAKE_PREFIX", first.Path().c_str(), 1);
    EXPECT_EQ(fs::PrefixDir(), first.Path());
    EXPECT_EQ(DriveC(), first.Path() / "drive_c");
    // The next test sets its own: paths map into it from then on, not into the first.
    ::setenv("PENDRAKE_PREFIX", second.Path().c_str(), 1);
    EXPECT_EQ(fs::PrefixDir(), second.Path());
    EXPECT_EQ(DriveC(), second.Path() / "drive_c");
}

TEST_F(PrefixSwitch, ScopedPrefixPutsTheEarlierChoiceBack) {
    TempDir environment("environment");
    TempDir outer("outer");
    TempDir inner("inner");
    ::setenv("PENDRAKE_PREFIX", environment.Path().c_str(), 1);
    {
        fs::ScopedPrefix outerPrefix(outer.Path());
        EXPECT_EQ(DriveC(), outer.Path() / "drive_c");
        {
            fs::ScopedPrefix innerPrefix(inner.Path());
            EXPECT_EQ(DriveC(), inner.Path() / "drive_c");
        }
        EXPECT_EQ(DriveC(), outer.Path() / "drive_c");
    }
    // The default is in force again, and with it the environment variable.
    EXPECT_EQ(fs::SelectedPrefixDir(), std::nullopt);
    EXPECT_EQ(DriveC(), environment.Path() / "drive_c");
}

} // namespace
