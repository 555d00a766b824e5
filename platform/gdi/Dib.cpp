// Device-independent bitmaps as resources hold them, decoded to surfaces.

#include "platform/gdi/Dib.h"

#include <cstdint>
#include <cstring>

namespace pendrake::gdi {

namespace {

// Size of a BITMAPINFOHEADER: the least the decoder accepts and exactly what the encoder writes.
constexpr std::size_t kInfoHeaderSize = 40;

// Built byte by byte, low byte first, so neither alignment nor the host's byte order matters. The
// casts keep the shift by 24 out of signed arithmetic.
std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which take 4 words or
// 16 bytes.
std::size_t RowBytes(std::size_t width, unsigned bits) {
    return ((width * bits + 31) / 32) * 4;
}

// Decodes the colour rows; `rowsInData` may exceed the image's height (icons carry the mask).
std::optional<DecodedDib> Decode(const unsigned char* bytes, std::size_t size, bool icon) {
    if (size < kInfoHeaderSize)
        return std::nullopt;
    const std::uint32_t headerSize = ReadU32(bytes);
    const auto width = static_cast<std::int32_t>(ReadU32(bytes + 4));
    auto height = static_cast<std::int32_t>(ReadU32(bytes + 8));
    const std::uint16_t bits = ReadU16(bytes + 14);
    const std::uint32_t compression = ReadU32(bytes + 16);
    std::uint32_t coloursUsed = ReadU32(bytes + 32);
    // Only uncompressed images pass. The limit of 16384 a side keeps the size sums below small and
    // makes negating the height well defined. A header longer than 40 bytes is accepted, and its
    // extra fields are skipped.
    if (headerSize < kInfoHeaderSize || headerSize > size || compression != 0 || width <= 0 ||
        width > 16384 || height == 0 || height < -16384 || height > 16384)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return std::nullopt;
    // A negative height marks rows stored from the top down; a positive one means the bottom row
    // comes first.
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    if (icon) {
        // An icon's height counts colour rows and mask rows together, so a 32 by 32 icon says 64.
        // An odd height can't be split.
        if (topDown || height % 2 != 0)
            return std::nullopt;
        height /= 2;
    }
    std::size_t paletteSize = 0;
    if (bits <= 8) {
        // Zero means a full palette, 16 entries at 4 bits, and a count too large for the depth is
        // treated the same way. Above 8 bits the field is ignored.
        if (coloursUsed == 0 || coloursUsed > (1u << bits))
            coloursUsed = 1u << bits;
        paletteSize = coloursUsed;
    }
    const std::size_t paletteOffset = headerSize;
    const std::size_t pixelOffset = paletteOffset + paletteSize * 4;
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t h = static_cast<std::size_t>(height);
    const std::size_t stride = RowBytes(w, bits);
    const std::size_t maskStride = RowBytes(w, 1);
    // This check covers palette, colour rows and mask at once, so the loops below can index
    // without further tests. A 32 by 32 icon of 4 bits with a full palette needs 40 + 64 + 512 +
    // 128 = 744 bytes.
    const std::size_t needed = pixelOffset + stride * h + (icon ? maskStride * h : 0);
    if (needed > size)
        return std::nullopt;

    DecodedDib result;
    result.bitsPerPixel = bits;
    result.pixels.Resize(width, height);
    const auto paletteColour = [&](std::size_t index) {
        // A palette may be shorter than the pixel depth allows, so a pixel can name an entry that
        // isn't there; it becomes black.
        if (index >= paletteSize)
            return RGB(0, 0, 0);
        const unsigned char* entry = bytes + paletteOffset + index * 4;
        return RGB(entry[2], entry[1], entry[0]);
    };
    for (std::size_t row = 0; row < h; ++row) {
        const unsigned char* line = bytes + pixelOffset + row * stride;
        const int y = static_cast<int>(topDown ? row : h - 1 - row);
        for (std::size_t x = 0; x < w; ++x) {
            COLORREF colour = 0;
            switch (bits) {
            case 32:
            case 24: {
                // Bytes are stored blue, green, red. The fourth byte of a 32-bit pixel is ignored,
                // for icons too, whose transparency comes from the mask alone.
                const unsigned char* p = line + x * (bits / 8);
                colour = RGB(p[2], p[1], p[0]);
                break;
            }
            case 8:
                colour = paletteColour(line[x]);
                break;
            case 4:
                // The left pixel of a pair is in the high half: byte 0x1F gives entries 1 and 15.
                colour = paletteColour((line[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F);
                break;
            default:
                // The leftmost of eight pixels is the highest bit.
                colour = paletteColour((line[x / 8] >> (7 - x % 8)) & 1);
                break;
            }
            result.pixels.SetPixel(static_cast<int>(x), y, colour);
        }
    }
    // The one-bit mask follows the colour rows and is also stored bottom up. A set bit marks a
    // transparent pixel, kept row by row from the top. For other bitmaps the list isn't filled.
    if (icon) {
        result.transparent.assign(w * h, false);
        const unsigned char* mask = bytes + pixelOffset + stride * h;
        for (std::size_t row = 0; row < h; ++row) {
            const std::size_t y = h - 1 - row;
            for (std::size_t x = 0; x < w; ++x)
                result.transparent[y * w + x] =
                    ((mask[row * maskStride + x / 8] >> (7 - x % 8)) & 1) != 0;
        }
    }
    return result;
}

} // namespace

// The data must begin at the info header, without the 14-byte header of a bitmap file.
std::optional<DecodedDib> DecodeDib(const void* data, std::size_t size) {
    if (!data)
        return std::nullopt;
    return Decode(static_cast<const unsigned char*>(data), size, false);
}

// Decodes the first entry only, however many the directory counts.
std::optional<DecodedDib> DecodeIconFile(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // ICONDIR: reserved 0, type 1, count; then 16-byte entries with size and offset.
    if (!bytes || size < 6 + 16 || ReadU16(bytes) != 0 || ReadU16(bytes + 2) != 1 ||
        ReadU16(bytes + 4) == 0)
        return std::nullopt;
    const std::uint32_t imageSize = ReadU32(bytes + 6 + 8);
    const std::uint32_t imageOffset = ReadU32(bytes + 6 + 12);
    // Checking the offset first keeps the subtraction from wrapping, and comparing with the
    // remainder avoids a sum that could overflow.
    if (imageOffset > size || imageSize > size - imageOffset)
        return std::nullopt;
    return Decode(bytes + imageOffset, imageSize, true);
}

// The positive height announces bottom-up rows, so the loop starts with the surface's last row. No
// palette is written, and pixels follow the header directly.
std::string EncodeDib24(const Surface& pixels) {
    const std::size_t w = static_cast<std::size_t>(pixels.Width());
    const std::size_t h = static_cast<std::size_t>(pixels.Height());
    const std::size_t stride = RowBytes(w, 24);
    std::string out;
    out.reserve(kInfoHeaderSize + stride * h);
    PutU32(out, kInfoHeaderSize);
    PutU32(out, static_cast<std::uint32_t>(w));
    PutU32(out, static_cast<std::uint32_t>(h));
    PutU16(out, 1);
    PutU16(out, 24);
    PutU32(out, 0);
    PutU32(out, static_cast<std::uint32_t>(stride * h));
    PutU32(out, 3780); // 96 dots per inch in pixels per metre
    PutU32(out, 3780);
    PutU32(out, 0);
    PutU32(out, 0);
    for (std::size_t row = 0; row < h; ++row) {
        const int y = static_cast<int>(h - 1 - row);
        for (std::size_t x = 0; x < w; ++x) {
            const COLORREF c = pixels.Pixel(static_cast<int>(x), y);
            out.push_back(static_cast<char>(GetBValue(c)));
            out.push_back(static_cast<char>(GetGValue(c)));
            out.push_back(static_cast<char>(GetRValue(c)));
        }
        // Fills the row up to its 32-bit boundary: 5 pixels take 15 bytes and get 1 more.
        out.append(stride - w * 3, '\0');
    }
    return out;
}

std::string EncodeBmpFile24(const Surface& pixels) {
    const std::string dib = EncodeDib24(pixels);
    std::string out = "BM";
    PutU32(out, static_cast<std::uint32_t>(14 + dib.size()));
    PutU32(out, 0);
    // Offset of the pixels from the start of the file: 14 bytes of file header plus 40 of info
    // header, 54.
    PutU32(out, 14 + static_cast<std::uint32_t>(kInfoHeaderSize));
    return out + dib;
}

} // namespace pendrake::gdi
