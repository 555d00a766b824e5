#pragma once

// The host's secured open and save dialog: the framework's file dialog, constructed with the
// same six arguments. The callers set bit 24 of the flags, which the system's dialog does not
// define: it asks that the chosen file pass the security services' location rule
// (CFileAccess::CheckFilename). A refused choice is told to the user and ends the dialog with
// IDCANCEL, so the caller changes nothing.

#include "platform/base/Export.h"
#include "platform/window/FileDialog.h"

// Bit 24 of the file-dialog flags: check the chosen file's location.
inline constexpr DWORD OFN_SECURE_LOCATION = 0x01000000;

class HOST_API CFileDialogS : public CFileDialog {
public:
    explicit CFileDialogS(BOOL openFileDialog, LPCTSTR defExt = nullptr, LPCTSTR fileName = nullptr,
                          DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                          LPCTSTR filter = nullptr, CWnd* parent = nullptr);

    INT_PTR DoModal() override;
};
