// Bitmaps from resources, image lists cut from them, masks, icons, and PNG files.

#include "platform/gdi/CDC.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/ImageList.h"
#include "platform/gdi/Png.h"
#include "platform/module/AfxModule.h"
#include "platform/module/Resources.h"
#include "tests/support/TestResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using pendrake::gdi::Surface;

namespace {

// Builds a small picture, its DIB bytes and a hand-made icon in memory, then checks what comes
// back from loading, decoding, masking, drawing and PNG encoding. One 64 × 32 picture feeds the
// bitmap resource, the DIB refusals and the image list tests, so changing a pixel of it shifts
// expectations in several places. The fixture registers the resources once, before the tests that
// look them up by module handle. The other tests need no registration and work on bytes or
// surfaces directly.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kGrey = RGB(192, 192, 192);

// 64 × 32: the left half red with a magenta square at (4..7, 4..7), the right half blue.
Surface TwoCellPicture() {
    Surface picture(64, 32, RGB(255, 0, 0));
    picture.Fill(CRect(32, 0, 64, 32), RGB(0, 0, 255));
    // The right and bottom edges are exclusive, so this covers 4..7 in both directions and (8, 8)
    // stays red, which the cell test checks.
    picture.Fill(CRect(4, 4, 8, 8), kMagenta);
    picture.SetPixel(0, 31, RGB(0, 255, 0)); // marks the bottom-left corner: rows not flipped
    return picture;
}

const std::string& TwoCellDib() {
    // Static because the resource table points into this string's buffer, which has to stay alive
    // and in place after registration.
    static const std::string dib = pendrake::gdi::EncodeDib24(TwoCellPicture());
    return dib;
}

// A one-pixel icon file: white, transparent by its mask.
std::string TinyIconFile() {
    // The explicit lengths matter: these literals hold zero bytes, and building from the pointer
    // alone would stop at the first one. The six bytes are a reserved 0, type 1 for an icon and a
    // count of 1.
    std::string ico("\0\0\1\0\1\0", 6);
    std::string image;
    // Writes the low byte first whatever the host's byte order: 40 becomes 28 00 00 00.
    const auto u32 = [](std::string& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    u32(image, 40);
    u32(image, 2);
    u32(image, 4); // twice the height: colour rows then mask rows
    image += std::string("\1\0\x18\0", 4);
    // Six zero fields complete the header: 16 bytes so far plus 6 × 4 gives the 40 announced in
    // its first field.
    for (int i = 0; i < 6; ++i)
        u32(image, 0);
    // Two colour rows of two pixels (bottom-up), padded to 8 bytes each.
    image += std::string("\xff\xff\xff\x00\x00\xff\0\0", 8); // bottom row: white, red
    // Each pixel is stored blue, green, red, so ff 00 00 is blue. Two pixels take 6 bytes and the
    // last 2 are padding.
    image += std::string("\x00\xff\x00\xff\x00\x00\0\0", 8); // top row: green, blue
    // Mask rows (bottom-up), 4 bytes each: bottom-left pixel transparent.
    image += std::string("\x80\0\0\0", 4);
    // Mask bits start at the high bit, so 80 in the row before marks x = 0 at the bottom, and this
    // zero row leaves the top row opaque.
    image += std::string("\0\0\0\0", 4);
    // The directory entry comes last because it records the finished image's size: 40 + 16 + 8 =
    // 64 bytes.
    ico += std::string("\2\2\0\0\1\0\x18\0", 8);
    u32(ico, static_cast<std::uint32_t>(image.size()));
    // Offset of the image in the file: the 6-byte header plus one 16-byte entry.
    u32(ico, 22);
    return ico + image;
}

const std::string& TinyIcon() {
    static const std::string icon = TinyIconFile();
    return icon;
}

// The null entries are completed in SetUpTestSuite, since their bytes exist only at run time.
// Their positions, 0 and 2, are used there as indexes, so keep the order. The size 19 counts the
// text without its terminator.
const ResourceEntry kTestResources[] = {
    {RT_BITMAP, MAKEINTRESOURCE(700), nullptr, 0},
    {RT_BITMAP, "BROKEN", "not a bitmap at all", 19},
    {RT_GROUP_ICON, MAKEINTRESOURCE(701), nullptr, 0},
};

class Bitmaps : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A static copy, so that the table outlives this call along with the strings its entries
        // point into.
        static ResourceEntry entries[3] = {kTestResources[0], kTestResources[1], kTestResources[2]};
        entries[0].data = TwoCellDib().data();
        entries[0].size = static_cast<DWORD>(TwoCellDib().size());
        entries[2].data = TinyIcon().data();
        entries[2].size = static_cast<DWORD>(TinyIcon().size());
        pendrake::test::RegisterResources(entries, 3);
    }
};

