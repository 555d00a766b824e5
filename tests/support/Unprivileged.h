#pragma once

// Refusals that permission bits make, tested as a user whom they stop. CI runs as root, whom
// they do not stop: there the child process becomes the user and group "nobody" first.

#include <filesystem>
#include <functional>

namespace pendrake::test {

enum class UnprivilegedRun {
    Passed,      // the body ran and every expectation in it held
    Failed,      // an expectation failed (the child printed it) or the child died
    Unreachable, // the folder cannot be entered as that user: the test cannot be made here
};

// Runs `body` in a child process as an unprivileged user, with `folder` (a test's prefix)
// opened for that user to read and enter. Expectations in the body report as usual.
UnprivilegedRun RunAsUnprivilegedUser(const std::filesystem::path& folder,
                                      const std::function<void()>& body);

} // namespace pendrake::test
