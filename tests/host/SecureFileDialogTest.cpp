// The secured file dialog: bit 24 asks for the location rule on the chosen file; the system's
// dialog never sees the bit.

#include "host/SecureFileDialog.h"

#include "host/standins/SecuritySettings.h"
#include "platform/fs/WinPath.h"
#include "platform/window/DialogView.h"

#include "tests/support/TempPrefix.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using pendrake::window::DataBrowserRequest;
using pendrake::window::FileDialogSession;
using pendrake::window::MessageBoxRequest;

// A user who types one name into the file dialog and confirms every message box.
class ChoosingView : public pendrake::window::DialogView {
public:
    void RunModalLoop(HWND) override {}
    int ShowMessageBox(const MessageBoxRequest& request) override {
        boxes.push_back(request);
        return IDOK;
    }
    bool RunFileDialog(FileDialogSession& session) override {
        flagsShown = session.Flags();
        return session.Submit(choice).accepted;
    }
    std::optional<CString> BrowseDataFile(const DataBrowserRequest&) override {
        return std::nullopt;
    }

    CString choice;
    DWORD flagsShown = 0;
    std::vector<MessageBoxRequest> boxes;
};

// The flags the QC setup dialog passes: OFN_FILEMUSTEXIST, OFN_NOCHANGEDIR, OFN_HIDEREADONLY
// and bit 24.
constexpr DWORD kCallerFlags = 16781324;

class SecureFileDialogTest : public pendrake::test::PrefixTest {
protected:
    void SetUp() override {
        pendrake::fs::EnsurePrefix();
        pendrake::security::SetSecurityFile({});
        std::ofstream(prefix.Path() / "security.ini") << "[Locations]\nAllowed=C:\\Allowed\n";
        for (const char* file : {"C:\\Allowed\\m.mdb", "C:\\Elsewhere\\m.mdb"}) {
            const auto native = pendrake::fs::ToNativePath(file);
            ASSERT_TRUE(native);
            std::filesystem::create_directories(native->parent_path());
            std::ofstream(*native) << "x";
        }
        m_previousView = pendrake::window::SetDialogView(&m_view);
    }
    void TearDown() override {
        pendrake::window::SetDialogView(m_previousView);
        pendrake::security::SetSecurityFile({});
    }

    INT_PTR Run(const char* choice, DWORD flags, CString& chosen) {
        m_view.choice = choice;
        CFileDialogS dialog(TRUE, "mdb", "C:\\Allowed\\start.mdb", flags,
                            "Morvane Method Files (*.mdb) | *.mdb||", nullptr);
        dialog.m_ofn.lpstrTitle = "Select Sentrel Method File";
        const INT_PTR result = dialog.DoModal();
        EXPECT_EQ(dialog.m_ofn.Flags, flags) << "the caller's flags come back as given";
        chosen = dialog.GetPathName();
        return result;
    }

    ChoosingView m_view;
    pendrake::window::DialogView* m_previousView = nullptr;
};

TEST_F(SecureFileDialogTest, FileFromAnAllowedFolderIsChosen) {
    CString chosen;
    EXPECT_EQ(Run("C:\\Allowed\\m.mdb", kCallerFlags, chosen), IDOK);
    EXPECT_EQ(chosen, "C:\\Allowed\\m.mdb");
    EXPECT_EQ(m_view.flagsShown, kCallerFlags & ~OFN_SECURE_LOCATION);
    EXPECT_TRUE(m_view.boxes.empty());
}

TEST_F(SecureFileDialogTest, FileFromAnotherFolderIsRefusedAndNothingChanges) {
    CString chosen;
    EXPECT_EQ(Run("C:\\Allowed\\..\\Elsewhere\\m.mdb", kCallerFlags, chosen), IDCANCEL);
    EXPECT_EQ(chosen, "C:\\Allowed\\start.mdb");
    ASSERT_EQ(m_view.boxes.size(), 1u);
    EXPECT_EQ(m_view.boxes[0].style, static_cast<UINT>(MB_OK | MB_ICONSTOP));
    EXPECT_EQ(m_view.boxes[0].caption, "Select Sentrel Method File");
    EXPECT_NE(m_view.boxes[0].text.Find("C:\\Elsewhere\\m.mdb"), -1);
}

TEST_F(SecureFileDialogTest, WithoutBit24TheLocationIsNotChecked) {
    CString chosen;
    EXPECT_EQ(Run("C:\\Elsewhere\\m.mdb", kCallerFlags & ~OFN_SECURE_LOCATION, chosen), IDOK);
    EXPECT_EQ(chosen, "C:\\Elsewhere\\m.mdb");
}

} // namespace
