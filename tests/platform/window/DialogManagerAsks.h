/*
 * Turns an Ask into one number by acting on an open dialog through window calls and the Side
 * object, then reading back focus, text, checks or selection. Small helpers do the reading, and
 * Answer joins them, packing several readings into separate decimal digits of one result where a
 * row needs more than one. The questions change the dialog they are asked in, and several rely on
 * its initial focus and filled-in values, so each needs a freshly opened dialog.
 */
#pragma once

// The dialog rows' questions, written once and asked the same way of our window model and of
// the real window system: the window functions are the real ones in the oracle (a Windows
// program), our layer's everywhere else. `Side` says how a person's key reaches the dialog and
// keeps the dialog's notifications:
//   void Press(HWND dialog, WPARAM key, bool shift);  a key pressed and let go
//   void Type(HWND dialog, char c);                   a character typed
//   void Focus(HWND control);                         the focus given to a control
//   long long SpaceInCheckList(HWND dialog);          the check-list row, which only the
//                                                     application framework can answer
//   std::vector<std::string> heard;                   WM_COMMANDs as "id:code", in order

#include "tests/platform/window/DialogManagerRows.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "platform/window/DialogManager.h"
#include "platform/window/WindowModel.h"
#endif

#include <algorithm>
#include <string>
#include <vector>

namespace pendrake::rows::dialog::asks {

// A null window, such as GetFocus gives when no window has the focus, becomes 0, an id that no
// control in the templates uses.
inline long long IdOf(HWND window) {
    return window != nullptr ? ::GetDlgCtrlID(window) : 0;
}

inline HWND Item(HWND dialog, int id) {
    return ::GetDlgItem(dialog, id);
}

inline LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return ::SendDlgItemMessage(dialog, id, message, wParam, lParam);
}

// The buffer holds at most 255 characters and the terminator, so a longer text comes back cut.
inline std::string TextOf(HWND dialog, int id) {
    char buffer[256] = {};
    ::GetDlgItemText(dialog, id, buffer, sizeof buffer);
    return buffer;
}

