#pragma once

// The folder part of a path as the library's file dialogs open it, the real-time QC and the
// dataset dialogs alike: white space removed at the end, then at the start; every '/' turned
// into '\'; then cut just before the last '\'. A text without a backslash stays as it is
// after the trimming.

#include "platform/base/CString.h"

namespace pendrake {

void TrimPathToDirectory(CString& path);

} // namespace pendrake
