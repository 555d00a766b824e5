/*
 * Cuts bitmaps into equal cells, each a small surface with one transparency flag per pixel, and
 * paints them onto a device context. Create must succeed before Add, and Add before there is
 * anything to draw; without a list the methods answer a failure value. Transparency is settled
 * once, when Add compares pixels with the mask colour, so drawing consults the flags and not the
 * colour. At scale 1 the pixels are copied one by one; at other scales a picture with coverage is
 * composed first and then resampled.
 */
#include "platform/gdi/ImageList.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <algorithm>
#include <utility>

using pendrake::gdi::Surface;

CImageList::CImageList() = default;

CImageList::~CImageList() = default;

// The new list is filled in before it replaces the old one, so rejected arguments leave an
// existing list untouched. The handle is the address of the list and changes with it.
BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    if (cx <= 0 || cy <= 0 || initial < 0)
        return FALSE;
    auto list = std::make_unique<List>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    list->grow = grow;
    // A reservation is only a hint, so it is capped: a huge initial count costs no more memory
    // than 1024 cells, and the vector still grows past that.
    list->cells.reserve(static_cast<std::size_t>(std::min(initial, 1024)));
    m_list = std::move(list);
    m_hImageList = reinterpret_cast<HIMAGELIST>(m_list.get());
    return TRUE;
}

BOOL CImageList::DeleteImageList() {
    if (!m_list)
        return FALSE;
    m_list.reset();
    m_hImageList = nullptr;
    return TRUE;
}

// With cells 16 wide, a bitmap 35 wide yields two images and its last 3 columns are dropped; if
// the list already held 3 images, they become 3 and 4 and the answer is 3. A bitmap narrower than
// one cell adds nothing and gives -1.
int CImageList::Add(CBitmap* bitmap, COLORREF maskColour) {
    const Surface* source = bitmap ? bitmap->GetSurface() : nullptr;
    if (!m_list || !source)
        return -1;
    const int count = source->Width() / m_list->cx;
    if (count == 0)
        return -1;
    const int first = static_cast<int>(m_list->cells.size());
    const bool masked = (m_list->flags & ILC_MASK) != 0;
    for (int image = 0; image < count; ++image) {
        Cell cell;
        cell.pixels.Resize(m_list->cx, m_list->cy);
        // Rows the bitmap does not reach stay black and, in a masked list, transparent.
        cell.transparent.assign(static_cast<std::size_t>(m_list->cx) * m_list->cy, masked);
        // Rows of the bitmap below the cell height are ignored.
        for (int y = 0; y < std::min(m_list->cy, source->Height()); ++y) {
            for (int x = 0; x < m_list->cx; ++x) {
                const COLORREF colour = source->Pixel(image * m_list->cx + x, y);
                cell.pixels.SetPixel(x, y, colour);
                cell.transparent[static_cast<std::size_t>(y) * m_list->cx + x] =
                    masked && colour == maskColour;
            }
        }
        m_list->cells.push_back(std::move(cell));
    }
    return first;
}

int CImageList::GetImageCount() const {
    return m_list ? static_cast<int>(m_list->cells.size()) : 0;
}

BOOL CImageList::GetImageSize(int* cx, int* cy) const {
    if (!m_list || !cx || !cy)
        return FALSE;
    *cx = m_list->cx;
    *cy = m_list->cy;
    return TRUE;
}

COLORREF CImageList::SetBkColor(COLORREF colour) {
    if (!m_list)
        return CLR_NONE;
    return std::exchange(m_list->background, colour);
}

COLORREF CImageList::GetBkColor() const {
    return m_list ? m_list->background : CLR_NONE;
}

// The pointer leads into the vector of cells, so a later Add may move the cells and leave it
// dangling; fetch it again after adding.
const Surface* CImageList::GetImage(int image) const {
    if (!m_list || image < 0 || image >= static_cast<int>(m_list->cells.size()))
        return nullptr;
    return &m_list->cells[static_cast<std::size_t>(image)].pixels;
}

// False also stands for a bad index or a point outside the cell, so it does not prove that an
// opaque pixel exists there.
bool CImageList::IsTransparent(int image, int x, int y) const {
    const Surface* pixels = GetImage(image);
    if (!pixels || !pixels->Contains(x, y))
        return false;
    return m_list->cells[static_cast<std::size_t>(image)]
        .transparent[static_cast<std::size_t>(y) * m_list->cx + x];
}