TEST_F(Bitmaps, LoadsFromTheModuleThatHoldsThem) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Attach(LoadBitmap(AfxGetStaticModuleHandle(), MAKEINTRESOURCE(700))));
    BITMAP info{};
    ASSERT_EQ(bitmap.GetBitmap(&info), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(info.bmWidth, 64);
    EXPECT_EQ(info.bmHeight, 32);
    EXPECT_EQ(info.bmBitsPixel, 24);
    // Comparing every pixel also checks row order: a vertical flip would move the green pixel from
    // row 31 to row 0.
    EXPECT_EQ(*bitmap.GetSurface(), TwoCellPicture());
}

TEST_F(Bitmaps, LoadBitmapLooksThroughTheCurrentResourceModule) {
    // The resource handle is shared with tests that run later, so it is put back at the end. The
    // checks in between are EXPECTs, because a failing ASSERT would return before the restore.
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(AfxGetStaticModuleHandle());
    CBitmap bitmap;
    EXPECT_TRUE(bitmap.LoadBitmap(700));
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(799));
    EXPECT_EQ(missing.GetSafeHandle(), nullptr);
    CBitmap broken;
    EXPECT_FALSE(broken.LoadBitmap("broken"));
    AfxSetResourceHandle(previous);
}

TEST(Dib, RefusesWhatItCannotRead) {
    const std::string good = TwoCellDib();
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string compressed = good;
    compressed[16] = 1; // RLE
    std::string oddBits = good;
    // Byte 14 is the low byte of the bits-per-pixel field, so 24 becomes 16.
    oddBits[14] = 16;
    std::string huge = good;
    // Byte 5 is the second byte of the width: 64, or 0x40, becomes 0x7f40, which is 32576.
    huge[5] = '\x7f'; // width far beyond the data
    // A row is 64 × 3 = 192 bytes, already a multiple of 4, so cutting that many removes exactly
    // one row without any padding to count.
    const Case cases[] = {{"empty", ""},
                          {"header only", good.substr(0, 40)},
                          {"one row short", good.substr(0, good.size() - 64 * 3)},
                          {"compressed", compressed},
                          {"16 bits", oddBits},
                          {"too wide", huge}};
    for (const Case& c : cases)
        EXPECT_FALSE(pendrake::gdi::DecodeDib(c.bytes.data(), c.bytes.size())) << c.name;
    EXPECT_FALSE(pendrake::gdi::DecodeDib(nullptr, 100));
    // The unaltered bytes must decode, which ties each refusal above to the change made for it.
    EXPECT_TRUE(pendrake::gdi::DecodeDib(good.data(), good.size()));
}

