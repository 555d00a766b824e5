// Saves killed at random moments, and what they left.

#include "tests/support/KillDuringSave.h"

#include "platform/storage/PrivateProfile.h"

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace pendrake::test {
namespace {

// Compares the settings file with two known versions after a saving process was killed.
// CountTornSaves forks, waits, kills and reaps, then WholeVersion reads the keys through Read and
// names the version they all match. The file carries over from run to run, so a child killed
// before its first save leaves the previous state to be judged again.
std::string Read(const SavedKey& key, const std::string& fileName) {
    char buffer[4096];
    // The default differs from an empty text, so a missing key is not mistaken for one saved
    // empty.
    GetPrivateProfileString(key.section.c_str(), key.key.c_str(), "\x01(missing)", buffer,
                            sizeof buffer, fileName.c_str());
    return buffer;
}

// Which version the file holds whole: 0, 1, or -1 when it is torn.
int WholeVersion(const std::string& fileName, const std::vector<SavedKey>& keys) {
    bool first = true;
    bool second = true;
    for (const SavedKey& key : keys) {
        const std::string value = Read(key, fileName);
        first = first && value == key.first;
        second = second && value == key.second;
    }
    return first ? 0 : second ? 1 : -1;
}

} // namespace

int CountTornSaves(int runs, const std::string& fileName, const std::vector<SavedKey>& keys,
                   const std::function<void(int version)>& save, int maxDelayMicroseconds) {
    save(0);
    if (WholeVersion(fileName, keys) != 0)
        return runs; // not even a save on its own comes back whole
    std::mt19937 random(20260103u);
    std::uniform_int_distribution<int> delay(0, maxDelayMicroseconds);
    int torn = 0;
    for (int run = 0; run < runs; ++run) {
        const pid_t child = ::fork();
        if (child < 0)
            return runs;
        if (child == 0) {
            // The loop has no end, so the child cannot return into the test runner; the versions
            // go 1, 0, 1 and so on.
            for (int version = 1;; version ^= 1)
                save(version);
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        // The child must be gone before the keys are read, so that no save is still under way.
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WholeVersion(fileName, keys) < 0)
            ++torn;
    }
    return torn;
}

} // namespace pendrake::test
