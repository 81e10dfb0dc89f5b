// Vertex altitudes from their neighbours by inverse-distance weighting: the smoothing of the whole
// model and the approximation of one vertex.
#include "altitudesMnt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/ads.h"
#include "dessinUtil.h"
#include "Geometrie.h"
#include "ed/output.h"
#include "ed/userio.h"
#include "Terrain/modeleTerrainDessin.h"

// Weights are relative to the nearest sample, so the nearest always weighs 1. Example: proche 2,
// distance 4, power 2 gives (4/2)^-2 = 0.25.
double poidsInverseDistance(double distance, double proche, double puissance) {
  if (proche < toleranceMnt) return distance < toleranceMnt ? 1.0 : 0.0;
  return std::pow(distance / proche, -puissance);
}

namespace {

// The vertices are packed records: their coordinates are copied out before being passed.
double distanceSommets(const mntTriangles& m, int a, int b) {
  const double pa[2] = {m.sommet(a).x, m.sommet(a).y}, pb[2] = {m.sommet(b).x, m.sommet(b).y};
  return distanceXY(pa, pb);
}

// A real with a default for Enter, not negative; false when the answer was anything else.
bool reelPositifOuDefaut(const char* invite, double defaut, double* valeur) {
  // RSG_NONEG makes the host refuse a negative entry and ask again.
  acedInitGet(RSG_NONEG, nullptr);
  const int r = acedGetReal(invite, valeur);
  // Enter returns RTNONE without a value, so the default is stored.
  if (r == RTNONE) *valeur = defaut;
  return r == RTNORM || r == RTNONE;
}

constexpr const char* kInvitePuissance = "\nPoids des distances <2.0> :";

}  // namespace

bilanAdoucissement adoucirAltitudes(mntTriangles& m, double puissance) {
  const size_t n = static_cast<size_t>(m.nbSommets());
  // Each corner of a triangle meets the two others: first the nearest of them, then the sums.
  auto parcourir = [&m](auto&& voisin) {
    for (int t = 0; t < m.nbTriangles(); ++t) {
      int s[3];
      m.sommetsTriangle(t, s);
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          if (i != j) voisin(s[i], s[j], distanceSommets(m, s[i], s[j]));
    }
  };
  // Starting at HUGE_VAL lets the first min take a real distance. A vertex in no triangle keeps
  // HUGE_VAL and a zero weight.
  std::vector<double> proche(n, HUGE_VAL), somme(n, 0.0), poids(n, 0.0);
  parcourir([&](int v, int, double d) { proche[static_cast<size_t>(v)] = std::min(proche[static_cast<size_t>(v)], d); });
  parcourir([&](int v, int u, double d) {
    const double w = poidsInverseDistance(d, proche[static_cast<size_t>(v)], puissance);
    somme[static_cast<size_t>(v)] += w * m.sommet(u).z;
    poids[static_cast<size_t>(v)] += w;
  });
  // The sums read the altitudes of before: they are all made before any altitude changes.
  std::vector<double> z(n);
  bilanAdoucissement bilan;
  for (size_t v = 0; v < n; ++v) {
    const sommetMnt& s = m.sommet(static_cast<int>(v));
    // A vertex with no weight keeps its own altitude and is not counted.
    z[v] = poids[v] > 0.0 ? somme[v] / poids[v] : s.z;
    if (poids[v] <= 0.0) continue;
    ++bilan.sommets;
    const double ecart = std::fabs(z[v] - s.z);
    // Ties keep the earlier vertex. The sommet test makes sure the first weighted vertex is
    // recorded even when its change is 0.
    if (ecart <= bilan.ecart && bilan.sommet >= 0) continue;
    bilan.ecart = ecart;
    bilan.sommet = static_cast<int>(v);
    bilan.avant = s.z;
    bilan.apres = z[v];
  }
  // When the model refuses the new altitudes, none are reported as changed.
  if (!m.definirAltitudes(z)) bilan = bilanAdoucissement{};
  return bilan;
}

