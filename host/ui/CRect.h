// The framework's small geometry classes over the platform's POINT, SIZE and RECT.
#pragma once
#include "ui/WinUser.h"

class CPoint : public POINT {
 public:
  CPoint() = default;
  CPoint(LONG x0, LONG y0) : POINT{x0, y0} {}
  CPoint(POINT point) : POINT(point) {}  // as the framework converts
};

class CSize : public SIZE {
 public:
  CSize() = default;
  CSize(LONG cx0, LONG cy0) : SIZE{cx0, cy0} {}
};

class CRect : public RECT {
 public:
  CRect() = default;
  CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  CRect(const RECT& rect) : RECT(rect) {}  // as the framework converts
  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  void OffsetRect(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  void DeflateRect(int dx, int dy) {
    left += dx;
    right -= dx;
    top += dy;
    bottom -= dy;
  }
  BOOL PtInRect(POINT point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom ? TRUE : FALSE;
  }
  operator LPRECT() { return this; }         // as the framework converts
  operator LPCRECT() const { return this; }  // as the framework converts
};

