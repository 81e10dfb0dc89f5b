// The curve utilities of the profile link on entities of a drawing: cuts at abscissas, the spline
// of a spline-fit polyline, ends of curves, joins of polylines and splines, copies into model
// space, the "ZELV_DATA" key setter and the id chains.
#include <cmath>
#include <vector>

#include "descripteurPlong.h"
#include "ge/genurb3d.h"
#include "outils_lienprofil.h"
#include "utilitairesCourbes.h"

using namespace test_lienprofil;

namespace {

// Each test gets a fresh drawing from the host session, and SetUp stops the test when no drawing
// can be made.
class Courbes : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(host.newDrawing(), nullptr); }

  // A 2D polyline of the type with spline control vertices and fit vertices between them.
  AcDbObjectId polyligneSplinee(AcDb::Poly2dType type, const std::vector<AcGePoint2d>& controles) {
    auto* p = new AcDb2dPolyline();
    p->setPolyType(type);
    // The polyline is handed to ajouter before any vertex exists, so it is reopened for write by
    // its id to append the vertices.
    const AcDbObjectId id = ajouter(p);
    AcDb2dPolyline* o = nullptr;
    EXPECT_EQ(acdbOpenObject(o, id, AcDb::kForWrite), Acad::eOk);
    // Each control point yields a frame vertex at the point and a fit vertex 0.1 to its right; for
    // example, (10,5) gives a frame vertex at (10,5) and a fit vertex at (10.1,5).
    for (const AcGePoint2d& c : controles) {
      auto* v = new AcDb2dVertex(AcGePoint3d(c.x, c.y, 0));
      v->setFlags(zr::db::kVertexSplineFrame);
      EXPECT_EQ(o->appendVertex(v), Acad::eOk);
      // Each appended vertex is closed right after appendVertex so that no open vertex is left
      // behind when the polyline itself is closed.
      v->close();
      auto* f = new AcDb2dVertex(AcGePoint3d(c.x + 0.1, c.y, 0));
      f->setFlags(zr::db::kVertexSplineFit);
      EXPECT_EQ(o->appendVertex(f), Acad::eOk);
      f->close();
    }
    o->close();
    return id;
  }

  zr::test::HostSession host;
};

// Deletes every piece except the one equal to the source curve, because an uncut curve comes back
// as the open source curve itself, which the caller closes instead.
void libererMorceaux(tableauCourbes& morceaux, const AcDbCurve* courbe) {
  for (AcDbCurve* m : morceaux) {
    if (m != courbe) delete m;
  }
}

TEST_F(Courbes, LineCutAtAbscissas) {
  const AcDbObjectId id = ligne(0, 0, 10, 0);
  AcDbCurve* c = ouvrirCourbe(id, AcDb::kForRead);
  ASSERT_NE(c, nullptr);
  // The cuts at {2,7} and {7,2} must both give three pieces starting at x 0, 2 and 7, so the order
  // of the abscissas does not matter. An abscissa at the end (10), one past it (20), or none at
  // all leaves the line uncut.
  struct cas {
    std::vector<double> abscisses;
    std::vector<double> debuts;  // start x of each piece; empty: the line itself
  } cas_[] = {{{2, 7}, {0, 2, 7}}, {{7, 2}, {0, 2, 7}}, {{20}, {}}, {{10}, {}}, {{}, {}}};
  for (const cas& k : cas_) {
    AcGeDoubleArray a;
    for (double x : k.abscisses) a.append(x);
    tableauCourbes morceaux;
    // Both flags start true so the test shows that the function writes false for a plain line
    // instead of leaving them untouched.
    bool etaitPolyligne = true, enSpline = true;
    couperCourbeAuxAbscisses(c, a, morceaux, &etaitPolyligne, &enSpline);
    EXPECT_FALSE(etaitPolyligne);
    EXPECT_FALSE(enSpline);
    if (k.debuts.empty()) {
      ASSERT_EQ(morceaux.length(), 1);
      EXPECT_EQ(morceaux[0], c);
      continue;
    }
    std::vector<double> debuts;
    for (AcDbCurve* m : morceaux) {
      AcGePoint2d g, d;
      getExtremitesCourbe(m, &g, &d);
      debuts.push_back(g.x);
    }
    // The start abscissas are sorted because only the set of pieces is checked, not the order in
    // which they are returned.
    std::sort(debuts.begin(), debuts.end());
    ASSERT_EQ(debuts.size(), k.debuts.size());
    for (size_t i = 0; i < debuts.size(); ++i) EXPECT_NEAR(debuts[i], k.debuts[i], 1e-9);
    libererMorceaux(morceaux, c);
  }
  // The line is closed only once, after every case, because the uncut cases return c itself and
  // libererMorceaux skips it.
  c->close();
}

