// Points, vectors, matrices, tolerance, arrays and boxes.
#include <gtest/gtest.h>

#include "ge/gearrays.h"
#include "ge/geextents.h"
#include "ge/gegbl.h"
#include "ge/gemat2d.h"
#include "ge/gemat3d.h"

namespace {

constexpr double kPi = AcGe::kPi;

// angle() must stay in [0, 2π): (0, -1) gives 1.5π rather than a negative angle, (1, -1e-300) is
// expected to give 0 rather than a value at or just under 2π, and the zero vector gives 0.
TEST(GeVector, AnglesCoverTheFullTurn) {
  struct Case { AcGeVector2d v; double angle; };
  const Case cases[] = {{{1, 0}, 0.0}, {{0, 1}, kPi / 2}, {{-1, 0}, kPi}, {{0, -1}, 1.5 * kPi},
                        {{1, -1e-300}, 0.0}, {{0, 0}, 0.0}};
  for (const auto& c : cases) {
    double a = c.v.angle();
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 2 * kPi);
    // 1e-15 is far tighter than the default vector tolerance, so each angle must be practically
    // exact; the vector is printed when it is not.
    EXPECT_NEAR(a, c.angle, 1e-15) << c.v.x << "," << c.v.y;
  }
  // angleTo is unsigned; the 3D form with a reference is oriented.
  EXPECT_NEAR(AcGeVector2d(1, 0).angleTo({0, -1}), kPi / 2, 1e-15);
  // With Z as the reference, the angle is measured counter-clockwise round Z, so X to -Y is 1.5π,
  // while the unsigned 2D form gives π/2 for the same pair.
  EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(-AcGeVector3d::kYAxis, AcGeVector3d::kZAxis), 1.5 * kPi, 1e-15);
  EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(AcGeVector3d::kYAxis, AcGeVector3d::kZAxis), 0.5 * kPi, 1e-15);
  // Nearly parallel vectors keep their small angle (acos would give 0).
  EXPECT_NEAR(AcGeVector2d(1, 0).angleTo({1, 1e-9}), 1e-9, 1e-20);
}

TEST(GeVector, NormalPerpAndParallel) {
  EXPECT_TRUE(AcGeVector2d(3, 4).normal().isEqualTo({0.6, 0.8}));
  EXPECT_TRUE(AcGeVector2d(0, 0).normal().isEqualTo({0, 0}));  // zero stays zero, no NaN
  EXPECT_TRUE(AcGeVector2d(2, 1).perpVector().isEqualTo({-1, 2}));
  // Each normal, whether near Z, general, or along -Z with length 5, must get a unit perpendicular
  // whose dot product with it is zero to 1e-12.
  for (AcGeVector3d n : {AcGeVector3d(0, 0, 1), AcGeVector3d(0.001, 0, 1), AcGeVector3d(1, 2, 3),
                         AcGeVector3d(0, 0, -5)}) {
    AcGeVector3d p = n.perpVector();
    EXPECT_TRUE(p.isUnitLength());
    EXPECT_NEAR(p.dotProduct(n), 0.0, 1e-12);
  }
  // DXF arbitrary axis: for the world Z normal the X axis is the world X axis, for -Z it is -X.
  EXPECT_TRUE(AcGeVector3d(0, 0, 1).arbitraryXAxis().isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_TRUE(AcGeVector3d(0, 0, -1).arbitraryXAxis().isEqualTo(-AcGeVector3d::kXAxis));
  EXPECT_TRUE(AcGeVector3d(1, 1, 0).isParallelTo({-2, -2, 0}));
  // isParallelTo accepts opposite directions but isCodirectionalTo does not, and the zero vector
  // is parallel to nothing.
  EXPECT_FALSE(AcGeVector3d(1, 1, 0).isCodirectionalTo({-2, -2, 0}));
  EXPECT_FALSE(AcGeVector3d(0, 0, 0).isParallelTo({1, 0, 0}));
  EXPECT_TRUE(AcGeVector2d(1, 1).isPerpendicularTo({-3, 3}));
}

// gTol is global and shared by every later test, so it is copied first and assigned back before
// the last checks; EXPECT failures do not abort, so the restore still runs.
TEST(GeTolerance, GlobalToleranceDrivesComparisonsAndCanBeRestored) {
  const AcGeTol saved = AcGeContext::gTol;
  EXPECT_DOUBLE_EQ(saved.equalPoint(), 1e-10);
  EXPECT_DOUBLE_EQ(saved.equalVector(), 1e-12);
  // At coordinates near 1e6, points 1e-4 apart differ under the default equalPoint of 1e-10 but
  // are equal once it is 1e-3, and operator== follows the same global.
  AcGePoint3d a(1e6, 2e6, 0), b(1e6 + 1e-4, 2e6, 0);
  EXPECT_FALSE(a.isEqualTo(b));
  AcGeContext::gTol.setEqualPoint(1e-3);
  EXPECT_TRUE(a.isEqualTo(b));
  EXPECT_TRUE(a == b);
  AcGeContext::gTol = saved;
  EXPECT_FALSE(a.isEqualTo(b));
  EXPECT_TRUE(a.isEqualTo(b, AcGeTol(1e-3, 1e-3)));
}

TEST(GeMatrix3d, TransformsAndInverse) {
  AcGePoint3d c(10, 20, 5);
  AcGeMatrix3d r = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, c);
  // Quarter turn about Z through c: (11,20,5) is one unit along +X from c and turns to one unit
  // along +Y, (10,21,5), while c stays put.
  EXPECT_TRUE((r * AcGePoint3d(11, 20, 5)).isEqualTo({10, 21, 5}));
  EXPECT_TRUE((r * c).isEqualTo(c));
  AcGeMatrix3d m = AcGeMatrix3d::translation({1, 2, 3}) * AcGeMatrix3d::scaling(2.0, {1, 1, 1}) * r;
  EXPECT_FALSE(m.isSingular());
  // A product of three matrices and an inverse carries rounding, so the identity is compared with
  // a point tolerance of 1e-9.
  EXPECT_TRUE((m * m.inverse()).isEqualTo(AcGeMatrix3d::kIdentity, AcGeTol(1e-9, 1e-12)));
  AcGePoint3d p(3, -4, 7);
  AcGePoint3d q = p;
  // transformBy returns the point itself, so the two calls chain and must bring q back to p.
  q.transformBy(m).transformBy(m.inverse());
  EXPECT_TRUE(q.isEqualTo(p, AcGeTol(1e-9, 1e-9)));
  EXPECT_TRUE(AcGeMatrix3d::scaling(0.0).isSingular());
  AcGeMatrix3d flat;
  // With the Z scale zeroed the determinant is zero, and isSingular must say so, as it does for
  // scaling(0.0).
  flat.entry[2][2] = 0.0;  // projection on XY
  EXPECT_TRUE(flat.isSingular());
  // Vectors ignore the translation.
  AcGeVector3d v(1, 0, 0);
  EXPECT_TRUE(v.transformBy(AcGeMatrix3d::translation({5, 5, 5})).isEqualTo({1, 0, 0}));
  // A point reflection in 3D negates all three axes, so the determinant is -1.
  EXPECT_TRUE(AcGeMatrix3d::mirroring(AcGePoint3d(1, 1, 1)).isMirroring());
}

