#pragma once

// The framework's image list: equal cells cut from bitmaps, drawn with a mask so that the
// pixels of the mask colour stay transparent.

#include "platform/base/Export.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiObjects.h"

#include <memory>
#include <vector>

inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILC_COLOR = 0x0000;
inline constexpr UINT ILC_COLOR4 = 0x0004;
inline constexpr UINT ILC_COLOR8 = 0x0008;
inline constexpr UINT ILC_COLOR16 = 0x0010;
inline constexpr UINT ILC_COLOR24 = 0x0018;
inline constexpr UINT ILC_COLOR32 = 0x0020;
inline constexpr UINT ILD_NORMAL = 0x0000;
inline constexpr UINT ILD_TRANSPARENT = 0x0001;
inline constexpr UINT ILD_MASK = 0x0010;
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct _IMAGELIST;
using HIMAGELIST = _IMAGELIST*;

class PLATFORM_API CImageList {
public:
    CImageList();
    virtual ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // Cells of cx × cy pixels; room for `initial` images, growing by `grow` (kept for the
    // caller's information: the list grows as needed). A second Create replaces the list.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    HIMAGELIST m_hImageList = nullptr;

    // Cuts the bitmap into as many whole cells as its width holds, left to right (a part
    // cell at the right is dropped); with ILC_MASK the pixels of `maskColour` become
    // transparent. Answers the index of the first image added, or -1.
    int Add(CBitmap* bitmap, COLORREF maskColour);
    int GetImageCount() const;
    BOOL GetImageSize(int* cx, int* cy) const;
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;

    // Draws one image with its top left at `point`. ILD_NORMAL with the list's background
    // CLR_NONE (the default) leaves masked pixels as they were; with a background colour
    // they take that colour. ILD_MASK draws the mask: black where opaque, white elsewhere.
    BOOL Draw(CDC* dc, int image, POINT point, UINT style);
    // Draws `size` pixels of the image from `origin` within its cell. CLR_DEFAULT as
    // background means the list's own background colour; the raster operation is SRCCOPY.
    BOOL DrawIndirect(CDC* dc, int image, POINT point, SIZE size, POINT origin,
                      UINT style = ILD_NORMAL, DWORD rop = SRCCOPY,
                      COLORREF background = CLR_DEFAULT, COLORREF foreground = CLR_DEFAULT);

    // The pixels and mask of one image (for views and tests); null for a bad index.
    const pendrake::gdi::Surface* GetImage(int image) const;
    bool IsTransparent(int image, int x, int y) const;

private:
    struct Cell {
        pendrake::gdi::Surface pixels;
        std::vector<bool> transparent;
    };
    struct List {
        int cx = 0;
        int cy = 0;
        UINT flags = 0;
        int grow = 0;
        COLORREF background = CLR_NONE;
        std::vector<Cell> cells;
    };
    std::unique_ptr<List> m_list;
};
