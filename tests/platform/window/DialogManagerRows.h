#pragma once

// Rows of the dialog manager and the standard controls: the first focus, the tab and group
// order, the keys a dialog takes, the default button and the control messages. Each row opens
// a fresh dialog from one of three templates laid out here, does one thing in it and reads one
// number. Our tests do it through our layer; the oracle builds the same templates in memory and
// asks the real functions.

#include "tests/platform/RowSource.h"

#include <cstdint>

namespace pendrake::rows::dialog {

// The controls' ids.
inline constexpr int kStatic = -1;  // IDC_STATIC
inline constexpr int kOk = 1;       // IDOK
inline constexpr int kCancel = 2;   // IDCANCEL
inline constexpr int kFrom = 401;   // edit "1", the first tab stop
inline constexpr int kName = 402;   // edit "Pre-Run"
inline constexpr int kRaw = 403;    // automatic radio "Raw File", starts a group with a tab stop
inline constexpr int kText = 404;   // automatic radio "Text File"
inline constexpr int kOff = 405;    // disabled automatic radio "Off", in the same group
inline constexpr int kList = 406;   // list box "Acquire", "Process", "Report", a tab stop
inline constexpr int kChecks = 407; // check list "Blank", "Sample", a tab stop
inline constexpr int kNotes = 408;  // multi-line edit
inline constexpr int kFlag = 409;   // automatic check box
inline constexpr int kApply = 410;  // push button

// The control kinds, each with the default styles a resource compiler gives it.
enum class Kind { Label, Edit, AutoRadio, ListBox, AutoCheck, Push, DefPush };

// Styles added to a kind's defaults, with the window system's numbers.
inline constexpr std::uint32_t kGroup = 0x00020000;    // WS_GROUP
inline constexpr std::uint32_t kTabStop = 0x00010000;  // WS_TABSTOP
inline constexpr std::uint32_t kDisabled = 0x08000000; // WS_DISABLED
inline constexpr std::uint32_t kAutoHScroll = 0x0080;  // ES_AUTOHSCROLL
inline constexpr std::uint32_t kMultiLine = 0x0004;    // ES_MULTILINE
inline constexpr std::uint32_t kWantReturn = 0x1000;   // ES_WANTRETURN

struct Control {
    int id;
    Kind kind;
    const char* text;
    short x, y, cx, cy;
    std::uint32_t style = 0;
};

inline const Control kManagedControls[] = {
    {kStatic, Kind::Label, "&From:", 5, 5, 30, 10},
    {kFrom, Kind::Edit, "", 40, 5, 40, 12, kAutoHScroll},
    {kName, Kind::Edit, "", 40, 20, 80, 12, kAutoHScroll},
    {kRaw, Kind::AutoRadio, "&Raw File", 5, 40, 60, 10, kGroup | kTabStop},
    {kText, Kind::AutoRadio, "&Text File", 5, 52, 60, 10},
    {kOff, Kind::AutoRadio, "Off", 5, 64, 60, 10, kDisabled},
    {kList, Kind::ListBox, nullptr, 80, 40, 60, 30, kGroup | kTabStop},
    {kChecks, Kind::ListBox, nullptr, 150, 40, 60, 30, kTabStop},
    {kNotes, Kind::Edit, "", 5, 80, 100, 30, kMultiLine | kWantReturn},
    {kFlag, Kind::AutoCheck, "F&lag", 110, 80, 50, 10},
    {kApply, Kind::Push, "&Apply", 10, 120, 50, 14},
    {kOk, Kind::DefPush, "OK", 90, 120, 50, 14},
    {kCancel, Kind::Push, "Cancel", 145, 120, 50, 14},
};

// The first tab stop starts a radio group whose second button is chosen.
inline const Control kRadioFirstControls[] = {
    {kRaw, Kind::AutoRadio, "&Raw File", 5, 5, 60, 10, kGroup | kTabStop},
    {kText, Kind::AutoRadio, "&Text File", 5, 17, 60, 10},
    {kOk, Kind::DefPush, "OK", 10, 40, 50, 14},
};

inline const Control kLabelsOnlyControls[] = {
    {kStatic, Kind::Label, "Nothing to choose", 5, 5, 80, 10},
    {kStatic, Kind::Label, "here", 5, 20, 80, 10},
};

// The dialogs, all WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME in "MS Sans Serif" 8.
// Their WM_INITDIALOG answers TRUE after filling them: Managed gets "1" and "Pre-Run" in its
// edits, "Raw File" chosen, the list's three items and the check list's two; RadioFirst gets
// "Text File" chosen.
enum class Dialog { Managed, RadioFirst, LabelsOnly };

struct Layout {
    const char* caption;
    short cx, cy;
    const Control* controls;
    int count;
};

inline constexpr std::uint32_t kDialogStyle = 0x80000000 | 0x00C00000 | 0x00080000 | 0x80;

inline Layout LayoutOf(Dialog dialog) {
    switch (dialog) {
    case Dialog::RadioFirst:
        return {"Radio first", 100, 60, kRadioFirstControls, 3};
    case Dialog::LabelsOnly:
        return {"Labels only", 100, 40, kLabelsOnlyControls, 2};
    case Dialog::Managed:
        break;
    }
    return {"Managed", 220, 140, kManagedControls, 13};
}

// What a row does and reads; both sides implement each the same way. "Press" is a key down
// and up through IsDialogMessage, "type" a WM_CHAR through it, each to the focused control.
enum class Ask {
    FocusId,              // the focused control's id
    FirstEditSelected,    // kFrom's whole text selected (1/0)
    TypeThree,            // type '3'; kFrom's text as a number
    TabThenTypeWarm,      // press Tab, type "Warm"; kName reads "Warm" (1/0)
    TypeBackspace,        // type '\b'; the length of kFrom's text
    FocusIsFirstChild,    // the focus is the dialog's first child (1/0)
    SetFocusOnDialog,     // SetFocus(kApply), SetFocus(dialog); the focused id
    DisableFocused,       // EnableWindow(kFrom, FALSE); the focused id
    NextTabFromNone,      // GetNextDlgTabItem(dialog, NULL, FALSE)
    PreviousTabFromFrom,  // GetNextDlgTabItem(dialog, kFrom, TRUE)
    NextTabFromRaw,       // GetNextDlgTabItem(dialog, kRaw, FALSE)
    NextGroupFromRaw,     // GetNextDlgGroupItem(dialog, kRaw, FALSE)
    NextGroupFromText,    // GetNextDlgGroupItem(dialog, kText, FALSE)
    PreviousGroupFromRaw, // GetNextDlgGroupItem(dialog, kRaw, TRUE)
    IsDialogMessageTab,   // IsDialogMessage(WM_KEYDOWN Tab to kFrom)*1000 + the focused id
    IsDialogMessagePaint, // IsDialogMessage(WM_PAINT to kFrom)
    PressShiftTab,        // press Shift+Tab; the focused id
    DownInRadioGroup,     // focus kRaw, press Down; focus*100 + kText*10 + kRaw checks,
                          // + 100000 unless kText's BN_CLICKED came exactly once
    UpFromFirstRadio,     // focus kRaw, press Up; focus*10 + kText's check
    DownThriceInList,     // choose item 0, focus the list, press Down 3 times;
                          // focus*10 + LB_GETCURSEL
    SpaceInCheckList,     // choose item 1 of the check list, press Space; item1*10 + item0
    SpaceOnCheckBox,      // focus kFlag, press Space; its check
    DownInMultiLineEdit,  // focus kNotes, press Down; the focused id
    LetterIsMnemonic,     // focus kApply, type 'l'; kFlag's check
    GetDefId,             // DM_GETDEFID
    SetDefIdToApply,      // DM_SETDEFID kApply; LOWORD(DM_GETDEFID)*100 + type of kApply*10 +
                          // type of kOk
    NextDlgCtlNext,       // WM_NEXTDLGCTL 0, FALSE; focus*10 + kName's text selected
    NextDlgCtlHandle,     // WM_NEXTDLGCTL kApply, TRUE; the focused id
    ClickCheckBox,        // BM_CLICK kFlag; check*10 + its BN_CLICKED came exactly once
    ClickThenGetState,    // BM_CLICK kFlag; BM_GETSTATE
    SetTextPastLimit,     // EM_SETLIMITTEXT 3, WM_SETTEXT "Pre-Run"; kName's length
    ReplaceSelPastLimit,  // EM_SETLIMITTEXT 9, EM_SETSEL 7,7, EM_REPLACESEL "12345";
                          // kName reads "Pre-Run12" (1/0)
    GetLimitAfterSet,     // EM_SETLIMITTEXT 12; EM_GETLIMITTEXT
    LimitZeroSingleLine,  // EM_LIMITTEXT 0 to kName; EM_GETLIMITTEXT
    LimitZeroMultiLine,   // EM_LIMITTEXT 0 to kNotes; EM_GETLIMITTEXT
    MultiLineDlgCode,     // WM_GETDLGCODE of kNotes
    SingleLineDlgCode,    // WM_GETDLGCODE of kName
    StaticCtrlId,         // GetDlgCtrlID of the first child
    StaticWindowLongId,   // GetWindowLong(GWL_ID) of the first child
    ListSetCurSelNone,    // LB_SETCURSEL 1, then -1: its answer*10 + LB_GETCURSEL
};

struct Case {
    const char* name;
    Ask ask;
    long long windows;
    Dialog dialog = Dialog::Managed;
    Source source{};
};

// Values of the window system the answers are made of.
inline constexpr long long kHasDefId = 0x534B;    // DC_HASDEFID
inline constexpr long long kDefPushType = 1;      // BS_DEFPUSHBUTTON
inline constexpr long long kPushType = 0;         // BS_PUSHBUTTON
inline constexpr long long kCheckedFocus = 1 | 8; // BST_CHECKED | BST_FOCUS
inline constexpr long long kListError = -1;       // LB_ERR

inline constexpr Source kCheckListIsTheFramework = Inferred(
    "the check list is the application framework's owner-drawn list box, which takes Space "
    "itself; the window system's list box alone does not toggle anything");

inline constexpr Source kWineKeepsWordId = WineDeviates(
    "Windows' conformance tests: a template's 16-bit id is sign-extended, so IDC_STATIC reads "
    "-1; Wine keeps it as an unsigned word, 65535");

inline const Case kCases[] = {
    // The first focus.
    {"the first tab stop gets the focus", Ask::FocusId, kFrom},
    {"an edit given the first focus has its text selected", Ask::FirstEditSelected, 1},
    {"typing into the first edit replaces its text", Ask::TypeThree, 3},
    {"typing after Tab replaces the next edit's text", Ask::TabThenTypeWarm, 1},
    {"Backspace removes the selection", Ask::TypeBackspace, 0},
    {"in a radio group the chosen button gets the first focus", Ask::FocusId, kText,
     Dialog::RadioFirst,
     WineDeviates("Windows' conformance tests: the first focus in a radio group goes to its "
                  "chosen button; Wine gives it to the group's first button")},
    {"a dialog of labels only focuses its first control", Ask::FocusIsFirstChild, 1,
     Dialog::LabelsOnly},
    {"SetFocus on the dialog gives the focus to its first control", Ask::SetFocusOnDialog, kFrom},
    {"disabling the focused control moves the focus on", Ask::DisableFocused, kName,
     Dialog::Managed,
     WineDeviates("Windows' conformance tests: the dialog moves the focus to the next tab stop "
                  "when its focused control is disabled; under Wine no window keeps it")},
    // The tab and group order.
    {"GetNextDlgTabItem without a control: the first tab stop", Ask::NextTabFromNone, kFrom},
    {"GetNextDlgTabItem backwards from the first wraps to the last", Ask::PreviousTabFromFrom,
     kCancel},
    {"GetNextDlgTabItem skips controls without a tab stop", Ask::NextTabFromRaw, kList},
    {"GetNextDlgGroupItem: the next of the group", Ask::NextGroupFromRaw, kText},
    {"GetNextDlgGroupItem passes over a disabled control and wraps", Ask::NextGroupFromText, kRaw},
    {"GetNextDlgGroupItem backwards wraps within the group", Ask::PreviousGroupFromRaw, kText},
    // The keys.
    {"IsDialogMessage takes Tab and moves the focus", Ask::IsDialogMessageTab, 1000LL + kName},
    {"IsDialogMessage dispatches a control's message that is not a key, and says so",
     Ask::IsDialogMessagePaint, 1},
    {"Shift+Tab goes back", Ask::PressShiftTab, kCancel},
    {"Down in a radio group chooses the next button", Ask::DownInRadioGroup, kText * 100 + 10},
    {"Up from the first radio button wraps to the last that is enabled", Ask::UpFromFirstRadio,
     kText * 10 + 1},
    {"Down in a list box moves its selection and stops at the end", Ask::DownThriceInList,
     kList * 10 + 2},
    {"Space in a check list toggles the item with the focus", Ask::SpaceInCheckList, 10,
     Dialog::Managed, kCheckListIsTheFramework},
    {"Space presses the focused check box", Ask::SpaceOnCheckBox, 1},
    {"a multi-line edit keeps the arrows", Ask::DownInMultiLineEdit, kNotes},
    {"a letter on a button is the mnemonic it names", Ask::LetterIsMnemonic, 1},
    // The default button.
    {"DM_GETDEFID: the template's default push button", Ask::GetDefId, (kHasDefId << 16) | kOk},
    {"DM_SETDEFID moves the default frame", Ask::SetDefIdToApply,
     kApply * 100LL + kDefPushType * 10 + kPushType},
    {"WM_NEXTDLGCTL 0: the next tab stop, its text selected", Ask::NextDlgCtlNext, kName * 10 + 1},
    {"WM_NEXTDLGCTL with a handle: that control", Ask::NextDlgCtlHandle, kApply},
    // Buttons.
    {"BM_CLICK toggles an automatic check box and notifies", Ask::ClickCheckBox, 11},
    {"BM_GETSTATE: the check and the focus bit", Ask::ClickThenGetState, kCheckedFocus},
    // Edits.
    {"WM_SETTEXT is not cut by the limit", Ask::SetTextPastLimit, 7},
    {"EM_REPLACESEL is cut to the limit", Ask::ReplaceSelPastLimit, 1},
    {"EM_GETLIMITTEXT answers EM_SETLIMITTEXT", Ask::GetLimitAfterSet, 12},
    {"EM_LIMITTEXT 0 on a single-line edit", Ask::LimitZeroSingleLine, 0x7FFFFFFE},
    {"EM_LIMITTEXT 0 on a multi-line edit", Ask::LimitZeroMultiLine, 0xFFFFFFFFLL},
    {"a multi-line edit's WM_GETDLGCODE", Ask::MultiLineDlgCode, 0x8d},
    {"a single-line edit's WM_GETDLGCODE", Ask::SingleLineDlgCode, 0x89},
    // Ids and lists.
    {"GetDlgCtrlID of IDC_STATIC", Ask::StaticCtrlId, -1, Dialog::Managed, kWineKeepsWordId},
    {"GetWindowLong(GWL_ID) of IDC_STATIC", Ask::StaticWindowLongId, -1, Dialog::Managed,
     kWineKeepsWordId},
    {"LB_SETCURSEL -1 clears the selection and answers LB_ERR", Ask::ListSetCurSelNone,
     kListError * 10 + kListError},
};

} // namespace pendrake::rows::dialog