// Scans every segment of the model. Segments with no triangle on either side are skipped, and each
// neighbour is kept once by a linear search.
std::vector<int> voisinsSommet(const mntTriangles& m, int v) {
  std::vector<int> voisins;
  for (int e = 0; e < m.nbSegments(); ++e) {
    const segmentMnt& s = m.segment(e);
    if (s.tri1 < 0 && s.tri2 < 0) continue;
    // The autre != v test drops a segment whose two ends are both v.
    const int autre = s.p1 == v ? s.p2 : (s.p2 == v ? s.p1 : -1);
    if (autre >= 0 && autre != v && std::find(voisins.begin(), voisins.end(), autre) == voisins.end())
      voisins.push_back(autre);
  }
  return voisins;
}

bool estimerAltitude(const mntTriangles& m, int v, double puissance, double* z) {
  const std::vector<int> voisins = voisinsSommet(m, v);
  if (voisins.empty()) return false;
  double proche = HUGE_VAL, somme = 0.0, poids = 0.0;
  // The total weight is at least 1 because the nearest neighbour weighs 1, so the division below
  // cannot be by zero.
  for (int u : voisins) proche = std::min(proche, distanceSommets(m, v, u));
  for (int u : voisins) {
    const double w = poidsInverseDistance(distanceSommets(m, v, u), proche, puissance);
    somme += w * m.sommet(u).z;
    poids += w;
  }
  *z = somme / poids;
  return true;
}

void adoucirModele(modeleTerrain& m) {
  double puissance = 2.0;
  // A cancelled answer leaves the model untouched and prints nothing.
  if (!reelPositifOuDefaut(kInvitePuissance, 2.0, &puissance)) return;
  const bilanAdoucissement b = adoucirAltitudes(m.modifierTin(), puissance);
  acutPrintf("\n%d sommet(s) adouci(s), écart le plus grand %.3f", b.sommets, b.ecart);
  if (b.sommet >= 0)
    acutPrintf(" (sommet en %.3f,%.3f : %.3f -> %.3f)", double{m.tin().sommet(b.sommet).x}, double{m.tin().sommet(b.sommet).y},
               b.avant, b.apres);
  acutPrintf(".");
  // Temporary graphics are cleared before the contours are redrawn from the new altitudes.
  removeTempGraphics();
  dessinerCourbes(m);
}

void approximerSommet(modeleTerrain& m) {
  ads_point p;
  // A nearest vertex is looked up only when a point was picked; otherwise v is -1 and the command
  // stops.
  const int v = acedGetPoint(nullptr, "\nPoint ", p) == RTNORM ? m.tin().sommetLePlusProche(p) : -1;
  if (v < 0 || voisinsSommet(m.tin(), v).empty()) {
    acutPrintf("\nRien à faire");
    return;
  }
  double puissance = 2.0, estimee = 0.0;
  if (!reelPositifOuDefaut(kInvitePuissance, 2.0, &puissance)) return;
  if (!estimerAltitude(m.tin(), v, puissance, &estimee)) return;
  char invite[160];
  // The prompt shows the current altitude and, in brackets, the estimate that Enter accepts.
  std::snprintf(invite, sizeof invite, "\nRemplacer altitude point (%.4f) par [%.4f]", double{m.tin().sommet(v).z}, estimee);
  double z = estimee;
  const int r = acedGetReal(invite, &z);
  if (r == RTNONE)
    z = estimee;
  else if (r != RTNORM)
    return;
  // The triangles around v are collected once, before the change, so that both passes of
  // dessinerCourbesTriangle cover the same triangles.
  std::vector<int> autour;
  for (int t = 0; t < m.tin().nbTriangles(); ++t) {
    int s[3];
    m.tin().sommetsTriangle(t, s);
    if (s[0] == v || s[1] == v || s[2] == v) autour.push_back(t);
  }
  for (int t : autour) dessinerCourbesTriangle(m, t, 0);
  // The altitude changes between the pass with 0 and the pass with 1, so each pass sees a
  // different altitude for v.
  m.modifierTin().definirAltitude(v, z);
  for (int t : autour) dessinerCourbesTriangle(m, t, 1);
}
