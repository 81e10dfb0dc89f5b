// A ring built into the TIN where it lies over it (see anneauMnt.h).
#include "anneauMnt.h"

#include <algorithm>
#include <cmath>

#include "Geometrie.h"
#include "curseurMnt.h"
#include "mntTriangles.h"
#include "predicatsExacts.h"
#include "triangulateurMnt.h"

namespace {

// A stretch of a side over the TIN: its parameters along the side (0 at a, 1 at b) and its ends,
// the side's own or where it meets the border (a border vertex, or a point of a border edge).
struct troncon {
  double debut, fin;
  double p[3], q[3];
};

// The stretches of the segment ab over the TIN, in order. The segment is cut at every crossing with
// a border edge and at every border vertex on it (so a stretch along a border edge stands apart); a
// piece whose middle lies in a triangle or on the border is over the TIN. Neighbouring pieces over
// it make one stretch. A crossing's point is taken along the border edge (exact on an edge parallel
// to an axis), so that the vertex made there stays on the border's line.
std::vector<troncon> troncons(triangulateurMnt& tin, const double* a, const double* b, bool* dehors) {
  const double dx = b[0] - a[0], dy = b[1] - a[1], l2 = dx * dx + dy * dy;
  struct coupure {
    double t;
    double x, y;
    bool sommet;  // a border vertex: kept before a crossing at the same place
  };
  std::vector<coupure> coupures{{0.0, a[0], a[1], true}, {1.0, b[0], b[1], true}};
  const auto parametre = [&](const double* p) { return ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2; };
  const auto ajouter = [&](double t, double x, double y, bool sommet) {
    if (t > 0.0 && t < 1.0) coupures.push_back({t, x, y, sommet});
  };
  const bordMnt& bord = tin.bord();
  std::vector<int32_t> candidats;
  bord.dansBoite(std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[0], b[0]), std::max(a[1], b[1]), candidats);
  for (const int32_t k : candidats) {
    const bordMnt::arete& r = bord.aretes()[static_cast<size_t>(k)];
    const double p[3] = {r.x1, r.y1, 0.0}, q[3] = {r.x2, r.y2, 0.0};
    const int op = orientationExacte(a, b, p), oq = orientationExacte(a, b, q);
    if (op == 0) ajouter(parametre(p), p[0], p[1], true);
    if (oq == 0) ajouter(parametre(q), q[0], q[1], true);
    if (op * oq >= 0) continue;
    const int oa = orientationExacte(p, q, a), ob = orientationExacte(p, q, b);
    if (oa * ob > 0) continue;
    // The crossing, along the border edge pq.
    const double ex = q[0] - p[0], ey = q[1] - p[1];
    const double d = dx * ey - dy * ex;
    if (d == 0.0) continue;
    const double s = ((p[0] - a[0]) * dy - (p[1] - a[1]) * dx) / d;
    const double x = p[0] + s * ex, y = p[1] + s * ey;
    const double xy[2] = {x, y};
    ajouter(parametre(xy), x, y, false);
  }
  std::sort(coupures.begin(), coupures.end(), [](const coupure& u, const coupure& v) {
    return u.t < v.t || (u.t == v.t && u.sommet && !v.sommet);
  });
  // Cuts closer than toleranceMnt along the side are one point: the side's end or a border vertex
  // stands for them.
  const double pas = toleranceMnt / std::sqrt(l2);
  std::vector<coupure> u;
  for (const coupure& c : coupures) {
    if (!u.empty() && c.t - u.back().t <= pas) {
      if (c.t == 1.0 || (c.sommet && !u.back().sommet && u.back().t != 0.0)) u.back() = c;
      continue;
    }
    u.push_back(c);
  }
  // Whether a cut lies on the border (a side's own end may lie anywhere).
  const auto surLeBord = [&](const coupure& c) {
    if (c.t != 0.0 && c.t != 1.0) return true;
    double p[3] = {c.x, c.y, 0.0};
    int bordure = 0;
    tin.pointDansContour(p, &bordure);
    return bordure != 0;
  };
  std::vector<troncon> resultat;
  bool coupe = true;  // the next piece over the TIN starts a stretch of its own
  for (size_t i = 0; i + 1 < u.size(); ++i) {
    const double m = (u[i].t + u[i + 1].t) / 2;
    double milieu[3] = {a[0] + m * dx, a[1] + m * dy, 0.0};
    if (tin.localiserTriangle(milieu) < 0) {
      *dehors = true;
      coupe = true;
      continue;
    }
    // A piece running along the border (within toleranceMnt of it, its ends on it) crosses no
    // triangle: the border's edges bound the zone there, and nothing is walked (a walk along a
    // border a rounding error outside it would leave the network).
    int bordure = 0;
    tin.pointDansContour(milieu, &bordure);
    if (bordure != 0 && surLeBord(u[i]) && surLeBord(u[i + 1])) {
      coupe = true;
      continue;
    }
    const double z0 = a[2] + u[i].t * (b[2] - a[2]), z1 = a[2] + u[i + 1].t * (b[2] - a[2]);
    if (!coupe && !resultat.empty() && resultat.back().fin == u[i].t) {
      resultat.back().fin = u[i + 1].t;
      resultat.back().q[0] = u[i + 1].x, resultat.back().q[1] = u[i + 1].y, resultat.back().q[2] = z1;
    } else {
      resultat.push_back({u[i].t, u[i + 1].t, {u[i].x, u[i].y, z0}, {u[i + 1].x, u[i + 1].y, z1}});
    }
    coupe = false;
  }
  return resultat;
}