// A cubic spline-fit polyline of 3 control points gives a spline of 4 (the second repeated), with
// clamped knots; a simple polyline gives none.
TEST_F(Courbes, SplineOfASplineFitPolyline) {
  const AcDbObjectId id = polyligneSplinee(AcDb::k2dCubicSplinePoly, {{0, 0}, {10, 5}, {20, 0}});
  AcDb2dPolyline* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
  // The returned spline is new and owned here by the unique_ptr. Three frame vertices give four
  // control points, with (10,5) appearing twice, so index 2 still holds (10,5).
  std::unique_ptr<AcDbSpline> s(splineDepuisPolyline2d(p));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->degree(), 3);
  ASSERT_EQ(s->numControlPoints(), 4);
  AcGePoint3d q;
  s->getControlPointAt(2, q);
  EXPECT_EQ(q, AcGePoint3d(10, 5, 0));
  int degre;
  bool r, f, per;
  AcGePoint3dArray pts;
  AcGeDoubleArray noeuds, poids;
  double t1, t2;
  ASSERT_EQ(s->getNurbsData(degre, r, f, per, pts, noeuds, poids, t1, t2), Acad::eOk);
  // Four zeros then four ones are the clamped knots of a single cubic span over four control
  // points.
  EXPECT_EQ(noeuds.vector(), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
  // The cut of such a polyline is made on its spline.
  AcGeDoubleArray a;
  a.append(10.0);
  tableauCourbes morceaux;
  // Both flags start false so that the expected true values can only come from the cut itself.
  bool etaitPolyligne = false, enSpline = false;
  couperCourbeAuxAbscisses(p, a, morceaux, &etaitPolyligne, &enSpline);
  EXPECT_TRUE(etaitPolyligne);
  EXPECT_TRUE(enSpline);
  // One abscissa inside the curve gives two pieces, and each piece must be a spline cut from the
  // polyline's spline, not a polyline piece.
  EXPECT_EQ(morceaux.length(), 2);
  for (AcDbCurve* m : morceaux) EXPECT_NE(AcDbSpline::cast(m), nullptr);
  libererMorceaux(morceaux, p);
  // Its segments are samples of the spline.
  AcGePoint2dArray debuts, fins;
  // The segments are sampled from the spline, so there are more than the four control points, and
  // they still start at the first frame vertex (0,0) and end at the last one (20,0).
  segmentsDeCourbe(p, debuts, fins);
  EXPECT_GT(debuts.length(), 4);
  EXPECT_EQ(debuts[0], AcGePoint2d(0, 0));
  EXPECT_EQ(fins.last(), AcGePoint2d(20, 0));
  p->close();

  // A quadratic spline polyline with two frame vertices yields a spline of three control points.
  const AcDbObjectId quad = polyligneSplinee(AcDb::k2dQuadSplinePoly, {{0, 0}, {10, 5}});
  ASSERT_EQ(acdbOpenObject(p, quad, AcDb::kForRead), Acad::eOk);
  s.reset(splineDepuisPolyline2d(p));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->numControlPoints(), 3);
  p->close();
}

TEST_F(Courbes, EndsOfACurveLeftFirst) {
  AcDbCurve* c = ouvrirCourbe(ligne(10, 3, 2, 7), AcDb::kForRead);
  ASSERT_NE(c, nullptr);
  AcGePoint2d a, b;
  // The line runs from (10,3) to (2,7), but the left end comes first, so a is the end point (2,7).
  getExtremitesCourbe(c, &a, &b);
  EXPECT_EQ(a, AcGePoint2d(2, 7));
  EXPECT_EQ(b, AcGePoint2d(10, 3));
  // The midpoint of the abscissas is (2 + 10) / 2 = 6.
  EXPECT_EQ(milieuAbscissesCourbe(c), 6.0);
  c->close();
  // A block reference is not a curve, so ouvrirCourbe returns nullptr.
  EXPECT_EQ(ouvrirCourbe(reference(AcGePoint3d()), AcDb::kForRead), nullptr);
}

AcDbObjectId polyligne(const std::vector<AcGePoint2d>& s, const std::vector<double>& bulges = {}) {
  auto* p = new AcDbPolyline();
  // The bulge at index i belongs to vertex i, and vertices with no given bulge get 0, a straight
  // segment.
  for (size_t i = 0; i < s.size(); ++i) p->addVertexAt(unsigned(i), s[i], i < bulges.size() ? bulges[i] : 0.0);
  return ajouter(p);
}

