// The banner test dialog under the Qt view: its background is the model's painted surface,
// its controls sit where the model moved them, and its keys and close box reach the model.

#include "tests/banner/BannerFixture.h"
#include "tests/ui/qt/QtTestSupport.h"

#include "ui/qt/QtImages.h"

#include "platform/gdi/Colour.h"
#include "platform/gdi/WindowPainting.h"
#include "platform/window/DialogView.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::qt::DialogWindow;
using pendrake::qt::ToQImage;

constexpr int kBannerRows = 42; // a 32-pixel image

// Rows [0, rows) of two pictures are the same, pixel for pixel.
::testing::AssertionResult SameRows(const QImage& shown, const QImage& model, int rows) {
    if (shown.width() != model.width() || shown.height() < rows || model.height() < rows)
        return ::testing::AssertionFailure() << "sizes " << shown.width() << "x" << shown.height()
                                             << " and " << model.width() << "x" << model.height();
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFFu) != (model.pixel(x, y) & 0xFFFFFFu))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
    return ::testing::AssertionSuccess();
}

class BannerQtTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterBannerTestResources(); }
};

TEST_F(BannerQtTest, TheWindowShowsTheModelsBannerBehindControlsMovedBelowIt) {
    CTestBannerDlg dialog;
    const INT_PTR result = RunInQtView(dialog, [&](HWND hwnd, DialogWindow& window) {
        EXPECT_TRUE(WidgetsShowModel(window));
        EXPECT_EQ(window.width(), kClientWidth);
        EXPECT_EQ(window.height(), kTemplateClientHeight + kBannerRows);
        EXPECT_EQ(window.minimumSize(), window.maximumSize()); // not resizable
        auto* edit = WidgetOf<QLineEdit>(window, 1002);
        ASSERT_NE(edit, nullptr);
        EXPECT_GE(edit->y(), kBannerRows);

        // No widget covers the banner: the window shows the model's surface there.
        const QImage shown = window.grab().toImage();
        const QImage painted = ToQImage(pendrake::gdi::RenderBackground(hwnd));
        EXPECT_TRUE(SameRows(shown, painted, kBannerRows));
        const DWORD shadow = ::GetSysColor(COLOR_BTNSHADOW);
        EXPECT_EQ(shown.pixel(kClientWidth / 2, kBannerRows - 1) & 0xFFFFFFu,
                  pendrake::gdi::ToPixel(shadow));
        const DWORD face = ::GetSysColor(COLOR_BTNFACE);
        EXPECT_EQ(shown.pixel(2, window.height() - 2) & 0xFFFFFFu, pendrake::gdi::ToPixel(face));

        // New banner text: the model invalidates the banner and the window repaints it.
        dialog.SetBannerText("Another banner text");
        QCoreApplication::processEvents();
        const QImage again = window.grab().toImage();
        EXPECT_TRUE(SameRows(again, ToQImage(pendrake::gdi::RenderBackground(hwnd)), kBannerRows));
        EXPECT_FALSE(SameRows(again, shown, kBannerRows));

        // The template has a system menu: the window has a close box, and it cancels.
        EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        window.close();
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(BannerQtTest, EnterInTheEditPressesTheDefaultButton) {
    CTestBannerDlg dialog;
    const INT_PTR result = RunInQtView(dialog, [&](HWND, DialogWindow& window) {
        auto* edit = WidgetOf<QLineEdit>(window, 1002);
        ReplaceText(edit, "12");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
}

} // namespace
} // namespace pendrake::test
