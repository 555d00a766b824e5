#pragma once

// The browse of the two Kestrune dataset dialogs: the secured file dialog opens in a folder of
// the host's project and takes an existing file of one kind.

#include "platform/base/CString.h"

namespace pendrake::datasets {

struct KestruneFileKind {
    const char* title;     // "Select Kestrune Method"
    const char* folder;    // below the project, "\MethDB"
    const char* extension; // default extension, "kem"
    const char* filter;    // "Kestrune Method Files (*.kem)|*.kem||"
};

// Runs the secured file dialog for a file of that kind, opening in project + folder, with no
// name preselected. On IDOK `field` takes the chosen full path and the answer is true; on any
// other result nothing changes.
bool BrowseKestruneFile(const KestruneFileKind& kind, const CString& project, CString& field);

} // namespace pendrake::datasets
