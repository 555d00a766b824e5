// Pictures of what the scripted user did: the Qt windows follow the model offscreen and are
// written as PNG as each dialog opens and closes, without changing what the script does.

#include "tests/banner/BannerFixture.h"
#include "tests/support/TempPrefix.h"
#include "tests/ui/qt/QtTestSupport.h"

#include "ui/headless/HeadlessView.h"
#include "ui/qt/QtHost.h"
#include "ui/qt/WindowFrame.h"

#include "platform/gdi/Colour.h"
#include "platform/gdi/Png.h"
#include "platform/window/DialogView.h"

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::headless::DialogScript;
using pendrake::headless::HeadlessView;
using pendrake::headless::Script;

TEST(CaptureQtTest, EachDialogTheScriptRunsIsWrittenAsItOpensAndAsItCloses) {
    OffscreenApplication();
    RegisterBannerTestResources();
    TempDir folder("qt-capture");
    Script script;
    script.Dialog(DialogScript(static_cast<int>(kBannerTemplate)).Type(1002, "7").Click(IDOK));
    HeadlessView user(script);
    pendrake::window::SetDialogView(&user);
    {
        int argc = 1;
        char name[] = "test_ui_qt";
        char* argv[] = {name, nullptr};
        const auto shots = pendrake::qt::InstallScreenshots(argc, argv, {folder.Path()});
        ASSERT_NE(shots, nullptr);
        CTestBannerDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_EQ(pendrake::window::GetDialogView(), &user); // the scripted user is back
    pendrake::window::SetDialogView(nullptr);
    EXPECT_FALSE(user.GetRecord().HasErrors());

    const auto opened = pendrake::gdi::ReadPng(folder.Path() / "01-4100-banner-test.png");
    const auto closed = pendrake::gdi::ReadPng(folder.Path() / "01-4100-banner-test-closed.png");
    ASSERT_TRUE(opened.has_value());
    ASSERT_TRUE(closed.has_value());
    // The whole window: the client area inside the frame, below the caption bar.
    using pendrake::qt::kFrameBorder;
    using pendrake::qt::kFrameCaptionHeight;
    const int left = kFrameBorder;
    const int top = kFrameBorder + kFrameCaptionHeight;
    EXPECT_EQ(opened->Width(), kClientWidth + 2 * kFrameBorder);
    EXPECT_EQ(opened->Height(), kTemplateClientHeight + 42 + top + kFrameBorder);
    EXPECT_EQ(opened->Pixel(left + kClientWidth / 2, top + 41), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(opened->Pixel(left + kClientWidth - 3, top + 20), GradientRowColour(20, 42));
    EXPECT_EQ(opened->Pixel(kFrameBorder + 1, kFrameBorder + 1),
              ::GetSysColor(COLOR_ACTIVECAPTION));
    // What was typed shows in the picture taken as the dialog closed, not in the first.
    EXPECT_FALSE(*opened == *closed);
}

} // namespace
} // namespace pendrake::test
