// The library's dialogs, opened the way the host opens them.

#include "ui/qt/screenshots/DialogOpeners.h"

#include "automation/CalibrationInterfaceDialog.h"
#include "automation/PSDInterfaceDialog.h"
#include "datasets/CreateCalibDatasetDlg.h"
#include "datasets/CreateDatasetDlg.h"
#include "datasets/CreateKestruneDatasetDialog.h"
#include "datasets/DatasetIds.h"
#include "module/PendrakeResource.h"
#include "run/RealtimeQCDlg.h"
#include "run/SampleExecuteDlg.h"
#include "run/SentrelEmailSetupDlg.h"
#include "run/StartRunIds.h"

#include <memory>

namespace pendrake::screenshots {

using pendrake::headless::DialogScript;
using pendrake::headless::Script;

namespace {

// The start-run and real-time QC dialogs load their settings from this same section.
constexpr const char* kSection = "SampleExecute";

// Adds Escape behind the steps the caller has already given. For the user processes entry the
// order is thus: click the button, leave the nested dialog with its own Escape, then leave the
// start-run dialog.
Script Leave(DialogScript dialog) {
    Script script;
    script.Dialog(std::move(dialog.Escape()));
    return script;
}

// Serves two entries of LibraryDialogs: the script in use, not this function, decides whether the
// user processes dialog opens on top.
void OpenStartRun() {
    // Declared before the dialog, so the resource scope outlasts it: locals are destroyed in
    // reverse order.
    CPendrakeResource scope;
    CSampleExecuteDlg dialog;
    // Settings are loaded first so that the sample values assigned below win over stored ones.
    dialog.LoadSettings(kSection);
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 96;
    dialog.m_strBannerText = "Sample list: C:\\Corvanta\\Data\\Plate 7.spl";
    dialog.DoModal();
}

void OpenRealtimeQC() {
    CPendrakeResource scope;
    // This dialog takes the method file and the banner through its constructor, where the
    // start-run dialog has its banner assigned as a field.
    CRealtimeQCDlg dialog(TRUE, "C:\\Corvanta\\Methods\\Batch QC.qcm",
                          "Sample list: C:\\Corvanta\\Data\\Plate 7.spl");
    dialog.LoadSettings(kSection);
    dialog.DoModal();
}

void OpenEmailSetup() {
    CPendrakeResource scope;
    CSentrelEmailSetupDlg dialog;
    dialog.LoadSettings();
    dialog.DoModal();
}

// The quantify dataset dialog of one variant, loaded with a record as the host loads it.
void OpenQuantify(int brantel, int morvane) {
    CPendrakeResource scope;
    // One class serves three entries, told apart by these two numbers: (0, 0) is the quantify
    // dialog, (1, 0) the Brantel one and (0, 1) the Morvane one.
    CCreateDatasetDlg dialog(brantel, nullptr, morvane);
    // The banner is set on the dialog itself; the other values travel in the record handed to
    // SetParameters.
    dialog.m_strBannerText = "Sample list: C:\\Corvanta\\Data\\Plate 7.spl";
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
    dialog.SetParameters(record);
    dialog.DoModal();
}

void OpenKestruneCalibration() {
    CPendrakeResource scope;
    // No settings are loaded for this dialog, so a field not assigned below keeps what the
    // constructor gave it.
    CCreateCalibDatasetDlg dialog;
    dialog.m_strProject = "C:\\Projects\\Lipids";
    dialog.m_strSampleList = "C:\\Projects\\Lipids\\Plate 7.spl";
    dialog.m_nFromSample = 1;
    dialog.m_nToSample = 12;
    dialog.m_strMethod = "C:\\Projects\\Lipids\\MethDB\\Lipid Calibration.cbp";
    dialog.DoModal();
}

void OpenKestruneDataset() {
    CPendrakeResource scope;
    CCreateKestruneDatasetDialog dialog;
    // Comes before the assignments, as in OpenStartRun, so that the picture shows these values
    // whatever the settings hold.
    dialog.LoadSettings();
    dialog.m_strProject = "C:\\Projects\\Lipids";
    dialog.m_strSampleList = "C:\\Projects\\Lipids\\Plate 7.spl";
    // Continues the calibration example on the same sample list: samples 1 to 12 are used there,
    // and the remaining 84, from 13 to 96, here.
    dialog.m_nFromSample = 13;
    dialog.m_nToSample = 96;
    dialog.m_strMethod = "C:\\Projects\\Lipids\\MethDB\\Lipid Profile.kem";
    dialog.m_strCalibration = "C:\\Projects\\Lipids\\CurveDB\\Lipid Profile.kec";
    dialog.DoModal();
}

// The automation dialogs are opened as a peer program's command file has them: the host
// loads the document and calls ShowDialog, with no resource scope.
void OpenCalibrationInterface() {
    // Create hands over a document the caller must delete; the unique_ptr does so after the dialog
    // has gone. ShowDialog gets a reference and the ownership stays here.
    std::unique_ptr<CCalibrationXMLInterface> document(CCalibrationXMLInterface::Create());
    document->SetProject("D:\\Projects\\Demo");
    document->SetRaw("D:\\Projects\\Demo\\Data\\Run01.raw");
    document->SetReference("D:\\Projects\\Demo\\Ref\\Std.ref");
    document->SetMethod("D:\\Projects\\Demo\\Methdb\\Cal.pcm");
    CCalibrationInterfaceDialog::ShowDialog(*document, nullptr);
}

void OpenPsdInterface() {
    std::unique_ptr<CPSDXMLInterface> document(CPSDXMLInterface::Create());
    document->SetProject("D:\\Projects\\Demo");
    document->SetRaw("D:\\Projects\\Demo\\Data\\MS01.raw");
    document->SetMSText("D:\\Projects\\Demo\\Data\\MS01.txt");
    document->SetRawFragment("D:\\Projects\\Demo\\Data\\PSD01.raw");
    document->SetMethod("D:\\Projects\\Demo\\Methdb\\Psd.ppm");
    document->SetCalibration("D:\\Projects\\Demo\\Acqudb\\Cal01.cal");
    // The document names both a raw file and a text file for the MS data, and this flag selects
    // the raw one.
    document->SetUseMSRawFile(true);
    CPSDInterfaceDialog::ShowDialog(*document, nullptr);
}

} // namespace

// Each entry pairs an opener with the script that will leave its dialog. The two must match: an
// opener blocks in its dialog until the script has dismissed it, and a script that names a
// template must name the one its opener shows. The order here is the order in which the program
// runs them.
std::vector<DialogOpener> LibraryDialogs() {
    using namespace pendrake::run;
    std::vector<DialogOpener> openers;
    openers.push_back({"start run", Leave(DialogScript(kSampleExecuteTemplate)), OpenStartRun});
    // The user processes are reached from the start-run dialog's "User Processes..." button.
    openers.push_back({"user processes",
                       Leave(DialogScript(kSampleExecuteTemplate)
                                 .Click(kIdUserProcesses)
                                 .Dialog(std::move(DialogScript(kUserProcessesTemplate).Escape()))),
                       OpenStartRun});
    // No template is named for this script, nor for the e-mail, calibration interface and PSD
    // interface entries.
    openers.push_back({"real-time QC", Leave(DialogScript()), OpenRealtimeQC});
    openers.push_back({"e-mail configuration", Leave(DialogScript()), OpenEmailSetup});
    using namespace pendrake::datasets;
    // The lambda fixes the variant numbers, because an entry's open function takes no arguments.
    openers.push_back({"quantify samples", Leave(DialogScript(kCreateDatasetTemplate)),
                       [] { OpenQuantify(0, 0); }});
    openers.push_back({"Brantel dataset", Leave(DialogScript(kCreateDatasetTemplate)),
                       [] { OpenQuantify(1, 0); }});
    openers.push_back({"Morvane dataset", Leave(DialogScript(kCreateDatasetTemplate)),
                       [] { OpenQuantify(0, 1); }});
    openers.push_back({"Kestrune calibration dataset",
                       Leave(DialogScript(kCreateCalibDatasetTemplate)), OpenKestruneCalibration});
    openers.push_back({"Kestrune dataset", Leave(DialogScript(kCreateKestruneDatasetTemplate)),
                       OpenKestruneDataset});
    openers.push_back({"calibration interface", Leave(DialogScript()), OpenCalibrationInterface});
    openers.push_back({"PSD interface", Leave(DialogScript()), OpenPsdInterface});
    return openers;
}

} // namespace pendrake::screenshots
