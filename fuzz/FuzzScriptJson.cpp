// The scripted user's JSON: any script either is refused with a message or runs against a
// dialog of the library (chosen by the input's size) without crashing, and every dialog it
// meets ends with OK or Cancel.

#include "fuzz/FuzzSupport.h"

#include "automation/CalibrationInterfaceDialog.h"
#include "automation/PSDInterfaceDialog.h"
#include "datasets/CreateCalibDatasetDlg.h"
#include "datasets/CreateDatasetDlg.h"
#include "datasets/CreateKestruneDatasetDialog.h"
#include "module/PendrakeResource.h"
#include "run/RealtimeQCDlg.h"
#include "run/SampleExecuteDlg.h"
#include "run/SentrelEmailSetupDlg.h"
#include "ui/headless/HeadlessView.h"
#include "ui/headless/JsonScript.h"
#include "xml/CalibrationXMLInterface.h"
#include "xml/PSDXMLInterface.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using pendrake::fuzz::Check;

// Picks a dialog by the last decimal digit of `which`: 27 % 10 is 7 and falls to the default. The
// caller handles 8 and 9 itself, so from there the default is reached with 7 alone. Changing the
// modulus here means changing it in the caller as well.
std::unique_ptr<CDialog> MakeDialog(std::size_t which) {
    switch (which % 10) {
    case 0: {
        auto dialog = std::make_unique<CSampleExecuteDlg>();
        dialog->LoadSettings("Fuzz");
        dialog->m_nFromSample = 1;
        dialog->m_nToSample = 3;
        return dialog;
    }
    case 1: {
        auto dialog =
            std::make_unique<CRealtimeQCDlg>(1, CString("C:\\Corvanta\\b.qcm"), CString("Fuzz"));
        dialog->LoadSettings("Fuzz");
        return dialog;
    }
    case 2: {
        auto dialog = std::make_unique<CSentrelEmailSetupDlg>();
        dialog->LoadSettings();
        return dialog;
    }
    case 3:
        return std::make_unique<CCreateDatasetDlg>();
    case 4:
        return std::make_unique<CCreateDatasetDlg>(1);
    case 5:
        return std::make_unique<CCreateDatasetDlg>(0, nullptr, 1);
    case 6:
        return std::make_unique<CCreateCalibDatasetDlg>();
    default: {
        auto dialog = std::make_unique<CCreateKestruneDatasetDialog>();
        dialog->LoadSettings();
        return dialog;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static initialiser runs once per process, so the first input sets up the prefix and later
    // ones reuse it.
    static const bool ready = [] {
        pendrake::fuzz::Prefix();
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    pendrake::headless::Script script;
    std::string error;
    if (!pendrake::headless::ParseScript(text, script, error)) {
        Check(!error.empty(), "a script refused without a message");
        return 0;
    }
    // Declared before the view and the dialogs, so it is destroyed after them.
    const CPendrakeResource scope;
    // The script is moved into the view and must not be used after this line.
    pendrake::headless::HeadlessView view(std::move(script));
    pendrake::window::SetDialogView(&view);
    INT_PTR result = 0;
    // These two dialogs are run through a static ShowDialog on a document instead of DoModal on an
    // object. Its yes or no is mapped to IDOK or IDCANCEL, so the check on `result` cannot fail
    // for them; the loop over the recorded dialogs is what tests how they ended.
    if (size % 10 == 8) {
        const std::unique_ptr<CCalibrationXMLInterface> document(
            CCalibrationXMLInterface::Create());
        result = CCalibrationInterfaceDialog::ShowDialog(*document, nullptr) ? IDOK : IDCANCEL;
    } else if (size % 10 == 9) {
        const std::unique_ptr<CPSDXMLInterface> document(CPSDXMLInterface::Create());
        result = CPSDInterfaceDialog::ShowDialog(*document, nullptr) ? IDOK : IDCANCEL;
    } else {
        // The temporary owner lives to the end of this statement, so the dialog is destroyed
        // before view.Finish() runs.
        result = MakeDialog(size)->DoModal();
    }
    view.Finish();
    // The view is a local of this call; clearing the pointer keeps it from outliving the view.
    pendrake::window::SetDialogView(nullptr);
    Check(result == IDOK || result == IDCANCEL, "DoModal gave " + std::to_string(result));
    for (const auto* entry : view.GetRecord().Dialogs())
        Check(entry->result == IDOK || entry->result == IDCANCEL,
              "dialog " + entry->templateName + " ended with " + std::to_string(entry->result));
    Check(!pendrake::headless::RecordToJson(view.GetRecord()).empty(), "no record");
    return 0;
}
