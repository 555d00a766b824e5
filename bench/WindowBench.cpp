// The dialog engine's costs: a modal cycle of a 30-control dialog in the headless view, its
// UpdateData round trip, and the heap in use after many cycles (it must not grow).

#include "platform/module/Resources.h"
#include "platform/window/controls/CheckListBox.h"
#include "platform/window/DataExchange.h"
#include "platform/window/Dialog.h"
#include "platform/window/DialogTemplate.h"
#include "ui/headless/HeadlessView.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <functional>

namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::HeadlessView;
using pendrake::headless::Script;

// The registered resource, the constructor of CBenchDlg and the script that clicks OK must all
// name this same number.
constexpr UINT kTemplate = 500;
// kFirstEdit, kFirstText and kFirstCheck start runs of consecutive ids, because DoDataExchange
// adds its loop index to them; the ids written out in kControls must stay in step.
constexpr int kFirstEdit = 510;  // 10 integer edits
constexpr int kFirstText = 520;  // 5 text edits
constexpr int kFirstCheck = 530; // 8 check boxes
constexpr int kFirstRadio = 540; // 3 radio buttons
constexpr int kList = 550;

// Rows are 14 units apart and 12 high: row 9 starts at 5 + 14 * 9 = 131 and ends at 143, above the
// buttons at 150.
constexpr DialogControlTemplate Edit(int id, int row) {
    return {id, ControlKind::Edit, "", 10, 5 + 14 * row, 40, 12, ES_AUTOHSCROLL};
}
constexpr DialogControlTemplate Text(int id, int row) {
    return {id, ControlKind::Edit, "", 60, 5 + 14 * row, 80, 12, ES_AUTOHSCROLL};
}
constexpr DialogControlTemplate Check(int id, int row) {
    return {id, ControlKind::AutoCheckBox, "Check", 150, 5 + 12 * row, 60, 10};
}

// WS_GROUP on 540 opens the radio group and the same style on the list box ends it, so the order
// of these entries decides which buttons exclude one another.
const DialogControlTemplate kControls[] = {
    Edit(510, 0),
    Edit(511, 1),
    Edit(512, 2),
    Edit(513, 3),
    Edit(514, 4),
    Edit(515, 5),
    Edit(516, 6),
    Edit(517, 7),
    Edit(518, 8),
    Edit(519, 9),
    Text(520, 0),
    Text(521, 1),
    Text(522, 2),
    Text(523, 3),
    Text(524, 4),
    Check(530, 0),
    Check(531, 1),
    Check(532, 2),
    Check(533, 3),
    Check(534, 4),
    Check(535, 5),
    Check(536, 6),
    Check(537, 7),
    {540, ControlKind::AutoRadioButton, "A", 220, 5, 40, 10, WS_GROUP | WS_TABSTOP},
    {541, ControlKind::AutoRadioButton, "B", 220, 17, 40, 10},
    {542, ControlKind::AutoRadioButton, "C", 220, 29, 40, 10},
    {kList, ControlKind::ListBox, nullptr, 220, 45, 80, 60,
     LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOSEL | WS_GROUP},
    {-1, ControlKind::GroupBox, "Group", 60, 80, 80, 40},
    {IDOK, ControlKind::DefPushButton, "OK", 190, 150, 50, 14, WS_GROUP},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 250, 150, 50, 14},
};
static_assert(std::size(kControls) == 30);

const DialogTemplate kDialog = {"Benchmark",
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                0,
                                "MS Sans Serif",
                                8,
                                0,
                                0,
                                310,
                                170,
                                kControls,
                                std::size(kControls)};
const ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(kTemplate), &kDialog, sizeof(kDialog)}};
// Registration runs during static initialisation, before a benchmark opens the dialog. It stands
// after kDialog and kResources because objects of one source file are initialised in the order of
// their definitions.
const bool kRegistered = [] {
    AfxRegisterModuleResources(AfxGetStaticModuleHandle(), kResources, std::size(kResources));
    return true;
}();

