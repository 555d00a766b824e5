// Text: the face chosen for the dialog font, its base units, DrawText's rectangles, line
// breaks, ellipses and alignment.

#include "platform/gdi/CDC.h"
#include "platform/gdi/FontFace.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

using pendrake::gdi::Surface;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class Text : public ::testing::Test {
protected:
    Text() : surface(300, 80, kWhite), dc(surface) {
        font.CreatePointFont(80, "MS Sans Serif");
        dc.SelectObject(&font);
        dc.GetTextMetrics(&metrics);
    }
    int Width(const char* text) { return dc.GetTextExtent(text, -1).cx; }

    // The box around every pixel that differs from white; empty when there is none.
    CRect Inked() const {
        CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                if (surface.Pixel(x, y) != kWhite) {
                    box.left = std::min<int>(box.left, x);
                    box.top = std::min<int>(box.top, y);
                    box.right = std::max<int>(box.right, x + 1);
                    box.bottom = std::max<int>(box.bottom, y + 1);
                }
        return box.left == INT_MAX ? CRect() : box;
    }

    Surface surface;
    CDC dc;
    CFont font;
    TEXTMETRIC metrics{};
};

TEST_F(Text, DialogFontIsDrawnWithTheMetricCompatibleFace) {
    LOGFONT logFont{};
    ASSERT_EQ(font.GetLogFont(&logFont), static_cast<int>(sizeof(LOGFONT)));
    EXPECT_EQ(logFont.lfHeight, -11); // 8 points at 96 dpi
    EXPECT_STREQ(logFont.lfFaceName, "MS Sans Serif");
    EXPECT_EQ(pendrake::gdi::ResolveFontFamily(logFont), "Liberation Sans");
    std::strcpy(logFont.lfFaceName, "Liberation Serif"); // present: taken as asked
    EXPECT_EQ(pendrake::gdi::ResolveFontFamily(logFont), "Liberation Serif");
    EXPECT_EQ(metrics.tmHeight, 13);
    EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
}

TEST_F(Text, BaseUnitsFollowTheWindowsRule) {
    EXPECT_EQ(pendrake::gdi::DialogBaseUnits("MS Sans Serif", 8), CSize(6, 13));
    // The rule, worked from the measured letters.
    const int letters = Width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(pendrake::gdi::DialogBaseUnits("MS Sans Serif", 8).cx, (letters / 26 + 1) / 2);
    // A bigger font has bigger units.
    const CSize large = pendrake::gdi::DialogBaseUnits("MS Sans Serif", 12);
    EXPECT_GT(large.cx, 6);
    EXPECT_GT(large.cy, 13);
}

