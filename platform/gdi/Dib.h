#pragma once

// Device-independent bitmaps as resources hold them: a BITMAPINFOHEADER, an optional colour
// table, then the rows (bottom-up for a positive height, top-down for a negative one), each
// padded to 4 bytes. Icon files hold the same form with the height doubled and a 1-bit AND
// mask after the colour rows. Decoding checks every size against the data it is given.

#include "platform/base/Export.h"
#include "platform/gdi/Surface.h"

#include <cstddef>
#include <optional>
#include <string>

namespace pendrake::gdi {

struct DecodedDib {
    Surface pixels;
    WORD bitsPerPixel = 0;
    // For icons: true where the AND mask makes the pixel transparent (row-major).
    std::vector<bool> transparent;
};

// Uncompressed 1, 4, 8, 24 and 32 bits per pixel; nullopt for anything else or any size
// that does not fit the data.
PLATFORM_API std::optional<DecodedDib> DecodeDib(const void* data, std::size_t size);
// A resource-form bitmap (no file header), 24 bits per pixel, bottom-up.
PLATFORM_API std::string EncodeDib24(const Surface& pixels);
// A .bmp file's bytes: the 14-byte file header in front of EncodeDib24.
PLATFORM_API std::string EncodeBmpFile24(const Surface& pixels);
// The first image of an .ico file (icon directory, then DIB images with AND masks).
PLATFORM_API std::optional<DecodedDib> DecodeIconFile(const void* data, std::size_t size);

} // namespace pendrake::gdi
