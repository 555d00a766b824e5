// CDC: the framework's device context, drawing on a raster surface.

#include "platform/gdi/CDC.h"

#include "platform/base/CodePage.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/GdiData.h"
#include "platform/gdi/TextLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <utility>

using namespace pendrake::gdi;
using namespace pendrake::gdi::detail;

namespace {

// Draws rectangles, lines and text on a raster surface for callers that work in window pixels.
// Positions, selections and text layout stay in those pixels, and ToDevice turns them into surface
// pixels just before something is painted. Text uses two faces when a scale is set: the unscaled
// one decides widths and line heights, the scaled one supplies the glyph pictures. Selected pens,
// brushes and fonts are borrowed pointers whose handles are looked up at the time of use. A
// process-wide set of live contexts, guarded by a mutex, lets a handle be checked before it is
// used as a pointer.
LOGFONT FallbackLogFont() {
    LOGFONT fallback{};
    // A negative height asks for the character height rather than the cell height; 8 points at 96
    // dpi is 10.67 pixels, hence 11.
    fallback.lfHeight = -11;
    fallback.lfWeight = FW_NORMAL;
    std::strcpy(fallback.lfFaceName, "MS Sans Serif");
    return fallback;
}

// The face is made on first use and kept in the font's own data, so later calls for the same font
// reuse it. A null font, or a handle that is not a font's, gets the fallback face.
std::shared_ptr<const FontFace> FaceOf(const CFont* font) {
    if (font) {
        if (auto* data = LookupAs<FontData>(font->m_hObject, ObjectKind::Font)) {
            if (!data->face)
                data->face = FontFace::ForLogFont(data->logFont);
            return data->face;
        }
    }
    return FontFace::ForLogFont(FallbackLogFont());
}

// The face that draws a font's text at a scale: the same font, scale × as high.
std::shared_ptr<const FontFace> ScaledFaceOf(const CFont* font, double scale) {
    if (scale == 1.0)
        return FaceOf(font);
    LOGFONT logFont = FallbackLogFont();
    if (font) {
        if (auto* data = LookupAs<FontData>(font->m_hObject, ObjectKind::Font))
            logFont = data->logFont;
    }
    // Halves round away from zero, so the sign of a height does not matter: -11 at scale 1.5 is
    // -16.5 and becomes -17.
    const auto scaled = [scale](LONG value) {
        return static_cast<LONG>(std::lround(static_cast<double>(value) * scale));
    };
    if (logFont.lfHeight == 0)
        logFont.lfHeight = -11; // the default height, as FaceOf draws it
    logFont.lfHeight = scaled(logFont.lfHeight);
    logFont.lfWidth = scaled(logFont.lfWidth);
    return FontFace::ForLogFont(logFont);
}

// The glyph's top counts rows upward from the baseline: with baseline 20 and top 9 its first row
// lands on y = 11. The clip is in device pixels and excludes its right and bottom edges; null
// leaves only the surface's own bounds.
void DrawGlyph(Surface& surface, const GlyphImage& glyph, int penX, int baseline, COLORREF colour,
               const CRect* clip) {
    for (int row = 0; row < glyph.rows; ++row) {
        const int y = baseline - glyph.top + row;
        for (int column = 0; column < glyph.width; ++column) {
            const int x = penX + glyph.left + column;
            if (clip && !clip->PtInRect(POINT{x, y}))
                continue;
            surface.Blend(x, y, colour,
                          glyph.coverage[static_cast<std::size_t>(row) * glyph.width + column]);
        }
    }
}

// The contexts alive now; never destroyed, so a context of a static object may still leave.
struct LiveContexts {
    std::mutex mutex;
    std::unordered_set<const CDC*> contexts;
};
LiveContexts& Live() {
    static auto* live = new LiveContexts;
    return *live;
}

} // namespace

