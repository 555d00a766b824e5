#include "datasets/KestruneFileBrowse.h"

#include "host/SecureFileDialog.h"

namespace pendrake::datasets {

bool BrowseKestruneFile(const KestruneFileKind& kind, const CString& project, CString& field) {
    CFileDialogS dialog(TRUE, kind.extension, nullptr,
                        OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_SECURE_LOCATION, kind.filter,
                        nullptr);
    // The record keeps only a pointer: the folder's text lives until the dialog has closed.
    const CString initialDirectory = project + kind.folder;
    dialog.m_ofn.lpstrTitle = kind.title;
    dialog.m_ofn.lpstrInitialDir = initialDirectory;
    if (dialog.DoModal() != IDOK)
        return false;
    field = dialog.GetPathName();
    return true;
}

} // namespace pendrake::datasets
