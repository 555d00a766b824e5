// A person's session in the Qt windows, recorded as a script and played back by the scripted
// user on a fresh prefix, then again on that prefix: the same report and the same files, byte
// for byte, for each dialog the library has. A password typed in the session never appears in the
// script.

#include "tests/support/ScriptDialogs.h"
#include "tests/support/TempPrefix.h"
#include "tests/ui/qt/QtTestSupport.h"
#include "tools/dialogs/ExportedDialogs.h"

#include "ui/headless/HeadlessView.h"
#include "ui/headless/JsonScript.h"
#include "ui/headless/ScriptRecorder.h"

#include "automation/AutomationIds.h"
#include "automation/CalibrationInterfaceDialog.h"
#include "automation/PSDInterfaceDialog.h"
#include "datasets/CreateCalibDatasetDlg.h"
#include "datasets/CreateDatasetDlg.h"
#include "datasets/CreateKestruneDatasetDialog.h"
#include "datasets/DatasetIds.h"
#include "host/QuantifySamples.h"
#include "module/PendrakeResource.h"
#include "platform/fs/WinPath.h"
#include "run/RealtimeQCDlg.h"
#include "run/RealtimeQCIds.h"
#include "run/SampleExecuteDlg.h"
#include "run/SentrelEmailSetupDlg.h"
#include "run/SentrelEmailSetupIds.h"
#include "run/StartRunIds.h"
#include "xml/CalibrationXMLInterface.h"
#include "xml/PSDXMLInterface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using namespace pendrake::run;
namespace ds = pendrake::datasets;
namespace cal = pendrake::automation::calibration;
namespace psd = pendrake::automation::psd;
using pendrake::headless::HeadlessView;
using pendrake::headless::Script;
using pendrake::headless::ScriptRecorder;
using pendrake::headless::ScriptSecrets;
using pendrake::qt::DialogWindow;

// The settings section that the start-run and real-time QC hosts load from; the latter also saves
// to it after OK.
constexpr const char* kSection = "SampleList12";
// Typed in the e-mail session, given to the replay as the answer to the script's secret, and
// searched for in the script. It must stay a text that would not turn up there for another reason.
constexpr const char* kPassword = "s3cret-Pa55";

// Looks up the prefix at the moment of the call, so call it while the session's TempPrefix is in
// place. "Corvanta/warmup.exe" becomes that prefix's drive_c/Corvanta/warmup.exe.
QString Native(const std::string& relativeToDriveC) {
    return QString::fromStdString(
        (pendrake::fs::PrefixDir() / "drive_c" / relativeToDriveC).string());
}

