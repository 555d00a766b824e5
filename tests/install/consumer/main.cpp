// A host program outside the tree: includes the umbrella header, links the installed library
// and the headless view, uses the exported classes and shows the start-run dialog to a
// scripted user. Exits 0 when each did what it should.

#include <pendrake/pendrake.h>
#include <pendrake/platform/fs/WinPath.h>
#include <pendrake/platform/window/DialogView.h>
#include <pendrake/ui/headless/HeadlessView.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// The consumer's own application object: what is current while no scope is open.
CWinApp theConsumerApp("ConsumerHost");

int failures = 0;

void Check(bool condition, const char* what) {
    std::printf("%s: %s\n", condition ? "ok" : "FAILED", what);
    if (!condition)
        ++failures;
}

void UseResourceScope() {
    {
        CPendrakeResource scope;
        CWinApp* app = AfxGetApp();
        Check(app != nullptr, "a scope makes the library's application object current");
        if (app == nullptr)
            return;
        Check(std::strcmp(app->m_pszProfileName, "C:\\Corvanta\\CORVANTA.INI") == 0,
              "the settings file is CORVANTA.INI in the working directory");
        Check(AfxGetResourceHandle() == app->m_hInstance, "the library's resources are current");
        Check(app->WriteProfileInt("Consumer", "Answer", 42) != FALSE, "WriteProfileInt");
        Check(app->GetProfileInt("Consumer", "Answer", 0) == 42u, "GetProfileInt");
        CPendrakeResource copy;
        copy = scope;
    }
    Check(AfxGetApp() == &theConsumerApp, "after the scope this program's own app is current");
    Check(AfxGetStaticModuleState() == AfxGetAppModuleState(), "this program is the main module");
    // Outside a scope the settings land in this program's own store, ConsumerHost.INI in the
    // Windows folder, and not in CORVANTA.INI.
    if (const auto windows = pendrake::fs::ToNativePath("C:\\Windows"))
        std::filesystem::create_directories(*windows);
    Check(theConsumerApp.WriteProfileInt("Consumer", "Answer", 7) != FALSE,
          "WriteProfileInt outside a scope");
    Check(theConsumerApp.GetProfileInt("Consumer", "Answer", 0) == 7u,
          "GetProfileInt outside a scope");
    CPendrakeResource again;
    Check(AfxGetApp()->GetProfileInt("Consumer", "Answer", 0) == 42u,
          "CORVANTA.INI kept its own value");
}

void UseCalibrationDocument() {
    std::unique_ptr<CCalibrationXMLInterface> saved(CCalibrationXMLInterface::Create());
    Check(saved != nullptr, "CCalibrationXMLInterface::Create");
    saved->SetRaw("C:\\Corvanta\\Data\\cal.raw");
    saved->SetImportRaw(true);
    Check(saved->Save("C:\\Corvanta\\calibration.xml"), "calibration document Save");
    std::unique_ptr<CCalibrationXMLInterface> loaded(CCalibrationXMLInterface::Create());
    Check(loaded->Load("C:\\Corvanta\\calibration.xml"), "calibration document Load");
    Check(loaded->GetRaw() == "C:\\Corvanta\\Data\\cal.raw" && loaded->GetImportRaw(),
          "calibration document round trip");
    loaded->AssertValid();
    Check(loaded->GetRuntimeClass() == RUNTIME_CLASS(CObject) &&
              loaded->IsKindOf(RUNTIME_CLASS(CObject)),
          "calibration document is a CObject");
}

void UsePsdDocument() {
    std::unique_ptr<CPSDXMLInterface> saved(CPSDXMLInterface::Create());
    Check(saved != nullptr, "CPSDXMLInterface::Create");
    saved->SetMethod("C:\\Corvanta\\Methods\\psd.mth");
    saved->SetImportMethod(true);
    Check(saved->Save("C:\\Corvanta\\psd.xml"), "PSD document Save");
    std::unique_ptr<CPSDXMLInterface> loaded(CPSDXMLInterface::Create());
    Check(loaded->Load("C:\\Corvanta\\psd.xml"), "PSD document Load");
    Check(loaded->GetMethod() == "C:\\Corvanta\\Methods\\psd.mth" && loaded->GetImportMethod(),
          "PSD document round trip");
    loaded->AssertValid();
    Check(loaded->GetRuntimeClass() == RUNTIME_CLASS(CObject) &&
              loaded->IsKindOf(RUNTIME_CLASS(CObject)),
          "PSD document is a CObject");
}

// The start-run dialog as the host runs it, played by the headless view: the scripted user
// types a sample range and presses OK; the record and the dialog's fields are checked.
void ShowStartRunDialog() {
    using namespace pendrake::headless;
    // The controls by the public ids the umbrella header carries.
    namespace run = pendrake::run;
    HeadlessView view(Script().Dialog(DialogScript(run::kSampleExecuteTemplate)
                                          .Type(run::kIdFromSample, "2")
                                          .Type(run::kIdToSample, "9")
                                          .Click(IDOK)));
    pendrake::window::SetDialogView(&view);
    INT_PTR result = 0;
    int from = 0;
    int to = 0;
    {
        CPendrakeResource scope;
        CSampleExecuteDlg dialog;
        dialog.LoadSettings("ConsumerRun");
        result = dialog.DoModal();
        from = dialog.m_nFromSample;
        to = dialog.m_nToSample;
    }
    view.Finish();
    pendrake::window::SetDialogView(nullptr);
    Check(result == IDOK, "the scripted user pressed OK in the start-run dialog");
    Check(from == 2 && to == 9, "the sample range typed reached the dialog's fields");
    const Record& record = view.GetRecord();
    Check(!record.HasErrors(), "the script matched the dialog");
    const auto dialogs = record.Dialogs();
    Check(dialogs.size() == 1 && dialogs[0]->caption == "Start Sample List Run",
          "the record shows the \"Start Sample List Run\" dialog");
    CPendrakeResource scope;
    Check(AfxGetApp()->GetProfileString("ConsumerRun", "Acquire", "missing") != "missing",
          "OK saved the dialog's choices to CORVANTA.INI");
}

} // namespace

int main() {
    UseResourceScope();
    UseCalibrationDocument();
    UsePsdDocument();
    ShowStartRunDialog();
    std::printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
