// Hand editing of a terrain model as the person picks in the drawing: deleting, adding and
// flipping triangles, trimming the border, vertex altitudes, editing through 3D faces, and the
// sections along a picked line or polyline. Refused edits leave the model as it was; after every
// edit the network is consistent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Geometrie.h"
#include "db/acdb.h"
#include "dessinUtil.h"
#include "host_fixture.h"
#include "Terrain/modeleTerrainDessin.h"
#include "outils_terrain.h"

namespace {

std::string xy(double x, double y) { return std::to_string(x) + "," + std::to_string(y); }

class Edition : public ::testing::Test {
 protected:
  void SetUp() override {
    host.newDrawing();
    // 16 vertices near a 10 x 10 grid, vertex i * 4 + j near (10 i, 10 j), z = 100 + x / 10 + y / 100;
    // moved a little so that no three border points line up and no four are cocircular.
    std::vector<PointTest> points;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        const double x = 10 * i + 0.37 * j + 0.3 * ((i * 7 + j * 3) % 5), y = 10 * j + 0.4 * ((i * 5 + j * 11) % 7);
        points.push_back({x, y, 100 + x / 10 + y / 100});
      }
    trianguler(m, points);
    n = m.tin().nbTriangles();
    ASSERT_GE(n, 18);
  }
  // A POINT entity at (x, y, z): what the person picks to give a point with an altitude.
  std::string point(double x, double y, double z) {
    addToModelSpaceOwned(new AcDbPoint(AcGePoint3d(x, y, z)));
    return xy(x, y);
  }
  std::string sommet(int v, double dz = 0.0) { return point(m.tin().sommet(v).x, m.tin().sommet(v).y, m.tin().sommet(v).z + dz); }
  void centre(int t, double* c) const { m.tin().centreTriangle(t, c); }
  std::string sortie() { return host.takeOutput(); }

  zr::test::HostSession host;
  modeleTerrain m{kCapaciteModele};
  int n = 0;
};

TEST_F(Edition, DeleteTriangles) {
  double c[3];
  centre(n - 1, c);
  host.answer(xy(c[0], c[1]));
  supprimerTrianglePointe(m);
  EXPECT_EQ(m.tin().nbTriangles(), n - 1);
  EXPECT_LT(m.modifierTin().localiserTrianglePoint(c[0], c[1], 0), 0);
  // The first one: the last triangle moves into its slot.
  double d[3], dernier[3];
  centre(0, d);
  centre(m.tin().nbTriangles() - 1, dernier);
  host.answer(xy(d[0], d[1]));
  supprimerTrianglePointe(m);
  EXPECT_EQ(m.tin().nbTriangles(), n - 2);
  EXPECT_EQ(m.modifierTin().localiserTrianglePoint(dernier[0], dernier[1], 0), 0);
  // Outside the model, or no point: nothing.
  host.answer("500,500");
  supprimerTrianglePointe(m);
  host.answer("*cancel*");
  supprimerTrianglePointe(m);
  EXPECT_EQ(m.tin().nbTriangles(), n - 2);
  EXPECT_EQ(m.modifierTin().verifier(), 1);
}

TEST_F(Edition, AddTriangles) {
  // Deleting an inner triangle leaves a hole that AddTri closes again through its vertices.
  double c[3];
  const int t = 7;
  centre(t, c);
  int s[3];
  m.tin().sommetsTriangle(t, s);
  host.answer(xy(c[0], c[1]));
  supprimerTrianglePointe(m);
  ASSERT_EQ(m.tin().nbTriangles(), n - 1);
  // The same point twice is asked again; the third point given 2 higher moves its vertex there.
  host.answers({sommet(s[0]), sommet(s[1]), sommet(s[1]), sommet(s[2], 2.0)});
  const double z = m.tin().sommet(s[2]).z;
  ajouterTrianglePointe(m);
  EXPECT_NE(sortie().find("Recommencez, vous avez deja selectionne ce point"), std::string::npos);
  EXPECT_EQ(m.tin().nbTriangles(), n);
  EXPECT_EQ(m.tin().nbSommets(), 16);
  EXPECT_DOUBLE_EQ(m.tin().sommet(s[2]).z, z + 2.0);
  EXPECT_GE(m.tin().zmax(), z + 2.0);
  EXPECT_EQ(m.modifierTin().verifier(), 1);

  // Refusals leave the model as it was, the vertices picked before included.
  struct Refus {
    const char* nom;
    std::vector<int> sommets;  // picked at their vertex, 3 higher
    const char* message;
  };
  const Refus refus[] = {
      {"a side with two triangles", {s[0], s[1], 15}, "deja relie a deux triangles"},
      {"crossing edges", {0, 15, 3}, "Intersection avec d'autres aretes"},
  };
  for (const Refus& r : refus) {
    const std::string avant = octetsTin(m.tin());
    const double boite[2] = {m.tin().zmin(), m.tin().zmax()};
    for (int v : r.sommets) host.answer(sommet(v, 3.0));
    ajouterTrianglePointe(m);
    EXPECT_NE(sortie().find(r.message), std::string::npos) << r.nom;
    EXPECT_EQ(octetsTin(m.tin()), avant) << r.nom;
    EXPECT_EQ(m.tin().zmax(), boite[1]) << r.nom;
  }
  // A new point then a cancel: the new vertex goes again.
  host.answers({point(55, 5, 1.0), "*cancel*"});
  ajouterTrianglePointe(m);
  EXPECT_EQ(m.tin().nbSommets(), 16);
}