// What a person does, through the widgets.
void Type(DialogWindow& window, int id, const QString& text) {
    // If the control is missing or is no line edit, WidgetOf gives null and ReplaceText reports
    // the failure.
    ReplaceText(WidgetOf<QLineEdit>(window, id), text);
}
void Press(DialogWindow& window, int id) {
    // QAbstractButton is the common base of push buttons, check boxes and radio buttons, so one
    // helper serves them all.
    ClickWidget(WidgetOf<QAbstractButton>(window, id));
}
// Toggles the item, so a second call on the same item takes the tick away again. The text must
// match exactly one item.
void Tick(DialogWindow& window, int id, const QString& item) {
    auto* list = WidgetOf<QListWidget>(window, id);
    ASSERT_NE(list, nullptr);
    const auto found = list->findItems(item, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    ClickListItem(list, list->row(found.front()));
}
void Paste(DialogWindow& window, int id, const QString& text) {
    auto* edit = WidgetOf<QPlainTextEdit>(window, id);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Selecting everything makes the insertion replace the old text instead of adding to it.
    edit->selectAll();
    edit->insertPlainText(text);
}
// The next file dialog gets this file of drive C:, or Cancel when it is empty; `then` runs
// once it has been answered (to answer what the choice brings up).
void WhenFileDialogAppears(std::string relativeToDriveC, std::function<void()> then = {}) {
    // Captured by value, because the handler runs from a timer after this function has returned.
    WhenQtBoxAppears([relativeToDriveC, then](QWidget* shown) {
        auto* dialog = dynamic_cast<QFileDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        if (relativeToDriveC.empty())
            dialog->reject();
        else
            ChooseFile(dialog, Native(relativeToDriveC));
        // A message box that follows the choice must be awaited from here and not beside the first
        // poll. Two polls running together would both match the file dialog, and the one meant for
        // the message box would fail on its type.
        if (then)
            then();
    });
}
// The next message box is answered with the button of this text.
void WhenMessageBoxAppears(QString button) {
    WhenQtBoxAppears([button](QWidget* shown) {
        auto* box = dynamic_cast<QMessageBox*>(shown);
        ASSERT_NE(box, nullptr);
        // The text must be equal to the button's. If no button has it nothing is clicked, and the
        // box stays up until the session's time limit.
        for (auto* candidate : box->buttons())
            if (candidate->text() == button)
                QTest::mouseClick(candidate, Qt::LeftButton);
    });
}

// The host's report of a dialog: its result and every public field afterwards.
class Report {
public:
    // Returns itself so that calls can be chained: Report()("a", 1)("b", 2).Text() gives
    // "a=1\nb=2\n". A bool is written as 1 or 0. The line end matters to the sessions' mustReport,
    // since "m_nToSample=9\n" does not match a value of 96.
    template <class Value> Report& operator()(const char* name, const Value& value) {
        m_out << name << "=" << value << "\n";
        return *this;
    }
    std::string Text() const { return m_out.str(); }

private:
    std::ostringstream m_out;
};

std::string StartRun() {
    // Declared ahead of the dialog, so it is destroyed after it; the other hosts below keep the
    // same order.
    CPendrakeResource scope;
    CSampleExecuteDlg d;
    // The settings are loaded first, so the range and banner the host sets next win over anything
    // loaded.
    d.LoadSettings(kSection);
    d.m_nFromSample = 1;
    d.m_nToSample = 96;
    d.m_strBannerText = "Sample list 12";
    const INT_PTR result = d.DoModal();
    // The fields are reported whatever the result, so a cancelled dialog's fields are compared as
    // well.
    return Report()("result", result)("m_nToSample", d.m_nToSample)(
               "m_nFromSample", d.m_nFromSample)("m_bAcquire", d.m_bAcquire)(
               "m_bProcess", d.m_bProcess)("m_bPriority", d.m_bPriority)(
               "m_bNightTime", d.m_bNightTime)("m_bRealtimeQC", d.m_bRealtimeQC)(
               "m_strPostRunProcess", d.m_strPostRunProcess.str())("m_strPreRunProcess",
                                                                   d.m_strPreRunProcess.str())(
               "m_bEnablePostRun", d.m_bEnablePostRun)("m_bEnablePreRun", d.m_bEnablePreRun)(
               "m_bQuantify", d.m_bQuantify)("m_bProfile", d.m_bProfile)("m_bUpload", d.m_bUpload)(
               "m_bPSDMaldi", d.m_bPSDMaldi)("m_strPostRunName", d.m_strPostRunName.str())(
               "m_strPreRunName", d.m_strPreRunName.str())
        .Text();
}

std::string RealtimeQC() {
    CPendrakeResource scope;
    CRealtimeQCDlg d(TRUE, "C:\\Corvanta\\Methods\\Batch QC.mdb", "Sample list 12");
    d.LoadSettings(kSection);
    // The settings are saved only after OK. What is saved lands in the prefix, where the
    // comparison of the files sees it.
    const INT_PTR result = d.DoModal();
    if (result == IDOK)
        d.SaveSettings(kSection);
    return Report()("result", result)("m_bUseBatchMethod", d.m_bUseBatchMethod)(
               "m_strMethodFile", d.m_strMethodFile.str())("m_strEmailAddresses",
                                                           d.m_strEmailAddresses.str())
        .Text();
}

std::string EmailSetup() {
    CPendrakeResource scope;
    CSentrelEmailSetupDlg d;
    // This dialog's settings are loaded and saved without a section name, unlike those of the
    // real-time QC dialog.
    d.LoadSettings();
    const INT_PTR result = d.DoModal();
    if (result == IDOK)
        d.SaveSettings();
    // The password is compared, not printed: the report of a replay must hold the same one.
    return Report()("result", result)("m_bAllowAddressEdit", d.m_bAllowAddressEdit)(
               "m_bAllowLogin", d.m_bAllowLogin)("m_strEmailAddresses",
                                                 d.m_strEmailAddresses.str())(
               "m_strFromAddress", d.m_strFromAddress.str())("m_strAccount", d.m_strAccount.str())(
               "m_strDomain", d.m_strDomain.str())("passwordIsTheOneTyped",
                                                   d.m_strPassword == kPassword)(
               "m_strServer", d.m_strServer.str())("m_strSystemName", d.m_strSystemName.str())
        .Text();
}

// The quantify dataset dialog of one variant, loaded with a record as the host loads it; the
// record it gives back after OK.
std::string Quantify(int brantel, int morvane) {
    CPendrakeResource scope;
    // The two flags choose the variant: the sessions below use (0, 1), (1, 0) and (0, 0).
    CCreateDatasetDlg d(brantel, nullptr, morvane);
    d.m_strBannerText = "Sample list 12";
    CQuantifySamples record;
    // The range and the two "Old Panel" files are starting values that differ from what the
    // sessions enter, so the report shows whether the input took effect.
    record.m_nFromSample = 1;
    record.m_nToSample = 96;
    record.m_bIntegrate = 1;
    record.m_bQuantify = 1;
    record.m_strMethodFile = "C:\\Corvanta\\Methods\\Old Panel.mdb";
    record.m_strCalFile = "C:\\Corvanta\\Curves\\Old Panel.cdb";
    d.SetParameters(record);
    const INT_PTR result = d.DoModal();
    // A second, untouched record. After Cancel it is not filled, so the report then shows a new
    // record's values and not what was in the dialog.
    CQuantifySamples back;
    if (result == IDOK)
        d.GetParameters(back);
    return Report()("result", result)("m_nFromSample", back.m_nFromSample)("m_nToSample",
                                                                           back.m_nToSample)(
               "m_bImport", back.m_bImport)("m_bUpdateMethodTimes", back.m_bUpdateMethodTimes)(
               "m_bUpdateIonRatios", back.m_bUpdateIonRatios)("m_bIntegrate", back.m_bIntegrate)(
               "m_bCalibrate", back.m_bCalibrate)("m_bQuantify", back.m_bQuantify)(
               "m_bBlankSubtract", back.m_bBlankSubtract)("m_bPrint", back.m_bPrint)(
               "m_bExportLims", back.m_bExportLims)("m_strMethodFile", back.m_strMethodFile.str())(
               "m_strCalFile", back.m_strCalFile.str())(
               "m_strReportFile", back.m_strReportFile.str())("m_strLimsFile",
                                                              back.m_strLimsFile.str())
        .Text();
}

std::string KestruneCalibration() {
    CPendrakeResource scope;
    CCreateCalibDatasetDlg d;
    // No settings are loaded or saved for this dialog; its fields come from the host alone.
    d.m_strProject = "C:\\Projects\\Lipids";
    d.m_strSampleList = "C:\\Projects\\Lipids\\Plate 7.spl";
    d.m_nFromSample = 1;
    d.m_nToSample = 12;
    const INT_PTR result = d.DoModal();
    return Report()("result", result)("m_strMethod", d.m_strMethod.str())(
               "m_nFromSample", d.m_nFromSample)("m_nToSample", d.m_nToSample)
        .Text();
}

std::string KestruneDataset() {
    CPendrakeResource scope;
    CCreateKestruneDatasetDialog d;
    d.LoadSettings();
    // Set after LoadSettings, so that the host's project, sample list and range replace anything
    // loaded.
    d.m_strProject = "C:\\Projects\\Lipids";
    d.m_strSampleList = "C:\\Projects\\Lipids\\Plate 7.spl";
    d.m_nFromSample = 1;
    d.m_nToSample = 48;
    const INT_PTR result = d.DoModal();
    if (result == IDOK)
        d.SaveSettings();
    return Report()("result", result)("m_strMethod", d.m_strMethod.str())("m_strCalibration",
                                                                          d.m_strCalibration.str())(
               "m_nFromSample", d.m_nFromSample)("m_nToSample", d.m_nToSample)
        .Text();
}

// The path starts at the prefix and not at drive C:, hence the "drive_c/" in most calls;
// security.ini stands at the top of the prefix.
void WriteFile(const std::string& relativeToPrefix, const std::string& bytes) {
    const auto path = pendrake::fs::PrefixDir() / relativeToPrefix;
    // Makes the folders on the way, so the callers need not prepare them. An existing file is
    // overwritten.
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the bytes as given, with no translation of line ends.
    std::ofstream(path, std::ios::binary) << bytes;
}

// An automation dialog the host's way: a document made and given a project, the dialog,
// and the document saved as a command file whatever the answer.
template <class Document, class Dialog> std::string Automation(const char* commandFile) {
    // The pointer takes ownership of the document that Create returns, and it outlives both the
    // dialog and the save.
    std::unique_ptr<Document> document(Document::Create());
    document->SetProject("C:\\Corvanta\\Projects\\Demo");
    const bool accepted = Dialog::ShowDialog(*document, nullptr);
    // Saved after Cancel too, so the command file is part of the file comparison for either
    // answer.
    const bool saved = document->Save(commandFile);
    return Report()("accepted", accepted)("saved", saved).Text();
}

void PrepareAutomation() {
    WriteFile("drive_c/Corvanta/Projects/Demo/Data/Sample 001.raw", "raw");
    WriteFile("drive_c/Corvanta/Projects/Demo/Data/PSD 001.raw", "raw");
    WriteFile("drive_c/Corvanta/Projects/Demo/Acqudb/Cal01.cal", "calibration");
    WriteFile("drive_c/Corvanta/Projects/Demo/Methdb/Psd.ppm", "method");
    // An empty file whose use is to make the Jobs folder exist, where both automation sessions
    // save their command files.
    WriteFile("drive_c/Corvanta/Jobs/.keep", "");
}

// Files for all the dataset sessions together. A session that uses only some of them still
// compares equal, because the same set is written on both prefixes.
void PrepareDatasets() {
    WriteFile("drive_c/Corvanta/Methods/Steroid Panel.mdb", "method");
    WriteFile("drive_c/Corvanta/Curves/Steroid Panel.cdb", "curve");
    WriteFile("drive_c/Projects/Lipids/MethDB/Lipid Calibration.cbp", "parameters");
    WriteFile("drive_c/Projects/Lipids/MethDB/Lipid Profile.kem", "method");
    WriteFile("drive_c/Projects/Lipids/CurveDB/Lipid Profile.kec", "calibration");
}

// One session is recorded once and replayed twice: `prepare` runs once on each of the two
// prefixes, `host` runs three times and `person` drives only the recording.
struct RecordedSession {
    // Becomes part of the GoogleTest name, so it must be unique and made of letters, digits and
    // underscores. kSessionsShowing refers to the session by it.
    std::string name;
    std::function<void()> prepare;              // files the session needs, on each prefix alike
    std::function<std::string()> host;          // what the host does; answers its report
    std::vector<QtSteps> person;                // what the person does in each dialog as it shows
    // Compared as a piece of the report's text, with its line end. It keeps a session whose clicks
    // went nowhere from passing merely because the replay did nothing either.
    std::string mustReport;                     // a line of the report that only the input gives
    std::map<std::string, std::string> secrets; // what the script asks for, and its answers
};

// GoogleTest finds this by the argument's type and prints the name where it would otherwise dump
// the object's bytes.
void PrintTo(const RecordedSession& session, std::ostream* os) {
    *os << session.name;
}

// The bundled demo's run start, done by a person.
std::vector<QtSteps> DemoStartRun() {
    // The first entry drives the start-run dialog and the second the user processes dialog that
    // opens from it. The second runs in the middle of the first, during the press on
    // kIdUserProcesses.
    return {[](HWND, DialogWindow& w) {
                Type(w, kIdFromSample, "1");
                Type(w, kIdToSample, "24");
                Tick(w, kIdProcessList, "Auto Process Samples");
                Press(w, kIdUserProcesses); // the user processes run inside this click
                // Has to follow the user processes dialog, whose steps give the pre-run process
                // this name. Tick fails if the list does not hold exactly one such item.
                Tick(w, kIdProcessList, "Warm-up");
                Press(w, IDOK);
            },
            [](HWND, DialogWindow& w) {
                Type(w, kIdPreRunName, "Warm-up");
                // Set up before the press on Browse, because that press does not return until the
                // file dialog has been closed. The sessions below keep the same order.
                WhenFileDialogAppears("Corvanta/warmup.exe");
                Press(w, kIdPreRunBrowse);
                Press(w, IDOK);
            }};
}

void PrepareDemo() {
    // The program the person picks as the pre-run process; an empty file is enough, as it is only
    // chosen here.
    WriteFile("drive_c/Corvanta/warmup.exe", "");
}

// Builds the table anew at each call. Both the parameterised test and the coverage test use it,
// and a new session also needs an entry in kSessionsShowing. No step runs while the table is
// built, so it needs neither the application nor a prefix.
std::vector<RecordedSession> Sessions() {
    return {
        {"StartRunWithUserProcesses",
         PrepareDemo,
         StartRun,
         DemoStartRun(),
         "m_strPreRunProcess=C:\\Corvanta\\warmup.exe\n",
         {}},
        {"StartRunRangeRefusedFileCancelledKeys",
         PrepareDemo,
         StartRun,
         {[](HWND, DialogWindow& w) {
              // The refused OK leaves the dialog open, so the same steps carry on and enter 30
              // later. The expected line m_nToSample=30 shows that the refused number did not
              // stay.
              Type(w, kIdToSample, "20000");
              WhenMessageBoxAppears("OK"); // the range check refuses
              Press(w, IDOK);
              Press(w, kIdNightTime);
              // Runs the second entry's steps, which leave by Escape, before the typing on the
              // next line goes on.
              Press(w, kIdUserProcesses);
              Type(w, kIdToSample, "30");
              QTest::keyClick(&w, Qt::Key_Return); // Enter in an edit: the default button
          },
          [](HWND, DialogWindow& w) {
              Type(w, kIdPostRunName, "Wash");
              WhenFileDialogAppears(""); // the person cancels the file dialog
              Press(w, kIdPostRunBrowse);
              QTest::keyClick(&w, Qt::Key_Escape); // and the dialog: the name is not kept
          }},
         "m_nToSample=30\n",
         {}},
        {"RealtimeQCMethodRefusedThenChosen",
         [] {
             // Allows one folder only. The file under Elsewhere does exist, so the refusal is due
             // to its location and not to a missing file.
             WriteFile("security.ini", "[Security]\nEnabled=1\n[Locations]\n"
                                       "Allowed=C:\\Corvanta\\Methods\n");
             WriteFile("drive_c/Corvanta/Methods/QC.mdb", "method");
             WriteFile("drive_c/Corvanta/Elsewhere/Other.mdb", "method");
         },
         RealtimeQC,
         {[](HWND, DialogWindow& w) {
             // Two presses take a two-state box away from its starting state and back, so the
             // replay must arrive at the same report after a detour.
             Press(w, qc::IDC_QC_USE_BATCH);
             Press(w, qc::IDC_QC_USE_BATCH);
             // Refused: security does not allow that location, and says so.
             WhenFileDialogAppears("Corvanta/Elsewhere/Other.mdb",
                                   [] { WhenMessageBoxAppears("OK"); });
             Press(w, qc::IDC_QC_BROWSE);
             // The same button again after the refusal, this time with a file inside the allowed
             // folder, which is the one the report must name.
             WhenFileDialogAppears("Corvanta/Methods/QC.mdb");
             Press(w, qc::IDC_QC_BROWSE);
             Press(w, IDOK);
         }},
         "m_strMethodFile=C:\\Corvanta\\Methods\\QC.mdb\n",
         {}},
        {"MorvaneQuantifyMethodChosen",
         PrepareDatasets,
         [] { return Quantify(0, 1); },
         {[](HWND, DialogWindow& w) {
             Press(w, ds::kIdImport);
             // The host's record starts with m_bIntegrate at 1, so the press works against a
             // loaded value and not an empty one.
             Press(w, ds::kIdIntegrate);
             // Replaces the "Old Panel.mdb" that the host loaded into the dialog.
             WhenFileDialogAppears("Corvanta/Methods/Steroid Panel.mdb");
             Press(w, ds::kIdMethodBrowse);
             Type(w, ds::kIdToSample, "48");
             Press(w, IDOK);
         }},
         "m_strMethodFile=C:\\Corvanta\\Methods\\Steroid Panel.mdb\n",
         {}},
        {"BrantelQuantifyRangeAndCurve",
         PrepareDatasets,
         [] { return Quantify(1, 0); },
         {[](HWND, DialogWindow& w) {
             // The host loads 1 as the first sample, so the 5 in the report can only come from
             // this typing.
             Type(w, ds::kIdFromSample, "5");
             WhenFileDialogAppears("Corvanta/Curves/Steroid Panel.cdb");
             Press(w, ds::kIdCurveBrowse);
             Press(w, IDOK);
         }},
         "m_nFromSample=5\n",
         {}},
        {"PlainQuantifyCancelled",
         PrepareDatasets,
         [] { return Quantify(0, 0); },
         {[](HWND, DialogWindow& w) {
             // Changed and then abandoned. The host does not read the dialog's record after
             // Cancel, and the report's result is 2, the value of IDCANCEL.
             Press(w, ds::kIdPrint);
             QTest::keyClick(&w, Qt::Key_Escape);
         }},
         "result=2\n",
         {}},
        {"KestruneCalibrationMethodChosen",
         PrepareDatasets,
         KestruneCalibration,
         {[](HWND, DialogWindow& w) {
             WhenFileDialogAppears("Projects/Lipids/MethDB/Lipid Calibration.cbp");
             Press(w, ds::kIdCalibMethodBrowse);
             // Lowers the host's 12 to 10, so that a typed number is recorded along with the
             // chosen method.
             Type(w, ds::kIdCalibToSample, "10");
             Press(w, IDOK);
         }},
         "m_strMethod=C:\\Projects\\Lipids\\MethDB\\Lipid Calibration.cbp\n",
         {}},
        {"KestruneDatasetBothFilesChosen",
         PrepareDatasets,
         KestruneDataset,
         {[](HWND, DialogWindow& w) {
             // The two file dialogs are awaited one after the other, each just before its own
             // press. Setting up both polls at once would let either of them answer the first
             // dialog.
             WhenFileDialogAppears("Projects/Lipids/MethDB/Lipid Profile.kem");
             Press(w, ds::kIdKestruneMethodBrowse);
             WhenFileDialogAppears("Projects/Lipids/CurveDB/Lipid Profile.kec");
             Press(w, ds::kIdKestruneCalibrationBrowse);
             Type(w, ds::kIdKestruneToSample, "96");
             Press(w, IDOK);
         }},
         "m_nToSample=96\n",
         {}},
        {"PsdInterfaceFromDataBrowserAndFiles",
         PrepareAutomation,
         [] {
             return Automation<CPSDXMLInterface, CPSDInterfaceDialog>(
                 "C:\\Corvanta\\Jobs\\psd.xml");
         },
         {[](HWND, DialogWindow& w) {
             Press(w, psd::kIdRadioRaw);
             // Four browse buttons follow, each with its own poll set up just before the press.
             // The press returns only when its dialog has been answered, so the files cannot be
             // mixed up.
             WhenFileDialogAppears("Corvanta/Projects/Demo/Data/Sample 001.raw");
             Press(w, psd::kIdRawBrowse); // the host's data browser
             WhenFileDialogAppears("Corvanta/Projects/Demo/Data/PSD 001.raw");
             Press(w, psd::kIdRawFragmentBrowse);
             WhenFileDialogAppears("Corvanta/Projects/Demo/Acqudb/Cal01.cal");
             Press(w, psd::kIdCalibrationBrowse);
             WhenFileDialogAppears("Corvanta/Projects/Demo/Methdb/Psd.ppm");
             Press(w, psd::kIdMethodBrowse);
             Press(w, psd::kIdStitchSpectra);
             Press(w, IDOK);
         }},
         "accepted=1\n",
         {}},
        {"CalibrationInterfaceRawBrowsedThenCancelled",
         PrepareAutomation,
         [] {
             return Automation<CCalibrationXMLInterface, CCalibrationInterfaceDialog>(
                 "C:\\Corvanta\\Jobs\\calibration.xml");
         },
         {[](HWND, DialogWindow& w) {
             // The first browse is cancelled and the same button is then used again, so the file
             // of the second choice is the one that counts.
             WhenFileDialogAppears(""); // the data browser cancelled
             Press(w, cal::kIdRawBrowse);
             WhenFileDialogAppears("Corvanta/Projects/Demo/Data/Sample 001.raw");
             Press(w, cal::kIdRawBrowse);
             // It is the first browse that the session's name calls cancelled. The dialog itself
             // ends with OK, hence accepted=1.
             Press(w, IDOK);
         }},
         "accepted=1\n",
         {}},
        {"EmailSetupWithPassword",
         [] {},
         EmailSetup,
         {[](HWND, DialogWindow& w) {
             Type(w, email::IDC_EMAIL_SYSTEM_NAME, "Bay 3");
             Type(w, email::IDC_EMAIL_SERVER, "smtp.lab.example");
             Press(w, email::IDC_EMAIL_LOGIN_REQUIRED);
             Type(w, email::IDC_EMAIL_ACCOUNT, "qc-sender");
             // The script may hold only the name "Password" for this value. The replay gets the
             // value itself from the session's `secrets`.
             Type(w, email::IDC_EMAIL_PASSWORD, kPassword);
             Type(w, email::IDC_EMAIL_FROM_ADDRESS, "qc@lab.example");
             // Two lines, so the recording has to carry a line break through to the replay.
             Paste(w, email::IDC_EMAIL_ADDRESSES, "ana@lab.example\nqc@lab.example");
             Press(w, email::IDC_EMAIL_ALLOW_ADDRESS_EDIT);
             Press(w, IDOK);
         }},
         "passwordIsTheOneTyped=1\n",
         {{"Password", kPassword}}},
    };
}

// The sessions above that show each exported dialog, by the dialog's name in the list of them.
const std::map<std::string, std::vector<std::string>> kSessionsShowing = {
    {"start run", {"StartRunWithUserProcesses", "StartRunRangeRefusedFileCancelledKeys"}},
    {"user processes", {"StartRunWithUserProcesses", "StartRunRangeRefusedFileCancelledKeys"}},
    {"real-time QC", {"RealtimeQCMethodRefusedThenChosen"}},
    {"e-mail configuration", {"EmailSetupWithPassword"}},
    {"quantify samples", {"PlainQuantifyCancelled"}},
    {"Brantel dataset", {"BrantelQuantifyRangeAndCurve"}},
    {"Morvane dataset", {"MorvaneQuantifyMethodChosen"}},
    {"Kestrune calibration dataset", {"KestruneCalibrationMethodChosen"}},
    {"Kestrune dataset", {"KestruneDatasetBothFilesChosen"}},
    {"calibration interface", {"CalibrationInterfaceRawBrowsedThenCancelled"}},
    {"PSD interface", {"PsdInterfaceFromDataBrowserAndFiles"}},
};

// Every dialog of the list has a recorded session, and the table names only dialogs of the
// list and sessions that exist.
TEST(RecordReplayQtSessions, EveryExportedDialogHasOne) {
    // First direction: an exported dialog without an entry, or with an empty list of sessions,
    // fails here, so a new dialog cannot go unrecorded unnoticed.
    for (const auto& dialog : pendrake::dialogs::ExportedDialogs()) {
        const auto sessions = kSessionsShowing.find(dialog.name);
        EXPECT_TRUE(sessions != kSessionsShowing.end() && !sessions->second.empty())
            << dialog.name
            << ": no recorded session shows it; add one to Sessions() and "
               "kSessionsShowing";
    }
    const std::vector<RecordedSession> all = Sessions();
    // Second direction: a renamed or removed dialog or session leaves a dead name in the table.
    // The main test silently skips names it cannot find, so they have to be caught here.
    for (const auto& [name, sessions] : kSessionsShowing) {
        EXPECT_NE(pendrake::dialogs::FindExportedDialog(name), nullptr)
            << "'" << name << "' is no exported dialog";
        for (const std::string& session : sessions)
            EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                                    [&](const RecordedSession& s) { return s.name == session; }))
                << name << ": no session " << session;
    }
}

