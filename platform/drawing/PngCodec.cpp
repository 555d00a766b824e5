// Surfaces encoded as PNG bytes and decoded from them through libpng.

#include "platform/drawing/PngCodec.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace pendrake::gdi::drawing {

namespace {

// Large enough for any dialog, small enough that a hostile file cannot exhaust memory.
constexpr png_uint_32 kMaxSide = 16384;
// A second bound, since sides alone would still allow 16384 x 16384, or 268,435,456 pixels. With
// this cap of 16,777,216, a 4096 x 4096 image just passes, and the RGB buffer stays within
// 50,331,648 bytes.
constexpr unsigned long long kMaxPixels = 16ull * 1024 * 1024;

} // namespace

std::optional<std::string> EncodePng(const Surface& surface) {
    if (surface.Width() <= 0 || surface.Height() <= 0)
        return std::nullopt;
    std::vector<png_byte> rgb;
    rgb.reserve(static_cast<std::size_t>(surface.Width()) * surface.Height() * 3);
    // Pixels are read as 0x00RRGGBB: 0x00FF8000 becomes the bytes FF 80 00. The top byte is
    // dropped.
    for (std::uint32_t pixel : surface.Pixels()) {
        rgb.push_back(static_cast<png_byte>((pixel >> 16) & 0xFF));
        rgb.push_back(static_cast<png_byte>((pixel >> 8) & 0xFF));
        rgb.push_back(static_cast<png_byte>(pixel & 0xFF));
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.Width());
    image.height = static_cast<png_uint_32>(surface.Height());
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed, so the string can be allocated
    // before the second call writes. The zero row stride means tightly packed rows.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr))
        return std::nullopt;
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr))
        return std::nullopt;
    bytes.resize(size);
    return bytes;
}

std::optional<Surface> DecodePng(const std::string& bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Beginning the read parses only the header, so the dimensions can be checked before memory is
    // reserved for pixels.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::nullopt;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
        image.height > kMaxSide ||
        static_cast<unsigned long long>(image.width) * image.height > kMaxPixels) {
        // A begun read holds libpng's own state, which must be released when leaving before the
        // read is finished.
        png_image_free(&image);
        return std::nullopt;
    }
    // The format must be set first, as PNG_IMAGE_SIZE depends on it. libpng converts other pixel
    // layouts to RGB; with no background given, transparency is blended onto the zeroed buffer,
    // that is, onto black.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    Surface surface(static_cast<int>(image.width), static_cast<int>(image.height));
    std::size_t at = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x, at += 3)
            surface.SetPixel(x, y, RGB(rgb[at], rgb[at + 1], rgb[at + 2]));
    return surface;
}

} // namespace pendrake::gdi::drawing