// The face that stands in for MS Sans Serif is narrowed to the widths its base units promise,
// so the labels of the templates fit the rectangles those units give them; a face asked for by
// a name it is made to match (Arial) keeps its own widths.
TEST_F(Text, StandInFaceFitsTheRoomItsBaseUnitsGive) {
    const int letters = Width("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int baseUnit = pendrake::gdi::DialogBaseUnits("MS Sans Serif", 8).cx;
    EXPECT_LE(letters, 52 * baseUnit + 26);
    struct Label {
        const char* text;
        int widthInDialogUnits; // of its template rectangle
        int boxAndGap;          // a check box's box and the gap before its text
    };
    const Label labels[] = {
        {"System Name", 44, 0},
        {"Username and Password Login required?", 143, 16},
        {"Default Email Addresses:", 79, 0},
    };
    for (const Label& label : labels) {
        SCOPED_TRACE(label.text);
        EXPECT_LE(Width(label.text) + label.boxAndGap,
                  MulDiv(label.widthInDialogUnits, baseUnit, 4));
    }

    CFont arial;
    arial.CreatePointFont(80, "Arial");
    LOGFONT logFont{};
    arial.GetLogFont(&logFont);
    EXPECT_EQ(pendrake::gdi::FontFace::ForLogFont(logFont)->HorizontalScale(), 1.0);
    font.GetLogFont(&logFont);
    EXPECT_LT(pendrake::gdi::FontFace::ForLogFont(logFont)->HorizontalScale(), 1.0);
}

TEST_F(Text, CalcRectMeasuresWithoutDrawing) {
    CRect rect(10, 20, 200, 60);
    const int height = dc.DrawText(CString("Start Sample List Run"), &rect, DT_CALCRECT);
    EXPECT_EQ(height, metrics.tmHeight);
    EXPECT_EQ(rect, CRect(10, 20, 10 + Width("Start Sample List Run"), 20 + metrics.tmHeight));
    EXPECT_GT(rect.Width(), 50);
    EXPECT_TRUE(Inked().IsRectEmpty());
}

struct BreakCase {
    const char* text;
    int lines;
};

class LineBreaks : public Text, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(LineBreaks, BreakOnlyAtLineBreakCharacters) {
    CRect rect(0, 0, 20, 10); // far narrower than the text: no wrapping all the same
    dc.DrawText(CString(GetParam().text), &rect, DT_CALCRECT);
    EXPECT_EQ(rect.Height(), GetParam().lines * metrics.tmHeight);
}

INSTANTIATE_TEST_SUITE_P(Texts, LineBreaks,
                         ::testing::Values(BreakCase{"one long line of words", 1},
                                           BreakCase{"first\nsecond", 2},
                                           BreakCase{"first\r\nsecond", 2},
                                           BreakCase{"first\rsecond\nthird", 3},
                                           BreakCase{"ends with a break\n", 2}));

TEST_F(Text, WidthOfSeveralLinesIsTheWidest) {
    CRect rect(0, 0, 10, 10);
    dc.DrawText(CString("ab\nlonger line\nc"), &rect, DT_CALCRECT);
    EXPECT_EQ(rect.Width(), Width("longer line"));
}

TEST_F(Text, PrefixCharactersAreNotShown) {
    CRect prefixed(0, 0, 300, 20);
    dc.DrawText(CString("&Browse"), &prefixed, DT_CALCRECT);
    EXPECT_EQ(prefixed.Width(), Width("Browse"));
    CRect doubled(0, 0, 300, 20);
    dc.DrawText(CString("A&&B"), &doubled, DT_CALCRECT);
    EXPECT_EQ(doubled.Width(), Width("A&B"));
    CRect literal(0, 0, 300, 20);
    dc.DrawText(CString("&Browse"), &literal, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(literal.Width(), Width("&Browse"));
}

TEST_F(Text, PathEllipsisKeepsTheFileName) {
    const char* path = "C:\\Corvanta\\Projects\\Default.PRO\\Data\\Sample001.raw";
    CRect roomy(0, 0, 1000, 20);
    dc.DrawText(CString(path), &roomy, DT_CALCRECT | DT_PATH_ELLIPSIS);
    EXPECT_EQ(roomy.Width(), Width(path)); // fits: unchanged

    const int room = Width("C:\\Corvanta\\...\\Sample001.raw") + 2;
    CRect narrow(0, 0, room, 20);
    dc.DrawText(CString(path), &narrow, DT_CALCRECT | DT_PATH_ELLIPSIS);
    EXPECT_LE(narrow.Width(), room);
    EXPECT_GE(narrow.Width(), Width("...\\Sample001.raw"));

    // Drawn, the shortened text stays inside the rectangle and ends in the file name.
    CRect drawn(5, 5, 5 + room, 25);
    dc.DrawText(CString(path), &drawn, DT_PATH_ELLIPSIS);
    const CRect ink = Inked();
    EXPECT_GE(ink.left, 5);
    EXPECT_LE(ink.right, 5 + room);
}

TEST_F(Text, DrawsTopLeftAlignedInTheTextColour) {
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CRect rect(40, 30, 290, 70);
    const int height = dc.DrawText(CString("Quantify"), &rect, DT_PATH_ELLIPSIS);
    EXPECT_EQ(height, metrics.tmHeight);
    const CRect ink = Inked();
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_GE(ink.left, 40);
    EXPECT_LE(ink.left, 42); // the 'Q' starts at the pen position, give or take its bearing
    EXPECT_GE(ink.top, 30);
    EXPECT_LE(ink.bottom, 30 + metrics.tmHeight);
    EXPECT_LE(ink.right, 40 + Width("Quantify") + 1);
    bool black = false;
    for (int y = ink.top; y < ink.bottom; ++y)
        for (int x = ink.left; x < ink.right; ++x)
            black = black || surface.Pixel(x, y) == RGB(0, 0, 0);
    EXPECT_TRUE(black);
}

TEST_F(Text, OpaqueModeFillsTheTextCellWithTheBackground) {
    dc.SetBkColor(RGB(0, 0, 255));
    CRect rect(10, 10, 290, 70);
    dc.DrawText(CString("PSD"), &rect, 0);
    EXPECT_EQ(Inked(), CRect(10, 10, 10 + Width("PSD"), 10 + metrics.tmHeight));
}

TEST_F(Text, DrawingClipsToTheRectangle) {
    dc.SetBkMode(TRANSPARENT);
    CRect rect(10, 10, 30, 70);
    dc.DrawText(CString("A rather long banner text"), &rect, 0);
    const CRect ink = Inked();
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 30);
}

} // namespace