std::vector<AcGePoint2d> sommets(AcDbObjectId id) {
  std::vector<AcGePoint2d> v;
  AcDbPolyline* p = nullptr;
  // An id that cannot be opened as a lightweight polyline gives an empty vector; an erased
  // polyline gives one too.
  if (acdbOpenObject(p, id, AcDb::kForRead) != Acad::eOk) return v;
  for (unsigned i = 0; i < p->numVerts(); ++i) {
    AcGePoint2d q;
    p->getPointAt(i, q);
    v.push_back(q);
  }
  p->close();
  return v;
}

// Polylines meeting end to end become one; the first keeps its identity and data, the second is
// erased; a reversed part keeps its arcs on the same side.
TEST_F(Courbes, JoinedPolylinesKeepTheFirstIdentity) {
  const AcDbObjectId a = polyligne({{0, 0}, {10, 0}});
  // b runs from (20,0) back to (10,0) with bulge 1 on its only segment, so it must be reversed to
  // follow a.
  const AcDbObjectId b = polyligne({{20, 0}, {10, 0}}, {1.0});
  const AcDbObjectId loin = polyligne({{50, 0}, {60, 0}});
  // Only a is marked, so the test can check that the joined polyline keeps a's data.
  marquerElementDuProjet(a);
  AcDbObjectIdArray ids;
  ids.append(a);
  ids.append(b);
  ids.append(loin);
  joindreCourbes(ids);
  // loin shares no end with the others and stays in the array, while the absorbed b is removed
  // from it.
  EXPECT_EQ(ids.vector(), (std::vector<AcDbObjectId>{a, loin}));
  // The meeting point (10,0) appears twice, once as a's end and once as b's reversed start.
  EXPECT_EQ(sommets(a), (std::vector<AcGePoint2d>{{0, 0}, {10, 0}, {10, 0}, {20, 0}}));
  EXPECT_TRUE(estElementDuProjet(a));
  EXPECT_FALSE(estCourbe(b));  // erased
  AcDbPolyline* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, a, AcDb::kForRead), Acad::eOk);
  double bulge = 0;
  p->getBulgeAt(2, bulge);
  // Reversing the segment turns bulge 1 into -1, which keeps the arc on the same side of the
  // joined polyline.
  EXPECT_EQ(bulge, -1.0);
  p->close();
}

TEST_F(Courbes, SplinesJoinedEndToStart) {
  AcGePoint3dArray p1, p2;
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(3, 2, 0), AcGePoint3d(6, 2, 0), AcGePoint3d(9, 0, 0)}) p1.append(p);
  // The second runs backwards from its far end to the first one's end.
  for (const AcGePoint3d& p : {AcGePoint3d(18, 0, 0), AcGePoint3d(15, -2, 0), AcGePoint3d(12, -2, 0), AcGePoint3d(9, 0, 0)}) p2.append(p);
  // The knots and weights are left empty for the spline to choose.
  AcDbSpline a(3, false, false, false, p1, AcGeDoubleArray(), AcGeDoubleArray());
  AcDbSpline b(3, false, false, false, p2, AcGeDoubleArray(), AcGeDoubleArray());
  AcDbSpline* j = nullptr;
  // The joined spline is returned through j as a new object, owned here by joint.
  ASSERT_TRUE(joindreSplines(&a, &b, &j));
  std::unique_ptr<AcDbSpline> joint(j);
  AcGePoint3d debut, fin;
  joint->getStartPoint(debut);
  joint->getEndPoint(fin);
  EXPECT_TRUE(debut.isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(fin.isEqualTo(AcGePoint3d(18, 0, 0)));
  AcDbSpline loin(3, false, false, false, p1, AcGeDoubleArray(), AcGeDoubleArray());
  loin.transformBy(AcGeMatrix3d::translation(AcGeVector3d(100, 100, 0)));
  // Translated by (100,100), the copy of a shares no end with it, so the join fails.
  EXPECT_FALSE(joindreSplines(&a, &loin, &j));
}