TEST(GeMatrix3d, AlignCoordSysMapsOneFrameOntoTheOther) {
  AcGePoint3d o1(1, 2, 3), o2(-5, 0, 10);
  AcGeVector3d x1(1, 0, 0), y1(0, 1, 0), z1(0, 0, 1);
  AcGeVector3d x2(0, 1, 0), y2(-1, 0, 0), z2(0, 0, 1);
  AcGeMatrix3d m = AcGeMatrix3d::alignCoordSys(o1, x1, y1, z1, o2, x2, y2, z2);
  // Frame 2 is frame 1 turned a quarter about Z and moved; a point with coordinates (2,3,4) in
  // frame 1 must land on the point with the same coordinates in frame 2.
  EXPECT_TRUE((m * (o1 + x1 * 2 + y1 * 3 + z1 * 4)).isEqualTo(o2 + x2 * 2 + y2 * 3 + z2 * 4, AcGeTol(1e-9, 1e-9)));
  // Plane to world and back is the identity; the plane's Z is the normal.
  AcGeVector3d n(0.3, -0.2, 0.9);
  AcGeMatrix3d p2w = AcGeMatrix3d::planeToWorld(n);
  EXPECT_TRUE((p2w * AcGeMatrix3d::worldToPlane(n)).isEqualTo(AcGeMatrix3d::kIdentity));
  AcGeVector3d z = AcGeVector3d::kZAxis;
  // n is not unit length, so the image of world Z is compared with n.normal().
  EXPECT_TRUE(z.transformBy(p2w).isEqualTo(n.normal()));
}