TEST_F(Edition, FlipTrimAltitudes) {
  // Flip the inner edge nearest a point (one whose quadrilateral is convex), then a border edge
  // is refused.
  int interieure = -1;
  for (int e = 0; e < m.tin().nbSegments() && interieure < 0; ++e) {
    if (m.tin().segment(e).tri2 < 0) continue;
    double a[3], b[3], c1[3], c2[3];
    m.tin().coord(m.tin().segment(e).p1, a);
    m.tin().coord(m.tin().segment(e).p2, b);
    m.tin().coord(m.tin().sommetExclu(e, 1), c1);
    m.tin().coord(m.tin().sommetExclu(e, 2), c2);
    if (segmentsSeCoupent(a, b, c1, c2) && segmentsSeCoupent(c1, c2, a, b)) interieure = e;
  }
  const int p1 = m.tin().segment(interieure).p1, p2 = m.tin().segment(interieure).p2;
  const double milieu[2] = {(m.tin().sommet(p1).x + m.tin().sommet(p2).x) / 2, (m.tin().sommet(p1).y + m.tin().sommet(p2).y) / 2};
  host.answers({xy(milieu[0], milieu[1]), xy(m.tin().sommet(0).x + 5, m.tin().sommet(0).y - 0.001), ""});
  permuterAretePointee(m);
  EXPECT_NE(m.tin().segment(interieure).p1 * 100 + m.tin().segment(interieure).p2, p1 * 100 + p2);
  EXPECT_NE(sortie().find("Recommencez !"), std::string::npos);
  EXPECT_EQ(m.modifierTin().verifier(), 1);

  // Altitude of a vertex from a picked point: the box follows; the same altitude changes nothing.
  host.answer(sommet(5, 40.0));
  EXPECT_EQ(actualiserAltitudeSommet(m), 1);
  EXPECT_DOUBLE_EQ(m.tin().zmax(), m.tin().sommet(5).z);
  const std::string avant = octetsTin(m.tin());
  host.answer(sommet(5));
  EXPECT_EQ(actualiserAltitudeSommet(m), 1);
  EXPECT_EQ(octetsTin(m.tin()), avant);
  host.answer("500,500");
  EXPECT_EQ(actualiserAltitudeSommet(m), 0);

  // Z' = Z + 10 on the vertices of visible triangles, once each; a vertex of hidden triangles only
  // keeps its altitude.
  std::vector<double> z;
  for (int v = 0; v < m.tin().nbSommets(); ++v) z.push_back(double{m.tin().sommet(v).z});
  std::vector<bool> visible(static_cast<size_t>(m.tin().nbSommets()), false);
  for (int t = 0; t < m.tin().nbTriangles(); ++t) {
    int s[3];
    m.tin().sommetsTriangle(t, s);
    if (s[0] == 0 || s[1] == 0 || s[2] == 0) m.modifierTin().definirVisibilite(t, false);
    for (int v : s)
      if (m.tin().triangle(t).visible) visible[static_cast<size_t>(v)] = true;
  }
  transformerAltitudes(m, 1.0, 10.0);
  for (int v = 0; v < m.tin().nbSommets(); ++v)
    EXPECT_DOUBLE_EQ(m.tin().sommet(v).z, z[static_cast<size_t>(v)] + (visible[static_cast<size_t>(v)] ? 10.0 : 0.0)) << v;
  EXPECT_FALSE(visible[0]);
  EXPECT_DOUBLE_EQ(m.tin().zmax(), *std::max_element(z.begin(), z.end()) + 10.0);

  // Trimming: a distance above every border edge deletes nothing, a small one peels every
  // triangle off from the outside in.
  host.answer("100");
  affinerBord(m);
  EXPECT_EQ(m.tin().nbTriangles(), n);
  host.answer("5");
  affinerBord(m);
  EXPECT_EQ(m.tin().nbTriangles(), 0);
}

