#pragma once

// The framework's device context, drawing on a raster surface. Coordinates are the surface's
// pixels with (0, 0) at the top left; everything is clipped to the surface. A new context has
// the defaults of a window's context: a black one-pixel solid pen, a white brush, the dialog
// font ("MS Sans Serif", 8 points), black text on an opaque white background, the current
// position at (0, 0).
//
// A context may draw at a scale (a screen of 2 device pixels per pixel): every coordinate
// stays in the window's pixels and lands on scale × as many device pixels of the surface, text
// is drawn by FreeType at the scaled size (laid out and measured as at scale 1), lines are
// scale × as wide, and image lists scale their pictures once, smoothly.

#include "platform/base/CString.h"
#include "platform/base/Export.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/base/Geometry.h"
#include "platform/gdi/Surface.h"

#include <memory>

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// DrawText formats.
inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;

class PLATFORM_API CDC {
public:
    explicit CDC(pendrake::gdi::Surface& surface, double scale = 1.0);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    pendrake::gdi::Surface& GetSurface() { return *m_surface; }
    // Device pixels per pixel; 1 for a context at the window's own size.
    double GetScale() const { return m_scale; }
    // A coordinate, or a rectangle's edges, in the surface's device pixels.
    int ToDevice(int coordinate) const;
    CRect ToDevice(const RECT& rect) const;
    HDC GetSafeHdc() const { return m_hDC; }
    // The context of a live handle; null for any other value.
    static CDC* FromHandle(HDC handle);
    HDC m_hDC;

    // Fills with a colour and makes it the background colour, as the framework does.
    void FillSolidRect(LPCRECT rect, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    // Fills with a brush's colour; nothing for a brush without a handle.
    void FillRect(LPCRECT rect, CBrush* brush);
    COLORREF GetPixel(int x, int y) const;
    COLORREF SetPixel(int x, int y, COLORREF colour);

    // Lines with the selected pen, from the current position to the point given, which is
    // not drawn and becomes the current position.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    CPoint GetCurrentPosition() const { return m_position; }

    // Selecting gives back the object selected before (the context's own default the first
    // time); null and no change for an object without a handle.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CPen* GetCurrentPen() const { return m_pen; }
    CFont* GetCurrentFont() const { return m_font; }

    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const { return m_bkColour; }
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_textColour; }

    // Text in the selected font. Lines break only at line-break characters (CR LF, LF, CR)
    // unless DT_SINGLELINE; '&' marks the next character's underline and "&&" is one '&'
    // unless DT_NOPREFIX. DT_CALCRECT measures: the rectangle's right and bottom become the
    // text's extent and nothing is drawn. DT_PATH_ELLIPSIS and DT_END_ELLIPSIS shorten a
    // line wider than the rectangle with "...". Answers the text's height.
    int DrawText(const CString& text, LPRECT rect, UINT format);
    int DrawText(LPCSTR text, int count, LPRECT rect, UINT format);
    // Width and height of one line of text, without prefix processing.
    CSize GetTextExtent(LPCSTR text, int count) const;
    CSize GetTextExtent(const CString& text) const {
        return GetTextExtent(text.GetString(), text.GetLength());
    }
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;

private:
    void Plot(int x, int y, COLORREF colour, int width);

    pendrake::gdi::Surface* m_surface;
    double m_scale = 1.0;
    CPen m_defaultPen;
    CBrush m_defaultBrush;
    CFont m_defaultFont;
    CPen* m_pen;
    CBrush* m_brush;
    CFont* m_font;
    CPoint m_position;
    int m_bkMode = OPAQUE;
    COLORREF m_bkColour = RGB(255, 255, 255);
    COLORREF m_textColour = RGB(0, 0, 0);
};
