// "Create Kestrune Dataset"'s SaveSettings: the six keys are one save. A save killed at any
// moment, or refused near the settings file's size limit, leaves the section whole: all of one
// save, or all of the one before.

#include "DatasetTest.h"

#include "datasets/CreateKestruneDatasetDialog.h"
#include "tests/support/KillDuringSave.h"

#include "platform/base/LastError.h"
#include "platform/module/AfxModule.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using pendrake::test::DatasetTest;
using pendrake::test::ReadTextFile;
using pendrake::test::SavedKey;

class KestruneSettingsSave : public DatasetTest {
protected:
    // Version 0 or 1 of every field, each different between the two.
    static void Fill(CCreateKestruneDatasetDialog& dialog, int version) {
        const std::string v = std::to_string(version);
        dialog.m_nFromSample = 10 + version;
        dialog.m_nToSample = 20 + version;
        dialog.m_strProject = ("C:\\Projects\\P" + v).c_str();
        dialog.m_strSampleList = ("Plate " + v).c_str();
        dialog.m_strMethod = ("C:\\Projects\\P" + v + "\\MethDB\\m.kem").c_str();
        dialog.m_strCalibration = ("C:\\Projects\\P" + v + "\\CurveDB\\c.kec").c_str();
    }
    static std::vector<SavedKey> Keys() {
        std::vector<SavedKey> keys;
        CCreateKestruneDatasetDialog first;
        CCreateKestruneDatasetDialog second;
        Fill(first, 0);
        Fill(second, 1);
        const auto add = [&](const char* key, const CString& a, const CString& b) {
            keys.push_back({"KestruneProcess", key, a.str(), b.str()});
        };
        add("StartSample", "10", "11");
        add("EndSample", "20", "21");
        add("Project", first.m_strProject, second.m_strProject);
        add("SampleList", first.m_strSampleList, second.m_strSampleList);
        add("Method", first.m_strMethod, second.m_strMethod);
        add("Calibration", first.m_strCalibration, second.m_strCalibration);
        return keys;
    }
};

TEST_F(KestruneSettingsSave, ASaveKilledAtAnyMomentLeavesTheSectionWhole) {
    const std::string file = AfxGetApp()->m_pszProfileName;
    const int torn = pendrake::test::CountTornSaves(300, file, Keys(), [](int version) {
        CCreateKestruneDatasetDialog dialog;
        Fill(dialog, version);
        dialog.SaveSettings();
    });
    EXPECT_EQ(torn, 0) << "of 300 saves killed with SIGKILL";
}

TEST_F(KestruneSettingsSave, ASaveRefusedNearTheSizeLimitWritesNoneOfItsKeys) {
    CCreateKestruneDatasetDialog dialog;
    Fill(dialog, 0);
    dialog.SaveSettings();
    const auto ini = prefix.OnDriveC("Corvanta/CORVANTA.INI");
    // Room for five keys of the next save (as long as before), not for its longer sixth.
    std::string bytes = ReadTextFile(ini);
    bytes.append((4u << 20) - bytes.size() - 40, ';');
    std::ofstream(ini, std::ios::binary | std::ios::trunc) << bytes;

    CCreateKestruneDatasetDialog longer;
    Fill(longer, 1);
    longer.m_strCalibration += CString(std::string(80, 'c').c_str());
    ::SetLastError(ERROR_SUCCESS);
    longer.SaveSettings();
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_FILE_TOO_LARGE));
    EXPECT_TRUE(ReadTextFile(ini) == bytes) << "the file changed";
}

} // namespace
