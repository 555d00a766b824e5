#pragma once

// What the own host's services answer, for its checks.

#include <pendrake/platform/base/WinTypes.h>

#include <vector>

// The host's working folder: where the library's CORVANTA.INI goes.
inline constexpr const char* kOwnWorkingDir = "C:\\OwnHost";
// The right this host's security service denies: the start-run dialog's scheduling flags.
inline constexpr UINT kDeniedRight = 2011;
// Every right the library asked of the security service, in order.
extern std::vector<UINT> g_rightsAsked;