// Holds no state of its own; what differs between the tests is the session they get as parameter.
class RecordReplayQtTest : public ::testing::TestWithParam<RecordedSession> {};

// Records the session under the Qt view, checks the script by itself, then replays it twice
// without widgets and compares the report and the files with those of the recording.
TEST_P(RecordReplayQtTest, TheRecordedScriptReplaysHeadlessToTheSameReportAndFiles) {
    const RecordedSession& session = GetParam();
    std::string qtReport;
    std::map<std::string, std::string> qtFiles;
    std::string script;
    std::vector<std::string> secretNames;
    {
        // The recording's prefix lives in this block only, so that it is gone before the replay's
        // prefix is made. The report, script, secret names and files are therefore copied to
        // variables outside it.
        TempPrefix recorded;
        session.prepare();
        // Made before the host opens its first dialog and kept until the script has been read from
        // it.
        ScriptRecorder recorder;
        RunHostInQtView([&] { qtReport = session.host(); }, session.person);
        script = recorder.ToJson();
        secretNames = recorder.SecretNames();
        EXPECT_TRUE(recorder.Problems().empty());
        // Read after the host has finished, so the settings and command files it saved are
        // included.
        qtFiles = FilesUnder(recorded.Path());
    }
    // Fatal, because comparing replays with a session that received no input would prove nothing.
    ASSERT_NE(qtReport.find(session.mustReport), std::string::npos)
        << "the person's input did not arrive:\n"
        << qtReport << script;
    // The recording holds each dialog the session is said to show, where it opened.
    const std::vector<ScriptDialog> shown = DialogsOfScript(script);
    for (const auto& [name, sessions] : kSessionsShowing) {
        const auto* dialog = pendrake::dialogs::FindExportedDialog(name);
        // Passes over the table's entries that do not list this session. A name that is no
        // exported dialog is reported by the coverage test instead.
        if (dialog == nullptr ||
            std::find(sessions.begin(), sessions.end(), session.name) == sessions.end())
            continue;
        // A dialog is recognised by its template id together with where it was opened from, and
        // both must match an entry of the script.
        const ScriptDialog wanted{dialog->templateId, dialog->openedFromTemplate};
        EXPECT_NE(std::find(shown.begin(), shown.end(), wanted), shown.end())
            << name << " is not in the recording:\n"
            << script;
    }

    // The map yields its names in sorted order, so with several secrets SecretNames would have to
    // be in that order too. For a session without secrets the list must be empty.
    std::vector<std::string> expectedNames;
    for (const auto& [name, value] : session.secrets) {
        expectedNames.push_back(name);
        // Looks for the plain value anywhere in the script, not just in the field where it was
        // typed.
        EXPECT_EQ(script.find(value), std::string::npos) << "a secret stands in the script";
    }
    EXPECT_EQ(secretNames, expectedNames);

    ScriptSecrets secrets;
    secrets.given = session.secrets;
    // Keeps the replay to the answers given here, so that a variable set on the machine cannot
    // change the outcome.
    secrets.fromEnvironment = false;
    Script parsed;
    std::string error;
    // Fatal, since `parsed` is of no use when parsing fails; the message shows both the error and
    // the script.
    ASSERT_TRUE(pendrake::headless::ParseScript(script, parsed, error, secrets)) << error << "\n"
                                                                                 << script;
    // Made once, outside the loop, so the second run meets the files and settings that the first
    // one left.
    TempPrefix replayed;
    session.prepare();
    // Replayed on a fresh prefix, then again where it has just run: it changes nothing the
    // second time and reports the same, as the recording says what was chosen, not the clicks
    // that chose it.
    for (const char* run : {"fresh", "again"}) {
        // Adds the run's name to each failure below, which tells a wrong replay from one that
        // fails only when repeated.
        SCOPED_TRACE(run);
        // A new view for each run, so the second plays the script from its beginning.
        HeadlessView user(parsed);
        pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&user);
        const std::string headlessReport = session.host();
        // Called after the host has returned and before the record's errors are read.
        user.Finish();
        // Put back before `user` is destroyed at the end of the pass, so no pointer to it remains
        // in use.
        pendrake::window::SetDialogView(previous);
        EXPECT_FALSE(user.GetRecord().HasErrors())
            << ::testing::PrintToString(user.GetRecord().Errors()) << "\n"
            << script;
        EXPECT_EQ(headlessReport, qtReport) << script;
        // Holds for the second run too: it is compared with the files of a single recorded
        // session, so a replay that added something each time would fail here.
        EXPECT_EQ(FilesUnder(replayed.Path()), qtFiles) << script;
    }
}

