// Window classes registered as RegisterClass does: a template's control of a host's class gets
// that class's procedure and per-window bytes, and the dialog manager asks the class's
// WM_GETDLGCODE answer.

#include "platform/module/Resources.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/UserInput.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowModel.h"
#include "platform/window/controls/Button.h"
#include "platform/window/controls/Edit.h"
#include "platform/window/controls/ListBox.h"
#include "tests/support/StepView.h"
#include "tests/support/TestResources.h"

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

constexpr UINT kGaugeTemplate = 170;
constexpr UINT kAskLevel = WM_USER + 7; // the gauge answers its level
constexpr const char* kGauge = "TarnGauge";
constexpr const char* kLabelGauge = "TarnLabelGauge"; // a gauge that tells the dialog it labels

enum : int { kLevel = 401, kGaugeId = 402, kAfter = 403 };

// Keeps its level in its first LONG of per-window bytes and hands the rest on.
LRESULT GaugeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kAskLevel)
        return ::GetWindowLong(window, 0);
    if (message == WM_USER + 8) {
        ::SetWindowLong(window, 0, static_cast<LONG>(wParam));
        return 0;
    }
    return ::CallWindowProc(::DefWindowProc, window, message, wParam, lParam);
}

LRESULT LabelGaugeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE)
        return DLGC_STATIC;
    return ::CallWindowProc(GaugeProc, window, message, wParam, lParam);
}

ATOM Register(const char* name, WNDPROC procedure, int extra = sizeof(LONG)) {
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.cbWndExtra = extra;
    windowClass.lpszClassName = name;
    return ::RegisterClass(&windowClass);
}

const bool kClasses = Register(kGauge, GaugeProc) != 0 && Register(kLabelGauge, LabelGaugeProc);

// The label "&Level" is followed by the gauge (of the class the dialog is opened with), then
// an edit.
DialogControlTemplate gControls[] = {
    {kLevel, ControlKind::Label, "&Level", 5, 5, 30, 10},
    {kGaugeId, ControlKind::Custom, "70%", 40, 5, 60, 10, 0, 0, 0, kGauge},
    {kAfter, ControlKind::Edit, "", 40, 20, 60, 12},
    {IDOK, ControlKind::DefPushButton, "OK", 40, 40, 40, 14},
};
const DialogTemplate kTemplate = {"Gauge",
                                  WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                  0,
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  120,
                                  60,
                                  gControls,
                                  std::size(gControls)};
const ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(kGaugeTemplate), &kTemplate, sizeof kTemplate}};
const bool kRegistered = pendrake::test::RegisterResources(kResources);

TEST(WindowClasses, AControlOfAHostClassGetsItsProcedureAndItsOwnBytes) {
    ASSERT_TRUE(kClasses);
    gControls[1].className = kGauge;
    CDialog dialog(kGaugeTemplate);
    bool ran = false;
    RunSteps(dialog, [&](HWND window) {
        const HWND gauge = ::GetDlgItem(window, kGaugeId);
        ASSERT_NE(gauge, nullptr);
        EXPECT_EQ(::SendMessage(gauge, kAskLevel, 0, 0), 0); // the bytes start at zero
        ::SendMessage(gauge, WM_USER + 8, 70, 0);
        EXPECT_EQ(::SendMessage(gauge, kAskLevel, 0, 0), 70);
        // What the procedure hands on is DefWindowProc's: the template's text is its text.
        char text[8] = {};
        EXPECT_EQ(::GetWindowText(gauge, text, sizeof text), 3);
        EXPECT_STREQ(text, "70%");
        // Outside the class's bytes nothing is read or written.
        EXPECT_EQ(::SetWindowLong(gauge, sizeof(LONG), 5), 0);
        EXPECT_EQ(::GetWindowLong(gauge, sizeof(LONG)), 0);
        EXPECT_EQ(::GetWindowLong(gauge, 0), 70);
        ran = true;
    });
    EXPECT_TRUE(ran);
}

// A label's mnemonic goes to the control after it that is no label itself: the dialog
// manager learns which is one from the class's WM_GETDLGCODE answer.
TEST(WindowClasses, TheDialogKeyboardAsksTheClassWhatAControlIs) {
    ASSERT_TRUE(kClasses);
    const struct {
        const char* gaugeClass;
        int focused;
    } cases[] = {{kGauge, kGaugeId}, {kLabelGauge, kAfter}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gaugeClass);
        gControls[1].className = c.gaugeClass;
        CDialog dialog(kGaugeTemplate);
        int focused = 0;
        RunSteps(dialog, [&](HWND window) {
            EXPECT_EQ(pendrake::window::input::PressMnemonic(window, 'l'),
                      pendrake::window::input::InputResult::Done);
            focused = ::GetDlgCtrlID(::GetFocus());
        });
        EXPECT_EQ(focused, c.focused);
    }
    gControls[1].className = kGauge;
}

