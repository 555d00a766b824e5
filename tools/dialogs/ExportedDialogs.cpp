// The library's exported dialogs, each opened the way the host opens it.

#include "tools/dialogs/ExportedDialogs.h"

#include "automation/AutomationIds.h"
#include "automation/CalibrationInterfaceDialog.h"
#include "automation/PSDInterfaceDialog.h"
#include "datasets/CreateCalibDatasetDlg.h"
#include "datasets/CreateDatasetDlg.h"
#include "datasets/CreateKestruneDatasetDialog.h"
#include "datasets/DatasetIds.h"
#include "module/PendrakeResource.h"
#include "run/RealtimeQCDlg.h"
#include "run/RealtimeQCIds.h"
#include "run/SampleExecuteDlg.h"
#include "run/SentrelEmailSetupDlg.h"
#include "run/SentrelEmailSetupIds.h"
#include "run/StartRunIds.h"

#include <memory>

namespace pendrake::dialogs {

namespace {

// Fills each dialog with fixed sample data, runs it modally and returns how it was closed. Each
// row of kDialogs joins one of the opening functions to a name, a class, a template and a command,
// and callers reach the rows through ExportedDialogs or FindExportedDialog. The opening functions
// take no arguments, so the table can hold them as plain function pointers.
constexpr const char* kSection = "SampleExecute";
constexpr const char* kBanner = "Sample list: C:\\Corvanta\\Data\\Plate 7.spl";

INT_PTR OpenStartRun() {
    // Declared before the dialog, the resource scope is destroyed after it and so covers its
    // construction, its run and its destruction.
    CPendrakeResource scope;
    CSampleExecuteDlg dialog;
    // Settings are loaded first, so that the sample values below replace anything they put in the
    // same fields.
    dialog.LoadSettings(kSection);
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 96;
    dialog.m_strBannerText = kBanner;
    return dialog.DoModal();
}

INT_PTR OpenRealtimeQC() {
    CPendrakeResource scope;
    CRealtimeQCDlg dialog(TRUE, "C:\\Corvanta\\Methods\\Batch QC.qcm", kBanner);
    dialog.LoadSettings(kSection);
    return dialog.DoModal();
}

INT_PTR OpenEmailSetup() {
    CPendrakeResource scope;
    CSentrelEmailSetupDlg dialog;
    dialog.LoadSettings();
    return dialog.DoModal();
}

// The quantify dataset dialog of one variant, loaded with a record as the host loads it.
template <int Brantel, int Morvane> INT_PTR OpenQuantify() {
    CPendrakeResource scope;
    // The variant is fixed by template arguments because a row holds a function without
    // parameters: the Brantel row passes 1 and 0, the Morvane row 0 and 1, and the plain one 0 for
    // both.
    CCreateDatasetDlg dialog(Brantel, nullptr, Morvane);
    dialog.m_strBannerText = kBanner;
    CQuantifySamples record;
    record.m_nFromSample = 1;
    record.m_nToSample = 96;
    record.m_bIntegrate = 1;
    record.m_bQuantify = 1;
    record.m_bBlankSubtract = 1;
    record.m_bPrint = 1;
    record.m_strMethodFile = "C:\\Corvanta\\Methods\\Steroid Panel.mdb";
    record.m_strCalFile = "C:\\Corvanta\\Curves\\Steroid Panel.cdb";
    record.m_strReportFile = "C:\\Corvanta\\Layouts\\Summary.brt";
    // The record must go in before DoModal; the banner is set on the dialog directly and not
    // through the record.
    dialog.SetParameters(record);
    return dialog.DoModal();
}

INT_PTR OpenKestruneCalibration() {
    CPendrakeResource scope;
    CCreateCalibDatasetDlg dialog;
    dialog.m_strProject = "C:\\Projects\\Lipids";
    dialog.m_strSampleList = "C:\\Projects\\Lipids\\Plate 7.spl";
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 12;
    dialog.m_strMethod = "C:\\Projects\\Lipids\\MethDB\\Lipid Calibration.cbp";
    return dialog.DoModal();
}

INT_PTR OpenKestruneDataset() {
    CPendrakeResource scope;
    CCreateKestruneDatasetDialog dialog;
    dialog.LoadSettings();
    dialog.m_strProject = "C:\\Projects\\Lipids";
    dialog.m_strSampleList = "C:\\Projects\\Lipids\\Plate 7.spl";
    // Sample 13 follows on from the 1 to 12 that OpenKestruneCalibration uses with the same sample
    // list, so the two ranges do not overlap.
    dialog.m_nFromSample = 13;
    dialog.m_nToSample = 96;
    dialog.m_strMethod = "C:\\Projects\\Lipids\\MethDB\\Lipid Profile.kem";
    dialog.m_strCalibration = "C:\\Projects\\Lipids\\CurveDB\\Lipid Profile.kec";
    return dialog.DoModal();
}

// The automation dialogs are opened as a peer program's command file has them: the host
// loads the document and calls ShowDialog, with no resource scope.
INT_PTR OpenCalibrationInterface() {
    // The pointer owns the document until this function returns; ShowDialog gets it by reference,
    // so the document outlives the dialog's run.
    std::unique_ptr<CCalibrationXMLInterface> document(CCalibrationXMLInterface::Create());
    document->SetProject("D:\\Projects\\Demo");
    document->SetRaw("D:\\Projects\\Demo\\Data\\Run01.raw");
    document->SetReference("D:\\Projects\\Demo\\Ref\\Std.ref");
    document->SetMethod("D:\\Projects\\Demo\\Methdb\\Cal.pcm");
    // ShowDialog answers yes or no, which becomes the IDOK or IDCANCEL that a row's caller
    // expects.
    return CCalibrationInterfaceDialog::ShowDialog(*document, nullptr) ? IDOK : IDCANCEL;
}

INT_PTR OpenPsdInterface() {
    std::unique_ptr<CPSDXMLInterface> document(CPSDXMLInterface::Create());
    document->SetProject("D:\\Projects\\Demo");
    document->SetRaw("D:\\Projects\\Demo\\Data\\MS01.raw");
    document->SetMSText("D:\\Projects\\Demo\\Data\\MS01.txt");
    document->SetRawFragment("D:\\Projects\\Demo\\Data\\PSD01.raw");
    document->SetMethod("D:\\Projects\\Demo\\Methdb\\Psd.ppm");
    document->SetCalibration("D:\\Projects\\Demo\\Acqudb\\Cal01.cal");
    document->SetUseMSRawFile(true);
    return CPSDInterfaceDialog::ShowDialog(*document, nullptr) ? IDOK : IDCANCEL;
}

using namespace pendrake::run;
using namespace pendrake::datasets;

// The user processes row reuses OpenStartRun, since that dialog is reached by a button in the
// start run dialog, and names the parent template and the button; the other rows leave both at 0.
// The three quantify rows share a class, a template and a command, so names must stay unique to
// tell them apart.
const ExportedDialog kDialogs[] = {
    {"start run", "CSampleExecuteDlg", kSampleExecuteTemplate, OpenStartRun, "start-run"},
    {"user processes", "CUserProcessesDlg", kUserProcessesTemplate, OpenStartRun, "start-run",
     kSampleExecuteTemplate, kIdUserProcesses},
    {"real-time QC", "CRealtimeQCDlg", static_cast<int>(qc::IDD_REALTIME_QC), OpenRealtimeQC,
     "realtime-qc"},
    {"e-mail configuration", "CSentrelEmailSetupDlg",
     static_cast<int>(email::IDD_SENTREL_EMAIL_SETUP), OpenEmailSetup, "email-setup"},
    {"quantify samples", "CCreateDatasetDlg", kCreateDatasetTemplate, OpenQuantify<0, 0>,
     "quantify"},
    {"Brantel dataset", "CCreateDatasetDlg", kCreateDatasetTemplate, OpenQuantify<1, 0>,
     "quantify"},
    {"Morvane dataset", "CCreateDatasetDlg", kCreateDatasetTemplate, OpenQuantify<0, 1>,
     "quantify"},
    {"Kestrune calibration dataset", "CCreateCalibDatasetDlg", kCreateCalibDatasetTemplate,
     OpenKestruneCalibration, "kestrune-calib"},
    {"Kestrune dataset", "CCreateKestruneDatasetDialog", kCreateKestruneDatasetTemplate,
     OpenKestruneDataset, "kestrune-dataset"},
    {"calibration interface", "CCalibrationInterfaceDialog",
     pendrake::automation::calibration::kTemplate, OpenCalibrationInterface, "calibration-doc"},
    {"PSD interface", "CPSDInterfaceDialog", pendrake::automation::psd::kTemplate, OpenPsdInterface,
     "psd-doc"},
};

} // namespace

// The span views the constant table itself, so it and pointers to its rows stay valid while the
// program runs.
std::span<const ExportedDialog> ExportedDialogs() {
    return kDialogs;
}

// Compares whole names, letter case included, and returns the first match: PSD interface finds the
// last row, psd interface finds nothing.
const ExportedDialog* FindExportedDialog(std::string_view name) {
    for (const ExportedDialog& dialog : kDialogs)
        if (name == dialog.name)
            return &dialog;
    return nullptr;
}

} // namespace pendrake::dialogs
