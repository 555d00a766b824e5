#pragma once

// The data-browser library: the host's own dialog for picking a data file.

#include "host/RaltFile.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

extern "C" {

// Shows the data browser over `owner`, starting from the file the record names, under the
// title given. `options` points to a 32-bit integer the caller sets to 32 beforehand. Returns
// nonzero when the user chose a file (the record then names it), zero when cancelled.
HOST_API INT BroFileOpen(HWND owner, RALTFILE* record, INT* options, LPCSTR title);

} // extern "C"
