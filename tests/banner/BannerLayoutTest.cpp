// The banner's effect on the dialog: controls moved down, the dialog grown, the areas
// invalidated by OnSize and SetBannerText, and the banner's life through Initialise and
// Release.

#include "platform/module/AfxModule.h"
#include "platform/window/WinUser.h"
#include "platform/window/WindowModel.h"
#include "tests/banner/BannerFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pendrake::test;
using pendrake::window::InvalidArea;

namespace {

// window is in screen coordinates while client starts at (0, 0), so a move of the dialog shows
// only in window, and growth shows in both.
struct Layout {
    CRect window;
    CRect client;
    std::vector<CRect> children; // in the dialog's client coordinates
};

// Children are collected in sibling order, starting from the first child. Two dialogs made from
// the same template therefore give the same control the same index, which is what lets the tests
// compare layouts entry by entry.
Layout LayoutOf(HWND dialog) {
    Layout layout;
    GetWindowRect(dialog, &layout.window);
    GetClientRect(dialog, &layout.client);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        CRect rect;
        GetWindowRect(child, &rect);
        // Only the corner needs converting: GetWindowRect answers in screen coordinates,
        // ScreenToClient takes one point, and the size is the same in both systems.
        POINT topLeft{rect.left, rect.top};
        ScreenToClient(dialog, &topLeft);
        layout.children.emplace_back(CPoint(topLeft), rect.Size());
    }
    return layout;
}

// Opens a fresh dialog for each layout and measures it inside the callback, while the window still
// exists. With repositions at 0 it gives the template's own layout, the baseline for the other
// results.
Layout LayoutAfter(int repositions, unsigned long bitmap = kTwoCellBitmap) {
    Layout layout;
    CTestBannerDlg dialog(BannerSetup{.bitmapId = bitmap, .repositions = repositions});
    RunModal(dialog, [&](HWND window) { layout = LayoutOf(window); });
    return layout;
}

TEST(RepositionControls, MovesEveryControlDownAndGrowsTheDialog) {
    const Layout before = LayoutAfter(0);
    // Fixes the number of controls first, because an empty list would let the comparison loop
    // below pass without checking anything.
    ASSERT_EQ(before.children.size(), 4u);
    ASSERT_EQ(before.client.Height(), kTemplateClientHeight);
    struct Case {
        int repositions;
        unsigned long bitmap;
        int shift;
    };
    // One shift is the banner's height: 42 for a picture cell 32 pixels wide plus 10, or 30 for
    // the plain banner of bitmap 0. Calls add up instead of settling at one position, so two of
    // them give 84 and 60.
    for (const Case& c : {Case{1, kTwoCellBitmap, 42}, Case{2, kTwoCellBitmap, 84}, Case{1, 0, 30},
                          Case{2, 0, 60}}) {
        const Layout after = LayoutAfter(c.repositions, c.bitmap);
        for (std::size_t i = 0; i < before.children.size(); ++i) {
            CRect expected = before.children[i];
            expected.OffsetRect(0, c.shift);
            EXPECT_EQ(after.children[i], expected) << c.repositions << " times, control " << i;
        }
        // The dialog grows at its bottom edge only. The corner and the width stay, and window and
        // client gain the same height, so the frame keeps its thickness.
        EXPECT_EQ(after.window.TopLeft(), before.window.TopLeft());
        EXPECT_EQ(after.window.Width(), before.window.Width());
        EXPECT_EQ(after.window.Height(), before.window.Height() + c.shift);
        EXPECT_EQ(after.client.Height(), before.client.Height() + c.shift);
    }
}

// Without Initialise there is no banner and so no height to shift by; even two calls must leave
// window and controls where the template put them.
TEST(RepositionControls, DoesNothingBeforeInitialise) {
    const Layout before = LayoutAfter(0);
    Layout after;
    CTestBannerDlg dialog(BannerSetup{.initialise = false, .repositions = 2});
    RunModal(dialog, [&](HWND window) { after = LayoutOf(window); });
    EXPECT_EQ(after.window, before.window);
    for (std::size_t i = 0; i < before.children.size(); ++i)
        EXPECT_EQ(after.children[i], before.children[i]);
}

TEST(OnSize, InvalidatesTheTextAreaOfTheBanner) {
    std::vector<InvalidArea> areas;
    CTestBannerDlg dialog;
    RunModal(dialog, [&](HWND window) {
        // Drops the areas still pending from opening the dialog, so that the single area counted
        // below can only come from the resize.
        pendrake::window::ValidateModelWindow(window);
        CRect rect;
        GetWindowRect(window, &rect);
        // FALSE asks MoveWindow for no repaint of its own, which leaves the size handler as the
        // source of any invalid area.
        MoveWindow(window, rect.left, rect.top, rect.Width() + 60, rect.Height(), FALSE);
        areas = pendrake::window::InvalidAreas(window);
    });
    ASSERT_EQ(areas.size(), 1u);
    // The area starts at 52, where the text begins after the picture (10 + 32 + 10), and runs to
    // the new right edge and down to the banner's height. The picture does not depend on the width
    // and stays out of it.
    EXPECT_EQ(areas[0].rect, CRect(52, 0, kClientWidth + 60, 42));
    EXPECT_TRUE(areas[0].erase);
}

