#pragma once

// What the dataset dialog tests share: a prefix of their own (settings, security file, the
// files the dialogs browse), a resource scope opened as the host opens one, the scripted
// user, and a look at the quantify dialog's private operations.

#include "datasets/CreateDatasetDlg.h"
#include "datasets/DatasetIds.h"

#include "module/PendrakeResource.h"
#include "tests/support/RecordLookup.h"
#include "tests/support/TempPrefix.h"
#include "ui/headless/HeadlessView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Reaches the private operations of CCreateDatasetDlg, which is a friend of it, and runs the
// once-per-process probe for the identification program again.
class CCreateDatasetDlgProbe {
public:
    static void ForgetProbe() {
        CCreateDatasetDlg::m_sbCheckedDuvessa = 0;
        CCreateDatasetDlg::m_sbHasDuvessa = 0;
    }
    static int ProbeRan() { return CCreateDatasetDlg::m_sbCheckedDuvessa; }
    static int ProgramFound() { return CCreateDatasetDlg::m_sbHasDuvessa; }
    static CString MethodFile(const CCreateDatasetDlg& dialog) { return dialog.MethodFile(); }
    static CString DumpFile(const CCreateDatasetDlg& dialog) { return dialog.DumpFile(); }
    static CString Basename(CCreateDatasetDlg& dialog, CString text) {
        dialog.TrimToBasename(text);
        return text;
    }
    static CString Directory(CCreateDatasetDlg& dialog, CString text) {
        dialog.TrimToDirectory(text);
        return text;
    }
};

namespace pendrake::test {

// The security stand-in's answers for one test.
struct DatasetSecurity {
    std::vector<unsigned> denied;     // rights the user lacks; every other right is held
    std::vector<std::string> allowed; // allowed folders; none: every location allowed
    std::string limsLocation;         // empty: none configured
    int limsNamingType = 0;
};

class DatasetTest : public ::testing::Test {
protected:
    DatasetTest();
    ~DatasetTest() override;

    void SetSecurity(const DatasetSecurity& security);
    // Every right held but these; every location allowed, no LIMS location.
    void DenyRights(std::vector<unsigned> rights);
    // A file or folder at a Windows path on the prefix's drives; answers its native path.
    std::filesystem::path MakeFile(const std::string& windowsPath, const std::string& text = "");
    std::filesystem::path MakeFolder(const std::string& windowsPath);
    // Puts the identification program into the working folder and lets the next dialog
    // constructed probe for it again.
    void InstallIdentifyProgram();

    // Runs the dialog modally under the script; `result` receives DoModal's answer.
    pendrake::headless::Record Run(CDialog& dialog, pendrake::headless::DialogScript script,
                                   INT_PTR& result);
    // Runs the script's steps, then OK. With `refusal` null, OK must close the dialog without a
    // message; otherwise OK must show exactly that one message and leave the dialog open, which
    // Escape then closes. The record comes back for further checks.
    pendrake::headless::Record PressOk(CDialog& dialog, pendrake::headless::DialogScript script,
                                       const char* refusal);

    TempPrefix prefix;
    CPendrakeResource scope; // opened after the prefix, so it points at its CORVANTA.INI
};

// A record with every operation ticked, the range 1 to 10 and the four paths given.
CQuantifySamples EverythingTicked();

} // namespace pendrake::test
