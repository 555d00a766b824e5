#pragma once

// CDialog: a modal dialog on a template. DoModal creates the window tree from the template,
// sends WM_INITDIALOG (OnInitDialog), lets the current view run the modal loop until
// EndDialog, destroys the windows and returns the code given to EndDialog, or -1 when the
// template cannot be found or no view can show it.

#include "platform/base/Export.h"
#include "platform/module/AfxModule.h"
#include "platform/window/Wnd.h"

#include <string>

class PLATFORM_API CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    virtual BOOL OnInitDialog();
    void EndDialog(int result);

    // The template's name: MAKEINTRESOURCE(id) or a text name.
    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    virtual void OnOK();
    virtual void OnCancel();

    // Creates the dialog and its controls from a template without running it.
    BOOL CreateFromTemplate(const DialogTemplate& dialogTemplate, HWND owner);
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    CString m_strTemplateName; // keeps a text name alive
};

namespace pendrake::window {
// The template of a dialog's framework object as records and scripts name it: "6000" for an
// id, else its name; empty for a window with no dialog object.
PLATFORM_API std::string DialogTemplateName(HWND dialog);
} // namespace pendrake::window
