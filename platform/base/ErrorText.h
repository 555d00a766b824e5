#pragma once

// The text Windows gives for a system error code (what FormatMessage with
// FORMAT_MESSAGE_FROM_SYSTEM answers), without the trailing line break. Programs print it
// where a Win32 call failed, so the user reads why.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

#include <string>

namespace pendrake {

// "The system cannot find the path specified." for ERROR_PATH_NOT_FOUND; a code this layer
// never reports reads "Unknown error (0x...)".
PLATFORM_API std::string SystemErrorText(DWORD errorCode);

} // namespace pendrake
