// A screen of two device pixels per pixel: the dialog's own painting (the banner's gradient,
// image and text) is done at that density, not enlarged from its 96-dpi pixels, and the
// model's geometry stays as it is.

#include "tests/support/RunProgram.h"
#include "tests/support/TempPrefix.h"
#include "tests/ui/qt/QtTestSupport.h"

#include "ui/qt/QtImages.h"
#include "ui/qt/WindowFrame.h"

#include "module/PendrakeResource.h"
#include "platform/gdi/WindowPainting.h"
#include "run/SampleExecuteDlg.h"

#include <QImage>

#include <string>

#include <gtest/gtest.h>

namespace pendrake::test {
namespace {

using pendrake::qt::DialogWindow;
using pendrake::qt::ToQImage;

constexpr int kBannerHeight = 42;

// The picture at scale 1 enlarged by repeating each pixel: what a blown-up banner looks like.
QImage Enlarged(const QImage& image) {
    return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// Pixels of a rectangle (in scale-2 pixels) where the two pictures differ.
int Differing(const QImage& a, const QImage& b, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++count;
    return count;
}

// Rows of the gradient between image and text: the same colours at both densities.
bool GradientMatches(const QImage& one, const QImage& two, int x) {
    for (int y = 0; y < kBannerHeight - 1; ++y)
        if (one.pixel(x, y) != two.pixel(2 * x, 2 * y) ||
            one.pixel(x, y) != two.pixel(2 * x + 1, 2 * y + 1))
            return false;
    return true;
}

// Checks a banner painted at scale 2 against the same banner at scale 1.
void ExpectPaintedAtTwice(const QImage& one, const QImage& two) {
    ASSERT_EQ(two.size(), one.size() * 2);
    const QImage blownUp = Enlarged(one);
    // The image (10, 5, 32 × 32) and the text (from 52) are finer than a blow-up ...
    EXPECT_GT(Differing(two, blownUp, QRect(20, 10, 64, 64)), 200);
    EXPECT_GT(Differing(two, blownUp, QRect(104, 10, 400, 64)), 400);
    // ... and the gradient has the same colours.
    EXPECT_TRUE(GradientMatches(one, two, one.width() - 3));
    // Below the banner, the button face.
    EXPECT_EQ(two.pixel(4, 2 * kBannerHeight + 10), one.pixel(2, kBannerHeight + 5));
}

class HighDpiQtTest : public PrefixTest {
protected:
    CPendrakeResource scope;
};

TEST_F(HighDpiQtTest, TheBannerIsPaintedAtTheDevicePixelRatioOnTheSameModelGeometry) {
    CSampleExecuteDlg dialog;
    dialog.m_strBannerText = "Sample list: C:\\Corvanta\\Data\\Plate 7.spl";
    RunInQtView(dialog, [&](HWND hwnd, DialogWindow&) {
        CRect before;
        ::GetClientRect(hwnd, &before);
        const QImage one = ToQImage(pendrake::gdi::RenderBackground(hwnd));
        const QImage two = ToQImage(pendrake::gdi::RenderBackground(hwnd, 2.0));
        CRect after;
        ::GetClientRect(hwnd, &after);
        EXPECT_EQ(after, before);
        ExpectPaintedAtTwice(one, two);
    });
}

TEST(HighDpiScreenshots, AtScaleTwoTheWindowsAreTwiceAsLargeAndPaintedFinely) {
    const std::string program = PENDRAKE_BINARY_DIR "/tools/screenshots/pendrake-screenshots";
    TempDir one("scale1");
    TempDir two("scale2");
    const auto atOne =
        RunProgram(program, {one.Path().string()}, {{"QT_QPA_PLATFORM", "offscreen"}});
    ASSERT_EQ(atOne.exitCode, 0) << atOne.err;
    const auto atTwo = RunProgram(program, {two.Path().string()},
                                  {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_SCALE_FACTOR", "2"}});
    ASSERT_EQ(atTwo.exitCode, 0) << atTwo.err;
    for (const char* name : {"6000-start-sample-list-run.png", "9024-sentrel-setup.png"}) {
        SCOPED_TRACE(name);
        const QImage small(QString::fromStdString((one.Path() / name).string()));
        const QImage large(QString::fromStdString((two.Path() / name).string()));
        ASSERT_FALSE(small.isNull());
        ASSERT_FALSE(large.isNull());
        // The window's frame (drawn around the client area) is twice as large too.
        ASSERT_EQ(large.size(), small.size() * 2);
        const QPoint client(pendrake::qt::kFrameBorder,
                            pendrake::qt::kFrameBorder + pendrake::qt::kFrameCaptionHeight);
        const QSize clientSize =
            small.size() - QSize(2 * client.x(), client.y() + pendrake::qt::kFrameBorder);
        ExpectPaintedAtTwice(
            small.copy(QRect(client, clientSize)).convertToFormat(QImage::Format_RGB32),
            large.copy(QRect(client * 2, clientSize * 2)).convertToFormat(QImage::Format_RGB32));
    }
}

} // namespace
} // namespace pendrake::test
