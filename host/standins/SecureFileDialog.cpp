// The security stand-in's file dialog (CFileDialogS) behind its access check.

#include "host/SecureFileDialog.h"

#include "host/Security.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowModel.h"

#include <algorithm>
#include <cstring>
#include <string>

CFileDialogS::CFileDialogS(BOOL openFileDialog, LPCTSTR defExt, LPCTSTR fileName, DWORD flags,
                           LPCTSTR filter, CWnd* parent)
    : CFileDialog(openFileDialog, defExt, fileName, flags, filter, parent) {}

// Runs the framework's dialog first and judges the name only once the user has confirmed it, so a
// refused file reaches the caller as IDCANCEL. Without OFN_SECURE_LOCATION, or when the dialog did
// not end with IDOK, the result passes through unchecked.
INT_PTR CFileDialogS::DoModal() {
    const DWORD flags = m_ofn.Flags;
    // Copied before the dialog runs, since the chosen name is returned in this same buffer.
    const std::string initialName = m_ofn.lpstrFile ? m_ofn.lpstrFile : "";
    // The system's dialog sees only the flags it defines.
    m_ofn.Flags = flags & ~OFN_SECURE_LOCATION;
    const INT_PTR result = CFileDialog::DoModal();
    // Restored before any return, so a second DoModal on this object still sees
    // OFN_SECURE_LOCATION.
    m_ofn.Flags = flags;
    if (result != IDOK || (flags & OFN_SECURE_LOCATION) == 0)
        return result;

    const CString path = GetPathName();
    if (CFileAccess::CheckFilename(path) != 0)
        return IDOK;
    pendrake::window::MessageBoxRequest refusal;
    refusal.owner = pendrake::window::ActiveModalWindow();
    refusal.text = path + "\nThis file may not be used from its location.";
    refusal.caption = m_ofn.lpstrTitle ? CString(m_ofn.lpstrTitle) : CString("Security");
    refusal.style = MB_OK | MB_ICONSTOP;
    pendrake::window::ShowMessageBox(refusal);
    // The refused choice does not stay behind in the caller's record.
    if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0) {
        // One byte is kept for the terminator: with nMaxFile 260, at most 259 bytes go back.
        const std::size_t length = std::min<std::size_t>(initialName.size(), m_ofn.nMaxFile - 1);
        std::memcpy(m_ofn.lpstrFile, initialName.data(), length);
        m_ofn.lpstrFile[length] = '\0';
    }
    return IDCANCEL;
}