TEST(OnSize, InvalidatesNothingWithoutABanner) {
    std::vector<InvalidArea> areas;
    CTestBannerDlg dialog(BannerSetup{.initialise = false});
    RunModal(dialog, [&](HWND window) {
        pendrake::window::ValidateModelWindow(window);
        CRect rect;
        GetWindowRect(window, &rect);
        MoveWindow(window, rect.left, rect.top, rect.Width() + 60, rect.Height(), FALSE);
        areas = pendrake::window::InvalidAreas(window);
    });
    EXPECT_TRUE(areas.empty());
}

TEST(SetBannerText, ReplacesTheTextAndRepaintsItsArea) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Null and the empty string are different inputs: after null the banner reads "Start Sample
    // List Run", while "" blanks it. The text area is invalidated in all three cases.
    for (const Case& c : {Case{"Quantify Dataset", "Quantify Dataset"},
                          Case{nullptr, "Start Sample List Run"}, Case{"", ""}}) {
        CTestBannerDlg dialog;
        std::vector<InvalidArea> areas;
        RunModal(dialog, [&](HWND window) {
            pendrake::window::ValidateModelWindow(window);
            dialog.SetBannerText(c.text);
            areas = pendrake::window::InvalidAreas(window);
        });
        // The text is read after the modal run has ended, which relies on the banner data living
        // in the dialog object and outlasting its window.
        EXPECT_STREQ(dialog.Banner()->m_strText, c.expected);
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_EQ(areas[0].rect, CRect(52, 0, kClientWidth, 42));
        EXPECT_TRUE(areas[0].erase);
    }
}

TEST(SetBannerText, BeforeInitialiseIsNotKept) {
    RegisterBannerTestResources();
    CTestBannerDlg dialog;
    dialog.SetBannerText("Forgotten"); // no banner, no window: nothing at all
    EXPECT_EQ(dialog.Banner(), nullptr);
    // A null text here must give an empty banner text. If the earlier call had stored "Forgotten"
    // anywhere, it would surface at this point.
    dialog.Initialise(AfxGetResourceHandle(), nullptr, 0, 0);
    ASSERT_NE(dialog.Banner(), nullptr);
    EXPECT_STREQ(dialog.Banner()->m_strText, "");
    // With a banner but no window the text changes and nothing is invalidated.
    dialog.SetBannerText("Kept");
    EXPECT_STREQ(dialog.Banner()->m_strText, "Kept");
}

// The second banner has no picture on purpose. Anything carried over from the first would show up
// as two images, a cell width of 32, a height of 42 or a text start of 52.
TEST(Initialise, SecondCallReplacesTheFirstBanner) {
    RegisterBannerTestResources();
    CTestBannerDlg dialog;
    dialog.Initialise(AfxGetResourceHandle(), "First", kTwoCellBitmap, 2);
    ASSERT_EQ(dialog.Banner()->m_imageList.GetImageCount(), 2);
    dialog.Initialise(AfxGetResourceHandle(), "Second", 0, 0);
    const CBannerData* banner = dialog.Banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_STREQ(banner->m_strText, "Second");
    EXPECT_EQ(banner->m_imageList.GetImageCount(), 0);
    EXPECT_EQ(banner->m_nImageCount, 0u);
    EXPECT_EQ(banner->m_nBannerHeight, 30);
    EXPECT_EQ(banner->m_nTextLeft, 10);
    EXPECT_EQ(banner->m_nImageWidth, 0);
}

TEST(Initialise, LooksInTheModuleGivenAndRestoresTheResourceHandle) {
    RegisterBannerTestResources();
    const HINSTANCE caller = AfxGetResourceHandle();
    const std::vector<HINSTANCE> chain = AfxGetResourceChain();
    ASSERT_FALSE(chain.empty()); // the library joined it when it loaded
    const HINSTANCE library = chain.front();
    // If both handles were the same module, switching between them would prove nothing. The fatal
    // checks also come before the switch, and only an EXPECT stands between it and the restoring
    // call, so a failed check cannot leave the wrong handle set for later tests.
    ASSERT_NE(library, AfxGetStaticModuleHandle());
    // The library's resources are current; the banner asks for a bitmap of this module.
    AfxSetResourceHandle(library);
    CTestBannerDlg dialog;
    dialog.Initialise(AfxGetStaticModuleHandle(), "Text", kTwoCellBitmap, 2);
    EXPECT_EQ(AfxGetResourceHandle(), library);
    AfxSetResourceHandle(caller);
    // These values show that the bitmap was found: a failed lookup gives the plain banner, with 0
    // images and a height of 30.
    EXPECT_EQ(dialog.Banner()->m_nImageCount, 2u);
    EXPECT_EQ(dialog.Banner()->m_nBannerHeight, 42);
}

TEST(Release, FreesTheBannerOnceAndAgainIsHarmless) {
    RegisterBannerTestResources();
    CTestBannerDlg dialog;
    dialog.Initialise(AfxGetResourceHandle(), "Text", kTwoCellBitmap, 2);
    ASSERT_NE(dialog.Banner(), nullptr);
    dialog.ReleaseBanner();
    EXPECT_EQ(dialog.Banner(), nullptr);
    // The pointer is already null here, so release must accept a dialog without a banner.
    dialog.ReleaseBanner();
    EXPECT_EQ(dialog.Banner(), nullptr);
    dialog.SetBannerText("After release"); // no banner again: nothing
    EXPECT_EQ(dialog.Banner(), nullptr);
}

} // namespace
