#pragma once

// The prefix folder of the process, for a host's own test suite. Every Windows path the
// library touches is mapped into it (its drive_c/ is C:). It is, in this order: the folder
// given to SetPrefixDir (platform/fs/WinPath.h); else $PENDRAKE_PREFIX as it stands when a path
// is next mapped (a test that sets the variable gets its own prefix from then on); else
// ~/.pendrake. A ScopedPrefix gives one test its own prefix and puts the earlier one back:
//
//   TEST(HostTests, StartsARun) {
//       pendrake::fs::ScopedPrefix prefix(temporaryFolder); // C:\ is temporaryFolder/drive_c
//       ... dialogs, settings, command files ...
//   }                                                      // the earlier prefix again

#include "platform/fs/WinPath.h"

#include <filesystem>
#include <optional>

namespace pendrake::fs {

class ScopedPrefix {
public:
    explicit ScopedPrefix(const std::filesystem::path& prefix) : m_previous(SelectedPrefixDir()) {
        SetPrefixDir(prefix);
    }
    ~ScopedPrefix() {
        if (m_previous)
            SetPrefixDir(*m_previous);
        else
            ResetPrefixDir();
    }
    ScopedPrefix(const ScopedPrefix&) = delete;
    ScopedPrefix& operator=(const ScopedPrefix&) = delete;

private:
    std::optional<std::filesystem::path> m_previous; // none: the default was in force
};

} // namespace pendrake::fs
