// Breaklines and paths on the terrain model: the path of a segment, forcing an edge between two
// vertices, inserting polylines and point rings as chains of edges.
#include <algorithm>
#include <cmath>
#include <deque>

#include "CSelectedEntity.h"
#include "courbeGeometrie.h"
#include "dessinUtil.h"
#include "ed/output.h"
#include "modeleTerrain.h"
#include "predicatsExacts.h"

namespace {

double distanceXY(const double* a, const double* b) { return std::hypot(a[0] - b[0], a[1] - b[1]); }

// Whether the XY segments pq and ab cross at a point inside both (exact).
bool croisentStrictement(const double* p, const double* q, const double* a, const double* b) {
  return orientationExacte(a, b, p) * orientationExacte(a, b, q) < 0 &&
         orientationExacte(p, q, a) * orientationExacte(p, q, b) < 0;
}

}  // namespace

int modeleTerrain::cheminSurMnt(const double* debut, const double* fin, cheminMnt& chemin, int inserer,
                                int tolerant) {
  curseurMnt curseur;
  if (!curseur.demarrer(this, debut, fin, inserer)) return 0;
  const size_t depart = chemin.size();
  auto noter = [&]() {
    const etapeChemin e = curseur.etape();
    if (!chemin.empty()) {
      const etapeChemin& d = chemin.back();
      if (std::hypot(d.point[0] - e.point[0], d.point[1] - e.point[1]) < toleranceMnt) return;
    }
    chemin.push_back(e);
  };
  noter();
  while (curseur.avancer(inserer)) noter();
  const bool arrive = distanceXY(curseur.courant, fin) <= toleranceMnt;
  if (!arrive && !tolerant) acutPrintf("\nEchec !");
  return arrive || (tolerant && chemin.size() - depart > 1) ? 1 : 0;
}

namespace {

// The empty-circle property restored by flips from the edges queued, never flipping the edges
// flagged in `contraintes`; each flip queues the four sides of its quadrilateral. Bounded: each
// edge may be queued again only after a flip, and flips are counted.
void legaliserSauf(modeleTerrain& m, std::deque<int> file, const std::vector<char>& contraintes) {
  long long budget = 20LL * (m.nbSegments + 16);
  while (!file.empty() && budget-- > 0) {
    const int e = file.front();
    file.pop_front();
    if (e < 0 || e >= m.nbSegments) continue;
    if (static_cast<size_t>(e) < contraintes.size() && contraintes[static_cast<size_t>(e)]) continue;
    if (!m.basculerSiNonDelaunay(e, 0)) continue;
    for (int t : {m.segments[e].tri1, m.segments[e].tri2})
      for (int k = 0; t >= 0 && k < 3; ++k)
        if (m.cote(t, k) != e) file.push_back(m.cote(t, k));
  }
}

}  // namespace

int modeleTerrain::forcerSegment(int a, int b, int dessiner) {
  if (a == b || a < 0 || b < 0 || a >= nbSommets || b >= nbSommets) return 0;
  double pa[3], pb[3];
  coord(a, pa);
  coord(b, pb);
  cheminMnt chemin;
  if (!cheminSurMnt(pa, pb, chemin, 0, 0)) return 0;
  if (dessiner) {
    for (const etapeChemin& e : chemin) {
      if (e.etat != curseurMnt::kSurSegment) continue;
      const segmentMnt& s = segments[e.segment];
      double p[3], q[3];
      coord(s.p1, p);
      coord(s.p2, q);
      grDrawVector(p, q, 0, 0);
      dessinerCourbesTriangle(s.tri1, 0);
      dessinerCourbesTriangle(s.tri2, 0);
    }
  }
  // Runs: from a stop on a vertex to the next stop on a vertex, the edges crossed in between.
  struct run {
    int debut, fin;
    std::vector<int> aretes;
  };
  std::vector<run> runs;
  for (size_t i = 0; i < chemin.size();) {
    if (chemin[i].etat != curseurMnt::kSurSommet) {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < chemin.size() && chemin[j].etat == curseurMnt::kSurSommet) i = j++;
    run r{chemin[i].sommet, -1, {}};
    while (j < chemin.size() && chemin[j].etat == curseurMnt::kSurSegment) r.aretes.push_back(int{chemin[j++].segment});
    if (j >= chemin.size() || chemin[j].etat != curseurMnt::kSurSommet) break;
    r.fin = chemin[j].sommet;
    if (!r.aretes.empty()) runs.push_back(std::move(r));
    i = j;
  }
  std::vector<char> contraintes;
  std::deque<int> aLegaliser;
  bool toutesLevees = true;
  for (run& r : runs) {
    double p[3], q[3];
    coord(r.debut, p);
    coord(r.fin, q);
    std::vector<char> croise(r.aretes.size(), 1);
    const long long m = static_cast<long long>(r.aretes.size()) + 2;
    bool change = true;
    for (long long passe = 0; passe < m * m + 5 && change; ++passe) {
      change = false;
      for (size_t k = 0; k < r.aretes.size(); ++k) {
        if (!croise[k]) continue;
        const int e = r.aretes[k];
        if (!permuterSegment(e)) continue;
        change = true;
        double u[3], v[3];
        coord(segments[e].p1, u);
        coord(segments[e].p2, v);
        croise[k] = croisentStrictement(u, v, p, q) ? 1 : 0;
      }
    }
    for (int e : r.aretes) aLegaliser.push_back(e);
    const int force = segmentEntre(r.debut, r.fin);
    if (force < 0) {
      toutesLevees = false;
      continue;
    }
    if (contraintes.size() < static_cast<size_t>(nbSegments)) contraintes.resize(static_cast<size_t>(nbSegments), 0);
    contraintes[static_cast<size_t>(force)] = 1;
  }
  contraintes.resize(static_cast<size_t>(nbSegments), 0);
  legaliserSauf(*this, aLegaliser, contraintes);
  if (dessiner) {
    for (const run& r : runs) {
      for (int e : r.aretes) {
        dessinerSegment(e);
        dessinerCourbesTriangle(segments[e].tri1, 1);
        dessinerCourbesTriangle(segments[e].tri2, 1);
      }
    }
  }
  return toutesLevees ? 1 : 0;
}

