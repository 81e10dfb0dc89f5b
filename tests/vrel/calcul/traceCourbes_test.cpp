// The contour engine without a drawing, on sheared grids of the plane z = x / 10 + y / 100: the
// lines of each level against the level's pieces in each triangle computed one by one, with
// hidden triangles, with levels that only some stretches of the model's edges reach, and with
// more crossings than the engine gathers at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Analyse/Courbes/calcul/courbesNiveau.h"
#include "outils_modeles.h"
#include "suivi_enregistre.h"

namespace {

// What the engine gave for each level: the lines, the open ones, their length.
struct niveauTrace {
  int lignes = 0, ouvertes = 0;
  double longueur = 0.0;
};

struct recepteurMesure : recepteurCourbes {
  bool recevoir(const courbeNiveau& c) override {
    niveauTrace& n = parNiveau[c.niveau];
    ++n.lignes;
    n.ouvertes += c.fermee ? 0 : 1;
    for (size_t i = 0; i + 1 < c.points.size(); ++i) n.longueur += c.points[i].distanceTo(c.points[i + 1]);
    return true;
  }
  std::map<double, niveauTrace> parNiveau;
};

// The length of the level's pieces, summed over the triangles one by one. A triangle takes part
// when shown and its corners are not all at one altitude; the piece of one that does not is
// traced too when both sides it crosses have a triangle that does (the lines cross no side all
// of whose triangles take no part, and enter such a triangle by one that has). The level
// crosses a side where its ends' altitudes, raised by tolCourbes as the engine raises them,
// are on either side of it; the levels never pass a vertex, so every piece meets two sides.
std::map<double, double> longueursAttendues(const mntTriangles& m, const std::vector<niveauCourbe>& niveaux) {
  std::map<double, double> longueurs;
  for (const niveauCourbe& n : niveaux) longueurs[n.z] = 0.0;
  auto prendPart = [&](int t) {
    if (t < 0 || m.triangle(t).visible == 0) return false;
    double a[3], b[3], c[3];
    m.coordonneesTriangle(t, a, b, c);
    return !(a[2] == b[2] && a[2] == c[2]);
  };
  for (int t = 0; t < m.nbTriangles(); ++t) {
    const bool actif = prendPart(t);
    double u[3], v[3], w[3];
    m.coordonneesTriangle(t, u, v, w);
    const double bas = std::min({u[2], v[2], w[2]}) + tolCourbes, haut = std::max({u[2], v[2], w[2]}) + tolCourbes;
    for (auto it = longueurs.lower_bound(bas); it != longueurs.end() && it->first <= haut; ++it) {
      const double z = it->first;
      double& longueur = it->second;
      std::vector<AcGePoint2d> coupes;
      bool libres = true;
      for (int k = 0; k < 3; ++k) {
        const segmentMnt& s = m.segment(m.cote(t, k));
        const sommetMnt &a = m.sommet(s.p1), &b = m.sommet(s.p2);
        const double za = a.z + tolCourbes, zb = b.z + tolCourbes;
        if ((za - z) * (zb - z) < 0.0) {
          const double f = (z - za) / (zb - za);
          coupes.emplace_back(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y));
          libres = libres && (prendPart(s.tri1) || prendPart(s.tri2));
        }
      }
      if (coupes.empty()) continue;
      EXPECT_EQ(coupes.size(), 2u) << "triangle " << t << ", level " << z;
      if (coupes.size() == 2 && (actif || libres)) longueur += coupes[0].distanceTo(coupes[1]);
    }
  }
  return longueurs;
}

std::vector<niveauCourbe> niveauxDe(double premier, double pas, double dernier) {
  std::vector<niveauCourbe> niveaux;
  for (int i = 0; premier + i * pas <= dernier; ++i) niveaux.push_back({premier + i * pas, false});
  return niveaux;
}

