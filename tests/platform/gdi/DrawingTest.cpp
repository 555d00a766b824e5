// Fills, pens and lines, object selection and system colours on a raster surface.

#include "platform/gdi/CDC.h"

#include <ostream>
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

using pendrake::gdi::Surface;

namespace {

// Draws through a device context onto small surfaces and compares the exact set of pixels found in
// a colour with the expected one, so a missing pixel fails as surely as a stray one. The remaining
// tests check state rather than pixels: system colours, the selected pen, the current position,
// the modes and which handles are still live. Tests that draw build their own surface and context,
// so nothing selected in one carries over to another.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Matches the colour exactly and returns an ordered set, so comparisons do not depend on the order
// in which pixels were drawn.
std::set<std::pair<int, int>> PixelsOf(const Surface& surface, COLORREF colour) {
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            if (surface.Pixel(x, y) == colour)
                found.insert({x, y});
    return found;
}

TEST(SystemColour, ClassicScheme) {
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    // Indexes outside the table give 0, the same value as black, so the result alone does not
    // reveal a bad index.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(99), 0u);
}

TEST(FillSolidRect, FillsExactlyTheRectangleAndClips) {
    Surface surface(20, 10, kWhite);
    CDC dc(surface);
    // Right and bottom are exclusive: x 3..6 and y 2..4, twelve pixels.
    const CRect rect(3, 2, 7, 5);
    dc.FillSolidRect(&rect, kRed);
    std::set<std::pair<int, int>> expected;
    for (int y = 2; y < 5; ++y)
        for (int x = 3; x < 7; ++x)
            expected.insert({x, y});
    EXPECT_EQ(PixelsOf(surface, kRed), expected);
    EXPECT_EQ(dc.GetBkColor(), kRed); // the framework's fill leaves its colour as background

    dc.FillSolidRect(15, 8, 100, 100, RGB(0, 0, 255)); // runs off the surface
    // Only x 15..19 and y 8..9 lie on the 20 × 10 surface.
    EXPECT_EQ(PixelsOf(surface, RGB(0, 0, 255)).size(), 5u * 2u);
    dc.FillSolidRect(-5, -5, 3, 3, RGB(0, 255, 0)); // wholly outside
    EXPECT_TRUE(PixelsOf(surface, RGB(0, 255, 0)).empty());
    EXPECT_EQ(surface.Pixel(20, 0), CLR_INVALID);
    // Sizes that run past the coordinate range end at its limit (no wrap to the left).
    dc.FillSolidRect(15, 0, INT_MAX, 1, RGB(0, 255, 255));
    // 15 + INT_MAX does not fit in an int. With the right edge held at the limit, clipping leaves
    // x 15..19 of row 0.
    EXPECT_EQ(PixelsOf(surface, RGB(0, 255, 255)).size(), 5u);
}

struct LineCase {
    const char* name;
    CPoint from;
    CPoint to;
    std::vector<std::pair<int, int>> drawn;
};

// GoogleTest finds this by argument type and prints the case's name in failure messages instead of
// its raw bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class LineTo : public ::testing::TestWithParam<LineCase> {};

// The end point is excluded, so a line continued from the current position does not paint the
// joint twice.
TEST_P(LineTo, DrawsFromTheStartAndLeavesTheEndPoint) {
    const LineCase& c = GetParam();
    Surface surface(12, 12, kWhite);
    CDC dc(surface);
    CPen pen(PS_SOLID, 1, kRed);
    dc.SelectObject(&pen);
    dc.MoveTo(c.from);
    dc.LineTo(c.to);
    const std::set<std::pair<int, int>> expected(c.drawn.begin(), c.drawn.end());
    EXPECT_EQ(PixelsOf(surface, kRed), expected);
    // The position becomes the requested end even when nothing was drawn or, as with (20, 2), the
    // end lies off the surface.
    EXPECT_EQ(dc.GetCurrentPosition(), c.to);
}

// Equal start and end draw nothing, because the only point is the excluded one. The names become
// test name suffixes, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineTo,
    ::testing::Values(
        LineCase{"Horizontal", {1, 3}, {5, 3}, {{1, 3}, {2, 3}, {3, 3}, {4, 3}}},
        LineCase{"LeftwardHorizontal", {5, 3}, {1, 3}, {{5, 3}, {4, 3}, {3, 3}, {2, 3}}},
        LineCase{"Vertical", {2, 1}, {2, 4}, {{2, 1}, {2, 2}, {2, 3}}},
        LineCase{"Diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        LineCase{"SinglePoint", {4, 4}, {5, 4}, {{4, 4}}},
        LineCase{"ZeroLength", {4, 4}, {4, 4}, {}},
        LineCase{"OffTheSurface", {8, 2}, {20, 2}, {{8, 2}, {9, 2}, {10, 2}, {11, 2}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Pen, SelectObjectGivesBackThePreviousPen) {
    Surface surface(8, 8, kWhite);
    CDC dc(surface);
    CPen* original = dc.GetCurrentPen();
    ASSERT_NE(original, nullptr);
    CPen red(PS_SOLID, 1, kRed);
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    EXPECT_EQ(dc.SelectObject(&red), original);
    EXPECT_EQ(dc.SelectObject(&blue), &red);
    // Putting the original pen back also sets up the checks below, which expect it to be current
    // and to draw black.
    EXPECT_EQ(dc.SelectObject(original), &blue);

    CPen empty; // never created: not selectable
    // A refused selection returns null and leaves the current pen in place.
    EXPECT_EQ(dc.SelectObject(&empty), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), original);

    // The default pen draws black.
    dc.MoveTo(0, 0);
    dc.LineTo(2, 0);
    EXPECT_EQ(surface.Pixel(0, 0), RGB(0, 0, 0));
}

TEST(Pen, NullPenMovesWithoutDrawing) {
    Surface surface(8, 8, kWhite);
    CDC dc(surface);
    // The pen is given a colour that PixelsOf can find, so any drawing by mistake would show.
    CPen none(PS_NULL, 1, kRed);
    dc.SelectObject(&none);
    // MoveTo returns the position it leaves, which is the origin for a new context.
    EXPECT_EQ(dc.MoveTo(1, 1), CPoint(0, 0));
    dc.LineTo(6, 1);
    EXPECT_TRUE(PixelsOf(surface, kRed).empty());
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(6, 1));
}

TEST(Handles, FromHandleKnowsOnlyLiveObjects) {
    HPEN handle = nullptr;
    {
        CPen pen(PS_SOLID, 1, kRed);
        // The raw value is kept past the inner scope, so the lookup after it runs on the handle of
        // a destroyed pen.
        handle = pen;
        EXPECT_EQ(CPen::FromHandle(handle), &pen);
        EXPECT_EQ(CFont::FromHandle(reinterpret_cast<HFONT>(handle)), nullptr); // wrong kind
    }
    EXPECT_EQ(CPen::FromHandle(handle), nullptr);
    // A non-null address that was never a GDI object: both the lookup and DeleteObject have to
    // refuse it.
    int local = 0;
    EXPECT_EQ(CGdiObject::FromHandle(&local), nullptr);
    EXPECT_EQ(DeleteObject(&local), FALSE);

    Surface surface(2, 2);
    HDC dcHandle = nullptr;
    {
        CDC dc(surface);
        dcHandle = dc.GetSafeHdc();
        EXPECT_EQ(CDC::FromHandle(dcHandle), &dc);
    }
    EXPECT_EQ(CDC::FromHandle(dcHandle), nullptr);
}

TEST(BackgroundMode, SetGivesBackThePrevious) {
    Surface surface(2, 2);
    CDC dc(surface);
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.SetBkMode(OPAQUE), TRANSPARENT);
    // 0 is neither TRANSPARENT (1) nor OPAQUE (2), so a refusal cannot be mistaken for a previous
    // mode.
    EXPECT_EQ(dc.SetBkMode(7), 0); // not a mode: refused, unchanged
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.SetTextColor(kRed), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetTextColor(), kRed);
}

} // namespace
