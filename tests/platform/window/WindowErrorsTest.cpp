// What the window functions leave as the thread's last error when they fail, as Win32 does: a
// handle that names no window gives ERROR_INVALID_WINDOW_HANDLE, a dialog without the child
// asked for ERROR_CONTROL_ID_NOT_FOUND, an index outside a window's bytes ERROR_INVALID_INDEX.

#include "platform/base/LastError.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowModel.h"

#include <gtest/gtest.h>

#include <functional>

namespace pendrake::test {
namespace {

// This is the id of the edit control the test creates under the dialog. The next constant has to
// stay different from it and unused as a child id, or the missing-child cases would find a window.
constexpr int kChild = 310;
constexpr int kMissing = 999;

// The test fills these before it runs the cases. The last handle is not null: it held a real
// window once, so the cases check a stale handle rather than a null one.
struct Handles {
    HWND dialog = nullptr;
    HWND child = nullptr;
    HWND gone = nullptr; // a window that was destroyed
};

// One row of the table. The call is kept as a function that takes the handles when it runs, so the
// table can be built without knowing any window.
struct Case {
    const char* what;
    std::function<bool(const Handles&)> failed; // true when the call answered its failure
    DWORD error;
};

std::vector<Case> Cases() {
    // The lambdas run after this function has returned, so they capture these buffers by value; a
    // reference would point at dead stack memory. They are mutable because the window functions
    // take a pointer through which they may write to the copy.
    char text[16] = {};
    RECT rect{};
    POINT point{};
    return {
        {"GetDlgItem of a gone dialog", [](const Handles& h) { return !::GetDlgItem(h.gone, 1); },
         ERROR_INVALID_WINDOW_HANDLE},
        {"GetDlgItem of a missing child",
         [](const Handles& h) { return !::GetDlgItem(h.dialog, kMissing); },
         ERROR_CONTROL_ID_NOT_FOUND},
        {"GetWindowText",
         [text](const Handles& h) mutable { return ::GetWindowText(h.gone, text, 16) == 0; },
         ERROR_INVALID_WINDOW_HANDLE},
        {"GetWindowTextLength", [](const Handles& h) { return ::GetWindowTextLength(h.gone) == 0; },
         ERROR_INVALID_WINDOW_HANDLE},
        {"GetParent", [](const Handles& h) { return !::GetParent(h.gone); },
         ERROR_INVALID_WINDOW_HANDLE},
        {"GetDlgCtrlID", [](const Handles& h) { return ::GetDlgCtrlID(h.gone) == 0; },
         ERROR_INVALID_WINDOW_HANDLE},
        {"GetWindow", [](const Handles& h) { return !::GetWindow(h.gone, GW_CHILD); },
         ERROR_INVALID_WINDOW_HANDLE},
        {"GetWindowLong", [](const Handles& h) { return ::GetWindowLong(h.gone, GWL_STYLE) == 0; },
         ERROR_INVALID_WINDOW_HANDLE},
        {"GetWindowLong outside the window's bytes",
         [](const Handles& h) { return ::GetWindowLong(h.child, 64) == 0; }, ERROR_INVALID_INDEX},
        {"SetWindowLong", [](const Handles& h) { return ::SetWindowLong(h.gone, GWL_ID, 5) == 0; },
         ERROR_INVALID_WINDOW_HANDLE},
        {"EnableWindow", [](const Handles& h) { return !::EnableWindow(h.gone, FALSE); },
         ERROR_INVALID_WINDOW_HANDLE},
        {"ShowWindow", [](const Handles& h) { return !::ShowWindow(h.gone, SW_HIDE); },
         ERROR_INVALID_WINDOW_HANDLE},
        {"SetWindowText", [](const Handles& h) { return !::SetWindowText(h.gone, "x"); },
         ERROR_INVALID_WINDOW_HANDLE},
        {"GetWindowRect",
         [rect](const Handles& h) mutable { return !::GetWindowRect(h.gone, &rect); },
         ERROR_INVALID_WINDOW_HANDLE},
        {"GetClientRect",
         [rect](const Handles& h) mutable { return !::GetClientRect(h.gone, &rect); },
         ERROR_INVALID_WINDOW_HANDLE},
        {"ScreenToClient",
         [point](const Handles& h) mutable { return !::ScreenToClient(h.gone, &point); },
         ERROR_INVALID_WINDOW_HANDLE},
        {"MoveWindow", [](const Handles& h) { return !::MoveWindow(h.gone, 0, 0, 5, 5, FALSE); },
         ERROR_INVALID_WINDOW_HANDLE},
        {"InvalidateRect",
         [](const Handles& h) { return !::InvalidateRect(h.gone, nullptr, TRUE); },
         ERROR_INVALID_WINDOW_HANDLE},
        {"SetFocus", [](const Handles& h) { return !::SetFocus(h.gone); },
         ERROR_INVALID_WINDOW_HANDLE},
        {"SendMessage", [](const Handles& h) { return ::SendMessage(h.gone, WM_NULL, 0, 0) == 0; },
         ERROR_INVALID_WINDOW_HANDLE},
        {"SendDlgItemMessage of a missing child",
         [](const Handles& h) {
             // A length of 0 is also what an empty control would answer, so here the last error is
             // what tells the failure from a good result.
             return ::SendDlgItemMessage(h.dialog, kMissing, WM_GETTEXTLENGTH, 0, 0) == 0;
         },
         ERROR_CONTROL_ID_NOT_FOUND},
        {"SetDlgItemText of a missing child",
         [](const Handles& h) { return !::SetDlgItemText(h.dialog, kMissing, "x"); },
         ERROR_CONTROL_ID_NOT_FOUND},
        {"GetDlgItemText of a missing child",
         [text](const Handles& h) mutable {
             // The buffer starts zeroed, so this half fails only if the call leaves some other
             // first character in it.
             return ::GetDlgItemText(h.dialog, kMissing, text, 16) == 0 && text[0] == '\0';
         },
         ERROR_CONTROL_ID_NOT_FOUND},
        {"CheckDlgButton of a missing child",
         [](const Handles& h) { return !::CheckDlgButton(h.dialog, kMissing, BST_CHECKED); },
         ERROR_CONTROL_ID_NOT_FOUND},
        {"DestroyWindow", [](const Handles& h) { return !::DestroyWindow(h.gone); },
         ERROR_INVALID_WINDOW_HANDLE},
        {"EndDialog", [](const Handles& h) { return !::EndDialog(h.gone, IDOK); },
         ERROR_INVALID_WINDOW_HANDLE},
        {"UnregisterClass of a class no one registered",
         [](const Handles&) { return !::UnregisterClass("NoSuchTarnClass", nullptr); },
         ERROR_CLASS_DOES_NOT_EXIST},
        {"RegisterClass of a standard class's name",
         [](const Handles&) {
             WNDCLASS taken;
             taken.lpfnWndProc = ::DefWindowProc;
             // This names the standard edit control, which exists already, so the answer must be
             // the zero atom.
             taken.lpszClassName = "edit";
             return ::RegisterClass(&taken) == 0;
         },
         ERROR_CLASS_ALREADY_EXISTS},
    };
}

TEST(WindowErrors, AFailedCallLeavesTheWin32LastError) {
    pendrake::window::WindowCreation creation;
    creation.className = WC_DIALOG;
    creation.rect = CRect(0, 0, 100, 50);
    Handles h;
    h.dialog = pendrake::window::CreateModelWindow(creation);
    // The same creation record is reused, and fields not set again carry over: the child keeps the
    // dialog's rectangle, and the third window also keeps id 310.
    creation.className = WC_EDIT;
    creation.parent = h.dialog;
    creation.id = kChild;
    h.child = pendrake::window::CreateModelWindow(creation);
    // Without a parent the third window stays outside the dialog, so destroying it leaves the
    // dialog and its child in place for the other cases.
    creation.parent = nullptr;
    h.gone = pendrake::window::CreateModelWindow(creation);
    ASSERT_TRUE(::DestroyWindow(h.gone));
    for (const Case& c : Cases()) {
        // All rows share the checks below, so the trace names the row that failed. Setting the
        // last error to success before each call keeps a code left by the previous row from
        // passing as this one's.
        SCOPED_TRACE(c.what);
        ::SetLastError(ERROR_SUCCESS);
        // These are EXPECT checks, so a failing row does not stop the rows after it.
        EXPECT_TRUE(c.failed(h));
        EXPECT_EQ(::GetLastError(), c.error);
    }
    // Asking whether a handle names a window is no failure, and a call that works leaves the
    // last error as it was.
    ::SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(::IsWindow(h.gone));
    EXPECT_FALSE(::IsWindowVisible(h.gone));
    // This is the call that works: its id is 310, the child created above. The last error is read
    // after it and both handle queries, so a change by one of them would show.
    EXPECT_EQ(::GetDlgItem(h.dialog, kChild), h.child);
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    ::DestroyWindow(h.dialog);
}

} // namespace
} // namespace pendrake::test
