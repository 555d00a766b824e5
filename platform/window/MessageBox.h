#pragma once

// Message boxes: requests from the model to the view. The rules of which icon a box gets and
// which answers it allows live here, so every view applies them alike.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"

namespace pendrake::window {

struct MessageBoxRequest {
    HWND owner = nullptr;
    CString text;
    CString caption;
    UINT style = MB_OK;
};

// Whether a box of this style has a button that answers `result`.
PLATFORM_API bool MessageBoxAllows(UINT style, int result);
// The answer of a box that is closed without a choice (Escape, or a view that cannot answer).
PLATFORM_API int MessageBoxEscapeResult(UINT style);
// Whether the box has a live close box and takes Escape: only a box with a Cancel button, or
// with OK alone (a Yes/No or Abort/Retry/Ignore box has neither).
PLATFORM_API bool MessageBoxCanBeDismissed(UINT style);
// The style AfxMessageBox shows: with no icon named, the exclamation icon for MB_OK and
// MB_OKCANCEL boxes, the question icon for MB_YESNO and MB_YESNOCANCEL boxes.
PLATFORM_API UINT AfxMessageBoxStyle(UINT style);
// The application object's name, the caption of the framework's message boxes.
PLATFORM_API CString ApplicationCaption();

// Shows the box through the current view and answers the button chosen; 0 when no view is
// installed (as Win32 answers when a box cannot be shown).
PLATFORM_API int ShowMessageBox(const MessageBoxRequest& request);

} // namespace pendrake::window

PLATFORM_API int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
PLATFORM_API int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);
