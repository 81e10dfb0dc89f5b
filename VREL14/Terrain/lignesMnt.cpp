// Breaklines and paths on the terrain model: the path of a segment, forcing an edge between two
// vertices, inserting polylines and point rings as chains of edges.
#include <algorithm>
#include <cmath>

#include "Terrain/mntDessin.h"
#include "CSelectedEntity.h"
#include "courbeGeometrie.h"
#include "Geometrie.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "Terrain/modeleTerrainDessin.h"
#include "predicatsExacts.h"
#include "suiviCalculHote.h"

namespace {

// Whether the XY segments pq and ab cross at a point inside both (exact).
bool croisentStrictement(const double* p, const double* q, const double* a, const double* b) {
  return orientationExacte(a, b, p) * orientationExacte(a, b, q) < 0 &&
         orientationExacte(p, q, a) * orientationExacte(p, q, b) < 0;
}

}  // namespace

int cheminSurMnt(modeleTerrain& mnt, const double* debut, const double* fin, cheminMnt& chemin, int inserer,
                                int tolerant) {
  messagesCalculHote messages;
  return cheminSurTin(mnt.modifierTin(), debut, fin, chemin, inserer, tolerant, messages);
}

int forcerSegment(modeleTerrain& mnt, int a, int b, int dessiner) {
  if (a == b || a < 0 || b < 0 || a >= mnt.tin().nbSommets() || b >= mnt.tin().nbSommets()) return 0;
  double pa[3], pb[3];
  mnt.tin().coord(a, pa);
  mnt.tin().coord(b, pb);
  cheminMnt chemin;
  if (!cheminSurMnt(mnt, pa, pb, chemin, 0, 0)) return 0;
  if (dessiner) {
    for (const etapeChemin& e : chemin) {
      if (e.etat != curseurMnt::kSurSegment) continue;
      const segmentMnt& s = mnt.tin().segment(e.segment);
      double p[3], q[3];
      mnt.tin().coord(s.p1, p);
      mnt.tin().coord(s.p2, q);
      grDrawVector(p, q, 0, 0);
      dessinerCourbesTriangle(mnt, s.tri1, 0);
      dessinerCourbesTriangle(mnt, s.tri2, 0);
    }
  }
  // Runs: from a stop on a vertex to the next stop on a vertex, the edges crossed in between.
  std::vector<std::vector<int>> runs;
  for (size_t i = 0; i < chemin.size();) {
    if (chemin[i].etat != curseurMnt::kSurSommet) {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < chemin.size() && chemin[j].etat == curseurMnt::kSurSommet) i = j++;
    std::vector<int> aretes;
    while (j < chemin.size() && chemin[j].etat == curseurMnt::kSurSegment) aretes.push_back(int{chemin[j++].segment});
    if (j >= chemin.size() || chemin[j].etat != curseurMnt::kSurSommet) break;
    if (!aretes.empty()) runs.push_back(std::move(aretes));
    i = j;
  }
  // Only the edges crossing a-b are flipped, pass after pass, until none of them changes: the
  // rest of the network, and the surface it carries, stays as it was.
  for (const std::vector<int>& aretes : runs) {
    std::vector<char> croise(aretes.size(), 1);
    const long long m = static_cast<long long>(aretes.size()) + 2;
    bool change = true;
    for (long long passe = 0; passe < m * m + 5 && change; ++passe) {
      change = false;
      for (size_t k = 0; k < aretes.size(); ++k) {
        if (!croise[k]) continue;
        const int e = aretes[k];
        if (!mnt.modifierTin().permuterSegment(e)) continue;
        change = true;
        double u[3], v[3];
        mnt.tin().coord(mnt.tin().segment(e).p1, u);
        mnt.tin().coord(mnt.tin().segment(e).p2, v);
        croise[k] = croisentStrictement(u, v, pa, pb) ? 1 : 0;
      }
    }
  }
  if (dessiner) {
    for (const std::vector<int>& aretes : runs) {
      for (int e : aretes) {
        dessinerSegment(mnt.tin(), e);
        dessinerCourbesTriangle(mnt, mnt.tin().segment(e).tri1, 1);
        dessinerCourbesTriangle(mnt, mnt.tin().segment(e).tri2, 1);
      }
    }
  }
  return 1;
}

