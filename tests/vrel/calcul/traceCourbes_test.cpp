// The contour engine without a drawing, on sheared grids of the plane z = x / 10 + y / 100: the
// lines of each level against the level's pieces in each triangle computed one by one, with
// hidden triangles, with levels that only some stretches of the model's edges reach, and with
// more crossings than the engine gathers at once; and the same lines in the same order whatever
// the number of threads tracing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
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

// Every line as handed over, in order, beside the progress: what must not depend on the threads.
struct recepteurCopie : recepteurCourbes {
  bool recevoir(const courbeNiveau& c) override {
    lignes.push_back(c);
    return ++recues != arreterApres;
  }
  std::vector<courbeNiveau> lignes;
  int recues = 0, arreterApres = -1;
};

// The same lines, in the same order, to the bit.
bool memesLignes(const std::vector<courbeNiveau>& a, const std::vector<courbeNiveau>& b) {
  auto cle = [](const courbeNiveau& c) { return std::tie(c.niveau, c.maitresse, c.fermee); };
  auto memePoint = [](const AcGePoint2d& p, const AcGePoint2d& q) { return p.x == q.x && p.y == q.y; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const courbeNiveau& c, const courbeNiveau& d) {
    return cle(c) == cle(d) &&
           std::equal(c.points.begin(), c.points.end(), d.points.begin(), d.points.end(), memePoint);
  });
}

struct traceFils {
  int fait = 0;
  std::vector<courbeNiveau> lignes;
  std::vector<int64_t> pas;
  size_t gardes = 0;
};

// The levels traced by a tracer prepared for `prepares` on `fils` threads; `avant`, when not
// empty, traced first with keeping on (the drawing's count), so that the levels it holds are
// handed over again rather than traced.
traceFils tracerAvecFils(const mntTriangles& tin, unsigned fils, const std::vector<niveauCourbe>& prepares,
                         const std::vector<niveauCourbe>& niveaux, const std::vector<niveauCourbe>& avant = {},
                         int arreterApres = -1) {
  traceurCourbesNiveau traceur(tin);
  traceur.fils(fils);
  EXPECT_GT(traceur.croisements(prepares), 0);  // prepared on the threads
  courbesGardees gardees;
  if (!avant.empty()) {
    recepteurCopie compte;
    EXPECT_EQ(traceur.tracer(avant, compte, gardees), 1);
  }
  traceFils t;
  t.gardes = gardees.niveaux();
  recepteurCopie r;
  r.arreterApres = arreterApres;
  suiviEnregistre suivi;
  t.fait = traceur.tracer(niveaux, r, std::move(gardees), &suivi);
  t.lignes = std::move(r.lignes);
  t.pas = std::move(suivi.pas);
  return t;
}

// Hills and hollows over a tilted plane, heights to the quarter metre so that many vertices lie
// on the half-metre levels, and a hidden patch: rings, open lines, lines through vertices.
void collines(modeleTerrain& m) {
  std::vector<PointTest> points;
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 30; ++j) {
      const double x = i * 10 + (i * 7 + j * 3) % 5, y = j * 10 + (i * 3 + j * 11) % 7;
      const double z = x / 40 + 6 * std::exp(-(std::pow(x - 90, 2) + std::pow(y - 100, 2)) / 1800) -
                       4 * std::exp(-(std::pow(x - 200, 2) + std::pow(y - 190, 2)) / 1200) +
                       3 * std::exp(-(std::pow(x - 220, 2) + std::pow(y - 60, 2)) / 600);
      points.push_back({x, y, std::round(z * 4) / 4});
    }
  trianguler(m, points);
  for (int t = 0; t < m.tin().nbTriangles(); ++t) {
    double c[3];
    m.tin().centreTriangle(t, c);
    if (std::hypot(c[0] - 150, c[1] - 240) < 20) m.modifierTin().definirVisibilite(t, false);
  }
}