class CBenchDlg : public CDialog {
public:
    CBenchDlg() : CDialog(kTemplate) {}
    // The values 5 to 14 all lie inside the 1 to 10000 that DoDataExchange accepts, so validation
    // lets OK close the dialog.
    int m_values[10] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    CString m_texts[5] = {"one", "two", "three", "four", "five"};
    int m_checks[8] = {0, 1, 0, 1, 0, 1, 0, 1};
    // Zero-based position in the radio group: 1 selects button B.
    int m_nRadio = 1;
    CCheckListBox m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        for (int i = 0; i < 10; ++i) {
            DDX_Text(pDX, kFirstEdit + i, m_values[i]);
            // The range check directly follows the DDX_Text of the same edit, since a failed check
            // is reported against the control exchanged last.
            DDV_MinMaxInt(pDX, m_values[i], 1, 10000);
        }
        for (int i = 0; i < 5; ++i)
            DDX_Text(pDX, kFirstText + i, m_texts[i]);
        for (int i = 0; i < 8; ++i)
            DDX_Check(pDX, kFirstCheck + i, m_checks[i]);
        DDX_Radio(pDX, kFirstRadio, m_nRadio);
        DDX_Control(pDX, kList, m_list);
    }
    BOOL OnInitDialog() override {
        // The base call runs the first exchange, in which DDX_Control attaches m_list to its
        // window; strings can be added only after that.
        CDialog::OnInitDialog();
        for (int i = 0; i < 8; ++i)
            m_list.SetCheck(m_list.AddString("Process"), i % 2);
        return TRUE;
    }
};

const Script& OkScript() {
    // Built on the first call and kept, so that later cycles do not pay for it.
    static const Script script = Script().Dialog(DialogScript(kTemplate).Click(IDOK));
    return script;
}

int RunCycle(HeadlessView& view) {
    view.SetScript(OkScript());
    // A new object for each cycle, so construction, window creation, both exchanges and
    // destruction all count towards the cycle.
    CBenchDlg dialog;
    return static_cast<int>(dialog.DoModal());
}

void BM_ModalCycle30Controls(benchmark::State& state) {
    HeadlessView view;
    pendrake::window::SetDialogView(&view);
    for (auto _ : state) {
        const int result = RunCycle(view);
        if (result != IDOK)
            state.SkipWithError("the dialog did not end with OK");
        benchmark::DoNotOptimize(result);
    }
    // The view is a local registered by address, so it is taken out before it goes out of scope.
    pendrake::window::SetDialogView(nullptr);
}
BENCHMARK(BM_ModalCycle30Controls);

// A view that runs the measured loop inside an open dialog instead of a script.
class LoopView : public HeadlessView {
public:
    std::function<void(HWND)> body;
    void RunModalLoop(HWND dialog) override {
        // The body runs once per DoModal, while the controls exist; EndDialog then lets DoModal
        // return.
        body(dialog);
        ::EndDialog(dialog, IDCANCEL);
    }
};

void BM_UpdateDataRoundTrip(benchmark::State& state) {
    LoopView view;
    view.SetScript(OkScript());
    pendrake::window::SetDialogView(&view);
    CBenchDlg dialog;
    // The timed loop sits inside the modal loop, so creating and destroying the dialog stay
    // outside the measurement. The captured references hold because DoModal returns before state
    // or dialog ends.
    view.body = [&](HWND) {
        for (auto _ : state) {
            // TRUE reads and validates the controls into the fields, FALSE writes the fields back;
            // one iteration is the pair.
            const BOOL saved = dialog.UpdateData(TRUE);
            const BOOL filled = dialog.UpdateData(FALSE);
            if (!saved || !filled)
                state.SkipWithError("the exchange failed");
        }
    };
    dialog.DoModal();
    pendrake::window::SetDialogView(nullptr);
}
BENCHMARK(BM_UpdateDataRoundTrip);

void BM_HeapAfterModalCycles(benchmark::State& state) {
    HeadlessView view;
    pendrake::window::SetDialogView(&view);
    double after10 = 0;
    double after10000 = 0;
    for (auto _ : state) {
        // Ten cycles first, so that what is allocated once and kept, such as the static script, is
        // already in the baseline.
        for (int i = 0; i < 10; ++i)
            RunCycle(view);
        after10 = static_cast<double>(mallinfo2().uordblks);
        // Continues the count from 10 to 10000, so the growth covers 9990 cycles: 16 bytes kept
        // per cycle would show as 159840.
        for (int i = 10; i < 10000; ++i)
            RunCycle(view);
        after10000 = static_cast<double>(mallinfo2().uordblks);
    }
    pendrake::window::SetDialogView(nullptr);
    state.counters["heap_after_10"] = after10;
    state.counters["heap_after_10000"] = after10000;
    state.counters["growth_bytes"] = after10000 - after10;
}
// One iteration already holds all 10000 cycles; more would overwrite the two readings with those
// of a heap warmed up earlier.
BENCHMARK(BM_HeapAfterModalCycles)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
