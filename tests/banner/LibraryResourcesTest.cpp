// The library's own resources, as a dialog finds them inside a resource scope: the banner
// bitmaps, the icons, the File menu and the prompts of its commands.

#include "module/PendrakeResource.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icon.h"
#include "platform/module/AfxModule.h"
#include "platform/module/Resources.h"
#include "tests/support/TempPrefix.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A scope reads the host's working directory: a prefix of the test's own keeps it there.
using LibraryResources = pendrake::test::PrefixTest;

// The bitmaps have 24 bits per pixel and no alpha, so transparency is marked by this colour alone.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A view into the resource's bytes that owns nothing. The default, null with size 0, stands for a
// resource that was not found.
struct Blob {
    const unsigned char* data = nullptr;
    DWORD size = 0;
};

// Searches whichever module is current for resources, so a test has to open its CPendrakeResource
// scope before calling this.
Blob LibraryResource(LPCSTR name, LPCSTR type) {
    const HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = FindResource(module, name, type);
    if (!found)
        return {};
    return {static_cast<const unsigned char*>(LockResource(LoadResource(module, found))),
            SizeofResource(module, found)};
}

// Reads UTF-16 words from a resource, as its Win32 layout has them.
class WordReader {
public:
    explicit WordReader(Blob blob) : m_blob(blob) {}
    // A word needs two bytes, so a single odd byte left over counts as the end. For an empty Blob
    // this is true at once, and the null pointer is never read.
    bool AtEnd() const { return m_at + 2 > m_blob.size; }
    WORD Word() {
        // Past the end every read gives 0, which ends a Text and makes a Counted string empty. A
        // missing resource thus fails the comparisons instead of reading out of bounds.
        if (AtEnd())
            return 0;
        // The low byte comes first. Building the word from single bytes also avoids any demand on
        // the alignment of the data.
        const WORD word = static_cast<WORD>(m_blob.data[m_at] | (m_blob.data[m_at + 1] << 8));
        m_at += 2;
        return word;
    }
    std::string Text() // NUL-terminated, ASCII texts only here
    {
        std::string text;
        for (WORD unit = Word(); unit != 0 && !AtEnd(); unit = Word())
            text.push_back(static_cast<char>(unit));
        return text;
    }
    // String tables store a length word and then that many characters, with no terminator. "Hi"
    // takes three words (2, H, i), and an empty entry takes just its zero length.
    std::string Counted() {
        std::string text;
        for (WORD count = Word(); count > 0; --count)
            text.push_back(static_cast<char>(Word()));
        return text;
    }

private:
    Blob m_blob;
    DWORD m_at = 0;
};

TEST_F(LibraryResources, BannerBitmapsAreDistinctPicturesWithTransparency) {
    CPendrakeResource scope;
    // Equal pixel arrays collapse into one entry, so six entries at the end mean that no two ids
    // share a picture.
    std::set<std::vector<std::uint32_t>> pictures;
    for (UINT id : {9003u, 9004u, 9005u, 9022u, 9023u, 9024u}) {
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(id)) << id;
        BITMAP info{};
        bitmap.GetBitmap(&info);
        EXPECT_EQ(info.bmWidth, 32) << id;
        EXPECT_EQ(info.bmHeight, 32) << id;
        EXPECT_EQ(info.bmBitsPixel, 24) << id;
        const pendrake::gdi::Surface& pixels = *bitmap.GetSurface();
        int transparent = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                transparent += pixels.Pixel(x, y) == kMagenta ? 1 : 0;
        // Of 1024 pixels, more than one row's worth must be transparent, and the next check leaves
        // at least 101 that are not.
        EXPECT_GT(transparent, 32) << id << ": the banner must show around the picture";
        EXPECT_LT(transparent, 32 * 32 - 100) << id << ": there must be a picture";
        pictures.insert(pixels.Pixels());
    }
    EXPECT_EQ(pictures.size(), 6u);
}

TEST_F(LibraryResources, IconsWithMasks) {
    CPendrakeResource scope;
    for (UINT id : {2005u, 143u, 160u, 161u, 162u, 163u, 164u, 165u, 166u, 9002u}) {
        HICON icon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
        ASSERT_NE(icon, nullptr) << id;
        const pendrake::gdi::IconImage* image = pendrake::gdi::GetIconImage(icon);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->pixels.Width(), 32);
        EXPECT_EQ(image->pixels.Height(), 32);
        int clear = 0;
        for (bool t : image->transparent)
            clear += t ? 1 : 0;
        // The two bounds together ask for a mask that hides some pixels and shows others; an
        // all-clear or all-solid icon fails.
        EXPECT_GT(clear, 0) << id;
        EXPECT_LT(clear, 32 * 32) << id;
        DestroyIcon(icon);
    }
}

TEST_F(LibraryResources, FileMenuWithItsCommands) {
    CPendrakeResource scope;
    WordReader menu(LibraryResource(MAKEINTRESOURCE(9020), RT_MENU));
    EXPECT_EQ(menu.Word(), 0);               // version
    EXPECT_EQ(menu.Word(), 0);               // offset
    EXPECT_EQ(menu.Word(), 0x0010 | 0x0080); // the only (so the last) popup
    EXPECT_EQ(menu.Text(), "&File");
    struct Item {
        WORD flags;
        WORD id;
        std::string text;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> items;
    // The item flagged 0x0080 closes the list, so anything after it is not read as an item. AtEnd
    // only bounds a list in which that flag never comes.
    while (!menu.AtEnd()) {
        Item item;
        item.flags = menu.Word();
        // Each plain item is flags, id and text. A nested popup has no id word, so adding a
        // submenu would need its own branch here.
        item.id = menu.Word();
        item.text = menu.Text();
        items.push_back(item);
        if (item.flags & 0x0080)
            break;
    }
    // The entry of zeros with an empty text is the separator. Only Exit, as the last item, carries
    // the end flag.
    const std::vector<Item> expected = {{0, 57600, "&New\tCtrl+N"},
                                        {0, 57601, "&Open...\tCtrl+O"},
                                        {0, 57603, "&Save\tCtrl+S"},
                                        {0, 57604, "Save &As..."},
                                        {0, 0, ""},
                                        {0x0080, 57665, "E&xit"}};
    EXPECT_EQ(items, expected);
}

TEST_F(LibraryResources, PromptStrings) {
    CPendrakeResource scope;
    // Strings are stored in blocks of 16, numbered id / 16 + 1. Block 57600 / 16 + 1 = 3601 holds
    // ids 57600 to 57615, and an id's place in it is id % 16.
    WordReader first(LibraryResource(MAKEINTRESOURCE(57600 / 16 + 1), RT_STRING));
    std::vector<std::string> texts;
    for (int i = 0; i < 16; ++i)
        texts.push_back(first.Counted());
    // The newline separates the status bar prompt from the short tooltip text, so each of these
    // five commands needs one.
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(texts[static_cast<std::size_t>(i)].find('\n'), std::string::npos) << 57600 + i;
    EXPECT_EQ(texts[0], "Create a new document\nNew");
    EXPECT_TRUE(texts[5].empty());

    // Block 3605 starts at 57664, which has no string. Its empty entry must be read first to reach
    // 57665, the id of Exit in the menu.
    WordReader second(LibraryResource(MAKEINTRESOURCE(57664 / 16 + 1), RT_STRING));
    EXPECT_EQ(second.Counted(), "");
    EXPECT_EQ(second.Counted(), "Quit the application; prompts to save documents\nExit");
}

} // namespace
