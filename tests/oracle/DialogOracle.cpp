// The dialog manager rows through the real window system: each row builds its dialog from a
// template made in memory, runs it modally with DialogBoxIndirectParam, and once the dialog is
// up asks its question from a message the dialog posted to itself, then ends it. Keys go
// through IsDialogMessage as WM_KEYDOWN/WM_KEYUP and WM_CHAR, to the focused control.

#include "tests/oracle/Report.h"
#include "tests/platform/window/DialogManagerAsks.h"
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

// One row's run: what it asks and answered, and how a person's keys reach the dialog: through
// IsDialogMessage to the focused control, as a modal loop passes them.
struct Run {
    Ask ask = Ask::FocusId;
    long long answer = -12345;
    std::vector<std::string> heard;

    static BOOL Offer(HWND dialog, UINT message, WPARAM wParam) {
        return rows::asks::Offer(dialog, GetFocus(), message, wParam);
    }
    // Down and up, Shift held if asked (the thread's key state says so).
    void Press(HWND dialog, WPARAM key, bool shift) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        const BYTE was = keys[VK_SHIFT];
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
        Offer(dialog, WM_KEYDOWN, key);
        Offer(dialog, WM_KEYUP, key);
        keys[VK_SHIFT] = was;
        SetKeyboardState(keys);
    }
    void Type(HWND dialog, char c) { Offer(dialog, WM_CHAR, static_cast<unsigned char>(c)); }
    void Focus(HWND control) { SetFocus(control); }
    // A plain list box stands in for the framework's check list: it holds no check state, so
    // the answer is the selection left as it was chosen, which the row's mark expects.
    long long SpaceInCheckList(HWND dialog) {
        Focus(GetDlgItem(dialog, rows::kChecks));
        SendDlgItemMessageA(dialog, rows::kChecks, LB_SETCURSEL, 1, 0);
        Press(dialog, VK_SPACE, false);
        return SendDlgItemMessageA(dialog, rows::kChecks, LB_GETCURSEL, 0, 0);
    }
};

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
        run->answer = rows::asks::Answer(run->ask, dialog, *run);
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