TEST_F(Edition, EditingThroughFaces) {
  AcDbObjectIdArray faces;
  dessinerFaces3d(m, nullptr, &faces);
  ASSERT_EQ(faces.length(), n);
  // Selecting every face deletes nothing.
  host.answers({"tout", ""});
  supprimerFaces3d(m);
  EXPECT_EQ(m.tin().nbTriangles(), n);
  // A window: the triangles whose faces lie wholly inside go with their faces.
  int dedans = 0;
  for (int t = 0; t < m.tin().nbTriangles(); ++t) {
    double a[3], b[3], c[3];
    m.tin().coordonneesTriangle(t, a, b, c);
    bool tous = true;
    for (const double* p : {a, b, c}) tous = tous && p[0] > -1 && p[0] < 15 && p[1] > -1 && p[1] < 15;
    dedans += tous;
  }
  ASSERT_GT(dedans, 0);
  host.answers({"f -1,-1 15,15", ""});
  supprimerFaces3d(m);
  EXPECT_EQ(m.tin().nbTriangles(), n - dedans);
  EXPECT_EQ(static_cast<int>(entitesDe<AcDbFace>(host.database()).size()), n - dedans);
  EXPECT_EQ(m.modifierTin().verifier(), 1);

  // A pick on the edge between two faces flips it, and the faces follow.
  int e = -1;
  for (int i = 0; i < m.tin().nbSegments() && e < 0; ++i) {
    const segmentMnt& s = m.tin().segment(i);
    if (s.tri2 < 0) continue;
    double a[3], b[3], c1[3], c2[3];
    m.tin().coord(s.p1, a);
    m.tin().coord(s.p2, b);
    m.tin().coord(m.tin().sommetExclu(i, 1), c1);
    m.tin().coord(m.tin().sommetExclu(i, 2), c2);
    if (segmentsSeCoupent(a, b, c1, c2) && segmentsSeCoupent(c1, c2, a, b)) e = i;
  }
  ASSERT_GE(e, 0);
  const int o1 = m.tin().sommetExclu(e, 1), o2 = m.tin().sommetExclu(e, 2);
  const double x = (m.tin().sommet(m.tin().segment(e).p1).x + m.tin().sommet(m.tin().segment(e).p2).x) / 2;
  const double y = (m.tin().sommet(m.tin().segment(e).p1).y + m.tin().sommet(m.tin().segment(e).p2).y) / 2;
  host.answers({xy(x, y), ""});
  permuterFaces3d(m);
  EXPECT_EQ(m.tin().chercherSegment(o1, o2), e);
  for (int t : {m.tin().segment(e).tri1, m.tin().segment(e).tri2}) {
    double a[3], b[3], c[3];
    m.tin().coordonneesTriangle(t, a, b, c);
    int trouvees = 0;
    for (AcDbObjectId id : entitesDe<AcDbFace>(host.database())) {
      AcDbObjectPointer<AcDbFace> f(id, AcDb::kForRead);
      trouvees += faceCorrespondTriangle(a, b, c, f.object());
    }
    EXPECT_EQ(trouvees, 1);
  }
  // A face that is a quadrilateral matches no triangle.
  AcDbFace quadrilatere(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0), AcGePoint3d(0, 10, 0));
  double a[3] = {0, 0, 0}, b[3] = {10, 0, 0}, c[3] = {10, 10, 0};
  EXPECT_FALSE(faceCorrespondTriangle(a, b, c, &quadrilatere));
}

TEST_F(Edition, SectionsAlongALineAndAPolyline) {
  // A level model at 100: the folded profile at the reference 100 runs along the line and back.
  modeleTerrain plat(kCapaciteModele);
  trianguler(plat, {{0, 0, 100}, {50, 0, 100}, {0, 50, 100}, {50.5, 50, 100}});
  addToModelSpaceOwned(new AcDbLine(AcGePoint3d(5, 20, 0), AcGePoint3d(45, 20, 0)));
  host.answers({"25,20", "100", ""});
  preleverProfilTn(plat, false);
  std::vector<AcDbObjectId> profils = entitesDe<AcDbPolyline>(host.database());
  ASSERT_EQ(profils.size(), 1u);
  {
    AcDbObjectPointer<AcDbPolyline> p(profils[0], AcDb::kForRead);
    EXPECT_TRUE(p->isClosed());
    for (unsigned i = 0; i < p->numVerts(); ++i) {
      AcGePoint2d q;
      p->getPointAt(i, q);
      EXPECT_NEAR(q.y, 20, 1e-9);
    }
  }
  // On the sloping grid: a 3D polyline with a vertex at every edge crossing, z on the TIN.
  auto* pl = new AcDbPolyline;
  pl->addVertexAt(0, AcGePoint2d(3, 3));
  pl->addVertexAt(1, AcGePoint2d(27, 4));
  pl->addVertexAt(2, AcGePoint2d(15, 25));
  pl->setClosed(true);
  addToModelSpaceOwned(pl);
  host.answer("15,3.5");
  preleverProfilTn(m, true);
  std::vector<AcDbObjectId> polylignes = entitesDe<AcDb3dPolyline>(host.database());
  ASSERT_EQ(polylignes.size(), 1u);
  AcDbObjectPointer<AcDb3dPolyline> p3(polylignes[0], AcDb::kForRead);
  EXPECT_TRUE(p3->isClosed());
  AcDbObjectIterator* it = p3->vertexIterator();
  int sommets = 0;
  for (; !it->done(); it->step(), ++sommets) {
    AcDbObjectPointer<AcDb3dPolylineVertex> v(it->objectId(), AcDb::kForRead);
    double q[3] = {v->position().x, v->position().y, 0};
    ASSERT_EQ(m.modifierTin().calculerAltitude(q), 1);
    EXPECT_NEAR(v->position().z, q[2], 1e-9);
  }
  delete it;
  EXPECT_GT(sommets, 9);
}

}  // namespace
