#pragma once

// Every dialog the library exports, one row each: what it is, its template, how the host opens
// it (filled with sample data), and the host program's command that shows it. The host
// program's tests, the screenshots program, the fuzz targets and every test that goes over all
// the dialogs take them from here, so a new dialog is its own files and one row.

#include "platform/base/WinTypes.h"

#include <span>
#include <string_view>

namespace pendrake::dialogs {

struct ExportedDialog {
    const char* name;      // what the dialog is, for output and test names ("start run")
    const char* className; // the exported class ("CSampleExecuteDlg")
    int templateId;
    // Opens the dialog as the host does, filled with sample data, and runs it under the
    // current view: IDOK or IDCANCEL, -1 when it cannot be shown.
    INT_PTR (*open)();
    const char* command; // the host program's command that shows it
    // A dialog reached from another: that one's template and the button that opens this one
    // (0 for a dialog the host opens itself).
    int openedFromTemplate = 0;
    int openedByButton = 0;
};

std::span<const ExportedDialog> ExportedDialogs();

// The row of that name, or nullptr: for tables that keep per-dialog data by the dialog's name.
const ExportedDialog* FindExportedDialog(std::string_view name);

} // namespace pendrake::dialogs
