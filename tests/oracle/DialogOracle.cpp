// The dialog manager rows through the real window system: each row builds its dialog from a
// template made in memory, runs it modally with DialogBoxIndirectParam, and once the dialog is
// up asks its question from a message the dialog posted to itself, then ends it. Keys go
// through IsDialogMessage as WM_KEYDOWN/WM_KEYUP and WM_CHAR, to the focused control.

#include "tests/oracle/Report.h"
#include "tests/platform/window/DialogManagerRows.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace oracle {
namespace {

namespace rows = pendrake::rows::dialog;
using rows::Ask;
using rows::Kind;

static_assert(rows::kGroup == WS_GROUP && rows::kTabStop == WS_TABSTOP &&
              rows::kDisabled == WS_DISABLED && rows::kAutoHScroll == ES_AUTOHSCROLL &&
              rows::kMultiLine == ES_MULTILINE && rows::kWantReturn == ES_WANTRETURN);
static_assert(rows::kDialogStyle == (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME));
static_assert(rows::kHasDefId == DC_HASDEFID && rows::kListError == LB_ERR &&
              rows::kCheckedFocus == (BST_CHECKED | BST_FOCUS));

constexpr UINT kAsk = WM_APP + 1;

// The class atom and default styles a resource compiler gives each kind.
struct ClassAndStyle {
    WORD atom;
    DWORD style;
};

ClassAndStyle ClassOf(Kind kind) {
    switch (kind) {
    case Kind::Label:
        return {0x0082, SS_LEFT | WS_GROUP};
    case Kind::Edit:
        return {0x0081, ES_LEFT | WS_BORDER | WS_TABSTOP};
    case Kind::AutoRadio:
        return {0x0080, BS_AUTORADIOBUTTON};
    case Kind::ListBox:
        return {0x0083, LBS_NOTIFY | WS_BORDER};
    case Kind::AutoCheck:
        return {0x0080, BS_AUTOCHECKBOX | WS_TABSTOP};
    case Kind::Push:
        return {0x0080, BS_PUSHBUTTON | WS_TABSTOP};
    case Kind::DefPush:
        break;
    }
    return {0x0080, BS_DEFPUSHBUTTON | WS_TABSTOP};
}

// A DLGTEMPLATE and its DLGITEMTEMPLATEs as the resource compiler lays them out: WORDs, each
// item DWORD-aligned, texts in UTF-16 (ours are ASCII).
class TemplateWriter {
public:
    void Word(WORD w) { m_words.push_back(w); }
    void Long(DWORD d) {
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void Text(const char* text) {
        for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c)
            Word(static_cast<unsigned char>(*c));
        Word(0);
    }
    void Align() {
        if (m_words.size() % 2 != 0)
            Word(0);
    }
    const DLGTEMPLATE* Data() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    std::vector<WORD> m_words;
};

TemplateWriter Build(rows::Dialog dialog) {
    const rows::Layout layout = rows::LayoutOf(dialog);
    TemplateWriter t;
    t.Long(rows::kDialogStyle | DS_SETFONT);
    t.Long(0); // extended style
    t.Word(static_cast<WORD>(layout.count));
    t.Word(0);
    t.Word(0);
    t.Word(static_cast<WORD>(layout.cx));
    t.Word(static_cast<WORD>(layout.cy));
    t.Word(0); // no menu
    t.Word(0); // the dialog class
    t.Text(layout.caption);
    t.Word(8);
    t.Text("MS Sans Serif");
    for (int i = 0; i < layout.count; ++i) {
        const rows::Control& c = layout.controls[i];
        const ClassAndStyle cls = ClassOf(c.kind);
        t.Align();
        t.Long(WS_CHILD | WS_VISIBLE | cls.style | c.style);
        t.Long(0);
        t.Word(static_cast<WORD>(c.x));
        t.Word(static_cast<WORD>(c.y));
        t.Word(static_cast<WORD>(c.cx));
        t.Word(static_cast<WORD>(c.cy));
        t.Word(static_cast<WORD>(c.id));
        t.Word(0xFFFF);
        t.Word(cls.atom);
        t.Text(c.text);
        t.Word(0); // no creation data
    }
    return t;
}

// One row's run: what it asks, what it heard and answered.
struct Run {
    Ask ask = Ask::FocusId;
    long long answer = -12345;
    std::vector<std::string> heard;
    long long Clicks(int id) const {
        return std::count(heard.begin(), heard.end(), std::to_string(id) + ":0");
    }
};

long long IdOf(HWND window) {
    return window != nullptr ? GetDlgCtrlID(window) : 0;
}

HWND Item(HWND dialog, int id) {
    return GetDlgItem(dialog, id);
}

LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendDlgItemMessageA(dialog, id, message, wParam, lParam);
}

std::string TextOf(HWND dialog, int id) {
    char buffer[256] = {};
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return buffer;
}