// EM_GETSEL writes both ends through the pointers. For "1" they must be 0 and 1. An empty edit
// also has 0 equal to its length, so the last test makes it answer 0.
inline long long AllSelected(HWND dialog, int id) {
    DWORD start = 0;
    DWORD end = 0;
    Send(dialog, id, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const auto length = static_cast<DWORD>(::GetWindowTextLength(Item(dialog, id)));
    return start == 0 && end == length && length > 0;
}

inline long long Check(HWND dialog, int id) {
    return static_cast<long long>(::IsDlgButtonChecked(dialog, id));
}

// The mask strips the window style bits, leaving just the button type: 1 for BS_DEFPUSHBUTTON, 0
// for BS_PUSHBUTTON.
inline long long ButtonType(HWND dialog, int id) {
    return static_cast<DWORD>(::GetWindowLong(Item(dialog, id), GWL_STYLE)) & BS_TYPEMASK;
}

// BN_CLICKED is code 0, so a click of control 404 is heard as "404:0". Whole strings are compared,
// so other codes of the same id do not count.
inline long long Clicks(const std::vector<std::string>& heard, int id) {
    return std::count(heard.begin(), heard.end(), std::to_string(id) + ":0");
}

// The message goes straight to IsDialogMessage without passing through the queue; lParam and the
// other fields stay zero.
inline BOOL Offer(HWND dialog, HWND to, UINT message, WPARAM wParam) {
    MSG msg{};
    msg.hwnd = to;
    msg.message = message;
    msg.wParam = wParam;
    return ::IsDialogMessage(dialog, &msg);
}

template <class Side> void Type(Side& side, HWND dialog, const std::string& text) {
    for (const char c : text)
        side.Type(dialog, c);
}

// The row's question, as the row header describes each, in the open dialog `d`.
template <class Side> long long Answer(Ask ask, HWND d, Side& side) {
    switch (ask) {
    case Ask::FocusId:
        return IdOf(::GetFocus());
    case Ask::FirstEditSelected:
        return AllSelected(d, kFrom);
    case Ask::TypeThree:
        Type(side, d, "3");
        // The edit starts as "1", so a 3 that was added instead of replacing the selection would
        // read as 13 or 31.
        return std::atoll(TextOf(d, kFrom).c_str());
    case Ask::TabThenTypeWarm:
        side.Press(d, VK_TAB, false);
        Type(side, d, "Warm");
        return TextOf(d, kName) == "Warm";
    case Ask::TypeBackspace:
        Type(side, d, "\b");
        return static_cast<long long>(TextOf(d, kFrom).size());
    case Ask::FocusIsFirstChild:
        return ::GetFocus() == ::GetWindow(d, GW_CHILD);
    // The focus goes to kApply first because the dialog opens with it on kFrom, the expected
    // answer; otherwise a SetFocus that did nothing would pass.
    case Ask::SetFocusOnDialog:
        ::SetFocus(Item(d, kApply));
        ::SetFocus(d);
        return IdOf(::GetFocus());
    case Ask::DisableFocused:
        ::EnableWindow(Item(d, kFrom), FALSE);
        return IdOf(::GetFocus());
    case Ask::NextTabFromNone:
        return IdOf(::GetNextDlgTabItem(d, nullptr, FALSE));
    case Ask::PreviousTabFromFrom:
        return IdOf(::GetNextDlgTabItem(d, Item(d, kFrom), TRUE));
    case Ask::NextTabFromRaw:
        return IdOf(::GetNextDlgTabItem(d, Item(d, kRaw), FALSE));
    case Ask::NextGroupFromRaw:
        return IdOf(::GetNextDlgGroupItem(d, Item(d, kRaw), FALSE));
    case Ask::NextGroupFromText:
        return IdOf(::GetNextDlgGroupItem(d, Item(d, kText), FALSE));
    case Ask::PreviousGroupFromRaw:
        return IdOf(::GetNextDlgGroupItem(d, Item(d, kRaw), TRUE));
    case Ask::IsDialogMessageTab: {
        const BOOL taken = Offer(d, Item(d, kFrom), WM_KEYDOWN, VK_TAB);
        // Ids stay below 1000, so the two parts cannot mix: taken as 1 with the focus on 402 gives
        // 1402.
        return taken * 1000LL + IdOf(::GetFocus());
    }
    case Ask::IsDialogMessagePaint:
        return Offer(d, Item(d, kFrom), WM_PAINT, 0);
    case Ask::PressShiftTab:
        side.Press(d, VK_TAB, true);
        return IdOf(::GetFocus());
    case Ask::DownInRadioGroup:
        side.Focus(Item(d, kRaw));
        // Forgets what opening the dialog and moving the focus sent, so that the key's own
        // notifications are counted.
        side.heard.clear();
        side.Press(d, VK_DOWN, false);
        // Focus on 404 with kText checked and kRaw clear gives 40410. A missing or repeated click
        // adds 100000, which lifts the result above any focus and check combination of these
        // controls.
        return IdOf(::GetFocus()) * 100 + Check(d, kText) * 10 + Check(d, kRaw) +
               (Clicks(side.heard, kText) == 1 ? 0 : 100000);
    case Ask::UpFromFirstRadio:
        side.Focus(Item(d, kRaw));
        side.Press(d, VK_UP, false);
        // Going up from the first button wraps past the disabled kOff to kText: 404 * 10 + 1 =
        // 4041.
        return IdOf(::GetFocus()) * 10 + Check(d, kText);
    case Ask::DownThriceInList:
        side.Focus(Item(d, kList));
        Send(d, kList, LB_SETCURSEL, 0);
        for (int i = 0; i < 3; ++i)
            side.Press(d, VK_DOWN, false);
        // Three presses from item 0 of three items must stop at index 2, giving 4062; wrapping
        // would end at 0.
        return IdOf(::GetFocus()) * 10 + Send(d, kList, LB_GETCURSEL);
    case Ask::SpaceInCheckList:
        return side.SpaceInCheckList(d);
    case Ask::SpaceOnCheckBox:
        side.Focus(Item(d, kFlag));
        side.Press(d, VK_SPACE, false);
        return Check(d, kFlag);
    case Ask::DownInMultiLineEdit:
        side.Focus(Item(d, kNotes));
        side.Press(d, VK_DOWN, false);
        return IdOf(::GetFocus());
    case Ask::LetterIsMnemonic:
        side.Focus(Item(d, kApply));
        // The focus is on a push button, which takes no text, so the letter is looked up as the
        // mnemonic of "F&lag". In an edit it would be typed.
        Type(side, d, "l");
        return Check(d, kFlag);
    case Ask::GetDefId:
        return ::SendMessage(d, DM_GETDEFID, 0, 0);
    case Ask::SetDefIdToApply:
        ::SendMessage(d, DM_SETDEFID, kApply, 0);
        // LOWORD drops the DC_HASDEFID mark from the high word. The id 410, the default type 1 and
        // the plain type 0 give 41010.
        return LOWORD(::SendMessage(d, DM_GETDEFID, 0, 0)) * 100LL + ButtonType(d, kApply) * 10 +
               ButtonType(d, kOk);
    case Ask::NextDlgCtlNext:
        ::SendMessage(d, WM_NEXTDLGCTL, 0, 0);
        return IdOf(::GetFocus()) * 10 + AllSelected(d, kName);
    case Ask::NextDlgCtlHandle:
        ::SendMessage(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(d, kApply)), TRUE);
        return IdOf(::GetFocus());
    case Ask::ClickCheckBox:
        side.heard.clear();
        Send(d, kFlag, BM_CLICK);
        return Check(d, kFlag) * 10 + (Clicks(side.heard, kFlag) == 1);
    case Ask::ClickThenGetState:
        Send(d, kFlag, BM_CLICK);
        // Unlike Check, this state also carries the focus bit: checked 1 with focus 8 gives 9.
        return Send(d, kFlag, BM_GETSTATE);
    case Ask::SetTextPastLimit:
        Send(d, kName, EM_SETLIMITTEXT, 3);
        ::SetDlgItemText(d, kName, "Pre-Run");
        return static_cast<long long>(TextOf(d, kName).size());
    case Ask::ReplaceSelPastLimit:
        Send(d, kName, EM_SETLIMITTEXT, 9);
        // Puts an empty selection after the seven characters of "Pre-Run", so a limit of 9 leaves
        // room for just "12" of the inserted text.
        Send(d, kName, EM_SETSEL, 7, 7);
        Send(d, kName, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("12345"));
        return TextOf(d, kName) == "Pre-Run12";
    case Ask::GetLimitAfterSet:
        Send(d, kName, EM_SETLIMITTEXT, 12);
        return Send(d, kName, EM_GETLIMITTEXT);
    case Ask::LimitZeroSingleLine:
        Send(d, kName, EM_LIMITTEXT, 0);
        return Send(d, kName, EM_GETLIMITTEXT);
    case Ask::LimitZeroMultiLine:
        Send(d, kNotes, EM_LIMITTEXT, 0);
        return Send(d, kNotes, EM_GETLIMITTEXT);
    case Ask::MultiLineDlgCode:
        return Send(d, kNotes, WM_GETDLGCODE);
    case Ask::SingleLineDlgCode:
        return Send(d, kName, WM_GETDLGCODE);
    case Ask::StaticCtrlId:
        // The label is reached as the first child, by its place in the template, so the id under
        // test is not needed to find it.
        return ::GetDlgCtrlID(::GetWindow(d, GW_CHILD));
    case Ask::StaticWindowLongId:
        return ::GetWindowLong(::GetWindow(d, GW_CHILD), GWL_ID);
    case Ask::ListSetCurSelNone: {
        Send(d, kList, LB_SETCURSEL, 1);
        // Clearing the selection answers LB_ERR even when it works, and LB_GETCURSEL then gives
        // LB_ERR too: -1 * 10 - 1 = -11. Selecting item 1 first ensures there is something to
        // clear.
        const LRESULT answer = Send(d, kList, LB_SETCURSEL, static_cast<WPARAM>(-1));
        return answer * 10 + Send(d, kList, LB_GETCURSEL);
    }
    }
    // Reached just for a value outside the enumerators handled above; no row expects this number,
    // so such a row fails.
    return -12345;
}

} // namespace pendrake::rows::dialog::asks
