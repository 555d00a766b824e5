// The banner tests' dialog, the view that runs a step inside its modal loop, and their bitmaps.

#include "tests/banner/BannerFixture.h"

#include "platform/gdi/Dib.h"
#include "platform/module/AfxModule.h"
#include "platform/module/Resources.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/WinUser.h"
#include "tests/support/StepView.h"
#include "tests/support/TestResources.h"

#include <cstdlib>
#include <filesystem>
#include <iterator>

namespace pendrake::test {

using pendrake::gdi::Surface;

namespace {

const DialogControlTemplate kControls[] = {
    {1001, ControlKind::Label, "Sample range:", 7, 7, 60, 8},
    {1002, ControlKind::Edit, "1", 70, 5, 40, 12},
    {IDOK, ControlKind::DefPushButton, "OK", 186, 30, 50, 14},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 241, 30, 50, 14},
};

// The size has to agree with kClientWidth and kTemplateClientHeight: 298 * 6 / 4 = 447 pixels
// across, and 50 * 13 / 8 = 81.25, cut to 81, down. Changing it, or the font, means changing those
// constants too.
const DialogTemplate kTemplate = {"Banner Test",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                  0,
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  298,
                                  50,
                                  kControls,
                                  sizeof kControls / sizeof kControls[0]};

Surface SmallPicture() {
    return Surface(30, 20, RGB(0, 128, 0));
}

} // namespace

Surface TwoCellPicture() {
    // Red fills both cells at first; the blue fill below then replaces the right one. The magenta
    // bars are 4 pixels thick and stop at x = 32, and the two odd corner pixels make an image
    // drawn one pixel off, or mirrored, fail the comparison.
    Surface picture(64, 32, RGB(200, 0, 0));
    picture.Fill(CRect(14, 0, 18, 32), RGB(255, 0, 255));
    picture.Fill(CRect(0, 14, 32, 18), RGB(255, 0, 255));
    picture.SetPixel(0, 0, RGB(0, 0, 0));       // top-left corner
    picture.SetPixel(31, 31, RGB(255, 255, 0)); // bottom-right corner
    picture.Fill(CRect(32, 0, 64, 32), RGB(0, 0, 200));
    return picture;
}

void RegisterBannerTestResources() {
    // The entries below hold pointers into these strings, so the strings are static and their
    // buffers stay valid after the function returns.
    static const std::string twoCells = pendrake::gdi::EncodeDib24(TwoCellPicture());
    static const std::string small = pendrake::gdi::EncodeDib24(SmallPicture());
    static const std::string wide = pendrake::gdi::EncodeDib24(Surface(100, 10, RGB(0, 0, 0)));
    static const ResourceEntry entries[] = {
        {RT_DIALOG, MAKEINTRESOURCE(kBannerTemplate), &kTemplate, sizeof kTemplate},
        {RT_BITMAP, MAKEINTRESOURCE(kTwoCellBitmap), twoCells.data(),
         static_cast<DWORD>(twoCells.size())},
        {RT_BITMAP, MAKEINTRESOURCE(kSmallBitmap), small.data(), static_cast<DWORD>(small.size())},
        {RT_BITMAP, MAKEINTRESOURCE(kWideBitmap), wide.data(), static_cast<DWORD>(wide.size())},
    };
    // A static's initialiser runs on the first call only, so RunModal can call this function
    // before each dialog without registering the entries twice.
    static const bool once = pendrake::test::RegisterResources(entries);
    (void)once;
}

CTestBannerDlg::CTestBannerDlg(BannerSetup setup)
    : CBannerDialog(kBannerTemplate), m_setup(setup) {}

BOOL CTestBannerDlg::OnInitDialog() {
    CBannerDialog::OnInitDialog();
    if (m_setup.initialise)
        Initialise(AfxGetResourceHandle(), m_setup.text, m_setup.bitmapId, m_setup.imageCount);
    // This runs even when Initialise was skipped; the client area then keeps its template height.
    // With a banner, one call makes it taller by the banner's height, for example 81 + 42.
    for (int i = 0; i < m_setup.repositions; ++i)
        RepositionControls();
    return TRUE;
}

INT_PTR RunModal(CDialog& dialog, std::function<void(HWND)> step) {
    RegisterBannerTestResources();
    // The view is a local so that it outlives the modal loop and is gone before the next run.
    StepView view(std::move(step), IDOK);
    return dialog.DoModal();
}

COLORREF GradientRowColour(int row, int bandHeight) {
    COLORREF colour = CLR_INVALID;
    for (int i = 0; i < 88; ++i) {
        const int a = i * bandHeight / 88;
        // Adding 88 before dividing by 176 rounds the end to nearest in whole numbers. At height
        // 110, stripe 87 runs from 108 up to 110 and takes row 108 from stripe 86, which covers
        // 107 and 108. A row outside the band matches no stripe and stays CLR_INVALID.
        const int b = ((i + 1) * bandHeight * 2 + 88) / (2 * 88);
        if (row >= a && row < b)
            colour = RGB(static_cast<BYTE>(167 + i), static_cast<BYTE>(189 + 3 * i / 4),
                         static_cast<BYTE>(233 + i / 4));
    }
    return colour;
}

std::string TestOutputFolder() {
    const char* base = std::getenv("PENDRAKE_TEST_TMP");
    // An empty variable counts as unset.
    const std::filesystem::path folder =
        std::filesystem::path(base && *base ? base : "/tmp") / "banner";
    std::filesystem::create_directories(folder);
    return folder.string();
}

} // namespace pendrake::test
