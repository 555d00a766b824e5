#pragma once

// The host's data browser as a request to the view: the user picks a data file, starting at
// a path, or cancels. The host's BroFileOpen turns its data-file record into the start path,
// calls RequestDataBrowse, and writes the choice back into the record.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

#include <optional>

namespace pendrake::window {

struct DataBrowserRequest {
    HWND owner = nullptr;
    CString title;
    CString startPath; // Windows path
};

// The chosen file as a full Windows path; nothing when the user cancelled or no view is
// installed.
PLATFORM_API std::optional<CString> RequestDataBrowse(const DataBrowserRequest& request);

} // namespace pendrake::window