TEST(WindowClasses, RegistrationRefusesATakenNameAndAnIncompleteRecord) {
    const struct {
        const char* what;
        const char* name;
        WNDPROC procedure;
        int extra;
    } refused[] = {
        {"a name taken, in another case", "tarngauge", GaugeProc, 0},
        {"a standard class's name", "BUTTON", GaugeProc, 0},
        {"no name", nullptr, GaugeProc, 0},
        {"no procedure", "TarnNoProcedure", nullptr, 0},
        {"negative per-window bytes", "TarnNegative", GaugeProc, -4},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Register(r.name, r.procedure, r.extra), 0);
    }
    WNDCLASS info;
    ASSERT_TRUE(::GetClassInfo(nullptr, "TARNGAUGE", &info));
    EXPECT_EQ(info.lpfnWndProc, GaugeProc);
    EXPECT_EQ(info.cbWndExtra, static_cast<int>(sizeof(LONG)));
}

// A standard class's state is made with each of its windows (whatever the case of the name it
// was made under) and kept apart from its other windows'; the class's query answers the
// defaults for a window of another class, which the class's messages leave alone.
TEST(WindowClasses, EachWindowOfAStandardClassHasItsOwnState) {
    using namespace pendrake::window;
    const auto make = [](const char* className, DWORD style = 0) {
        WindowCreation creation;
        creation.className = className;
        creation.style = style;
        creation.rect = CRect(0, 0, 10, 10);
        return CreateModelWindow(creation);
    };
    const HWND first = make("Button", BS_AUTOCHECKBOX);
    const HWND second = make("BUTTON", BS_AUTOCHECKBOX);
    const HWND edit = make("edit");
    const HWND otherEdit = make("Edit");
    const HWND list = make("ListBox");
    const HWND otherList = make("ListBox");
    ::SendMessage(second, BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessage(edit, EM_LIMITTEXT, 12, 0);
    ::SendMessage(edit, BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Alpha"));
    ::SendMessage(list, LB_SETCURSEL, 0, 0);
    ::SendMessage(first, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Beta"));

    const auto& data = [](HWND window) -> const WindowData& { return *FindWindowData(window); };
    EXPECT_EQ(ButtonStateOf(data(first)).check, BST_UNCHECKED);
    EXPECT_EQ(ButtonStateOf(data(second)).check, BST_CHECKED);
    EXPECT_EQ(::SendMessage(second, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(ButtonStateOf(data(edit)).check, BST_UNCHECKED);
    EXPECT_EQ(EditStateOf(data(edit)).textLimit, 12);
    EXPECT_EQ(EditStateOf(data(otherEdit)).textLimit, 30000);
    EXPECT_EQ(EditStateOf(data(list)).textLimit, 30000);
    ASSERT_EQ(ListBoxStateOf(data(list)).items.size(), 1u);
    EXPECT_EQ(ListBoxStateOf(data(list)).curSel, 0);
    EXPECT_TRUE(ListBoxStateOf(data(otherList)).items.empty());
    EXPECT_EQ(ListBoxStateOf(data(otherList)).curSel, -1);
    EXPECT_TRUE(ListBoxStateOf(data(first)).items.empty());
    for (const HWND window : {first, second, edit, otherEdit, list, otherList})
        ::DestroyWindow(window);
}

// Unregistered, a class is found no more, while a window made from it keeps its procedure.
TEST(WindowClasses, AnUnregisteredClassStaysWithItsWindows) {
    ASSERT_NE(Register("TarnPassing", GaugeProc), 0);
    pendrake::window::WindowCreation creation;
    creation.className = "TarnPassing";
    creation.rect = CRect(0, 0, 10, 10);
    const HWND window = pendrake::window::CreateModelWindow(creation);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(::UnregisterClass("TarnPassing", nullptr));
    EXPECT_FALSE(::UnregisterClass("TarnPassing", nullptr));
    EXPECT_EQ(pendrake::window::FindWindowClass("TarnPassing"), nullptr);
    ::SendMessage(window, WM_USER + 8, 9, 0);
    EXPECT_EQ(::SendMessage(window, kAskLevel, 0, 0), 9);
    ::DestroyWindow(window);
    EXPECT_NE(Register("TarnPassing", GaugeProc), 0); // the name is free again
}

} // namespace
} // namespace pendrake::test
