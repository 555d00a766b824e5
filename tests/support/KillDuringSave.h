#pragma once

// Atomicity under kill -9: a child process saves two versions of some settings one after the
// other, without end, and is killed with SIGKILL at a random moment; then the file must hold
// one version whole. Repeated, this finds a save that writes its keys one at a time.

#include <functional>
#include <string>
#include <vector>

namespace pendrake::test {

// One key a save writes, with its text in each of the two versions.
struct SavedKey {
    std::string section;
    std::string key;
    std::string first;
    std::string second;
};

// Saves version 0 once, then `runs` times forks a child that calls `save(0)`, `save(1)`,
// `save(0)`, ... until it is killed after a random delay of up to `maxDelayMicroseconds`.
// After each kill the keys are read back from the settings file `fileName` (a Windows name);
// the answer is how many times they were neither all of the first version nor all of the
// second. `save` runs in the child only, so it may change the child's copy of anything.
int CountTornSaves(int runs, const std::string& fileName, const std::vector<SavedKey>& keys,
                   const std::function<void(int version)>& save, int maxDelayMicroseconds = 3000);

} // namespace pendrake::test