long long AllSelected(HWND dialog, int id) {
    DWORD start = 0;
    DWORD end = 0;
    Send(dialog, id, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const auto length = static_cast<DWORD>(GetWindowTextLengthA(Item(dialog, id)));
    return start == 0 && end == length && length > 0;
}

long long Check(HWND dialog, int id) {
    return static_cast<long long>(IsDlgButtonChecked(dialog, id));
}

BOOL Through(HWND dialog, UINT message, WPARAM wParam) {
    MSG msg{GetFocus(), message, wParam, 0, 0, {}};
    return IsDialogMessageA(dialog, &msg);
}

// A key pressed and let go, with Shift held if asked (the thread's key state says so).
void Press(HWND dialog, WPARAM key, bool shift = false) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE was = keys[VK_SHIFT];
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    Through(dialog, WM_KEYDOWN, key);
    Through(dialog, WM_KEYUP, key);
    keys[VK_SHIFT] = was;
    SetKeyboardState(keys);
}

void Type(HWND dialog, const std::string& text) {
    for (const char c : text)
        Through(dialog, WM_CHAR, static_cast<unsigned char>(c));
}

long long ButtonType(HWND dialog, int id) {
    return static_cast<DWORD>(GetWindowLongA(Item(dialog, id), GWL_STYLE)) & BS_TYPEMASK;
}

// The row's question asked of the window system, as the row header describes each.
long long Answer(Ask ask, HWND d, Run& run) {
    using namespace rows;
    switch (ask) {
    case Ask::FocusId:
        return IdOf(GetFocus());
    case Ask::FirstEditSelected:
        return AllSelected(d, kFrom);
    case Ask::TypeThree:
        Type(d, "3");
        return std::atoll(TextOf(d, kFrom).c_str());
    case Ask::TabThenTypeWarm:
        Press(d, VK_TAB);
        Type(d, "Warm");
        return TextOf(d, kName) == "Warm";
    case Ask::TypeBackspace:
        Type(d, "\b");
        return static_cast<long long>(TextOf(d, kFrom).size());
    case Ask::FocusIsFirstChild:
        return GetFocus() == GetWindow(d, GW_CHILD);
    case Ask::SetFocusOnDialog:
        SetFocus(Item(d, kApply));
        SetFocus(d);
        return IdOf(GetFocus());
    case Ask::DisableFocused:
        EnableWindow(Item(d, kFrom), FALSE);
        return IdOf(GetFocus());
    case Ask::NextTabFromNone:
        return IdOf(GetNextDlgTabItem(d, nullptr, FALSE));
    case Ask::PreviousTabFromFrom:
        return IdOf(GetNextDlgTabItem(d, Item(d, kFrom), TRUE));
    case Ask::NextTabFromRaw:
        return IdOf(GetNextDlgTabItem(d, Item(d, kRaw), FALSE));
    case Ask::NextGroupFromRaw:
        return IdOf(GetNextDlgGroupItem(d, Item(d, kRaw), FALSE));
    case Ask::NextGroupFromText:
        return IdOf(GetNextDlgGroupItem(d, Item(d, kText), FALSE));
    case Ask::PreviousGroupFromRaw:
        return IdOf(GetNextDlgGroupItem(d, Item(d, kRaw), TRUE));
    case Ask::IsDialogMessageTab: {
        MSG msg{Item(d, kFrom), WM_KEYDOWN, VK_TAB, 0, 0, {}};
        const BOOL taken = IsDialogMessageA(d, &msg);
        return taken * 1000LL + IdOf(GetFocus());
    }
    case Ask::IsDialogMessagePaint: {
        MSG msg{Item(d, kFrom), WM_PAINT, 0, 0, 0, {}};
        return IsDialogMessageA(d, &msg);
    }
    case Ask::PressShiftTab:
        Press(d, VK_TAB, true);
        return IdOf(GetFocus());
    case Ask::DownInRadioGroup:
        SetFocus(Item(d, kRaw));
        run.heard.clear();
        Press(d, VK_DOWN);
        return IdOf(GetFocus()) * 100 + Check(d, kText) * 10 + Check(d, kRaw) +
               (run.Clicks(kText) == 1 ? 0 : 100000);
    case Ask::UpFromFirstRadio:
        SetFocus(Item(d, kRaw));
        Press(d, VK_UP);
        return IdOf(GetFocus()) * 10 + Check(d, kText);
    case Ask::DownThriceInList:
        SetFocus(Item(d, kList));
        Send(d, kList, LB_SETCURSEL, 0);
        for (int i = 0; i < 3; ++i)
            Press(d, VK_DOWN);
        return IdOf(GetFocus()) * 10 + Send(d, kList, LB_GETCURSEL);
    case Ask::SpaceInCheckList:
        // A plain list box stands in for the framework's check list: nothing it holds is a
        // check state, so the answer is the selection left as it was chosen.
        SetFocus(Item(d, kChecks));
        Send(d, kChecks, LB_SETCURSEL, 1);
        Press(d, VK_SPACE);
        return Send(d, kChecks, LB_GETCURSEL);
    case Ask::SpaceOnCheckBox:
        SetFocus(Item(d, kFlag));
        Press(d, VK_SPACE);
        return Check(d, kFlag);
    case Ask::DownInMultiLineEdit:
        SetFocus(Item(d, kNotes));
        Press(d, VK_DOWN);
        return IdOf(GetFocus());
    case Ask::LetterIsMnemonic:
        SetFocus(Item(d, kApply));
        Type(d, "l");
        return Check(d, kFlag);
    case Ask::GetDefId:
        return SendMessageA(d, DM_GETDEFID, 0, 0);
    case Ask::SetDefIdToApply:
        SendMessageA(d, DM_SETDEFID, kApply, 0);
        return LOWORD(SendMessageA(d, DM_GETDEFID, 0, 0)) * 100LL + ButtonType(d, kApply) * 10 +
               ButtonType(d, kOk);
    case Ask::NextDlgCtlNext:
        SendMessageA(d, WM_NEXTDLGCTL, 0, 0);
        return IdOf(GetFocus()) * 10 + AllSelected(d, kName);
    case Ask::NextDlgCtlHandle:
        SendMessageA(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(d, kApply)), TRUE);
        return IdOf(GetFocus());
    case Ask::ClickCheckBox:
        run.heard.clear();
        Send(d, kFlag, BM_CLICK);
        return Check(d, kFlag) * 10 + (run.Clicks(kFlag) == 1);
    case Ask::ClickThenGetState:
        Send(d, kFlag, BM_CLICK);
        return Send(d, kFlag, BM_GETSTATE);
    case Ask::SetTextPastLimit:
        Send(d, kName, EM_SETLIMITTEXT, 3);
        SetDlgItemTextA(d, kName, "Pre-Run");
        return static_cast<long long>(TextOf(d, kName).size());
    case Ask::ReplaceSelPastLimit:
        Send(d, kName, EM_SETLIMITTEXT, 9);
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
        return GetDlgCtrlID(GetWindow(d, GW_CHILD));
    case Ask::StaticWindowLongId:
        return GetWindowLongA(GetWindow(d, GW_CHILD), GWL_ID);
    case Ask::ListSetCurSelNone: {
        Send(d, kList, LB_SETCURSEL, 1);
        const LRESULT answer = Send(d, kList, LB_SETCURSEL, static_cast<WPARAM>(-1));
        return answer * 10 + Send(d, kList, LB_GETCURSEL);
    }
    }
    return -12345;
}