TEST(Dib, ReadsPaletteBitmapsAndTopDownRows) {
    // 2 × 2 at 8 bits per pixel, top-down (negative height), two palette entries.
    std::string dib;
    const auto u32 = [&dib](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            dib.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    u32(40);
    u32(2);
    u32(static_cast<std::uint32_t>(-2));
    dib += std::string("\1\0\x08\0", 4);
    u32(0);
    u32(0);
    u32(0);
    u32(0);
    u32(2); // colours used
    u32(0);
    dib += std::string("\x00\x00\xff\x00\xff\x00\x00\x00", 8); // red, blue
    // One index byte per pixel, each row padded to 4 bytes. If the negative height were ignored,
    // the second row would land on top and (0, 0) would come out blue.
    dib += std::string("\x00\x01\0\0\x01\x00\0\0", 8);         // rows: red blue / blue red
    const auto decoded = pendrake::gdi::DecodeDib(dib.data(), dib.size());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->bitsPerPixel, 8);
    EXPECT_EQ(decoded->pixels.Pixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(decoded->pixels.Pixel(1, 0), RGB(0, 0, 255));
    EXPECT_EQ(decoded->pixels.Pixel(0, 1), RGB(0, 0, 255));
}

TEST_F(Bitmaps, IconsCarryTheirMask) {
    HICON icon = LoadIcon(AfxGetStaticModuleHandle(), MAKEINTRESOURCE(701));
    ASSERT_NE(icon, nullptr);
    const pendrake::gdi::IconImage* image = pendrake::gdi::GetIconImage(icon);
    ASSERT_NE(image, nullptr);
    // The file stores the bottom row first, so the green and blue row written second is expected
    // at y = 0.
    EXPECT_EQ(image->pixels.Pixel(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(image->pixels.Pixel(1, 0), RGB(0, 0, 255));
    EXPECT_EQ(image->pixels.Pixel(0, 1), RGB(255, 255, 255));
    EXPECT_EQ(image->pixels.Pixel(1, 1), RGB(255, 0, 0));
    // The flags run row by row from the top, at y × 2 + x, so the white pixel at (0, 1) is entry
    // 2.
    EXPECT_EQ(image->transparent, (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(DestroyIcon(icon));
    // After destruction the handle value must be recognised as dead: the lookup finds nothing and
    // a second destroy is refused.
    EXPECT_EQ(pendrake::gdi::GetIconImage(icon), nullptr);
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_EQ(LoadIcon(AfxGetStaticModuleHandle(), MAKEINTRESOURCE(702)), nullptr);
}

TEST(ImageList, CutsTheBitmapIntoCells) {
    CBitmap bitmap;
    bitmap.CreateFromSurface(TwoCellPicture(), 24);
    CImageList list;
    ASSERT_TRUE(list.Create(32, 32, ILC_COLOR24 | ILC_MASK, 2, 1));
    // Add returns the index of the first new image, not the number added: 64 / 32 gives two cells,
    // 0 and 1.
    EXPECT_EQ(list.Add(&bitmap, kMagenta), 0);
    EXPECT_EQ(list.GetImageCount(), 2);
    EXPECT_EQ(list.GetImage(0)->Pixel(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(list.GetImage(1)->Pixel(10, 10), RGB(0, 0, 255));
    EXPECT_TRUE(list.IsTransparent(0, 5, 5));
    EXPECT_FALSE(list.IsTransparent(0, 8, 8));
    EXPECT_EQ(list.GetImage(2), nullptr);

    // A width the cell does not divide: the part cell is dropped.
    Surface wide(70, 32, RGB(0, 128, 0));
    CBitmap odd;
    odd.CreateFromSurface(wide, 24);
    // 70 / 32 gives two whole cells and drops 6 columns. They follow the first two, so the index
    // is 2 and the count becomes 4.
    EXPECT_EQ(list.Add(&odd, kMagenta), 2);
    EXPECT_EQ(list.GetImageCount(), 4);

    CBitmap none;
    EXPECT_EQ(list.Add(&none, kMagenta), -1);
    CImageList uncreated;
    EXPECT_EQ(uncreated.Add(&bitmap, kMagenta), -1);
    EXPECT_FALSE(uncreated.Create(0, 32, ILC_MASK, 1, 1));
}

TEST(ImageList, NormalDrawLeavesMaskedPixelsTransparent) {
    CBitmap bitmap;
    bitmap.CreateFromSurface(TwoCellPicture(), 24);
    CImageList list;
    list.Create(32, 32, ILC_COLOR24 | ILC_MASK, 2, 1);
    list.Add(&bitmap, kMagenta);

    Surface surface(60, 50, kGrey);
    CDC dc(surface);
    ASSERT_TRUE(list.Draw(&dc, 0, CPoint(10, 5), ILD_NORMAL));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x) {
            COLORREF expected = kGrey;
            // The cell drawn at (10, 5) covers x 10..41 and y 5..36. Its magenta square moves to x
            // 14..17 and y 9..12, and its green corner (0, 31) to (10, 36).
            if (x >= 10 && x < 42 && y >= 5 && y < 37) {
                const bool hole = x >= 14 && x < 18 && y >= 9 && y < 13;
                expected = hole ? kGrey : (x == 10 && y == 36 ? RGB(0, 255, 0) : RGB(255, 0, 0));
            }
            // ASSERT stops at the first wrong pixel instead of reporting up to 3000 of them.
            ASSERT_EQ(surface.Pixel(x, y), expected) << x << "," << y;
        }

    // With a background colour, masked pixels take it; ILD_TRANSPARENT still keeps them.
    list.SetBkColor(RGB(0, 0, 0));
    list.Draw(&dc, 0, CPoint(10, 5), ILD_NORMAL);
    EXPECT_EQ(surface.Pixel(15, 10), RGB(0, 0, 0));
    // The previous draw painted the hole black, so the grey has to be restored before a draw that
    // leaves the hole untouched can show it.
    surface.Fill(surface.Bounds(), kGrey);
    list.Draw(&dc, 0, CPoint(10, 5), ILD_TRANSPARENT);
    EXPECT_EQ(surface.Pixel(15, 10), kGrey);
    EXPECT_FALSE(list.Draw(&dc, 5, CPoint(0, 0), ILD_NORMAL));
}

TEST(ImageList, DrawIndirectDrawsThePartAsked) {
    CBitmap bitmap;
    bitmap.CreateFromSurface(TwoCellPicture(), 24);
    CImageList list;
    list.Create(32, 32, ILC_COLOR24 | ILC_MASK, 2, 1);
    list.Add(&bitmap, kMagenta);
    Surface surface(40, 40, kGrey);
    CDC dc(surface);
    // Cell 1 is the blue half. A 10 × 4 part ends at pixel (9, 3), so its neighbours to the right
    // and below must stay grey.
    list.DrawIndirect(&dc, 1, CPoint(0, 0), CSize(10, 4), CPoint(0, 0));
    EXPECT_EQ(surface.Pixel(9, 3), RGB(0, 0, 255));
    EXPECT_EQ(surface.Pixel(10, 3), kGrey);
    EXPECT_EQ(surface.Pixel(9, 4), kGrey);
}

TEST(Png, RoundTripsThroughAFile) {
    // A row of 37 pixels is 111 bytes, not a multiple of 4, so mistakes in row padding would show.
    // The three channels differ, so swapped channels would too.
    Surface picture(37, 11, RGB(167, 189, 233));
    picture.Fill(CRect(3, 2, 20, 9), RGB(1, 2, 3));
    picture.SetPixel(36, 10, RGB(255, 254, 253));
    const char* base = std::getenv("PENDRAKE_TEST_TMP");
    // The process id keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::path(base ? base : "/tmp") / ("gdi-png-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "round.png";
    ASSERT_TRUE(pendrake::gdi::WritePng(picture, file));

    std::string bytes;
    std::error_code error;
    ASSERT_TRUE(std::filesystem::file_size(file) > 8);
    const auto read = pendrake::gdi::ReadPng(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, picture);
    const auto encoded = pendrake::gdi::EncodePng(picture);
    ASSERT_TRUE(encoded);
    // The signature starts with the byte 89, so the letters begin at index 1.
    EXPECT_EQ(encoded->substr(1, 3), "PNG");

    EXPECT_FALSE(pendrake::gdi::ReadPng(folder / "missing.png"));
    // The eight signature bytes are correct here, so the refusal has to come from what follows
    // them.
    EXPECT_FALSE(pendrake::gdi::DecodePng("\x89PNG\r\n\x1a\n truncated"));
    EXPECT_FALSE(pendrake::gdi::EncodePng(Surface()));
    std::filesystem::remove_all(folder);
}

} // namespace
