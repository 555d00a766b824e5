// The program-file dialog of the user-process dialog.

#include "run/ProcessFileDialog.h"

// Passes its constructor arguments unchanged to the common file dialog and, once that dialog has
// initialised, replaces the captions of four of its controls.
CProcessFileDialog::CProcessFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt,
                                       LPCTSTR lpszFileName, DWORD dwFlags, LPCTSTR lpszFilter,
                                       CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd) {}

CProcessFileDialog::~CProcessFileDialog() = default;

BOOL CProcessFileDialog::OnInitDialog() {
    const BOOL result = CFileDialog::OnInitDialog();
    SetControlText(stc4, "D&irectory:");
    SetControlText(stc3, "Process:");
    // Blanks the caption only; the control itself stays in place.
    SetControlText(stc2, "");
    SetControlText(IDOK, "Select");
    return result;
}
