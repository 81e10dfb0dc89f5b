// Polyline simplification and self-intersection and projected intersections, on the drawing's
// entities.
#include "courbeGeometrieDessin.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <vector>

#include "db/acdb.h"

namespace {

// Builds a polyline from (x, y, bulge) triples, each bulge applying to the segment that starts at
// that vertex; the caller owns the returned object.
AcDbPolyline* polyligne(std::initializer_list<std::array<double, 3>> sommets, bool fermee) {
  auto* p = new AcDbPolyline;
  unsigned i = 0;
  for (const auto& s : sommets) p->addVertexAt(i++, AcGePoint2d(s[0], s[1]), s[2]);
  p->setClosed(fermee);
  return p;
}

TEST(CourbeGeometrie, SimplifyMergesCollinearLinesAndArcsOfOneCircle) {
  std::unique_ptr<AcDbPolyline> droite(polyligne({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}, false));
  // The three collinear vertices leave only the two ends.
  simplifyPolyline(droite.get(), 1e-10, 1e-10);
  ASSERT_EQ(droite->numVerts(), 2u);
  AcGePoint2d p;
  droite->getPointAt(1, p);
  EXPECT_NEAR(p.x, 2, 1e-12);

  // No two sides of the closed square are collinear, so all four corners stay.
  std::unique_ptr<AcDbPolyline> carre(polyligne({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true));
  simplifyPolyline(carre.get(), 1e-10, 1e-10);
  EXPECT_EQ(carre->numVerts(), 4u);

  // A bulge is tan(sweep / 4), so q is the bulge of a quarter circle.
  const double q = std::tan(M_PI / 8);
  // Two quarter arcs of the unit circle, from (1, 0) through (0, 1) to (-1, 0), merge into a half
  // circle of bulge tan(pi / 4) = 1.
  std::unique_ptr<AcDbPolyline> demi(polyligne({{1, 0, q}, {0, 1, q}, {-1, 0, 0}}, false));
  simplifyPolyline(demi.get(), 1e-10, 1e-10);
  ASSERT_EQ(demi->numVerts(), 2u);
  double b;
  demi->getBulgeAt(0, b);
  EXPECT_NEAR(b, 1.0, 1e-9);

  // Three quarter arcs merge into one arc of three quarters: its bulge goes above 1.
  std::unique_ptr<AcDbPolyline> troisQuarts(polyligne({{1, 0, q}, {0, 1, q}, {-1, 0, q}, {0, -1, 0}}, false));
  simplifyPolyline(troisQuarts.get(), 1e-10, 1e-10);
  ASSERT_EQ(troisQuarts->numVerts(), 2u);
  troisQuarts->getBulgeAt(0, b);
  // Three quarters of a turn give tan(3 pi / 8), about 2.414.
  EXPECT_NEAR(b, std::tan(3 * M_PI / 8), 1e-9);
}

TEST(CourbeGeometrie, SelfIntersectionComparesFirstAndLastSegmentsOfOpenPolylines) {
  // A bow tie: segments 0 and 2 cross.
  std::unique_ptr<AcDbPolyline> noeud(polyligne({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}, false));
  EXPECT_TRUE(polylineSelfIntersects(noeud.get()));
  // The zigzag's segments only meet at shared vertices, so it does not self-intersect.
  std::unique_ptr<AcDbPolyline> zigzag(polyligne({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, false));
  EXPECT_FALSE(polylineSelfIntersects(zigzag.get()));
  // Open: the last segment comes back across the first one.
  std::unique_ptr<AcDbPolyline> retour(
      polyligne({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 2, 0}, {2, -1, 0}}, false));
  EXPECT_TRUE(polylineSelfIntersects(retour.get()));
  std::unique_ptr<AcDbPolyline> carre(polyligne({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true));
  // The closed square's adjacent sides, the closing side included, touch only at corners, so it
  // does not self-intersect.
  EXPECT_FALSE(polylineSelfIntersects(carre.get()));
}

// A line at z 3 along the x axis and a circle of radius 2 at z 0 meet once projected, at x -2 and
// 2; the null entry is passed over, and the points come back sorted by x.
TEST(CourbeGeometrie, ProjectedIntersectionsAreDistinctAndSorted) {
  AcDbLine ligne(AcGePoint3d(-5, 0, 3), AcGePoint3d(5, 0, 3));
  AcDbCircle cercle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 2);
  AcArray<AcDbEntity*> entites;
  entites.append(&cercle);
  entites.append(nullptr);
  AcGePoint2dArray out;
  ASSERT_EQ(getProjectedIntersections(&ligne, entites, out), 2);
  EXPECT_NEAR(out[0].x, -2, 1e-9);
  EXPECT_NEAR(out[1].x, 2, 1e-9);
}

}  // namespace

namespace {

// Random polylines made of straight runs cut into several collinear pieces and of arcs cut into
// several pieces of one circle: after simplification every original vertex still lies on the
// polyline and no run is left cut.
TEST(CourbeGeometrie, SimplificationKeepsEveryVertexOnTheResult) {
  // The fixed seed makes every trial the same on each run.
  std::srand(1234);
  auto hasard = [] { return std::rand() / double(RAND_MAX); };
  for (int essai = 0; essai < 40; ++essai) {
    auto* p = new AcDbPolyline;
    std::unique_ptr<AcDbPolyline> garde(p);
    // Starting far from the origin makes the 1e-6 tolerances work against coordinates in the
    // millions.
    AcGePoint2d courant(600000 + 1000 * hasard(), 5200000 + 1000 * hasard());
    double cap = 2 * M_PI * hasard();
    unsigned n = 0;
    int morceaux = 0;
    for (int run = 0; run < 6; ++run) {
      // Each run turns the heading by 0.3 to 2.3 radians either way, so one run never continues
      // the direction of the one before.
      cap += (0.3 + 2 * hasard()) * (hasard() < 0.5 ? 1 : -1);
      const int pieces = 1 + std::rand() % 4;
      // Counting runs gives the bound on the vertices left: one per run plus the final end.
      morceaux += 1;
      if (hasard() < 0.5) {
        const double longueur = 5 + 50 * hasard();
        for (int k = 0; k < pieces; ++k) {
          p->addVertexAt(n++, courant, 0.0);
          courant += AcGeVector2d(std::cos(cap), std::sin(cap)) * (longueur / pieces);
        }
      } else {
        // An arc of total sweep below a half turn, cut into equal pieces of one circle.
        const double balayage = (0.2 + 2.5 * hasard()) * (hasard() < 0.5 ? 1 : -1);
        const double rayon = 10 + 40 * hasard();
        // Every piece has the same bulge tan(sweep / pieces / 4), so all of them lie on one
        // circle.
        const double bulge = std::tan(balayage / pieces / 4);
        // The centre lies on the left normal for a positive sweep and on the right for a negative
        // one, so the arc is tangent to the current heading.
        const AcGeVector2d versCentre = AcGeVector2d(-std::sin(cap), std::cos(cap)) * (balayage > 0 ? rayon : -rayon);
        const AcGePoint2d centre = courant + versCentre;
        const double a0 = std::atan2(courant.y - centre.y, courant.x - centre.x);
        for (int k = 0; k < pieces; ++k) {
          p->addVertexAt(n++, courant, bulge);
          const double a = a0 + balayage * (k + 1) / pieces;
          // Each end is placed from the centre and angle, not by adding steps, so it sits on the
          // circle.
          courant = centre + AcGeVector2d(std::cos(a), std::sin(a)) * rayon;
        }
        // Turning the heading by the sweep keeps it tangent at the arc's end.
        cap += balayage;
      }
    }
    p->addVertexAt(n++, courant, 0.0);
    std::vector<AcGePoint3d> originaux;
    for (unsigned i = 0; i < p->numVerts(); ++i) {
      AcGePoint3d v;
      p->getPointAt(i, v);
      originaux.push_back(v);
    }
    simplifyPolyline(p, 1e-6, 1e-6);
    EXPECT_LE(p->numVerts(), static_cast<unsigned>(morceaux + 1)) << essai;
    for (const AcGePoint3d& v : originaux) {
      AcGePoint3d surCourbe;
      // Every original vertex must be within 1e-6 of the simplified polyline.
      ASSERT_EQ(p->getClosestPointTo(v, surCourbe), Acad::eOk);
      EXPECT_LT(v.distanceTo(surCourbe), 1e-6) << essai;
    }
  }
}

}  // namespace
