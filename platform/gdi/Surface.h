#pragma once

// A 32-bit raster surface: width × height pixels, each 0x00RRGGBB in memory order of the
// platform. Every drawing operation clips to the surface, so no coordinate writes outside it.

#include "platform/base/Export.h"
#include "platform/gdi/Colour.h"
#include "platform/base/Geometry.h"

#include <cstdint>
#include <vector>

namespace pendrake::gdi {

class PLATFORM_API Surface {
public:
    Surface() = default;
    // A surface of the given size filled with `fill`; negative sizes count as 0.
    Surface(int width, int height, COLORREF fill = RGB(0, 0, 0));

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    CRect Bounds() const { return CRect(0, 0, m_width, m_height); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // The colour at (x, y); CLR_INVALID outside the surface.
    COLORREF Pixel(int x, int y) const;
    // Sets one pixel; nothing outside the surface.
    void SetPixel(int x, int y, COLORREF colour);
    // Fills the part of `rect` that lies on the surface.
    void Fill(const RECT& rect, COLORREF colour);
    // Mixes `colour` into a pixel with coverage 0 (none) to 255 (all).
    void Blend(int x, int y, COLORREF colour, unsigned coverage);
    // New size; the content is lost and the surface is filled with `fill`.
    void Resize(int width, int height, COLORREF fill = RGB(0, 0, 0));

    // Row-major pixels, 0x00RRGGBB each.
    const std::vector<std::uint32_t>& Pixels() const { return m_pixels; }
    // Hands the pixels over (to a picture that shows them without a copy); the surface is
    // left empty, 0 × 0.
    std::vector<std::uint32_t> ReleasePixels();

    friend bool operator==(const Surface&, const Surface&) = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

// Conversions between COLORREF (0x00BBGGRR) and the surface's 0x00RRGGBB.
constexpr std::uint32_t ToPixel(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}
constexpr COLORREF FromPixel(std::uint32_t p) {
    return RGB(static_cast<BYTE>((p >> 16) & 0xFF), static_cast<BYTE>((p >> 8) & 0xFF),
               static_cast<BYTE>(p & 0xFF));
}

} // namespace pendrake::gdi