int aretesDuChemin(modeleTerrain& mnt, const cheminMnt& chemin, bool continuerSansArete, std::vector<int>& aretes,
                                  bool progression) {
  aretes.clear();
  const size_t longueur = chemin.size();
  aretes.reserve(longueur);
  bool facesDessinees = false;
  for (size_t i = 0; i < longueur; ++i) {
    if (progression) acedSetStatusBarProgressMeterPos(static_cast<int>(i * 100 / longueur) + 400);
    const etapeChemin& e = chemin[i];
    const etapeChemin& f = chemin[(i + 1) % longueur];
    if (e.etat != curseurMnt::kSurSommet || f.etat != curseurMnt::kSurSommet) return 0;
    if (e.sommet == f.sommet) continue;
    int arete = mnt.tin().coteEntre(e.triangle, e.sommet, f.sommet);
    if (arete < 0) arete = mnt.tin().coteEntre(f.triangle, e.sommet, f.sommet);
    if (arete < 0) arete = mnt.modifierTin().segmentEntre(e.sommet, f.sommet);
    if (arete >= 0) {
      aretes.push_back(arete);
      continue;
    }
    // The model as faces shows where the chain breaks; drawn once, without compacting the
    // vertices, so that the remaining stops keep their numbers.
    if (continuerSansArete && !facesDessinees) {
      dessinerFaces3d(mnt, nullptr, nullptr, /*compacter=*/false);
      facesDessinees = true;
    }
    double s[3], d[3];
    mnt.tin().coord(e.sommet, s);
    mnt.tin().coord(f.sommet, d);
    addLine3d(s[0], s[1], s[2], d[0], d[1], d[2], 4);
    if (!continuerSansArete) return 0;
  }
  return 1;
}

namespace {

// A ring of points inserted as chains of edges, the last point joined to the first: the shared
// body of the polyline and point-ring forms. Every stop of the walks becomes a vertex on the
// surface (an edge or a triangle split where it lies), so the surface itself does not change.
int integrerAnneau(modeleTerrain& m, const AcGePoint3dArray& points, bool progression, bool continuerSansArete,
                   std::vector<int>& aretes) {
  const int n = points.length();
  cheminMnt chemin;
  chemin.reserve(static_cast<size_t>(std::max(3 * n, 100)));
  if (progression) acedSetStatusBarProgressMeter("Intégration en cours", 0, 500);
  auto finir = [&](int resultat) {
    if (progression) acedRestoreStatusBar();
    return resultat;
  };
  for (int i = 0; i < n; ++i) {
    if (progression) acedSetStatusBarProgressMeterPos(i * 100 / n);
    const AcGePoint3d& p = points[i];
    const AcGePoint3d& q = points[(i + 1) % n];
    const double a[3] = {p.x, p.y, p.z}, b[3] = {q.x, q.y, q.z};
    if (distanceXY(a, b) <= toleranceMnt) continue;
    if (!cheminSurMnt(m, a, b, chemin, 1, 0)) return finir(0);
  }
  return finir(aretesDuChemin(m, chemin, continuerSansArete, aretes, progression));
}

}  // namespace

int integrerPolyligne(modeleTerrain& mnt, const CSelectedPolyline& polyligne, std::vector<int>& aretes) {
  AcGePoint3dArray points;
  for (int i = 0; i < polyligne.vertexCount(); ++i) {
    AcGePoint3d p;
    if (!polyligne.getVertex(i, p)) return 0;
    points.append(p);
  }
  if (points.isEmpty()) return 0;
  return integrerAnneau(mnt, points, /*progression=*/true, /*continuerSansArete=*/false, aretes);
}

int integrerContour(modeleTerrain& mnt, const AcGePoint3dArray& points, std::vector<int>& aretes) {
  if (points.length() < 2) return 0;
  return integrerAnneau(mnt, points, /*progression=*/false, /*continuerSansArete=*/true, aretes);
}
