// The recording device context.
#include "ui/dc.h"
#include "ui/dcinternal.h"
#include "ui/windowinternal.h"

using namespace zr::ui;

// Records drawing calls as DrawOp entries in a window's drawing list instead of painting pixels.
// Pens and brushes only hold style, width and colour; SelectObject swaps the current one in, and
// record stamps the current pen, plus the current brush for non-fill ops, onto each op before
// appending it. CPaintDC clears the window's list while CClientDC appends to it, and both take the
// client rectangle as the surface. For a null or dead window the context has no list, and no call
// records anything.
BOOL CPen::CreatePen(int s, int w, COLORREF c) {
  style = s;
  width = w;
  color = c;
  return TRUE;
}
BOOL CBrush::CreateSolidBrush(COLORREF c) {
  color = c;
  hollow = false;
  return TRUE;
}

namespace {
// Any index other than WHITE_PEN or NULL_PEN, BLACK_PEN included, yields the shared static black
// pen.
CPen* stockPen(int index) {
  static CPen white(PS_SOLID, 1, RGB(255, 255, 255)), black(PS_SOLID, 1, 0), none(PS_NULL, 0, 0);
  return index == WHITE_PEN ? &white : index == NULL_PEN ? &none : &black;
}
CBrush* stockBrush(int index) {
  static CBrush white(RGB(255, 255, 255)), black(0), hollow;
  // Set on every call, so NULL_BRUSH always hands back a brush marked hollow.
  hollow.hollow = true;
  // Any index that is neither BLACK_BRUSH nor NULL_BRUSH, unknown ones included, gets the white
  // brush.
  return index == BLACK_BRUSH ? &black : index == NULL_BRUSH ? &hollow : &white;
}
}  // namespace

CPen* CDC::SelectObject(CPen* pen) {
  CPen* old = pen_;
  // A null argument leaves the selection as it is but still returns the current pen.
  if (pen != nullptr) pen_ = pen;
  return old;
}
CBrush* CDC::SelectObject(CBrush* brush) {
  CBrush* old = brush_;
  if (brush != nullptr) brush_ = brush;
  return old;
}
CGdiObject* CDC::SelectStockObject(int index) {
  // Pen indexes go to the pen overload. Every other index is taken as a brush, and the previous
  // object is returned through its CGdiObject base.
  if (index == WHITE_PEN || index == BLACK_PEN || index == NULL_PEN) return SelectObject(stockPen(index));
  return SelectObject(stockBrush(index));
}

void CDC::record(DrawOp op) {
  if (ops_ == nullptr) return;
  // A null pen is recorded as white with width 0, whatever it was created with.
  op.pen = pen_->style == PS_NULL ? RGB(255, 255, 255) : pen_->color;
  op.penWidth = pen_->style == PS_NULL ? 0 : pen_->width;
  op.penStyle = pen_->style;
  // Fill ops carry their own colour from FillSolidRect, so the selected brush must not overwrite
  // it.
  if (op.kind != DrawOp::FillRect) {
    op.brush = brush_->color;
    op.hollow = brush_->hollow;
  }
  ops_->push_back(std::move(op));
}

CPoint CDC::MoveTo(int x, int y) {
  CPoint old = current_;
  current_ = CPoint(x, y);
  DrawOp op;
  op.kind = DrawOp::MoveTo;
  op.x1 = x;
  op.y1 = y;
  record(op);
  return old;
}
BOOL CDC::LineTo(int x, int y) {
  DrawOp op;
  op.kind = DrawOp::LineTo;
  op.x1 = current_.x;
  op.y1 = current_.y;
  op.x2 = x;
  op.y2 = y;
  record(op);
  current_ = CPoint(x, y);
  return TRUE;
}
BOOL CDC::Rectangle(int l, int t, int r, int b) {
  DrawOp op;
  op.kind = DrawOp::Rectangle;
  op.x1 = l;
  op.y1 = t;
  op.x2 = r;
  op.y2 = b;
  record(op);
  return TRUE;
}
BOOL CDC::Ellipse(int l, int t, int r, int b) {
  DrawOp op;
  op.kind = DrawOp::Ellipse;
  op.x1 = l;
  op.y1 = t;
  op.x2 = r;
  op.y2 = b;
  record(op);
  return TRUE;
}
BOOL CDC::Polyline(const POINT* points, int count) {
  if (points == nullptr || count < 2) return FALSE;
  DrawOp op;
  op.kind = DrawOp::Polyline;
  op.points.assign(points, points + count);
  record(op);
  return TRUE;
}
void CDC::FillSolidRect(LPCRECT r, COLORREF color) {
  if (r == nullptr) return;
  // A fill covering the whole client surface hides everything before it, so earlier ops are
  // dropped. For example, surface 0,0,200,100 filled with -1,0,200,100 empties the list. An empty
  // surface never triggers this.
  if (ops_ != nullptr && !surface_.IsRectEmpty() && r->left <= surface_.left && r->top <= surface_.top &&
      r->right >= surface_.right && r->bottom >= surface_.bottom) {
    ops_->clear();
  }
  DrawOp op;
  op.kind = DrawOp::FillRect;
  op.x1 = r->left;
  op.y1 = r->top;
  op.x2 = r->right;
  op.y2 = r->bottom;
  op.brush = color;
  op.hollow = false;
  record(op);
}
void CDC::FillSolidRect(int x, int y, int w, int h, COLORREF color) {
  // Width and height become right and bottom: (10,20,30,40) gives the rectangle 10,20,40,60.
  CRect r(x, y, x + w, y + h);
  FillSolidRect(&r, color);
}
void CDC::FillRect(LPCRECT r, CBrush* brush) {
  // A hollow or null brush records nothing.
  if (brush == nullptr || brush->hollow) return;
  FillSolidRect(r, brush->color);
}
BOOL CDC::TextOut(int x, int y, zr::ui::Text text) {
  DrawOp op;
  op.kind = DrawOp::Text;
  op.x1 = x;
  op.y1 = y;
  op.text = std::string(text);
  record(op);
  // record stamped the pen colour, but text is shown in the text colour, so the op just pushed is
  // overwritten.
  if (ops_ != nullptr) ops_->back().pen = textColor_;
  return TRUE;
}
COLORREF CDC::SetTextColor(COLORREF c) {
  COLORREF old = textColor_;
  textColor_ = c;
  return old;
}
COLORREF CDC::SetBkColor(COLORREF c) {
  COLORREF old = bkColor_;
  bkColor_ = c;
  return old;
}
int CDC::SetBkMode(int mode) {
  int old = bkMode_;
  bkMode_ = mode;
  return old;
}

CPaintDC::CPaintDC(CWnd* window)
    : CDC(window != nullptr && isLive(window->m_hWnd) ? &window->m_hWnd->drawing : nullptr) {
  if (ops_ != nullptr) {
    // Painting starts over, so the window's earlier drawing is discarded.
    ops_->clear();
    window->GetClientRect(&surface_);
  }
}
CClientDC::CClientDC(CWnd* window)
    : CDC(window != nullptr && isLive(window->m_hWnd) ? &window->m_hWnd->drawing : nullptr) {
  if (ops_ != nullptr) window->GetClientRect(&surface_);
}

namespace zr::ui {
const std::vector<DrawOp>& drawingOf(HWND w) {
  static const std::vector<DrawOp> none;
  // A dead handle gets a shared static empty list.
  return isLive(w) ? w->drawing : none;
}
}  // namespace zr::ui
