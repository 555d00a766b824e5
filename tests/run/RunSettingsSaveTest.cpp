// The run dialogs' saves are each one replacement of the settings file: the start-run dialog's
// eleven keys and the real-time QC setup's three, killed at any moment, leave their section
// whole (all of one save, or all of the one before).

#include "StartRunTest.h"

#include "run/RealtimeQCDlg.h"
#include "run/SampleExecuteDlg.h"
#include "tests/support/KillDuringSave.h"

#include "platform/module/AfxModule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pendrake::test::SavedKey;

// Checks SaveSettings of two dialogs by having CountTornSaves kill it over and over. Each test
// passes a list of keys with two texts apiece and a lambda that builds a fresh dialog, sets its
// fields for the version asked for and saves. The list and the lambda must agree: when a save of
// version 0 does not read back as the first texts, CountTornSaves answers kRuns and the test
// fails.
class RunSettingsSave : public pendrake::test::StartRunTest {};

constexpr int kRuns = 300;

TEST_F(RunSettingsSave, AStartRunSaveKilledAtAnyMomentLeavesTheSectionWhole) {
    std::vector<SavedKey> keys;
    // Each key has different texts in the two versions, since a key that reads the same in both
    // could not show a mixed save.
    for (const char* key : {"Acquire", "Process", "DoQuantify", "DoProfile", "Enable PreRun",
                            "Enable PostRun", "DoUpload", "DoPSDMaldi", "DoRealtimeQC"})
        keys.push_back({"Run", key, "1", "0"});
    keys.push_back({"Run", "PreRun", "C:\\pre0.exe", "C:\\pre1.exe"});
    keys.push_back({"Run", "PostRun", "C:\\post0.exe", "C:\\post1.exe"});
    const int torn =
        pendrake::test::CountTornSaves(kRuns, AfxGetApp()->m_pszProfileName, keys, [](int version) {
            CSampleExecuteDlg dialog;
            // Version 0 sets 1, to match the first text of the flags above.
            const int flag = version == 0 ? 1 : 0;
            for (int* field :
                 {&dialog.m_bAcquire, &dialog.m_bProcess, &dialog.m_bQuantify, &dialog.m_bProfile,
                  &dialog.m_bEnablePreRun, &dialog.m_bEnablePostRun, &dialog.m_bUpload,
                  &dialog.m_bPSDMaldi, &dialog.m_bRealtimeQC})
                *field = flag;
            dialog.m_strPreRunProcess = version == 0 ? "C:\\pre0.exe" : "C:\\pre1.exe";
            dialog.m_strPostRunProcess = version == 0 ? "C:\\post0.exe" : "C:\\post1.exe";
            dialog.SaveSettings("Run");
        });
    EXPECT_EQ(torn, 0) << "of " << kRuns << " saves killed with SIGKILL";
}

TEST_F(RunSettingsSave, ARealtimeQcSaveKilledAtAnyMomentLeavesTheSectionWhole) {
    const std::vector<SavedKey> keys = {
        {"RTQC", "UseBatchRTQC", "0", "1"},
        {"RTQC", "RTQCFile", "C:\\QC\\own.rtq", "C:\\QC\\batch.rtq"},
        {"RTQC", "SentrelEmailAddresses", "a@lab.example", "b@lab.example"},
    };
    const int torn =
        pendrake::test::CountTornSaves(kRuns, AfxGetApp()->m_pszProfileName, keys, [](int version) {
            CRealtimeQCDlg dialog(1, "C:\\QC\\batch.rtq", "QC");
            dialog.m_bUseBatchMethod = version;
            // The field is own.rtq in both versions, yet RTQCFile must read batch.rtq in version
            // 1: with the batch flag set, the path given to the constructor is what has to be
            // saved.
            dialog.m_strMethodFile = "C:\\QC\\own.rtq";
            dialog.m_strEmailAddresses = version == 0 ? "a@lab.example" : "b@lab.example";
            dialog.SaveSettings("RTQC");
        });
    EXPECT_EQ(torn, 0) << "of " << kRuns << " saves killed with SIGKILL";
}

} // namespace
