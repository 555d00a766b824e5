#pragma once

// The library's dialogs as the host opens them, for the targets that play scripts: the start
// run, real-time QC, e-mail setup, the three quantify variants, both Kestrune dataset dialogs,
// and the calibration and PSD interface dialogs through `ShowDialog`.

#include "platform/base/WinTypes.h"

#include <cstddef>

namespace pendrake::fuzz {

// The number of ways RunLibraryDialog knows.
inline constexpr std::size_t kDialogWays = 10;

// Opens way `which % kDialogWays` modally under the current view, in a resource scope, with the
// settings it loads read from the prefix now; answers how it ended.
INT_PTR RunLibraryDialog(std::size_t which);

} // namespace pendrake::fuzz