// Each test is named after its session, so one session can be picked with a GoogleTest filter.
INSTANTIATE_TEST_SUITE_P(Dialogs, RecordReplayQtTest, ::testing::ValuesIn(Sessions()),
                         [](const auto& test) { return test.param.name; });

} // namespace
} // namespace pendrake::test

namespace pendrake::test {
namespace {

// The bundled demo's run start, recorded from a person's session in the Qt windows: the test
// programs of the host replay it headless (tests/tools). Set PENDRAKE_UPDATE_RECORDINGS=1 to
// write it again after a deliberate change to what the recorder writes.
TEST(RecordedDemoQtTest, ThePersonsRunStartIsTheBundledRecording) {
    const std::filesystem::path bundled =
        std::filesystem::path(PENDRAKE_SOURCE_DIR) / "tools/scripts/demo/start-run-recorded.json";
    std::string script;
    {
        TempPrefix recorded;
        PrepareDemo();
        ScriptRecorder recorder;
        std::string report;
        RunHostInQtView([&] { report = StartRun(); }, DemoStartRun());
        // The session must have ended with OK (1). The assertion returns from the test, so a
        // session that went wrong cannot reach the writing below and replace the bundled file.
        ASSERT_NE(report.find("result=1\n"), std::string::npos) << report;
        script = recorder.ToJson();
    }
    // Being set is what counts, not the value: even "0" makes it write. The comparison below then
    // reads back what was just written.
    if (std::getenv("PENDRAKE_UPDATE_RECORDINGS") != nullptr)
        std::ofstream(bundled, std::ios::binary) << script;
    // The texts must be identical, so a change in layout or key order fails just as a change in
    // content does.
    EXPECT_EQ(ReadTextFile(bundled), script);
}

} // namespace
} // namespace pendrake::test
