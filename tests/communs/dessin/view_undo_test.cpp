// Undo marks on documents, resource guards and the corners of the current view.
#include "CUndoMark.h"
#include "core/resbuf.h"
#include "ed/edinternal.h"
#include "ed/sysvars.h"
#include "drawing_fixture.h"

// The default constructor opens its mark on the current document, and the constructor taking db()
// opens on the same one. Each mark adds one to the depth while it lives, and the destructors
// unwind the depth innermost first.
TEST_F(Drawing, NestedUndoMarksOpenAndCloseInOrder) {
  {
    CUndoMark outer;
    EXPECT_TRUE(outer.isOpen());
    EXPECT_EQ(doc->undoMarkDepth(), 1);
    {
      CUndoMark inner(db());
      EXPECT_EQ(doc->undoMarkDepth(), 2);
    }
    EXPECT_EQ(doc->undoMarkDepth(), 1);
  }
  EXPECT_EQ(doc->undoMarkDepth(), 0);
}

// A database built on its own has no document, so the mark stays closed and the document's depth
// never moves, not even on destruction.
TEST_F(Drawing, UndoMarkOnADatabaseWithoutDocumentSendsNothing) {
  AcDbDatabase side(true, true);
  {
    CUndoMark mark(&side);
    EXPECT_FALSE(mark.isOpen());
    EXPECT_EQ(doc->undoMarkDepth(), 0);
  }
  EXPECT_EQ(doc->undoMarkDepth(), 0);
}

// The guard makes the module's resources current and adds one level. After zoomWindow returns, the
// depth is back to base + 1, so its inner guard was released. The depth returns to base when the
// outer guard goes out of scope.
TEST_F(Drawing, ResourceGuardsNest) {
  size_t base = acDocManagerPtr()->resourceDepth();
  {
    CModuleResourceGuard dialog;
    EXPECT_EQ(acDocManagerPtr()->currentResourceHandle(), getModuleResourceHandle());
    zoomWindow(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));  // takes its own guard inside
    EXPECT_EQ(acDocManagerPtr()->resourceDepth(), base + 1);
  }
  EXPECT_EQ(acDocManagerPtr()->resourceDepth(), base);
}

// Worked row 1: the 800x600 screen is wider than tall, so 30 is the height. The width is
// 30·800/600 = 40, giving x 100±20 and y 50±15. In the portrait row, 30 becomes the width and 40
// the height.
TEST_F(Drawing, ViewCornersTable) {
  struct Case { double w, h; AcGePoint3d ll, ur; };
  // VIEWSIZE 30 at (100, 50): the size runs along the shorter side of the viewport.
  const Case cases[] = {{800, 600, {80, 35, 0}, {120, 65, 0}},
                        {600, 800, {85, 30, 0}, {115, 70, 0}},
                        {500, 500, {85, 35, 0}, {115, 65, 0}}};
  for (const Case& c : cases) {
    // The resbufs are zero-initialised, so only the type and the values used are set.
    resbuf size{}, centre{}, screen{};
    size.restype = RTREAL;
    size.resval.rreal = 30;
    centre.restype = RT3DPOINT;
    centre.resval.rpoint[0] = 100;
    centre.resval.rpoint[1] = 50;
    screen.restype = RTPOINT;
    screen.resval.rpoint[0] = c.w;
    screen.resval.rpoint[1] = c.h;
    ASSERT_EQ(zr::ed::setSysVarInternal("VIEWSIZE", &size), RTNORM);
    ASSERT_EQ(zr::ed::setSysVarInternal("VIEWCTR", &centre), RTNORM);
    ASSERT_EQ(zr::ed::setSysVarInternal("SCREENSIZE", &screen), RTNORM);
    AcGePoint3d ll, ur;
    getViewWindow(ll, ur);
    EXPECT_EQ(ll, c.ll);
    EXPECT_EQ(ur, c.ur);
  }
}

TEST_F(Drawing, ZoomWindowThenPreviousMovesTheView) {
  zoomWindow(AcGePoint3d(0, 0, 0), AcGePoint3d(40, 20, 0));
  AcGePoint3d ll, ur;
  getViewWindow(ll, ur);
  // After zoomWindow, the view's centre is the midpoint (20, 10) of the window asked for.
  EXPECT_NEAR((ll.x + ur.x) / 2, 20, 1e-9);
  EXPECT_NEAR((ll.y + ur.y) / 2, 10, 1e-9);
  zoomPrevious();
  AcGePoint3d ll2, ur2;
  getViewWindow(ll2, ur2);
  EXPECT_NE(ll2, ll);
}
