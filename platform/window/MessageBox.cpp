// Message boxes and the data browser as requests to the current view.

#include "platform/window/MessageBox.h"

#include "platform/base/TraceOutput.h"
#include "platform/module/AfxModule.h"
#include "platform/window/ChosenPaths.h"
#include "platform/window/DataBrowser.h"
#include "platform/window/DialogView.h"
#include "platform/window/FileDialog.h"
#include "platform/window/InputListener.h"
#include "platform/window/RequestAnswers.h"

namespace pendrake::window {

namespace {

// Keeps the one current view and passes message box and data browser requests to it, checking the
// answer before anyone else sees it. A button the box does not have is replaced by the box's
// Escape answer, and a refused file choice becomes no choice. Listeners are told after that check,
// so they hear what the caller gets; without a view, the request fails at once and they hear
// nothing. AfxMessageBox and MessageBox only fill in a request and send it down this path.
DialogView*& CurrentView() {
    static DialogView* view = nullptr;
    return view;
}

} // namespace

// The old view stops observing before the new one starts, so installing the same view again leaves
// it registered once. The view is not deleted here; passing the returned pointer back later
// restores the previous one.
DialogView* SetDialogView(DialogView* view) {
    DialogView* previous = CurrentView();
    if (previous != nullptr)
        RemoveWindowObserver(previous);
    CurrentView() = view;
    if (view != nullptr)
        AddWindowObserver(view);
    return previous;
}

DialogView* GetDialogView() {
    return CurrentView();
}

// An unknown box type allows no button, so ShowMessageBox then falls back to IDCANCEL.
bool MessageBoxAllows(UINT style, int result) {
    switch (style & MB_TYPEMASK) {
    case MB_OK:
        return result == IDOK;
    case MB_OKCANCEL:
        return result == IDOK || result == IDCANCEL;
    case MB_ABORTRETRYIGNORE:
        return result == IDABORT || result == IDRETRY || result == IDIGNORE;
    case MB_YESNOCANCEL:
        return result == IDYES || result == IDNO || result == IDCANCEL;
    case MB_YESNO:
        return result == IDYES || result == IDNO;
    case MB_RETRYCANCEL:
        return result == IDRETRY || result == IDCANCEL;
    default:
        return false;
    }
}

int MessageBoxEscapeResult(UINT style) {
    switch (style & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_YESNO:
        return IDNO;
    default:
        return IDCANCEL;
    }
}

// Yes/No and Abort/Retry/Ignore boxes have no Cancel, so the user must pick a button. An OK box
// can be dismissed, which counts as IDOK.
bool MessageBoxCanBeDismissed(UINT style) {
    const UINT type = style & MB_TYPEMASK;
    return type != MB_YESNO && type != MB_ABORTRETRYIGNORE;
}

// An icon chosen by the caller is kept. Otherwise the buttons decide: style 0 (MB_OK) gets the
// exclamation mark, Yes/No boxes the question mark, and the retry types stay without one.
UINT AfxMessageBoxStyle(UINT style) {
    if ((style & MB_ICONMASK) != 0)
        return style;
    switch (style & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
        return style | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return style | MB_ICONQUESTION;
    default:
        return style;
    }
}

// The application object's name comes first, then the module state's; with neither, the caption is
// empty.
CString ApplicationCaption() {
    if (const CWinApp* app = AfxGetApp(); app != nullptr && app->m_pszAppName != nullptr)
        return app->m_pszAppName;
    if (const AFX_MODULE_STATE* state = AfxGetModuleState();
        state != nullptr && state->m_lpszCurrentAppName != nullptr)
        return state->m_lpszCurrentAppName;
    return CString();
}

int ShowMessageBox(const MessageBoxRequest& request) {
    DialogView* view = GetDialogView();
    // 0 is no button's value, so callers can tell a box that was never shown from an answered one.
    if (view == nullptr)
        return 0;
    int answer = view->ShowMessageBox(request);
    if (!MessageBoxAllows(request.style, answer))
        answer = MessageBoxEscapeResult(request.style);
    NotifyInputListeners([&](InputListener& l) { l.MessageBoxAnswered(request, answer); });
    return answer;
}

std::optional<CString> DataBrowserChoice(const DataBrowserRequest& request,
                                         const std::optional<CString>& answer) {
    // A name without drive or root is taken in the folder of the start path.
    const int slash = request.startPath.ReverseFind('\\');
    // The folder keeps its trailing backslash: "C:\data\a.csv" gives "C:\data\", and a start path
    // without a backslash gives an empty folder.
    return FullAnswerPath(answer, slash >= 0 ? request.startPath.Left(slash + 1) : CString());
}

CString DataBrowserRefusal(const CString& choice, const CString& typed) {
    if (const CString refusal = ChosenFileRefusal(choice, typed); !refusal.IsEmpty())
        return refusal;
    // 260 characters are already too many, since the NUL needs a place within MAX_PATH.
    if (choice.GetLength() >= static_cast<int>(MAX_PATH))
        return typed + "\nThe path is too long: the data browser hands on at most 259 "
                       "characters.\nChoose a file with a shorter path.";
    return {};
}

std::optional<CString> RequestDataBrowse(const DataBrowserRequest& request) {
    DialogView* view = GetDialogView();
    if (view == nullptr)
        return std::nullopt;
    const std::optional<CString> answer = view->BrowseDataFile(request);
    std::optional<CString> chosen = DataBrowserChoice(request, answer);
    // The views keep the browser open on a refused answer; one that hands it on still is none.
    if (chosen && !DataBrowserRefusal(*chosen, *answer).IsEmpty()) {
        pendrake::trace::WriteLazily("window", [&] {
            return "data browser: the view's answer \"" + chosen->str() + "\" is refused";
        });
        // From here on a refused answer looks like Cancel to both the listeners and the caller;
        // only the trace tells them apart.
        chosen.reset();
    }
    NotifyInputListeners([&](InputListener& l) { l.DataFileBrowsed(request, chosen); });
    return chosen;
}

} // namespace pendrake::window

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    pendrake::window::MessageBoxRequest request;
    // The caller names no owner, so the box belongs to the modal window active now.
    request.owner = pendrake::window::ActiveModalWindow();
    request.text = text;
    request.caption = pendrake::window::ApplicationCaption();
    request.style = pendrake::window::AfxMessageBoxStyle(type);
    return pendrake::window::ShowMessageBox(request);
}

// Passes the style on unchanged, so unlike AfxMessageBox it adds no icon.
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    pendrake::window::MessageBoxRequest request;
    request.owner = owner;
    request.text = text;
    request.caption = caption != nullptr ? caption : "Error"; // Win32's own default
    request.style = type;
    return pendrake::window::ShowMessageBox(request);
}
