// A recording device context: drawing on a window (or on a free recording) is kept as a list
// of operations that tests and the terminal can read back.
#pragma once

#include <string_view>
#include <vector>

#include "ui/window.h"

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;

class CGdiObject : public CObject {};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  BOOL CreatePen(int style, int width, COLORREF color);
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color);
  operator HBRUSH() { return this; }
  bool hollow = false;
  COLORREF color = RGB(255, 255, 255);
};

class CDC : public CObject {
 public:
  // Records into `target` (a window's drawing, or a caller's list).
  explicit CDC(std::vector<DrawOp>* target = nullptr) : ops_(target) {}
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CGdiObject* SelectStockObject(int index);
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }
  BOOL Ellipse(int left, int top, int right, int bottom);
  BOOL Polyline(const POINT* points, int count);
  // A fill that covers the whole window hides everything drawn before it: the window's
  // recording then starts afresh with it, so redrawing a preview never grows the recording.
  void FillSolidRect(LPCRECT r, COLORREF color);
  void FillSolidRect(int x, int y, int w, int h, COLORREF color);
  void FillRect(LPCRECT r, CBrush* brush);
  BOOL TextOut(int x, int y, zr::ui::Text text);
  COLORREF SetTextColor(COLORREF c);
  COLORREF SetBkColor(COLORREF c);
  int SetBkMode(int mode);
  COLORREF textColor() const { return textColor_; }
  COLORREF bkColor() const { return bkColor_; }
  const std::vector<DrawOp>* operations() const { return ops_; }

 protected:
  void record(DrawOp op);
  std::vector<DrawOp>* ops_;
  CRect surface_;  // the window's client area (empty for a free recording)
  CPen defaultPen_;
  CBrush defaultBrush_;
  CPen* pen_ = &defaultPen_;
  CBrush* brush_ = &defaultBrush_;
  CPoint current_;
  COLORREF textColor_ = 0;
  COLORREF bkColor_ = RGB(255, 255, 255);
  int bkMode_ = OPAQUE;
};

// Drawing while painting a window: starts a fresh recording of that window.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
};
// Drawing on a window outside painting: adds to its recording.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* window);
};
