/*
 * Plain coordinate records, and classes that add constructors, comparison and rectangle arithmetic
 * to them. The classes add no data members and no virtual functions, so a CPoint, CSize or CRect
 * can be passed where a pointer or reference to its record is expected. A rectangle is held as its
 * four edges; width, height and emptiness are worked out from them on each call, and nothing here
 * puts swapped edges in order.
 */
#pragma once

// Win32's geometry records and the framework's classes on them. Rectangles are left, top,
// right, bottom with right and bottom exclusive, as in Win32.

#include "platform/base/WinTypes.h"

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int px, int py) : POINT{px, py} {}
    constexpr CPoint(POINT p) : POINT(p) {}
    constexpr void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    constexpr bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
};

class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int w, int h) : SIZE{w, h} {}
    constexpr CSize(SIZE s) : SIZE(s) {}
    constexpr bool operator==(const CSize& other) const { return cx == other.cx && cy == other.cy; }
};

class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& r) : RECT(r) {}
    // The far edges are origin plus size: (10, 20) with size 30 by 40 gives 10, 20, 40, 60.
    constexpr CRect(CPoint topLeft, CSize size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
    // Swapped edges count as empty too, and no extent in one direction is enough.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool PtInRect(POINT p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    constexpr void SetRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    constexpr void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Both opposite edges move, so the width grows by twice dx: 0 to 10 inflated by 2 becomes -2
    // to 12, 14 wide.
    constexpr void InflateRect(int dx, int dy) {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    // The overlap of two rectangles; empty (all zero) when they do not overlap.
    constexpr bool IntersectRect(const RECT& a, const RECT& b) {
        // The larger of the near edges and the smaller of the far ones. The result is built apart
        // from this rectangle, so a or b may be this rectangle itself. Spans 0 to 10 and 10 to 20
        // give left 10 and right 10, which is empty.
        CRect r(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
        if (r.IsRectEmpty()) {
            SetRect(0, 0, 0, 0);
            return false;
        }
        *this = r;
        return true;
    }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    constexpr bool operator==(const CRect& other) const {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
};
