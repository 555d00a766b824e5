// Surfaces, icons and bitmaps as Qt images.

#include "ui/qt/QtImages.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icon.h"
#include "platform/window/WinUser.h"

#include <cstring>
#include <vector>
#include <memory>

namespace pendrake::qt {

// Moves pictures between the drawing layer's surfaces and Qt, pixel by pixel or by handing over
// the buffer. One ToQImage overload copies the rows and leaves its surface as it was; the other
// takes the surface's pixels away. ImageOfHandle goes through the copying one, so the picture
// behind a handle stays intact, and ToSurface is the way back. A surface without width or height
// becomes a null image.
QImage ToQImage(const pendrake::gdi::Surface& surface) {
    if (surface.Width() <= 0 || surface.Height() <= 0)
        return QImage();
    QImage image(surface.Width(), surface.Height(), QImage::Format_RGB32);
    const auto& pixels = surface.Pixels();
    const auto rowBytes = static_cast<std::size_t>(surface.Width()) * sizeof(std::uint32_t);
    // Surface rows lie end to end: at a width of 100, row 2 starts at pixel 200. The image's own
    // rows are found through scanLine.
    for (int y = 0; y < surface.Height(); ++y)
        std::memcpy(image.scanLine(y),
                    pixels.data() +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(surface.Width()),
                    rowBytes);
    return image;
}

QImage ToQImage(pendrake::gdi::Surface&& surface) {
    const int width = surface.Width();
    const int height = surface.Height();
    if (width <= 0 || height <= 0)
        return QImage();
    using Pixels = std::vector<std::uint32_t>;
    // The vector moves to the heap because the image refers to its pixels after this function has
    // returned.
    auto pixels = std::make_unique<Pixels>(surface.ReleasePixels());
    QImage image(
        reinterpret_cast<uchar*>(pixels->data()), width, height,
        static_cast<qsizetype>(width) * static_cast<qsizetype>(sizeof(std::uint32_t)),
        QImage::Format_RGB32, [](void* held) { delete static_cast<Pixels*>(held); }, pixels.get());
    // The image owns the pixels from here (its clean-up frees them), unless it could not be made.
    if (!image.isNull())
        (void)pixels.release();
    return image;
}

QImage ImageOfHandle(HANDLE image, UINT imageType) {
    if (image == nullptr)
        return QImage();
    if (imageType == IMAGE_ICON) {
        const auto* icon = pendrake::gdi::GetIconImage(static_cast<HICON>(image));
        if (icon == nullptr)
            return QImage();
        // RGB32 has no transparency; in ARGB32 each pixel starts opaque, and the loop clears the
        // masked ones.
        QImage picture = ToQImage(icon->pixels).convertToFormat(QImage::Format_ARGB32);
        const int width = icon->pixels.Width();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                // At a width of 32, the pixel x = 3, y = 2 has index 67. Pixels beyond the end of
                // a short mask stay opaque.
                const auto index = static_cast<std::size_t>(y * width + x);
                if (index < icon->transparent.size() && icon->transparent[index])
                    picture.setPixel(x, y, 0);
            }
        return picture;
    }
    if (imageType == IMAGE_BITMAP) {
        const CBitmap* bitmap = CBitmap::FromHandle(static_cast<HBITMAP>(image));
        const pendrake::gdi::Surface* pixels = bitmap != nullptr ? bitmap->GetSurface() : nullptr;
        return pixels != nullptr ? ToQImage(*pixels) : QImage();
    }
    return QImage();
}

pendrake::gdi::Surface ToSurface(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    pendrake::gdi::Surface surface(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        // The mask drops the unused top byte: 0xFF102030 is passed on as 0x00102030.
        for (int x = 0; x < rgb.width(); ++x)
            surface.SetPixel(x, y, pendrake::gdi::FromPixel(row[x] & 0x00FFFFFFu));
    }
    return surface;
}

} // namespace pendrake::qt