// One thread and several give the same lines in the same order, the same progress and the same
// levels kept: every level (those below and above the model have no line), one level, more
// threads than levels, and the levels a count kept handed over among levels traced.
TEST(TraceCourbesFils, TheLinesDoNotDependOnTheThreads) {
  modeleTerrain m(0);
  collines(m);
  std::vector<niveauCourbe> tous = niveauxDe(-4.0, 0.5, 16.0);
  for (size_t i = 0; i < tous.size(); i += 4) tous[i].maitresse = true;
  std::vector<niveauCourbe> quelques, maitresses;
  for (size_t i = 1; i < tous.size(); i += 3) quelques.push_back(tous[i]);
  for (const niveauCourbe& n : tous)
    if (n.maitresse) maitresses.push_back(n);
  const std::vector<niveauCourbe> un = {tous[20]}, trois = {tous[10], tous[14], tous[21]};
  struct CasFils {
    const char* nom;
    const std::vector<niveauCourbe>& niveaux;
    const std::vector<niveauCourbe>& avant;
  };
  const std::vector<niveauCourbe> aucun;
  const CasFils cas[] = {
      {"tous les niveaux", tous, aucun},
      {"un seul niveau", un, aucun},
      {"plus de fils que de niveaux", trois, aucun},
      {"les niveaux d'un echantillon gardes", tous, quelques},
      {"les maitresses gardees, puis elles seules", maitresses, maitresses},
  };
  for (const CasFils& c : cas) {
    SCOPED_TRACE(c.nom);
    const traceFils seul = tracerAvecFils(m.tin(), 1, tous, c.niveaux, c.avant);
    ASSERT_EQ(seul.fait, 1);
    ASSERT_FALSE(seul.lignes.empty());
    for (unsigned fils : {2u, 3u, 8u}) {
      SCOPED_TRACE(fils);
      const traceFils plusieurs = tracerAvecFils(m.tin(), fils, tous, c.niveaux, c.avant);
      EXPECT_EQ(plusieurs.fait, 1);
      EXPECT_TRUE(memesLignes(plusieurs.lignes, seul.lignes));
      EXPECT_EQ(plusieurs.pas, seul.pas);
      EXPECT_EQ(plusieurs.gardes, seul.gardes);
    }
  }
  // The fixture has what the threads must agree on.
  const traceFils seul = tracerAvecFils(m.tin(), 1, tous, tous);
  const auto fermees =
      std::count_if(seul.lignes.begin(), seul.lignes.end(), [](const courbeNiveau& c) { return c.fermee; });
  EXPECT_GT(fermees, 5);
  EXPECT_GT(static_cast<long>(seul.lignes.size()) - fermees, 5);
  std::set<double> avecLignes;
  for (const courbeNiveau& c : seul.lignes) avecLignes.insert(c.niveau);
  EXPECT_LT(avecLignes.size(), tous.size());
}

// Stopped by the receiver while other threads trace ahead: the lines handed over until then,
// the same as on one thread, and nothing more.
TEST(TraceCourbesFils, TheReceiverStopsEveryThread) {
  modeleTerrain m(0);
  collines(m);
  const std::vector<niveauCourbe> tous = niveauxDe(-4.0, 0.5, 16.0);
  const traceFils seul = tracerAvecFils(m.tin(), 1, tous, tous, {}, 7);
  EXPECT_EQ(seul.fait, 0);
  ASSERT_EQ(seul.lignes.size(), 7u);
  const traceFils plusieurs = tracerAvecFils(m.tin(), 4, tous, tous, {}, 7);
  EXPECT_EQ(plusieurs.fait, 0);
  EXPECT_TRUE(memesLignes(plusieurs.lignes, seul.lignes));
}

// More crossings than the buckets hold: the batches filled ahead by the threads give the lines
// one thread gives.
TEST(TraceCourbesFils, BatchesFilledAheadGiveTheSameLines) {
  modeleTerrain m(0);
  grille(m, 80);
  const std::vector<niveauCourbe> niveaux = niveauxDe(0.0025, 0.01, 90.0);
  const traceFils seul = tracerAvecFils(m.tin(), 1, niveaux, niveaux);
  const traceFils plusieurs = tracerAvecFils(m.tin(), 4, niveaux, niveaux);
  ASSERT_EQ(seul.fait, 1);
  EXPECT_EQ(plusieurs.fait, 1);
  EXPECT_TRUE(memesLignes(plusieurs.lignes, seul.lignes));
  EXPECT_EQ(plusieurs.pas, seul.pas);
}

}  // namespace
