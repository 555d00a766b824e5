#pragma once

// CProcessFileDialog: the open-file dialog of the user-process dialog's Browse buttons,
// relabelled for choosing a program: "D&irectory:", "Process:", no file-type label, and
// "Select" on the Open button.

#include "platform/window/FileDialog.h"

class CProcessFileDialog : public CFileDialog {
public:
    CProcessFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName,
                       DWORD dwFlags, LPCTSTR lpszFilter, CWnd* pParentWnd);
    ~CProcessFileDialog() override;

    BOOL OnInitDialog() override;
};
