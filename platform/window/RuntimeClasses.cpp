// The run-time classes of the window and dialog objects, in the framework's hierarchy: CWnd
// below CCmdTarget, the dialogs below CWnd. Each control declares its own with its class.

#include "platform/window/Dialog.h"
#include "platform/window/FileDialog.h"
#include "platform/window/Wnd.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)
IMPLEMENT_DYNAMIC(CDialog, CWnd)
IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)