namespace {

// A ring (or an open chain) of points inserted as chains of edges: the shared body of the
// polyline and point-ring forms. `progression`: the status-bar meter is shown.
int integrerAnneau(modeleTerrain& m, const AcGePoint3dArray& points, bool ferme, bool progression,
                   std::vector<int>& aretes) {
  const int n = points.length();
  if (n < 2) return 0;
  cheminMnt chemin;
  chemin.reserve(static_cast<size_t>(std::max(3 * n, 100)));
  aretes.clear();
  if (progression) {
    acedSetStatusBarProgressMeter("Intégration en cours", 0, 500);
  }
  const int premierNouveau = m.nbSommets;
  // The inserted vertices split triangles without regard to their shape: flips around them give
  // back the empty-circle property, the chain's edges kept (on a failure too: the vertices made
  // stay in the model).
  auto finir = [&](int resultat) {
    std::vector<char> contraintes(static_cast<size_t>(m.nbSegments), 0);
    if (resultat)
      for (int e : aretes) contraintes[static_cast<size_t>(e)] = 1;
    std::deque<int> file;
    // The sides of every triangle around a new vertex: those opposite it have a new apex.
    for (int e = 0; e < m.nbSegments; ++e) {
      if (m.segments[e].p1 < premierNouveau && m.segments[e].p2 < premierNouveau) continue;
      for (int t : {m.segments[e].tri1, m.segments[e].tri2})
        for (int k = 0; t >= 0 && k < 3; ++k) file.push_back(m.cote(t, k));
    }
    legaliserSauf(m, file, contraintes);
    m.recalculerLimites();
    if (progression) acedRestoreStatusBar();
    return resultat;
  };
  const int cotes = ferme ? n : n - 1;
  for (int i = 0; i < cotes; ++i) {
    if (progression) acedSetStatusBarProgressMeterPos(i * 100 / n);
    const AcGePoint3d& p = points[i];
    const AcGePoint3d& q = points[(i + 1) % n];
    const double a[3] = {p.x, p.y, p.z}, b[3] = {q.x, q.y, q.z};
    if (distanceXY(a, b) <= toleranceMnt) continue;
    if (!m.cheminSurMnt(a, b, chemin, 1, 0)) return finir(0);
  }
  const size_t longueur = chemin.size();
  const size_t liens = ferme ? longueur : (longueur > 0 ? longueur - 1 : 0);
  for (size_t i = 0; i < liens; ++i) {
    if (progression) acedSetStatusBarProgressMeterPos(static_cast<int>(i * 100 / longueur) + 400);
    const etapeChemin& e = chemin[i];
    const etapeChemin& f = chemin[(i + 1) % longueur];
    if (e.etat != curseurMnt::kSurSommet || f.etat != curseurMnt::kSurSommet) return finir(0);
    if (e.sommet == f.sommet) continue;
    int arete = m.coteEntre(e.triangle, e.sommet, f.sommet);
    if (arete < 0) arete = m.coteEntre(f.triangle, e.sommet, f.sommet);
    if (arete < 0) arete = m.segmentEntre(e.sommet, f.sommet);
    if (arete < 0) {
      double s[3], d[3];
      m.coord(e.sommet, s);
      m.coord(f.sommet, d);
      addLine3d(s[0], s[1], s[2], d[0], d[1], d[2], 4);
      return finir(0);
    }
    aretes.push_back(arete);
  }
  return finir(1);
}

}  // namespace

int modeleTerrain::integrerPolyligne(const CSelectedPolyline& polyligne, std::vector<int>& aretes) {
  AcGePoint3dArray points;
  for (int i = 0; i < polyligne.vertexCount(); ++i) {
    AcGePoint3d p;
    if (!polyligne.getVertex(i, p)) return 0;
    points.append(p);
  }
  return integrerAnneau(*this, points, polyligne.closed != 0, true, aretes);
}

int modeleTerrain::integrerContour(const AcGePoint3dArray& points, std::vector<int>& aretes, bool progression) {
  return integrerAnneau(*this, points, true, progression, aretes);
}
