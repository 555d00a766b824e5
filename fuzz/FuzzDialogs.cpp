// The library's dialogs as the host opens them.

#include "fuzz/FuzzDialogs.h"

#include "automation/CalibrationInterfaceDialog.h"
#include "automation/PSDInterfaceDialog.h"
#include "datasets/CreateCalibDatasetDlg.h"
#include "datasets/CreateDatasetDlg.h"
#include "datasets/CreateKestruneDatasetDialog.h"
#include "module/PendrakeResource.h"
#include "run/RealtimeQCDlg.h"
#include "run/SampleExecuteDlg.h"
#include "run/SentrelEmailSetupDlg.h"
#include "xml/CalibrationXMLInterface.h"
#include "xml/PSDXMLInterface.h"

#include <memory>

namespace pendrake::fuzz {
namespace {

// Builds the dialog for ways 0 to 7 without showing it and hands ownership to the caller.
// RunLibraryDialog deals with 8 and 9 first, so `default` stands for 7 alone; a new way without
// its own case would land there too.
std::unique_ptr<CDialog> MakeDialog(std::size_t way) {
    switch (way) {
    case 0: {
        auto dialog = std::make_unique<CSampleExecuteDlg>();
        dialog->LoadSettings("Fuzz");
        // Set after LoadSettings, so the range is 1 to 3 whatever the load left in these fields.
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
        // The null parent only fills the second position, so that the 1 reaches the Morvane
        // selector.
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

INT_PTR RunLibraryDialog(std::size_t which) {
    // Declared first so that it outlives each dialog and document below.
    const CPendrakeResource scope;
    // Any value is accepted: 23 gives 3, the plain quantify dialog.
    const std::size_t way = which % kDialogWays;
    if (way == 8) {
        const std::unique_ptr<CCalibrationXMLInterface> document(
            CCalibrationXMLInterface::Create());
        // The document stays owned here while the dialog works on it by reference; the yes-or-no
        // answer becomes a DoModal-style result.
        return CCalibrationInterfaceDialog::ShowDialog(*document, nullptr) ? IDOK : IDCANCEL;
    }
    if (way == 9) {
        const std::unique_ptr<CPSDXMLInterface> document(CPSDXMLInterface::Create());
        return CPSDInterfaceDialog::ShowDialog(*document, nullptr) ? IDOK : IDCANCEL;
    }
    // The temporary pointer keeps the dialog alive until DoModal has returned, then destroys it
    // before the scope ends.
    return MakeDialog(way)->DoModal();
}

} // namespace pendrake::fuzz
