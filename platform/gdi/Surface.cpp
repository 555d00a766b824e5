// A 32-bit raster surface and its fills and copies.

#include "platform/gdi/Surface.h"

#include <algorithm>
#include <utility>

namespace pendrake::gdi {

// Holds the pixels in one row-major vector whose length is kept equal to width times height.
// Resize and ReleasePixels change size and vector together. Single-pixel access is checked by
// Contains and Fill clips its rectangle, so indexes stay inside the vector. Colours are converted
// on the way in and out, because COLORREF has red and blue the other way round.
Surface::Surface(int width, int height, COLORREF fill) {
    Resize(width, height, fill);
}

void Surface::Resize(int width, int height, COLORREF fill) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    // Both sizes are widened before multiplying, so the product is not computed in int.
    m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height),
                    ToPixel(fill));
}

std::vector<std::uint32_t> Surface::ReleasePixels() {
    m_width = 0;
    m_height = 0;
    return std::exchange(m_pixels, {});
}

COLORREF Surface::Pixel(int x, int y) const {
    if (!Contains(x, y))
        return CLR_INVALID;
    return FromPixel(m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                              static_cast<std::size_t>(x)]);
}

void Surface::SetPixel(int x, int y, COLORREF colour) {
    if (!Contains(x, y))
        return;
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
             static_cast<std::size_t>(x)] = ToPixel(colour);
}

void Surface::Fill(const RECT& rect, COLORREF colour) {
    const int left = std::max<int>(rect.left, 0);
    const int top = std::max<int>(rect.top, 0);
    const int right = std::min<int>(rect.right, m_width);
    const int bottom = std::min<int>(rect.bottom, m_height);
    // Right and bottom are exclusive; a rectangle that is empty, inverted or wholly off the
    // surface ends here.
    if (left >= right || top >= bottom)
        return;
    const std::uint32_t value = ToPixel(colour);
    for (int y = top; y < bottom; ++y) {
        auto row = m_pixels.begin() + static_cast<std::ptrdiff_t>(y) * m_width;
        std::fill(row + left, row + right, value);
    }
}

void Surface::Blend(int x, int y, COLORREF colour, unsigned coverage) {
    if (!Contains(x, y) || coverage == 0)
        return;
    // Above 255 the unsigned 255 - coverage in mix would wrap around.
    if (coverage >= 255) {
        SetPixel(x, y, colour);
        return;
    }
    const COLORREF under = Pixel(x, y);
    const auto mix = [coverage](BYTE over, BYTE base) {
        // Adding 127 rounds to the nearest value: 200 over 100 at coverage 64 is (12800 + 19100 +
        // 127) / 255 = 125.
        return static_cast<BYTE>((over * coverage + base * (255 - coverage) + 127) / 255);
    };
    SetPixel(x, y,
             RGB(mix(GetRValue(colour), GetRValue(under)), mix(GetGValue(colour), GetGValue(under)),
                 mix(GetBValue(colour), GetBValue(under))));
}

} // namespace pendrake::gdi