namespace {

// One source pixel for scaling; alpha is its coverage, 0 for none and 255 for full.
struct ScaledPixel {
    COLORREF colour = 0;
    unsigned alpha = 255;
};

// Bilinear scaling of a picture with coverage onto `target` (the picture's device rectangle),
// weighting colours by coverage so that transparent pixels leave no fringe.
void DrawSmoothlyScaled(Surface& target, const std::vector<ScaledPixel>& source, int width,
                        int height, const CRect& device) {
    // The clamping below needs at least one source pixel each way, and the steps divide by the
    // device size.
    if (width <= 0 || height <= 0 || device.IsRectEmpty())
        return;
    const double stepX = static_cast<double>(width) / device.Width();
    const double stepY = static_cast<double>(height) / device.Height();
    const auto at = [&](int x, int y) -> const ScaledPixel& {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return source[static_cast<std::size_t>(y) * width + x];
    };
    for (int dy = 0; dy < device.Height(); ++dy) {
        // Maps pixel centres onto pixel centres. Scaling 2 rows to 4 gives a step of 0.5, so row 0
        // lands at -0.25: floor gives -1 with weight 0.75, where a plain cast would give 0 and a
        // negative weight. The lookup then clamps row -1 to row 0, repeating the edge.
        const double fy = (dy + 0.5) * stepY - 0.5;
        const int y0 = static_cast<int>(std::floor(fy));
        const double wy = fy - y0;
        for (int dx = 0; dx < device.Width(); ++dx) {
            const double fx = (dx + 0.5) * stepX - 0.5;
            const int x0 = static_cast<int>(std::floor(fx));
            const double wx = fx - x0;
            double r = 0, g = 0, b = 0, a = 0;
            const ScaledPixel* corners[4] = {&at(x0, y0), &at(x0 + 1, y0), &at(x0, y0 + 1),
                                             &at(x0 + 1, y0 + 1)};
            const double weights[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
            for (int i = 0; i < 4; ++i) {
                // Colour sums carry the coverage and are divided by it again below. An opaque red
                // pixel and an uncovered one at equal weight give a coverage of 127.5, blended as
                // 128, while the red stays 255 instead of darkening.
                const double w = weights[i] * corners[i]->alpha;
                r += w * GetRValue(corners[i]->colour);
                g += w * GetGValue(corners[i]->colour);
                b += w * GetBValue(corners[i]->colour);
                a += w;
            }
            // No corner has coverage, so the target keeps its pixel and the division by the sum is
            // avoided.
            if (a <= 0.0)
                continue;
            const auto channel = [a](double sum) {
                return static_cast<BYTE>(std::clamp(std::lround(sum / a), 0L, 255L));
            };
            target.Blend(device.left + dx, device.top + dy, RGB(channel(r), channel(g), channel(b)),
                         static_cast<unsigned>(std::clamp(std::lround(a), 0L, 255L)));
        }
    }
}

} // namespace

BOOL CImageList::Draw(CDC* dc, int image, POINT point, UINT style) {
    if (!m_list)
        return FALSE;
    return DrawIndirect(dc, image, point, SIZE{m_list->cx, m_list->cy}, POINT{0, 0}, style);
}

BOOL CImageList::DrawIndirect(CDC* dc, int image, POINT point, SIZE size, POINT origin, UINT style,
                              DWORD, COLORREF background, COLORREF) {
    const Surface* pixels = GetImage(image);
    if (!dc || !pixels)
        return FALSE;
    const Cell& cell = m_list->cells[static_cast<std::size_t>(image)];
    // CLR_DEFAULT defers to the list, while an explicit CLR_NONE overrides the list's colour and
    // keeps masked pixels unpainted.
    const COLORREF fill = background == CLR_DEFAULT ? m_list->background : background;
    // ILD_TRANSPARENT always leaves masked pixels alone; ILD_NORMAL does so only without a
    // background colour.
    const bool keepMasked = (style & ILD_TRANSPARENT) != 0 || fill == CLR_NONE;
    Surface& target = dc->GetSurface();
    // Limits the part drawn to what the cell has from the origin on: a cell 16 wide with origin 10
    // leaves 6 columns. An origin past the cell gives no columns, so nothing is drawn and the
    // answer is still TRUE.
    const int width = std::min<int>(size.cx, m_list->cx - origin.x);
    const int height = std::min<int>(size.cy, m_list->cy - origin.y);
    if (dc->GetScale() != 1.0) {
        // The picture as it shows at scale 1 (colour and coverage per pixel), scaled once.
        std::vector<ScaledPixel> source;
        source.reserve(static_cast<std::size_t>(std::max(0, width) * std::max(0, height)));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int sx = origin.x + x;
                const int sy = origin.y + y;
                // Only a negative origin can lead outside here, because width and height already
                // stop at the cell's right and bottom edges.
                const bool outside = sx < 0 || sy < 0;
                const bool transparent =
                    !outside && cell.transparent[static_cast<std::size_t>(sy) * m_list->cx + sx];
                ScaledPixel pixel;
                // Pixels outside the cell are still pushed, with no coverage, since the scaler
                // finds pixels by row and column and needs full rows.
                if (outside) {
                    pixel.alpha = 0;
                } else if (style & ILD_MASK) {
                    pixel.colour = transparent ? RGB(255, 255, 255) : RGB(0, 0, 0);
                } else if (!transparent) {
                    pixel.colour = pixels->Pixel(sx, sy);
                } else if (keepMasked) {
                    pixel.alpha = 0;
                } else {
                    pixel.colour = fill;
                }
                source.push_back(pixel);
            }
        DrawSmoothlyScaled(
            target, source, width, height,
            dc->ToDevice(CRect(point.x, point.y, point.x + width, point.y + height)));
        return TRUE;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int sx = origin.x + x;
            const int sy = origin.y + y;
            if (sx < 0 || sy < 0)
                continue;
            // The flag index uses the cell width as its row length, as Add does, and not the
            // clipped width.
            const bool transparent =
                cell.transparent[static_cast<std::size_t>(sy) * m_list->cx + sx];
            COLORREF colour = 0;
            if (style & ILD_MASK)
                colour = transparent ? RGB(255, 255, 255) : RGB(0, 0, 0);
            else if (!transparent)
                colour = pixels->Pixel(sx, sy);
            else if (keepMasked)
                continue;
            else
                colour = fill;
            target.SetPixel(point.x + x, point.y + y, colour);
        }
    }
    return TRUE;
}