// The handle is only compared with the set, not dereferenced, so a stale or arbitrary value gives
// null. The lock covers the lookup alone: the caller must keep the context alive while using the
// result.
CDC* CDC::FromHandle(HDC handle) {
    auto* dc = reinterpret_cast<CDC*>(handle);
    LiveContexts& live = Live();
    std::lock_guard lock(live.mutex);
    return live.contexts.contains(dc) ? dc : nullptr;
}

// The handle is the object's own address, which FromHandle relies on. The surface is held by
// pointer and must outlive the context. A scale that is zero, negative or NaN fails the comparison
// and becomes 1.
CDC::CDC(Surface& surface, double scale)
    : m_hDC(reinterpret_cast<HDC>(this)), m_surface(&surface), m_scale(scale > 0.0 ? scale : 1.0),
      m_pen(&m_defaultPen), m_brush(&m_defaultBrush), m_font(&m_defaultFont) {
    m_defaultPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_defaultBrush.CreateSolidBrush(RGB(255, 255, 255));
    m_defaultFont.CreatePointFont(80, "MS Sans Serif");
    // Registered last, so FromHandle cannot hand out a context whose default objects are not yet
    // created.
    LiveContexts& live = Live();
    std::lock_guard lock(live.mutex);
    live.contexts.insert(this);
}

CDC::~CDC() {
    LiveContexts& live = Live();
    std::lock_guard lock(live.mutex);
    live.contexts.erase(this);
}

// Halves round upward on both sides of zero: at scale 1.5, 1 becomes 2 and -1 becomes -1. The
// clamp comes before the cast because converting an out-of-range double to int is undefined.
int CDC::ToDevice(int coordinate) const {
    if (m_scale == 1.0)
        return coordinate;
    const double device = std::floor(static_cast<double>(coordinate) * m_scale + 0.5);
    return static_cast<int>(std::clamp<double>(device, INT_MIN, INT_MAX));
}

// Edges are mapped, not sizes, so rectangles that touch in window pixels still touch on the
// surface. At scale 1.5, 0..1 and 1..2 become 0..2 and 2..3: no gap or overlap, though the widths
// differ.
CRect CDC::ToDevice(const RECT& rect) const {
    return CRect(ToDevice(rect.left), ToDevice(rect.top), ToDevice(rect.right),
                 ToDevice(rect.bottom));
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
    if (!rect)
        return;
    SetBkColor(colour);
    m_surface->Fill(ToDevice(*rect), colour);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
    // Far edges beyond the coordinate range end at its limit instead of wrapping.
    const auto edge = [](int from, int size) {
        const long long end = static_cast<long long>(from) + size;
        return static_cast<int>(std::clamp<long long>(end, INT_MIN, INT_MAX));
    };
    const CRect rect(x, y, edge(x, cx), edge(y, cy));
    FillSolidRect(&rect, colour);
}

// Uses the brush passed in, not the selected one, and unlike FillSolidRect leaves the background
// colour alone.
void CDC::FillRect(LPCRECT rect, CBrush* brush) {
    if (!rect || !brush)
        return;
    if (auto* data = LookupAs<BrushData>(brush->m_hObject, ObjectKind::Brush))
        m_surface->Fill(ToDevice(*rect), data->colour);
}

// At a scale above 1 this reads just the top left device pixel of the block that the window pixel
// covers.
COLORREF CDC::GetPixel(int x, int y) const {
    return m_surface->Pixel(ToDevice(x), ToDevice(y));
}

// Paints the whole block of the window pixel: at scale 2, (3, 4) fills x 6..8 and y 8..10, far
// edges excluded. CLR_INVALID means the block's first pixel lies off the surface, and nothing is
// painted.
COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
    if (!m_surface->Contains(ToDevice(x), ToDevice(y)))
        return CLR_INVALID;
    m_surface->Fill(ToDevice(CRect(x, y, x + 1, y + 1)), colour);
    return colour;
}

CPoint CDC::MoveTo(int x, int y) {
    const CPoint previous = m_position;
    m_position = CPoint(x, y);
    return previous;
}

