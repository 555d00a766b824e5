// The run-time classes of the window objects, in the framework's hierarchy: CWnd below
// CCmdTarget, the dialogs and controls below CWnd.

#include "platform/window/CheckListBox.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Wnd.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)
