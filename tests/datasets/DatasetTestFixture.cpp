/*
 * Builds the surroundings each dataset test runs in and drives a dialog through them. A test
 * writes its security file and the files it needs at Windows paths, then hands a dialog to Run,
 * which installs a headless view for the length of one DoModal call, or to PressOk, which adds the
 * closing clicks and checks the outcome. The security file path, the working folder, the dialog
 * view and the program probe outlive a single test, so they are reset or put back here.
 */
#include "DatasetTest.h"

#include "host/standins/SecuritySettings.h"
#include "platform/fs/WinPath.h"
#include "platform/window/DialogView.h"

#include <fstream>

namespace pendrake::test {

// The members are complete before this body runs. Forgetting the probe here as well as in the
// destructor covers a dialog constructed earlier in the process outside this fixture.
DatasetTest::DatasetTest() {
    pendrake::security::SetSecurityFile({});
    CCreateDatasetDlgProbe::ForgetProbe();
}

// The body runs before the members are destroyed, so the working folder is set back while the
// prefix still exists.
DatasetTest::~DatasetTest() {
    pendrake::security::SetSecurityFile({});
    pendrake::fs::SetHostWorkingDir("C:\\Corvanta");
    CCreateDatasetDlgProbe::ForgetProbe();
}

// Truncates the file on each call, so a loop can call it once per case without rights or folders
// of the previous case staying behind.
void DatasetTest::SetSecurity(const DatasetSecurity& security) {
    std::ofstream file(prefix.Path() / "security.ini", std::ios::binary | std::ios::trunc);
    file << "[Rights]\nHeld=all\n";
    for (const unsigned right : security.denied)
        file << "Denied=" << right << "\n";
    if (!security.allowed.empty()) {
        file << "[Locations]\n";
        for (const std::string& folder : security.allowed)
            file << "Allowed=" << folder << "\n";
    }
    // The naming type is written only together with a location; without one, limsNamingType has no
    // effect.
    if (!security.limsLocation.empty())
        file << "[LIMS]\nLocation=" << security.limsLocation
             << "\nNamingType=" << security.limsNamingType << "\n";
}

void DatasetTest::DenyRights(std::vector<unsigned> rights) {
    DatasetSecurity security;
    security.denied = std::move(rights);
    SetSecurity(security);
}

std::filesystem::path DatasetTest::MakeFile(const std::string& windowsPath,
                                            const std::string& text) {
    const auto native = pendrake::fs::ToNativePath(windowsPath.c_str());
    if (!native) {
        ADD_FAILURE() << "no native path for " << windowsPath;
        return {};
    }
    // The parent folders are made first, because an output stream creates a file but no folder.
    std::filesystem::create_directories(native->parent_path());
    std::ofstream(*native, std::ios::binary | std::ios::trunc) << text;
    return *native;
}

std::filesystem::path DatasetTest::MakeFolder(const std::string& windowsPath) {
    const auto native = pendrake::fs::ToNativePath(windowsPath.c_str());
    if (!native) {
        ADD_FAILURE() << "no native path for " << windowsPath;
        return {};
    }
    std::filesystem::create_directories(*native);
    return *native;
}

void DatasetTest::InstallIdentifyProgram() {
    MakeFile("C:\\Corvanta\\Identify.exe", "program");
    CCreateDatasetDlgProbe::ForgetProbe();
}

pendrake::headless::Record
DatasetTest::Run(CDialog& dialog, pendrake::headless::DialogScript script, INT_PTR& result) {
    pendrake::headless::HeadlessView view(pendrake::headless::Script().Dialog(std::move(script)));
    pendrake::window::DialogView* previous = pendrake::window::SetDialogView(&view);
    result = dialog.DoModal();
    view.Finish();
    // The view is a local object: left installed, it would be a dangling pointer for the next
    // dialog.
    pendrake::window::SetDialogView(previous);
    return view.GetRecord();
}

pendrake::headless::Record DatasetTest::PressOk(CDialog& dialog,
                                                pendrake::headless::DialogScript script,
                                                const char* refusal) {
    script.Click(IDOK);
    // The script's order is the order of events: OK brings up the message, its answer returns to
    // the open dialog, and Escape ends it, hence IDCANCEL below.
    if (refusal != nullptr)
        script.AnswerMessageBox(IDOK).Escape();
    INT_PTR result = 0;
    pendrake::headless::Record run = Run(dialog, std::move(script), result);
    EXPECT_FALSE(run.HasErrors()) << testing::PrintToString(run.Errors());
    EXPECT_EQ(result, refusal == nullptr ? IDOK : IDCANCEL);
    const auto boxes = run.MessageBoxes();
    if (refusal == nullptr) {
        EXPECT_TRUE(boxes.empty());
    } else {
        EXPECT_EQ(boxes.size(), 1u);
        // The size check above does not stop the test, so an empty list must not be indexed.
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0]->text, refusal);
        }
    }
    return run;
}

CQuantifySamples EverythingTicked() {
    CQuantifySamples record;
    record.m_nFromSample = 1;
    record.m_nToSample = 10;
    for (int* flag : {&record.m_bImport, &record.m_bUpdateMethodTimes, &record.m_bUpdateIonRatios,
                      &record.m_bIntegrate, &record.m_bCalibrate, &record.m_bQuantify,
                      &record.m_bBlankSubtract, &record.m_bPrint, &record.m_bExportLims})
        *flag = 1;
    record.m_strMethodFile = "C:\\Q\\Methods\\Assay.mdb";
    record.m_strCalFile = "C:\\Q\\Curves\\Assay.cdb";
    record.m_strReportFile = "C:\\Q\\Layouts\\Summary.brt";
    record.m_strLimsFile = "C:\\Q\\Lims\\Run.txt";
    return record;
}

} // namespace pendrake::test
