#pragma once

// What a person may choose in the common file dialog, the host's data browser and the project
// picker, as Windows' own dialogs judge it. The rules live in the model, so every view refuses
// the same choices with the same message and keeps its dialog open.

#include "platform/base/CString.h"
#include "platform/base/Export.h"

#include <filesystem>

namespace pendrake::window {

// Why the full Windows path `full` cannot be the chosen file; empty when it can be. A device
// name (CON, NUL.pcm, COM9.x, LPT1), a wildcard or a forbidden character anywhere in it, a UNC
// path without its server and share, and an existing folder are refused. `typed` is what the
// person entered, which the message shows.
PLATFORM_API CString ChosenFileRefusal(const CString& full, const CString& typed);

// Why `full` cannot be a chosen folder: a UNC path without its server and share ("\\",
// "\\server"), a device name, a wildcard or a forbidden character. Empty when it can be.
PLATFORM_API CString ChosenFolderRefusal(const CString& full, const CString& typed);

// For a view that lists the native folder itself (the Qt view): why the native file a person
// picked cannot be chosen, because its Windows name names another file ("x\..\y.dat", a name
// with a trailing dot or with characters the code page lacks). Empty when its Windows name
// maps back to it.
PLATFORM_API CString NativeChoiceRefusal(const std::filesystem::path& native);

} // namespace pendrake::window