TEST(GeMatrix2d, ConformalDecomposition) {
  struct Case { double scale, angle; bool mirror; };
  // The 5.5 case must come back as 5.5, so the angle found lies in [0, 2π) and is not folded to a
  // negative value.
  const Case cases[] = {{1, 0, false}, {2.5, 1.0, false}, {1, 5.5, true}, {0.01, 3.0, true}};
  for (const auto& c : cases) {
    AcGeMatrix2d m = AcGeMatrix2d::translation({7, -3}) * AcGeMatrix2d::rotation(c.angle) *
                     AcGeMatrix2d::scaling(c.scale);
    // m is applied to column points, so m * mirroring reflects across X before rotating, scaling
    // and translating.
    if (c.mirror) m = m * AcGeMatrix2d::mirroring(AcGePoint2d::kOrigin, AcGeVector2d::kXAxis);
    double s = 0, a = 0;
    bool mir = false;
    AcGeVector2d reflex;
    ASSERT_TRUE(m.isConformal(s, a, mir, reflex));
    EXPECT_NEAR(s, c.scale, 1e-12);
    EXPECT_NEAR(a, c.angle, 1e-12);
    EXPECT_EQ(mir, c.mirror);
    EXPECT_TRUE(m.translation().isEqualTo({7, -3}));
  }
  AcGeMatrix2d shear;
  // The 0.5 shear makes the columns neither orthogonal nor of equal length, so the matrix is not
  // conformal.
  shear.entry[0][1] = 0.5;
  double s = -1, a = -1;
  bool mir = false;
  AcGeVector2d reflex;
  EXPECT_FALSE(shear.isConformal(s, a, mir, reflex));
  EXPECT_EQ(s, -1);  // untouched on failure
  // Align systems: a tangent frame at a point onto a placed frame.
  AcGeMatrix2d al = AcGeMatrix2d::alignCoordSys({1, 1}, {0, 1}, {-1, 0}, {10, 0}, {1, 0}, {0, 1});
  // In the source frame at (1,1), with X (0,1) and Y (-1,0), the point (1,3) is 2 along X and 0
  // along Y, so it maps to (10,0) + 2·(1,0) = (12,0).
  EXPECT_TRUE((al * AcGePoint2d(1, 3)).isEqualTo({12, 0}));
  EXPECT_TRUE((al * al.inverse()).isEqualTo(AcGeMatrix2d::kIdentity));
  EXPECT_TRUE(AcGeMatrix2d::scaling(0).isSingular());
}

TEST(GeArray, HostMethodsAndBadIndices) {
  AcGePoint3dArray a;
  EXPECT_EQ(a.append({1, 0, 0}), 0);
  a.append({2, 0, 0});
  a.insertAt(0, {0, 0, 0});
  a.insertAt(3, {3, 0, 0});
  a.insertAt(9, {9, 9, 9});  // out of range: ignored
  ASSERT_EQ(a.length(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i].x, i);
  // removeAt returns the array, so the calls chain; [0,1,2,3] loses index 1, index 17 is ignored,
  // and reversing [0,2,3] gives [3,2,0], where (2,0,0) is found at 1.
  a.removeAt(1).removeAt(17);
  EXPECT_EQ(a.logicalLength(), 3);
  a.reverse();
  EXPECT_EQ(a.first().x, 3);
  EXPECT_EQ(a.find(AcGePoint3d(2, 0, 0)), 1);
  // Growing the length fills the new slots with the origin; a negative length empties the array.
  a.setLogicalLength(5);
  EXPECT_EQ(a.length(), 5);
  EXPECT_TRUE(a[4].isEqualTo(AcGePoint3d::kOrigin));
  a.setLogicalLength(-1);
  EXPECT_TRUE(a.isEmpty());
  AcGeDoubleArray d{1.0, 2.0, 3.0};
  // Both indices 0 and 1 are removed, leaving only 3.0.
  d.removeSubArray(0, 1);
  EXPECT_EQ(d.length(), 1);
  EXPECT_EQ(d[0], 3.0);
}

TEST(GeExtents, GrowTransformAndEmpty) {
  AcGeExtents3d e;
  EXPECT_FALSE(e.isValid());
  e.addExt(AcGeExtents3d());  // adding an empty box keeps it empty
  EXPECT_FALSE(e.isValid());
  e.addPoint({1, 2, 3});
  EXPECT_TRUE(e.isValid());
  e.addPoint({-1, 5, 0});
  EXPECT_TRUE(e.minPoint().isEqualTo({-1, 2, 0}));
  EXPECT_TRUE(e.maxPoint().isEqualTo({1, 5, 3}));
  // Rotating a quarter about Z maps (x,y) to (-y,x): y in [2,5] becomes x in [-5,-2], x in [-1,1]
  // becomes y, and z keeps [0,3].
  e.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis));
  EXPECT_TRUE(e.minPoint().isEqualTo({-5, -1, 0}, AcGeTol(1e-9, 1e-9)));
  EXPECT_TRUE(e.maxPoint().isEqualTo({-2, 1, 3}, AcGeTol(1e-9, 1e-9)));
  AcGeExtents2d b({0, 0}, {2, 2});
  // Boxes that touch only at the corner (2,2) intersect; a gap of 0.1 does not.
  EXPECT_TRUE(b.intersects(AcGeExtents2d({2, 2}, {3, 3})));
  EXPECT_FALSE(b.intersects(AcGeExtents2d({2.1, 0}, {3, 3})));
}

}  // namespace
