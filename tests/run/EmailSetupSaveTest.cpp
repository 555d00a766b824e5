// One save of the e-mail configuration is one replacement of the registry store: a save that
// fails part-way (an injected rename failure) or is killed part-way (kill -9, again and
// again) leaves the account and the password of one save side by side, never the new
// account beside the old password, which would decode to garbage.

#include "run/SentrelEmailSetupDlg.h"

#include "module/PendrakeResource.h"
#include "platform/base/LastError.h"
#include "platform/storage/AtomicFile.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Fills every field from one number, so that a loaded configuration says which save it is.
void FillFromSave(CSentrelEmailSetupDlg& dialog, int save) {
    const std::string n = std::to_string(save);
    dialog.m_bAllowAddressEdit = save % 2;
    dialog.m_bAllowLogin = 1;
    dialog.m_strAccount = CString("account-" + n);
    dialog.m_strPassword = CString("password-" + n + "-" + std::string(save % 7, 'x'));
    dialog.m_strDomain = CString("domain-" + n);
    dialog.m_strServer = CString("server-" + n);
    dialog.m_strSystemName = CString("system-" + n);
    dialog.m_strFromAddress = CString("from-" + n + "@lab");
    dialog.m_strEmailAddresses = CString("a-" + n + "@lab\r\nb-" + n + "@lab");
}

// The save whose values the store holds; -1 (with a failure) when they come from several.
int StoredSave() {
    CSentrelEmailSetupDlg loaded;
    loaded.LoadSettings();
    const std::string account = loaded.m_strAccount.str();
    if (account.rfind("account-", 0) != 0) {
        ADD_FAILURE() << "stored account: " << account;
        return -1;
    }
    const int save = std::stoi(account.substr(8));
    CSentrelEmailSetupDlg expected;
    FillFromSave(expected, save);
    EXPECT_EQ(loaded.m_strPassword, expected.m_strPassword) << "save " << save;
    for (const auto& [got, want] : {std::pair{&loaded.m_strDomain, &expected.m_strDomain},
                                    {&loaded.m_strServer, &expected.m_strServer},
                                    {&loaded.m_strSystemName, &expected.m_strSystemName},
                                    {&loaded.m_strFromAddress, &expected.m_strFromAddress},
                                    {&loaded.m_strEmailAddresses, &expected.m_strEmailAddresses}})
        EXPECT_EQ(*got, *want) << "save " << save;
    EXPECT_EQ(loaded.m_bAllowAddressEdit, expected.m_bAllowAddressEdit) << "save " << save;
    return ::testing::Test::HasFailure() ? -1 : save;
}

std::atomic<int> g_renames{0};
std::atomic<int> g_failingRename{0};

// rename(2), except that the g_failingRename-th call since the count was reset fails as a
// full disk would.
int RenameFailingOnce(const char* from, const char* to) {
    if (++g_renames == g_failingRename) {
        errno = ENOSPC;
        return -1;
    }
    return std::rename(from, to);
}

class EmailSetupSaveTest : public pendrake::test::PrefixTest {
protected:
    ~EmailSetupSaveTest() override { pendrake::storage::testing::SetRenameFunction(nullptr); }

    CPendrakeResource scope;
};

TEST_F(EmailSetupSaveTest, ARenameThatFailsLeavesThePreviousSaveWholeAndIsReported) {
    for (int failing = 1; failing <= 9; ++failing) {
        SCOPED_TRACE("rename " + std::to_string(failing) + " of the save fails");
        CSentrelEmailSetupDlg before;
        FillFromSave(before, 100 + 2 * failing);
        before.SaveSettings();
        ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));

        g_renames = 0;
        g_failingRename = failing;
        pendrake::storage::testing::SetRenameFunction(RenameFailingOnce);
        CSentrelEmailSetupDlg next;
        FillFromSave(next, 101 + 2 * failing);
        next.SaveSettings();
        const DWORD error = GetLastError();
        const int renames = g_renames;
        pendrake::storage::testing::SetRenameFunction(nullptr);

        const int stored = StoredSave();
        if (failing <= renames) {
            EXPECT_EQ(error, static_cast<DWORD>(ERROR_DISK_FULL));
            EXPECT_EQ(stored, 100 + 2 * failing) << "nothing of the failed save is kept";
        } else {
            EXPECT_EQ(error, static_cast<DWORD>(ERROR_SUCCESS));
            EXPECT_EQ(stored, 101 + 2 * failing);
        }
    }
}

TEST_F(EmailSetupSaveTest, SavesKilledPartWayLeaveOneSavesValues) {
    CSentrelEmailSetupDlg first;
    FillFromSave(first, 0);
    first.SaveSettings();
    ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    std::mt19937 random(20261224);
    int previous = 0;
    for (int round = 1; round <= 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves without end, each with the next number, until it is killed.
            for (int save = round * 100000;; ++save) {
                CSentrelEmailSetupDlg dialog;
                FillFromSave(dialog, save);
                dialog.SaveSettings();
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(1000, 25000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        SCOPED_TRACE("round " + std::to_string(round));
        const int stored = StoredSave();
        ASSERT_GE(stored, 0);
        EXPECT_TRUE(stored == previous || stored / 100000 == round) << stored;
        previous = stored;
    }
}

} // namespace

namespace {

// The store holds the password's stored form: whatever mode it had, a save leaves it readable
// by its owner alone, also when the save repeats what the store already holds.
TEST_F(EmailSetupSaveTest, AStoreOthersMayReadIsTheOwnersAloneAfterAPasswordIsSaved) {
    const std::filesystem::path store = prefix.Path() / "machine.reg";
    for (const bool sameValues : {true, false}) {
        SCOPED_TRACE(sameValues ? "the same values again" : "new values");
        CSentrelEmailSetupDlg first;
        FillFromSave(first, 1);
        first.SaveSettings();
        ASSERT_EQ(::chmod(store.c_str(), 0666), 0);
        CSentrelEmailSetupDlg again;
        FillFromSave(again, sameValues ? 1 : 2);
        ::SetLastError(ERROR_SUCCESS);
        again.SaveSettings();
        EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
        struct stat st {};
        ASSERT_EQ(::stat(store.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
}

} // namespace