// The edge joining two consecutive stops of a walk (both on vertices), -1 when none does.
int areteEntreEtapes(triangulateurMnt& tin, const etapeChemin& e, const etapeChemin& f) {
  int arete = tin.coteEntre(e.triangle, e.sommet, f.sommet);
  if (arete < 0) arete = tin.coteEntre(f.triangle, e.sommet, f.sommet);
  if (arete < 0) arete = tin.segmentEntre(e.sommet, f.sommet);
  return arete;
}

// The point where a side crosses the border made a vertex (on the border edge, or the corner it
// lies on), its coordinates then p's: a walk from or to it starts or ends on the network, not a
// rounding error beside it. False when it cannot be.
bool placerSurBord(triangulateurMnt& tin, double* p) {
  int v = tin.trouverSommet(p);
  if (v < 0) {
    double q[3] = {p[0], p[1], p[2]};
    if (!tin.calculerAltitude(q)) return false;
    v = tin.ajouterSommet(q[0], q[1], q[2]);
    if (v < 0 || !tin.insererSommet(v)) return false;
  }
  tin.coord(v, p);
  return true;
}

}  // namespace

anneauSurMnt insererAnneauSurMnt(triangulateurMnt& tin, const AcGePoint3dArray& points, messagesCalcul& messages) {
  anneauSurMnt r;
  const int avant = tin.nbSommets();
  const int n = points.length();
  for (int i = 0; i < n && tin.nbTriangles() > 0; ++i) {
    const AcGePoint3d& p = points[i];
    const AcGePoint3d& q = points[(i + 1) % n];
    const double a[3] = {p.x, p.y, p.z}, b[3] = {q.x, q.y, q.z};
    if (distanceXY(a, b) <= toleranceMnt) continue;
    for (troncon& t : troncons(tin, a, b, &r.depasse)) {
      r.horsMnt = false;
      double* d = t.p;
      double* f = t.q;
      cheminMnt chemin;
      if ((t.debut != 0.0 && !placerSurBord(tin, d)) || (t.fin != 1.0 && !placerSurBord(tin, f)) ||
          !cheminSurTin(tin, d, f, chemin, 1, 0, messages)) {
        r.sommetsAjoutes = tin.nbSommets() - avant;
        return r;
      }
      for (size_t k = 0; k + 1 < chemin.size(); ++k) {
        const etapeChemin& e = chemin[k];
        const etapeChemin& g = chemin[k + 1];
        if (e.etat != curseurMnt::kSurSommet || g.etat != curseurMnt::kSurSommet) {
          r.sommetsAjoutes = tin.nbSommets() - avant;
          return r;
        }
        if (e.sommet == g.sommet) continue;
        const int arete = areteEntreEtapes(tin, e, g);
        if (arete < 0) {
          r.sommetsAjoutes = tin.nbSommets() - avant;
          return r;
        }
        r.aretes.push_back(arete);
      }
    }
  }
  r.sommetsAjoutes = tin.nbSommets() - avant;
  r.reussi = true;
  return r;
}