// Every level gets the length of its pieces, and only the levels that have some; on the whole
// grid (a convex model) one open line.
void memesLongueurs(const recepteurMesure& r, const std::map<double, double>& attendues, bool entiere) {
  size_t coupes = 0;
  for (const auto& [z, longueur] : attendues) {
    SCOPED_TRACE(z);
    coupes += longueur > 0.0 ? 1 : 0;
    const auto it = r.parNiveau.find(z);
    const niveauTrace trace = it == r.parNiveau.end() ? niveauTrace{} : it->second;
    EXPECT_NEAR(trace.longueur, longueur, 1e-9 * std::max(1.0, longueur));
    if (entiere && longueur > 0.0) {
      EXPECT_EQ(trace.lignes, 1);
      EXPECT_EQ(trace.ouvertes, 1);
    }
  }
  EXPECT_EQ(r.parNiveau.size(), coupes);
}

// The levels are chosen off the vertices' altitudes (i + 0.137 j): 0.1 + 0.25 k misses them by a
// millimetre at least on grids of fewer than 50 columns.
TEST(TraceCourbes, HiddenTrianglesAndLevelsOfSomeStretchesOfEdgesOnly) {
  struct CasCourbes {
    const char* nom;
    bool trou;  // the triangles within 40 m of (115, 115) hidden: a hole of a hundred triangles
    std::vector<niveauCourbe> niveaux;
  };
  const CasCourbes cas[] = {
      // The levels of the hole's edges, both its rims and what lies between.
      {"trou, tous les niveaux", true, niveauxDe(0.1, 0.25, 26.0)},
      // One level alone: every edge it crosses is at the first and last level traced at once.
      {"un seul niveau", false, {{12.1, true}}},
      {"un seul niveau par le trou", true, {{12.1, true}}},
      // A low and a high level: the first edges the model made cross the low one only, the last
      // ones the high one only.
      {"le bas et le haut", false, {{2.35, false}, {24.85, true}}},
      {"tous les niveaux", false, niveauxDe(0.1, 0.25, 26.0)},
  };
  for (const CasCourbes& c : cas) {
    SCOPED_TRACE(c.nom);
    modeleTerrain m(0);
    grille(m, 24);
    ASSERT_GT(m.tin().nbSegments(), 1500);
    int caches = 0;
    if (c.trou) {
      for (int t = 0; t < m.tin().nbTriangles(); ++t) {
        double centre[3];
        m.tin().centreTriangle(t, centre);
        if (AcGePoint2d(centre[0], centre[1]).distanceTo(AcGePoint2d(115, 115)) < 40) {
          m.modifierTin().definirVisibilite(t, false);
          ++caches;
        }
      }
      ASSERT_GT(caches, 90);
    }
    traceurCourbesNiveau traceur(m.tin());
    recepteurMesure r;
    ASSERT_EQ(traceur.tracer(c.niveaux, r), 1);
    memesLongueurs(r, longueursAttendues(m.tin(), c.niveaux), !c.trou);
  }
}

// An 80 x 80 grid at every centimetre: about 1.3 million crossings of the edges, more than the
// engine gathers at once (2^20), so the levels are traced a batch at a time.
TEST(TraceCourbes, MoreCrossingsThanOneBatchHolds) {
  modeleTerrain m(0);
  grille(m, 80);
  // 1370 j mod 100 is a multiple of 10: the levels (0.0025 + 0.01 k) miss the vertices.
  const std::vector<niveauCourbe> niveaux = niveauxDe(0.0025, 0.01, 90.0);
  traceurCourbesNiveau traceur(m.tin());
  recepteurMesure r;
  suiviEnregistre suivi;
  ASSERT_EQ(traceur.tracer(niveaux, r, &suivi), 1);
  ASSERT_EQ(suivi.etapes.size(), 1u);
  const std::string etape = suivi.etapes[0];
  const int64_t croisements = std::stoll(etape.substr(etape.rfind(' ') + 1));
  EXPECT_GT(croisements, int64_t{1} << 20) << etape;
  ASSERT_FALSE(suivi.pas.empty());
  EXPECT_EQ(suivi.pas.back(), croisements);
  memesLongueurs(r, longueursAttendues(m.tin(), niveaux), true);
}

}  // namespace
