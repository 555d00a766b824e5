// The banner as painted through WM_ERASEBKGND, pixel for pixel: the gradient's stripes, the
// shadow line, the image with its transparent pixels, the text's rectangle, and the plain
// banner without an image.

#include "platform/gdi/CDC.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/WindowPainting.h"
#include "platform/window/WinUser.h"
#include "tests/banner/BannerFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>
#include <filesystem>

using pendrake::gdi::Surface;
using namespace pendrake::test;

namespace {

constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kUntouched = RGB(1, 2, 3);

struct Painted {
    Surface surface;
    CRect client;
};

// Paints the dialog's background on a surface 20 pixels wider than its client area, so that
// what is drawn beyond the client's right edge shows.
Painted PaintWide(HWND dialog) {
    Painted painted;
    GetClientRect(dialog, &painted.client);
    painted.surface = Surface(painted.client.Width() + 20, painted.client.Height(), kUntouched);
    CDC dc(painted.surface);
    EXPECT_EQ(SendMessage(dialog, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0),
              TRUE);
    return painted;
}

// The box around every pixel of the band (above the shadow line) that is not the gradient,
// leaving out `exclude`.
CRect NonGradient(const Surface& surface, int bandHeight, int width, const CRect& exclude) {
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = 0; y < bandHeight - 1; ++y)
        for (int x = 0; x < width; ++x) {
            if (exclude.PtInRect(POINT{x, y}))
                continue;
            if (surface.Pixel(x, y) != GradientRowColour(y, bandHeight)) {
                box.left = std::min<int>(box.left, x);
                box.top = std::min<int>(box.top, y);
                box.right = std::max<int>(box.right, x + 1);
                box.bottom = std::max<int>(box.bottom, y + 1);
            }
        }
    return box.left == INT_MAX ? CRect() : box;
}

TEST(BannerGradient, EightyEightStripesFromBlueToWhite) {
    // At 42 rows the first stripe covers no row (it ends at trunc(0.48 + 0.5) = 0), the
    // second and third both cover row 0 and the third is painted last; the last stripe is
    // (254, 254, 254).
    EXPECT_EQ(GradientRowColour(0, 42), RGB(169, 190, 233));
    EXPECT_EQ(GradientRowColour(41, 42), RGB(254, 254, 254));

    Painted painted;
    CTestBannerDlg dialog(BannerSetup{.text = ""});
    RunModal(dialog, [&](HWND window) { painted = PaintWide(window); });
    ASSERT_EQ(painted.client.Width(), kClientWidth);
    ASSERT_EQ(painted.client.Height(), kTemplateClientHeight + 42);

    const CRect image(10, 5, 42, 37);
    for (int y = 0; y < 41; ++y) {
        // The stripes reach one pixel past the band's right edge, as they always have.
        for (int x = 0; x <= kClientWidth; ++x) {
            if (image.PtInRect(POINT{x, y}))
                continue;
            ASSERT_EQ(painted.surface.Pixel(x, y), GradientRowColour(y, 42)) << x << "," << y;
        }
        ASSERT_EQ(painted.surface.Pixel(kClientWidth + 1, y), kUntouched) << y;
    }
    // Every one of the 88 stripes was painted with its own colour, the last one showing at
    // the bottom row of the band, under the shadow line's missing end point.
    EXPECT_EQ(painted.surface.Pixel(kClientWidth, 41), RGB(254, 254, 254));
}

TEST(BannerGradient, EveryStripeShowsInATallBanner) {
    Painted painted;
    CTestBannerDlg dialog(BannerSetup{.text = "", .bitmapId = kWideBitmap, .imageCount = 1});
    RunModal(dialog, [&](HWND window) { painted = PaintWide(window); });
    ASSERT_EQ(dialog.Banner()->m_nBannerHeight, 110);
    std::vector<COLORREF> stripes;
    for (int y = 0; y < 109; ++y) {
        const COLORREF colour = painted.surface.Pixel(0, y);
        ASSERT_EQ(colour, GradientRowColour(y, 110)) << y;
        if (stripes.empty() || stripes.back() != colour)
            stripes.push_back(colour);
    }
    // All 88, in order, each in its own colour; the last ends at (254, 254, 254).
    ASSERT_EQ(stripes.size(), 88u);
    for (int i = 0; i < 88; ++i)
        EXPECT_EQ(stripes[static_cast<std::size_t>(i)],
                  RGB(static_cast<BYTE>(167 + i), static_cast<BYTE>(189 + 0.75 * i),
                      static_cast<BYTE>(233 + 0.25 * i)))
            << i;
    EXPECT_EQ(painted.surface.Pixel(kClientWidth, 109), RGB(254, 254, 254));
}

