#include "platform/gdi/ImageList.h"

#include <algorithm>
#include <utility>

using pendrake::gdi::Surface;

CImageList::CImageList() = default;

CImageList::~CImageList() = default;

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    if (cx <= 0 || cy <= 0 || initial < 0)
        return FALSE;
    auto list = std::make_unique<List>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    list->grow = grow;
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

const Surface* CImageList::GetImage(int image) const {
    if (!m_list || image < 0 || image >= static_cast<int>(m_list->cells.size()))
        return nullptr;
    return &m_list->cells[static_cast<std::size_t>(image)].pixels;
}

bool CImageList::IsTransparent(int image, int x, int y) const {
    const Surface* pixels = GetImage(image);
    if (!pixels || !pixels->Contains(x, y))
        return false;
    return m_list->cells[static_cast<std::size_t>(image)]
        .transparent[static_cast<std::size_t>(y) * m_list->cx + x];
}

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
    const COLORREF fill = background == CLR_DEFAULT ? m_list->background : background;
    // ILD_TRANSPARENT always leaves masked pixels alone; ILD_NORMAL does so only without a
    // background colour.
    const bool keepMasked = (style & ILD_TRANSPARENT) != 0 || fill == CLR_NONE;
    Surface& target = dc->GetSurface();
    const int width = std::min<int>(size.cx, m_list->cx - origin.x);
    const int height = std::min<int>(size.cy, m_list->cy - origin.y);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int sx = origin.x + x;
            const int sy = origin.y + y;
            if (sx < 0 || sy < 0)
                continue;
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