INT_PTR CALLBACK RowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* run = reinterpret_cast<Run*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        if (GetDlgItem(dialog, rows::kFrom) != nullptr) {
            SetDlgItemTextA(dialog, rows::kFrom, "1");
            SetDlgItemTextA(dialog, rows::kName, "Pre-Run");
            CheckDlgButton(dialog, rows::kRaw, BST_CHECKED);
            for (const char* item : {"Acquire", "Process", "Report"})
                SendDlgItemMessageA(dialog, rows::kList, LB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(item));
            for (const char* item : {"Blank", "Sample"})
                SendDlgItemMessageA(dialog, rows::kChecks, LB_ADDSTRING, 0,
                                    reinterpret_cast<LPARAM>(item));
        } else if (GetDlgItem(dialog, rows::kText) != nullptr) {
            CheckDlgButton(dialog, rows::kText, BST_CHECKED);
        }
        PostMessageA(dialog, kAsk, 0, 0);
        return TRUE;
    case kAsk:
        run->answer = Answer(run->ask, dialog, *run);
        EndDialog(dialog, IDOK);
        return TRUE;
    case WM_COMMAND:
        if (run != nullptr)
            run->heard.push_back(std::to_string(static_cast<short>(LOWORD(wParam))) + ":" +
                                 std::to_string(HIWORD(wParam)));
        // Enter and Escape the rows' keys may give end nothing: the row ends the dialog.
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void RunDialogTables(Report& report) {
    for (const rows::Case& c : rows::kCases) {
        const TemplateWriter t = Build(c.dialog);
        Run run;
        run.ask = c.ask;
        const INT_PTR ended = DialogBoxIndirectParamA(GetModuleHandleA(nullptr), t.Data(), nullptr,
                                                      RowProc, reinterpret_cast<LPARAM>(&run));
        if (ended != IDOK) {
            report.Broken("dialog", c.name,
                          "the dialog did not open (error " + std::to_string(GetLastError()) + ")");
            continue;
        }
        report.Row("dialog", c.name, c.source, std::to_string(c.windows),
                   std::to_string(run.answer));
    }
}

} // namespace oracle
