// A child process that permission bits stop, for refusals of read-only files and folders.

#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pendrake::test {
namespace {

constexpr uid_t kNobody = 65534;
constexpr int kUnreachableExit = 77;

} // namespace

UnprivilegedRun RunAsUnprivilegedUser(const std::filesystem::path& folder,
                                      const std::function<void()>& body) {
    std::error_code ignored;
    std::filesystem::permissions(
        folder, std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
        std::filesystem::perm_options::add, ignored);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return UnprivilegedRun::Failed;
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(2);
        if (::access(folder.c_str(), R_OK | X_OK) != 0)
            ::_exit(kUnreachableExit);
        const ::testing::TestResult* result =
            ::testing::UnitTest::GetInstance()->current_test_info()->result();
        const int before = result->total_part_count();
        body();
        std::fflush(nullptr);
        // Only the body's own failures count, not those the test had before.
        bool failed = false;
        for (int i = before; i < result->total_part_count(); ++i)
            failed = failed || result->GetTestPartResult(i).failed();
        // No destructors: the parent's objects (its prefix among them) are the parent's.
        ::_exit(failed ? 1 : 0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return UnprivilegedRun::Failed;
    if (WEXITSTATUS(status) == kUnreachableExit)
        return UnprivilegedRun::Unreachable;
    return WEXITSTATUS(status) == 0 ? UnprivilegedRun::Passed : UnprivilegedRun::Failed;
}

} // namespace pendrake::test
