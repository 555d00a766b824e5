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

// The chosen file as a full Windows path; nothing when the user cancelled, no view is
// installed, or the view handed on an answer that DataBrowserRefusal refuses.
PLATFORM_API std::optional<CString> RequestDataBrowse(const DataBrowserRequest& request);

// A view's answer made the full path of the choice: a name without drive or root is taken in
// the folder of the start path. Nothing for no answer or an empty one.
PLATFORM_API std::optional<CString> DataBrowserChoice(const DataBrowserRequest& request,
                                                      const std::optional<CString>& answer);
// Why that choice cannot be the data browser's answer, which the view shows while the browser
// stays open; empty when it can be. As the common dialogs refuse them, a device name, a
// wildcard, a forbidden character and a folder are refused; and so is a path of 260 bytes or
// more, since a nonzero answer of the browser means the host's 260-byte buffer holds the
// choice. `typed` is what the person entered.
PLATFORM_API CString DataBrowserRefusal(const CString& choice, const CString& typed);

} // namespace pendrake::window