// Stamps a square of the pen's width around the point. An even width puts the extra pixel to the
// right and below: width 4 at x = 10 covers 9 to 12.
void CDC::Plot(int x, int y, COLORREF colour, int width) {
    if (width <= 1 && m_scale == 1.0) {
        m_surface->SetPixel(x, y, colour);
        return;
    }
    width = std::max(width, 1);
    const int before = (width - 1) / 2;
    m_surface->Fill(ToDevice(CRect(x - before, y - before, x - before + width, y - before + width)),
                    colour);
}

// The current position moves even when a null or missing pen draws nothing, so a chain of LineTo
// calls stays connected. A line of zero length paints nothing, whatever the pen's width.
BOOL CDC::LineTo(int x, int y) {
    auto* pen = LookupAs<PenData>(m_pen ? m_pen->m_hObject : nullptr, ObjectKind::Pen);
    const CPoint from = m_position;
    m_position = CPoint(x, y);
    if (!pen || pen->style == PS_NULL)
        return TRUE;
    // Bresenham's walk, stopping before the end point.
    long long cx = from.x;
    long long cy = from.y;
    const long long dx = std::llabs(static_cast<long long>(x) - cx);
    const long long dy = -std::llabs(static_cast<long long>(y) - cy);
    const int sx = cx < x ? 1 : -1;
    const int sy = cy < y ? 1 : -1;
    // The walk uses 64 bits because the distance between two int coordinates, and its double, can
    // exceed int. From (0, 0) to (3, 1) the error starts at 3 - 1 = 2 and the points plotted are
    // (0, 0), (1, 0) and (2, 1).
    long long error = dx + dy;
    while (cx != x || cy != y) {
        Plot(static_cast<int>(cx), static_cast<int>(cy), pen->colour, pen->width);
        // Taken before either step, so both tests see the same error; when both pass, the step is
        // diagonal.
        const long long twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            cx += sx;
        }
        if (twice <= dx) {
            error += dx;
            cy += sy;
        }
    }
    return TRUE;
}

// The context keeps the pointer without owning it, so the pen must outlive its selection; callers
// put the returned one back before theirs goes away. The brush and font versions work alike.
CPen* CDC::SelectObject(CPen* pen) {
    if (!pen || !pen->m_hObject)
        return nullptr;
    return std::exchange(m_pen, pen);
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (!brush || !brush->m_hObject)
        return nullptr;
    return std::exchange(m_brush, brush);
}

CFont* CDC::SelectObject(CFont* font) {
    if (!font || !font->m_hObject)
        return nullptr;
    return std::exchange(m_font, font);
}

// 0 is neither mode, so it tells a refused value apart from the previous mode.
int CDC::SetBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_bkMode, mode);
}

COLORREF CDC::SetBkColor(COLORREF colour) {
    return std::exchange(m_bkColour, colour);
}

