#pragma once

// A test dialog on a template of this test module, a view that runs one step of the test
// inside the dialog's modal loop, and the test module's own banner bitmaps.

#include "banner/BannerDialog.h"
#include "platform/gdi/Surface.h"
#include "platform/window/DialogView.h"

#include <functional>
#include <string>

namespace pendrake::test {

inline constexpr UINT kBannerTemplate = 4100;
// 64 × 32: the left cell red with a magenta cross, the right cell solid blue.
inline constexpr UINT kTwoCellBitmap = 4101;
// 30 × 20: narrower than the 32-pixel cells a count of 1 would want, as a bitmap may be.
inline constexpr UINT kSmallBitmap = 4102;
// 100 × 10: one wide image makes a banner of 110 rows, tall enough to show every stripe.
inline constexpr UINT kWideBitmap = 4103;
// The template's client area is 298 × 50 dialog units: 447 × 81 pixels at 6 × 13.
inline constexpr int kClientWidth = 447;
inline constexpr int kTemplateClientHeight = 81;

pendrake::gdi::Surface TwoCellPicture();
void RegisterBannerTestResources();

// What the test dialog does in OnInitDialog.
struct BannerSetup {
    bool initialise = true;
    const char* text = "Start Sample List Run";
    unsigned long bitmapId = kTwoCellBitmap;
    unsigned int imageCount = 2;
    int repositions = 1;
};

class CTestBannerDlg : public CBannerDialog {
public:
    explicit CTestBannerDlg(BannerSetup setup = {});
    BOOL OnInitDialog() override;
    const CBannerData* Banner() const { return m_pBanner; }
    void ReleaseBanner() { Release(); }

private:
    BannerSetup m_setup;
};

// Runs a modal cycle of the dialog with `step` inside (a dialog the step leaves open ends with
// IDOK); answers DoModal's result.
INT_PTR RunModal(CDialog& dialog, std::function<void(HWND)> step);

// The gradient's colour of a banner row, from the rule: 88 stripes over the band's height,
// stripe i covering [trunc(i·h/88), trunc((i+1)·h/88 + 1/2)), later stripes over earlier.
COLORREF GradientRowColour(int row, int bandHeight);

// Where test output goes (PENDRAKE_TEST_TMP, else the system's temporary folder).
std::string TestOutputFolder();

} // namespace pendrake::test
