// A host program outside the tree: includes the umbrella header, links the installed library
// and uses every exported class. Exits 0 when each did what it should.

#include <pendrake/pendrake.h>
#include <pendrake/platform/fs/WinPath.h>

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

} // namespace

int main() {
    UseResourceScope();
    UseCalibrationDocument();
    UsePsdDocument();
    std::printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