TEST_F(Courbes, ClonesInModelSpaceAndTransforms) {
  const AcDbObjectId l = ligne(0, 0, 10, 0);
  marquerElementDuProjet(l);
  AcDbObjectIdArray ids, clones;
  ids.append(l);
  // The clone gets a new id but keeps the project-element flag that was set on l.
  clonerObjets(ids, clones);
  ASSERT_EQ(clones.length(), 1);
  EXPECT_NE(clones[0], l);
  EXPECT_TRUE(estElementDuProjet(clones[0]));
  // The translation by (0,5) moves the clone's start from (0,0) to (0,5).
  ASSERT_EQ(transformerObjets(AcGeMatrix3d::translation(AcGeVector3d(0, 5, 0)), clones), Acad::eOk);
  AcDbLine* c = nullptr;
  ASSERT_EQ(acdbOpenObject(c, clones[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(c->startPoint(), AcGePoint3d(0, 5, 0));
  c->close();
}

// The value of a key replaced in place; nil and other kinds stored as their sentinels.
TEST_F(Courbes, KeySetterReplacesOrAppends) {
  const AcDbObjectId l = ligne(0, 0, 1, 0);
  // Reads the ZELV_DATA xdata, skips its first resbuf (the 1001 application name), and renders
  // each value as text according to its group code.
  const auto valeurs = [&]() {
    AcDbEntity* e = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(e, l, AcDb::kForRead), Acad::eOk);
    auto x = chaine(e->xData("ZELV_DATA"));
    e->close();
    std::vector<std::pair<int, std::string>> v;
    for (const resbuf* rb = x ? x->rbnext : nullptr; rb != nullptr; rb = rb->rbnext) {
      std::string s = rb->restype == 1000 || rb->restype == 1005 ? rb->resval.rstring
                      : rb->restype == 1040                       ? std::to_string(rb->resval.rreal)
                      : rb->restype == 1070                       ? std::to_string(rb->resval.rint)
                                                                  : std::to_string(rb->resval.rlong);
      v.emplace_back(rb->restype, s);
    }
    return v;
  };
  using V = std::vector<std::pair<int, std::string>>;
  // An RTNIL value is stored as group 1071 with -99999999.
  auto args = chaine(acutBuildList(RTSTR, "ECHV", RTNIL, 0));
  setCleXdataPlong(l, args.get(), 0);
  EXPECT_EQ(valeurs(), (V{{1000, "ECHV"}, {1071, "-99999999"}}));
  // The lower-case key "echv" matches the stored "ECHV", and its value is replaced in place by
  // 1070 5 while the key keeps its upper case.
  args = chaine(acutBuildList(RTSTR, "echv", RTSHORT, 5, 0));
  setCleXdataPlong(l, args.get(), 0);
  // A key not yet present is appended, and an RTT value is stored as 1071 with -9999999.
  args = chaine(acutBuildList(RTSTR, "TT", RTT, 0));
  setCleXdataPlong(l, args.get(), 0);
  EXPECT_EQ(valeurs(), (V{{1000, "ECHV"}, {1070, "5"}, {1000, "TT"}, {1071, "-9999999"}}));
  ads_name n;
  nom(l, n);
  args = chaine(acutBuildList(RTSTR, "X", RTSTR, "HTN", RTENAME, n, 0));
  // With the last argument 1, the entity-name value ends up at the end of the xdata as group 1005
  // holding l's handle.
  setCleXdataPlong(l, args.get(), 1);
  EXPECT_EQ(valeurs().back(), (std::pair<int, std::string>{1005, handle(l)}));
}

TEST_F(Courbes, IdChains) {
  const AcDbObjectId a = ligne(0, 0, 1, 0), b = ligne(0, 1, 1, 1);
  ads_name na, nb;
  nom(a, na);
  nom(b, nb);
  // Groups 330 and 340 are both read as ids, and the 1000 string between them is skipped.
  auto c = chaine(acutBuildList(330, na, 340, nb, 330, na, 1000, "x", 330, nb, 0));
  AcDbObjectIdArray ids;
  resbufVersIds(c.get(), ids);
  EXPECT_EQ(ids.vector(), (std::vector<AcDbObjectId>{a, b, a, b}));
  // Repeats are dropped, and first occurrences keep their order.
  resbufVersIdsUniques(c.get(), ids);
  EXPECT_EQ(ids.vector(), (std::vector<AcDbObjectId>{a, b}));
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, a, AcDb::kForWrite), Acad::eOk);
  e->erase();
  e->close();
  // The erased a is removed from ids itself, and the chain returned holds only b under group 330.
  auto retour = chaine(idsVersResbuf(ids));
  EXPECT_EQ(ids.vector(), (std::vector<AcDbObjectId>{b}));
  ASSERT_NE(retour, nullptr);
  EXPECT_EQ(retour->restype, 330);
  EXPECT_EQ(retour->rbnext, nullptr);
  AcDbObjectIdArray vide;
  // An empty array gives no chain at all rather than an empty node.
  EXPECT_EQ(idsVersResbuf(vide), nullptr);
}

}  // namespace
