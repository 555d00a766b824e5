#pragma once

// The framework's drawing objects: pens, brushes, fonts and bitmaps, each owning one handle.
// A handle is valid from the object's Create... (or Load...) until DeleteObject or the
// object's destruction; FromHandle answers the object that owns a live handle and null for
// any other value, so a stale or foreign handle is never followed.

#include "platform/base/Export.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Colour.h"
#include "platform/base/Geometry.h"
#include "platform/gdi/Surface.h"

#include <memory>

namespace pendrake::gdi::detail {
struct ObjectData;
struct PenData;
struct BrushData;
struct FontData;
struct BitmapData;
} // namespace pendrake::gdi::detail

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_NULL = 5;

// Font weights and sizes of a face name.
inline constexpr LONG FW_DONTCARE = 0;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_SEMIBOLD = 600;
inline constexpr LONG FW_BOLD = 700;
inline constexpr int LF_FACESIZE = 32;
inline constexpr BYTE ANSI_CHARSET = 0;
inline constexpr BYTE DEFAULT_CHARSET = 1;

struct LOGFONT {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};
using LOGFONTA = LOGFONT;

struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

class PLATFORM_API CGdiObject {
public:
    CGdiObject();
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Destroys the handle; FALSE when there is none.
    BOOL DeleteObject();
    static CGdiObject* FromHandle(HGDIOBJ handle);

    HGDIOBJ m_hObject = nullptr;

protected:
    // Takes ownership of freshly made data, replacing (and destroying) any earlier handle.
    void Adopt(std::unique_ptr<pendrake::gdi::detail::ObjectData> data);

private:
    std::unique_ptr<pendrake::gdi::detail::ObjectData> m_data;
};

class PLATFORM_API CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour);
    BOOL CreatePen(int style, int width, COLORREF colour);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    static CPen* FromHandle(HPEN handle);
};

class PLATFORM_API CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour);
    BOOL CreateSolidBrush(COLORREF colour);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH handle);
};

class PLATFORM_API CFont : public CGdiObject {
public:
    BOOL CreateFontIndirect(const LOGFONT* logFont);
    // Size in tenths of a point at 96 dots per inch: 80 is 8 points, 11 pixels em height.
    BOOL CreatePointFont(int pointSizeTenths, LPCSTR faceName, class CDC* dc = nullptr);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                    BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR faceName);
    // Copies the font's description; 0 without a font, else the size of LOGFONT.
    int GetLogFont(LOGFONT* logFont) const;
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT handle);
};

class PLATFORM_API CBitmap : public CGdiObject {
public:
    // Loads a bitmap resource from the module that holds it (the current resource module
    // first, then the chain of resource modules). FALSE when none holds a valid one.
    BOOL LoadBitmap(UINT resourceId);
    BOOL LoadBitmap(LPCSTR resourceName);
    // Takes over a handle made by ::LoadBitmap; FALSE (and nothing taken) for another value.
    BOOL Attach(HBITMAP handle);
    // A bitmap with the given pixels; bitsPerPixel is what GetBitmap reports (24 or 32).
    BOOL CreateFromSurface(const pendrake::gdi::Surface& pixels, WORD bitsPerPixel = 32);
    int GetBitmap(BITMAP* info) const;
    // The pixels, or null without a bitmap.
    const pendrake::gdi::Surface* GetSurface() const;
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP handle);
};

// Win32's bitmap loading: a new handle owned by the caller (free it with DeleteObject or give
// it to CBitmap::Attach); null when the module has no such bitmap or its data is not a
// bitmap this layer reads (uncompressed 1, 4, 8, 24 or 32 bits per pixel).
PLATFORM_API HBITMAP LoadBitmap(HINSTANCE module, LPCSTR name);
// Frees a handle that no object owns (one from ::LoadBitmap); FALSE for any other value.
PLATFORM_API BOOL DeleteObject(HGDIOBJ handle);
