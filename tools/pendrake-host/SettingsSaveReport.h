#pragma once

// A settings save the store refused, as every command that saves a dialog's settings reports
// it: why, in words, and which file.

#include "platform/base/WinTypes.h"

#include <string>

namespace pendrake::host {

// Why a write of the settings file `windowsPath` failed with `error`: what stands in the
// file's place, a read-only file, a full disk, the size limit, or the system's text.
std::string DescribeSettingsWriteError(DWORD error, const std::string& windowsPath);

} // namespace pendrake::host