COLORREF CDC::SetTextColor(COLORREF colour) {
    return std::exchange(m_textColour, colour);
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const {
    if (!metrics)
        return FALSE;
    *metrics = FaceOf(m_font)->Metrics();
    return TRUE;
}

// A negative count means the text ends at its null character. Null text has the width of an empty
// string but still the font's full line height. The size is in window pixels at any scale.
CSize CDC::GetTextExtent(LPCSTR text, int count) const {
    const std::shared_ptr<const FontFace> face = FaceOf(m_font);
    std::string_view bytes;
    if (text)
        bytes = count < 0 ? std::string_view(text) : std::string_view(text, count);
    return CSize(MeasureWidth(*face, pendrake::codepage::AnsiToUtf16(bytes)),
                 face->Metrics().tmHeight);
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
    return DrawText(text.GetString(), text.GetLength(), rect, format);
}

// Lays the text out with the unscaled face, then either reports the size or paints line by line.
// The height returned is the line count times the line height in window pixels, wherever the text
// is placed.
int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format) {
    if (!rect)
        return 0;
    std::string_view bytes;
    if (text)
        bytes = count < 0 ? std::string_view(text) : std::string_view(text, count);
    const std::shared_ptr<const FontFace> face = FaceOf(m_font);
    const TEXTMETRIC& metrics = face->Metrics();

    TextLayoutOptions options;
    options.singleLine = (format & DT_SINGLELINE) != 0;
    options.prefixes = (format & DT_NOPREFIX) == 0;
    options.pathEllipsis = (format & DT_PATH_ELLIPSIS) != 0;
    options.endEllipsis = (format & DT_END_ELLIPSIS) != 0;
    options.width = rect->right - rect->left;
    const std::vector<TextLine> lines =
        LayOutText(*face, pendrake::codepage::AnsiToUtf16(bytes), options);

    const int lineHeight = metrics.tmHeight;
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    // Left and top stay as the anchor: two lines of height 13 from top 5 give bottom 31 and answer
    // 26. Lines already shortened by an ellipsis are measured as shortened.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& line : lines)
            widest = std::max(widest, MeasureWidth(*face, line.text));
        rect->right = rect->left + widest;
        rect->bottom = rect->top + textHeight;
        return textHeight;
    }

    const CRect bounds(*rect);
    // Laid out in the window's pixels, drawn in the surface's: the scaled face draws the glyphs.
    const std::shared_ptr<const FontFace> drawn = ScaledFaceOf(m_font, m_scale);
    const CRect deviceBounds = ToDevice(bounds);
    const CRect* clip = (format & DT_NOCLIP) ? nullptr : &deviceBounds;
    int top = bounds.top;
    // Vertical placement applies to single-line text only, and centring wins over bottom. A line
    // of 13 in a height of 20 starts 3 below the top.
    if (options.singleLine && (format & DT_VCENTER))
        top = bounds.top + (bounds.Height() - lineHeight) / 2;
    else if (options.singleLine && (format & DT_BOTTOM))
        top = bounds.bottom - lineHeight;
    for (const TextLine& line : lines) {
        const int width = MeasureWidth(*face, line.text);
        int left = bounds.left;
        if (format & DT_CENTER)
            left = bounds.left + (bounds.Width() - width) / 2;
        else if (format & DT_RIGHT)
            left = bounds.right - width;
        // Painted before the line's glyphs, which blend over it, and only as wide as the line.
        // Fill takes no clip, so the cell is cut to it first.
        if (m_bkMode == OPAQUE) {
            CRect cell = ToDevice(CRect(left, top, left + width, top + lineHeight));
            if (clip)
                cell.IntersectRect(cell, *clip);
            m_surface->Fill(cell, m_bkColour);
        }
        // The ascent comes from the scaled face, since its glyph pictures are placed relative to
        // that baseline.
        const int baseline = ToDevice(top) + drawn->Metrics().tmAscent;
        // One window pixel in device rows, but at least one row, so the underline survives a small
        // scale.
        const int underlineRows = std::max(1, ToDevice(1) - ToDevice(0));
        // Each glyph starts where it starts at scale 1, so the text takes the room it was
        // laid out in.
        int penX = left;
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const int advance = face->Advance(line.text[i]);
            const int deviceX = ToDevice(penX);
            DrawGlyph(*m_surface, drawn->Glyph(line.text[i]), deviceX, baseline, m_textColour,
                      clip);
            // The underline runs from this glyph's start to the next one's. At scale 2 with
            // baseline 40 it fills rows 42 and 43. A negative index matches no character.
            if (static_cast<int>(i) == line.underline) {
                for (int row = 0; row < underlineRows; ++row)
                    for (int x = deviceX; x < ToDevice(penX + advance); ++x) {
                        const int y = baseline + underlineRows + row;
                        if (!clip || clip->PtInRect(POINT{x, y}))
                            m_surface->SetPixel(x, y, m_textColour);
                    }
            }
            penX += advance;
        }
        top += lineHeight;
    }
    return textHeight;
}
