// The terrain cut of a section on random wavy terrains, against an independent cut of the TIN in
// numpy (tests/e2e/verifications/coupes_tin.py): every section must run from the model's edge on
// the left through its axis to the edge on the right, with the TIN's altitude at every vertex and
// at every edge crossing. The axis points are where a walk may lose its way: on an edge (the
// crossing of the alignment with an edge, computed as a station would be, so a rounding error
// off it), on a vertex (exactly, a hair off it, or with the section running along an edge from
// it) and inside a triangle.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <vector>

#include "Ptrav/calcul/elementPtrav.h"
#include "Terrain/calcul/modeleTerrain.h"
#include "aires_shapely.h"
#include "outils_modeles.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct Station {
  double x, y, rotation;
};

// About 300 random points over 2 km, on hills of a few hundred metres.
std::vector<PointTest> terrainOndule(std::mt19937& aleatoire) {
  std::uniform_real_distribution<double> u(0.0, 2000.0);
  std::vector<PointTest> points;
  for (int i = 0; i < 300; ++i) {
    const double x = u(aleatoire), y = u(aleatoire);
    points.push_back({x, y, 200 + 30 * std::sin(x / 170) + 20 * std::cos(y / 230) + 5 * std::sin((x + y) / 60)});
  }
  return points;
}

bool surBord(const modeleTerrain& mnt, int v) {
  for (int e = 0; e < mnt.tin().nbSegments(); ++e)
    if (mnt.tin().estBord(e) && (mnt.tin().segment(e).p1 == v || mnt.tin().segment(e).p2 == v)) return true;
  return false;
}

// The stations of one model: where a straight alignment crosses each edge, on vertices, near
// vertices, along edges from a vertex, and inside triangles.
std::vector<Station> stations(modeleTerrain& mnt, std::mt19937& aleatoire) {
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<Station> s;
  const double x0 = 300 + 1400 * u(aleatoire), y0 = 300 + 1400 * u(aleatoire), cap = 2 * kPi * u(aleatoire);
  const double ux = std::cos(cap), uy = std::sin(cap);
  for (int e = 0; e < mnt.tin().nbSegments(); ++e) {
    double a[3], b[3];
    mnt.tin().coord(mnt.tin().segment(e).p1, a);
    mnt.tin().coord(mnt.tin().segment(e).p2, b);
    const double ex = b[0] - a[0], ey = b[1] - a[1];
    const double det = ux * ey - uy * ex;
    if (std::fabs(det) < 1e-9) continue;
    const double px = a[0] - x0, py = a[1] - y0;
    const double pk = (px * ey - py * ex) / det, r = (px * uy - py * ux) / det;
    // The station's point as the alignment gives it at that chainage.
    if (r > 1e-3 && r < 1 - 1e-3) s.push_back({x0 + pk * ux, y0 + pk * uy, cap});
  }
  std::uniform_int_distribution<int> sommet(0, mnt.tin().nbSommets() - 1), triangle(0, mnt.tin().nbTriangles() - 1);
  for (int i = 0; i < 24; ++i) {
    const int iv = sommet(aleatoire);
    double v[3];
    mnt.tin().coord(iv, v);
    const double rotation = 2 * kPi * u(aleatoire);
    switch (i % 3) {
      case 0: s.push_back({v[0], v[1], rotation}); break;
      case 1:  // a hair off the vertex (off the model beside a border vertex: left out)
        if (!surBord(mnt, iv))
          s.push_back({v[0] + 3e-7 * std::cos(rotation + 1), v[1] + 3e-7 * std::sin(rotation + 1), rotation});
        break;
      default: {
        // The left side runs along an edge of the vertex (one inside the model: along a border
        // edge, the line drawn from a rounded bearing may pass a hair outside the model).
        int e = 0;
        while (e < mnt.tin().nbSegments() && (mnt.tin().estBord(e) || (mnt.tin().segment(e).p1 != iv && mnt.tin().segment(e).p2 != iv))) ++e;
        if (e == mnt.tin().nbSegments()) break;
        const int autre = mnt.tin().segment(e).p1 == iv ? mnt.tin().segment(e).p2 : mnt.tin().segment(e).p1;
        double w[3];
        mnt.tin().coord(autre, w);
        s.push_back({v[0], v[1], std::atan2(w[1] - v[1], w[0] - v[0]) - kPi / 2});
        s.push_back({v[0], v[1], std::atan2(w[1] - v[1], w[0] - v[0]) + kPi / 2});
      }
    }
  }
  for (int i = 0; i < 12; ++i) {
    double a[3], b[3], c[3];
    mnt.tin().coordonneesTriangle(triangle(aleatoire), a, b, c);
    double p = u(aleatoire), q = u(aleatoire);
    if (p + q > 1) {
      p = 1 - p;
      q = 1 - q;
    }
    s.push_back({a[0] + p * (b[0] - a[0]) + q * (c[0] - a[0]), a[1] + p * (b[1] - a[1]) + q * (c[1] - a[1]),
                 2 * kPi * u(aleatoire)});
  }
  return s;
}

TEST(CoupeTin, SectionsRunAcrossTheWholeModelWhereverTheAxisLies) {
  DossierTest dossier;
  std::ostringstream sortie;
  sortie.precision(17);
  int nbSections = 0;
  for (uint32_t graine = 1; graine <= 30; ++graine) {
    std::mt19937 aleatoire(graine);
    modeleTerrain mnt(kCapaciteModele);
    trianguler(mnt, terrainOndule(aleatoire));
    ASSERT_GT(mnt.tin().nbTriangles(), 500);
    sortie << "M " << mnt.tin().nbSommets() << " " << mnt.tin().nbTriangles() << "\n";
    for (int v = 0; v < mnt.tin().nbSommets(); ++v) {
      double p[3];
      mnt.tin().coord(v, p);
      sortie << p[0] << " " << p[1] << " " << p[2] << "\n";
    }
    for (int t = 0; t < mnt.tin().nbTriangles(); ++t) {
      int s[3];
      mnt.tin().sommetsTriangle(t, s);
      sortie << s[0] << " " << s[1] << " " << s[2] << "\n";
    }
    for (const Station& st : stations(mnt, aleatoire)) {
      elementPtrav e(mnt.id(), 0, AcGePoint2d(st.x, st.y), 0, st.rotation);
      e.couperMnt(mnt);
      sortie << "S " << st.x << " " << st.y << " " << st.rotation << " "
             << (e.nbSegments() > 0 ? e.nbSegments() + 1 : 0) << "\n";
      for (const segment2d& s : e.segments) sortie << s.x1 << " " << s.y1 << "\n";
      if (e.nbSegments() > 0) sortie << e.xFin() << " " << e.segmentAt(e.dernierIndice()).y2 << "\n";
      ++nbSections;
    }
  }
  dossier.ecrire("coupes.txt", sortie.str());
  int statut = 0;
  const std::string verdict = lancerVerification(dossier, "coupes_tin.py coupes.txt", &statut);
  EXPECT_EQ(statut, 0) << verdict;
  EXPECT_NE(verdict.find("sections " + std::to_string(nbSections) + " ecarts 0\n"), std::string::npos) << verdict;
}

}  // namespace