TEST(BannerGradient, ShadowLineStopsBeforeItsEndPoint) {
    Painted painted;
    CTestBannerDlg dialog;
    RunModal(dialog, [&](HWND window) { painted = PaintWide(window); });
    for (int x = 0; x < kClientWidth; ++x)
        ASSERT_EQ(painted.surface.Pixel(x, 41), kShadow) << x;
    EXPECT_NE(painted.surface.Pixel(kClientWidth, 41), kShadow);
    // Below the band: the button face, across the client area only.
    for (int y = 42; y < painted.client.Height(); ++y) {
        ASSERT_EQ(painted.surface.Pixel(0, y), kFace);
        ASSERT_EQ(painted.surface.Pixel(kClientWidth - 1, y), kFace);
        ASSERT_EQ(painted.surface.Pixel(kClientWidth, y), kUntouched);
    }
}

TEST(BannerImage, FirstCellAtTenFiveWithMagentaTransparent) {
    Painted painted;
    CTestBannerDlg dialog(BannerSetup{.text = ""});
    RunModal(dialog, [&](HWND window) { painted = PaintWide(window); });
    const Surface picture = TwoCellPicture();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const COLORREF source = picture.Pixel(x, y);
            const COLORREF expected =
                source == RGB(255, 0, 255) ? GradientRowColour(5 + y, 42) : source;
            ASSERT_EQ(painted.surface.Pixel(10 + x, 5 + y), expected) << x << "," << y;
        }
    // The second cell is never drawn: the rest of the band is the gradient (no text here).
    EXPECT_TRUE(NonGradient(painted.surface, 42, kClientWidth, CRect(10, 5, 42, 37)).IsRectEmpty());
}

TEST(BannerImage, CellsComeFromTheBitmapWidthAndTheCount) {
    struct Case {
        UINT bitmap;
        unsigned count;
        int imageWidth;
        int imageHeight;
        int bannerHeight;
        int textLeft;
        unsigned images;
    };
    const Case cases[] = {
        {kTwoCellBitmap, 2, 32, 32, 42, 52, 2},
        {kTwoCellBitmap, 1, 64, 32, 74, 52, 1}, // one wide image: the banner takes its width
        {kTwoCellBitmap, 3, 21, 32, 31, 52, 3}, // 64 / 3 cut short
        {kSmallBitmap, 1, 30, 20, 40, 40, 1},
        {kTwoCellBitmap, 0, 0, 0, 30, 10, 0},  // no images: the plain banner
        {0, 1, 0, 0, 30, 10, 0},               // no bitmap: the plain banner
        {4199, 1, 0, 0, 30, 10, 0},            // a bitmap nobody holds: the plain banner
        {kTwoCellBitmap, 65, 0, 0, 30, 10, 0}, // more images than pixels: the plain banner
    };
    for (const Case& c : cases) {
        CTestBannerDlg dialog(BannerSetup{.bitmapId = c.bitmap, .imageCount = c.count});
        RunModal(dialog, [&](HWND) {
            const CBannerData* banner = dialog.Banner();
            ASSERT_NE(banner, nullptr);
            EXPECT_EQ(banner->m_nImageWidth, c.imageWidth) << c.bitmap << "/" << c.count;
            EXPECT_EQ(banner->m_nImageHeight, c.imageHeight) << c.bitmap << "/" << c.count;
            EXPECT_EQ(banner->m_nBannerHeight, c.bannerHeight) << c.bitmap << "/" << c.count;
            EXPECT_EQ(banner->m_nTextLeft, c.textLeft) << c.bitmap << "/" << c.count;
            EXPECT_EQ(banner->m_nImageCount, c.images) << c.bitmap << "/" << c.count;
            EXPECT_EQ(banner->m_imageList.GetImageCount(), static_cast<int>(c.images));
        });
    }
}

TEST(BannerText, DrawnInItsRectangleCentredVertically) {
    Painted painted;
    CTestBannerDlg dialog(BannerSetup{.text = "Start Sample List Run"});
    int textWidth = 0;
    RunModal(dialog, [&](HWND window) {
        painted = PaintWide(window);
        CDC dc(painted.surface);
        CFont* font =
            CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(window, WM_GETFONT, 0, 0)));
        ASSERT_NE(font, nullptr);
        dc.SelectObject(font);
        textWidth = dc.GetTextExtent(CString("Start Sample List Run")).cx;
    });
    // Text rectangle (52, 5, 437, 37); 13 pixels of text move its top to 5 + (32 - 13) / 2.
    const CRect ink = NonGradient(painted.surface, 42, kClientWidth, CRect(10, 5, 42, 37));
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_GE(ink.left, 52);
    EXPECT_LE(ink.left, 53);
    EXPECT_GE(ink.top, 14);
    EXPECT_LE(ink.bottom, 14 + 13);
    EXPECT_LE(ink.right, 52 + textWidth + 1);
    EXPECT_GT(ink.Width(), textWidth / 2);
}

TEST(BannerText, LongTextIsShortenedBeforeTheRightMargin) {
    Painted painted;
    CTestBannerDlg dialog(BannerSetup{
        .text = "C:\\Corvanta\\Projects\\A very long project name indeed\\Another folder "
                "level\\Yet another folder\\Sample list of the week.spl"});
    RunModal(dialog, [&](HWND window) { painted = PaintWide(window); });
    const CRect ink = NonGradient(painted.surface, 42, kClientWidth + 1, CRect(10, 5, 42, 37));
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_LE(ink.right, kClientWidth - 10);
    EXPECT_GT(ink.right, kClientWidth - 80); // shortened to fit, not dropped
}

TEST(BannerPlain, ThirtyPixelsHighWithoutAnImage) {
    Painted painted;
    CTestBannerDlg dialog(BannerSetup{.text = "Quantify", .bitmapId = 0, .imageCount = 1});
    RunModal(dialog, [&](HWND window) { painted = PaintWide(window); });
    ASSERT_EQ(painted.client.Height(), kTemplateClientHeight + 30);
    for (int x = 0; x < kClientWidth; ++x)
        ASSERT_EQ(painted.surface.Pixel(x, 29), kShadow);
    EXPECT_EQ(painted.surface.Pixel(0, 30), kFace);
    for (int y = 0; y < 29; ++y)
        ASSERT_EQ(painted.surface.Pixel(5, y), GradientRowColour(y, 30)) << y;
    // No image: only the text differs from the gradient, from x = 10, its top at
    // 5 + (20 - 13) / 2 = 8.
    const CRect ink = NonGradient(painted.surface, 30, kClientWidth, CRect());
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.left, 11);
    EXPECT_GE(ink.top, 8);
    EXPECT_LE(ink.bottom, 8 + 13);
}

TEST(BannerPlain, WithoutInitialiseTheDialogPaintsItsDefault) {
    Surface surface;
    CTestBannerDlg dialog(BannerSetup{.initialise = false});
    RunModal(dialog, [&](HWND window) { surface = pendrake::gdi::RenderBackground(window); });
    ASSERT_EQ(surface.Height(), kTemplateClientHeight);
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            ASSERT_EQ(surface.Pixel(x, y), kFace);
}

TEST(BannerPicture, ClientAreaAsPng) {
    Surface surface;
    CTestBannerDlg dialog(
        BannerSetup{.text = "Start Sample List Run", .bitmapId = 9003, .imageCount = 1});
    RunModal(dialog, [&](HWND window) { surface = pendrake::gdi::RenderBackground(window); });
    ASSERT_EQ(surface.Width(), kClientWidth);
    // The library's own run-start picture, found through the chain of resource modules.
    ASSERT_NE(dialog.Banner(), nullptr);
    const std::filesystem::path file =
        std::filesystem::path(TestOutputFolder()) / "banner-dialog.png";
    ASSERT_TRUE(pendrake::gdi::WritePng(surface, file));
    const auto read = pendrake::gdi::ReadPng(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, surface);
    EXPECT_EQ(read->Pixel(0, 0), GradientRowColour(0, 42));
    EXPECT_EQ(read->Pixel(0, 60), kFace);
}

} // namespace
