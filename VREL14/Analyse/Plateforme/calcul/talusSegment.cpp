// The slope faces of one platform edge: their plan regions, the daylight pieces cut from the
// terrain's triangles, and the pieces joined into daylight lines.
#include <algorithm>
#include <cmath>
#include <limits>

#include "Analyse/Plateforme/calcul/plateforme.h"
#include "Geometrie.h"
#include "GeometrieGe.h"
#include "predicatsExacts.h"

namespace {

// Heights within this of a slope plane lie on it.
constexpr double kToleranceHauteur = 1e-9;
// Pieces whose ends are this close (XY) join.
constexpr double kToleranceJonction = 1e-5;

}  // namespace

int cotePoint(const AcGePoint3d& l1, const AcGePoint3d& l2, const AcGePoint3d& p) {
  const double a[2] = {l1.x, l1.y}, b[2] = {l2.x, l2.y}, c[2] = {p.x, p.y};
  return orientationExacte(a, b, c);
}

bool decouperDemiPlan(const AcGePoint3d& l1, const AcGePoint3d& l2, int s, AcGePoint3d& p, AcGePoint3d& q) {
  if (distanceXY(p, q) < 1e-8) return false;
  const int sp = cotePoint(l1, l2, p), sq = cotePoint(l1, l2, q);
  if (s * sp >= 0 && s * sq >= 0) return true;
  if (s * sp <= 0 && s * sq <= 0) return false;
  const double a[2] = {l1.x, l1.y}, b[2] = {l2.x, l2.y}, pp[2] = {p.x, p.y}, pq[2] = {q.x, q.y};
  double croisement[3], ta = 0.0, tb = 0.0;
  if (intersectionSegments(a, b, pp, pq, croisement, 1, &ta, &tb) && tb > -1e-8 && tb < 1.00000001) {
    AcGePoint3d& dehors = s * sp < 0 ? p : q;
    dehors.set(croisement[0], croisement[1], 0.0);
  }
  return distanceXY(p, q) > 1e-8;
}

int couperTrianglePlan(const double* a, const double* b, const double* c, const plan3d& plan, AcGePoint3d& p1,
                       AcGePoint3d& p2) {
  if (std::fabs(plan.c) <= 1e-12) return 0;
  const double* s[3] = {a, b, c};
  double h[3];
  int surPlan = 0;
  for (int i = 0; i < 3; ++i) {
    h[i] = s[i][2] - plan.zEn(s[i]);
    if (std::fabs(h[i]) <= kToleranceHauteur) {
      h[i] = 0.0;
      ++surPlan;
    }
  }
  if (surPlan == 3) return 3;
  // The height above the plane is linear over the triangle: its zero set meets a side where the
  // side's ends have opposite signs, or at a corner where it is zero (counted once, not once per
  // side).
  int n = 0;
  auto ajouter = [&](const AcGePoint3d& p) { (n++ == 0 ? p1 : p2) = p; };
  for (int i = 0; i < 3 && n < 2; ++i) {
    const double* u = s[i];
    const double* v = s[(i + 1) % 3];
    const double hu = h[i], hv = h[(i + 1) % 3];
    if (hu == 0.0) {
      ajouter(AcGePoint3d(u[0], u[1], u[2]));
    } else if (hv != 0.0 && (hu > 0.0) != (hv > 0.0)) {
      const double t = hu / (hu - hv);
      ajouter(AcGePoint3d(u[0] + (v[0] - u[0]) * t, u[1] + (v[1] - u[1]) * t, u[2] + (v[2] - u[2]) * t));
    }
  }
  return n;
}

void talusSegment::calculerCotes() {
  if (cotesCalcules_) return;
  coteR_ = cotePoint(A, B, R);
  coteBDeblaiA_ = cotePoint(A, coinDeblaiA, B);
  coteADeblaiB_ = cotePoint(B, coinDeblaiB, A);
  coteBRemblaiA_ = cotePoint(A, coinRemblaiA, B);
  coteARemblaiB_ = cotePoint(B, coinRemblaiB, A);
  cotesCalcules_ = true;
}

bool talusSegment::decouperDansZone(AcGePoint3d& p, AcGePoint3d& q, bool deblai) {
  calculerCotes();
  if (!decouperDemiPlan(A, B, coteR_, p, q)) return false;
  if (!decouperDemiPlan(A, deblai ? coinDeblaiA : coinRemblaiA, deblai ? coteBDeblaiA_ : coteBRemblaiA_, p, q))
    return false;
  return decouperDemiPlan(B, deblai ? coinDeblaiB : coinRemblaiB, deblai ? coteADeblaiB_ : coteARemblaiB_, p, q);
}

double talusSegment::abscisse(const AcGePoint3d& p) const {
  const double pp[2] = {p.x, p.y}, a[2] = {A.x, A.y}, b[2] = {B.x, B.y};
  double t = 0.0;
  distance2PointLineParam(pp, a, b, &t);
  return t;
}

AcGePoint3d talusSegment::pointAbscisse(double t) const {
  return AcGePoint3d(A.x + (B.x - A.x) * t, A.y + (B.y - A.y) * t, A.z + (B.z - A.z) * t);
}

void talusSegment::couperTriangle(const double* a, const double* b, const double* c, morceauxFace& deblai,
                                  morceauxFace& remblai) {
  if (orientationExacte(a, b, c) == 0) return;  // no plane over a flat triangle
  const plan3d terrain(a, b, c);
  for (int face = 0; face < 2; ++face) {
    AcGePoint3d p, q;
    if (couperTrianglePlan(a, b, c, face == 0 ? planDeblai : planRemblai, p, q) != 2) continue;
    if (!decouperDansZone(p, q, face == 0)) continue;
    p.z = terrain.zEn(&p.x, &p.y);
    q.z = terrain.zEn(&q.x, &q.y);
    if (abscisse(q) < abscisse(p)) std::swap(p, q);
    morceauxFace& m = face == 0 ? deblai : remblai;
    m.debuts.push_back(p);
    m.fins.push_back(q);
  }
}

namespace {

// A chain's extent between its two ends in some coordinates (x, y), its ends ordered by x.
struct etendue {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  etendue() = default;
  etendue(double xa, double ya, double xb, double yb) : x1(xa), y1(ya), x2(xb), y2(yb) {
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
  }
  // y at x within the extent (1e-12 of its parameter beyond its ends); false outside it or when
  // it spans less than 1e-5 in x.
  bool yEnX(double x, double* y) const {
    if (std::fabs(x2 - x1) < 1e-5) return false;
    const double t = (x - x1) / (x2 - x1);
    if (t < -1e-12 || t > 1 + 1e-12) return false;
    *y = y1 + t * (y2 - y1);
    return true;
  }
};

// A chain of pieces of one face, with its extent along the edge as (t, distance to the edge)
// and, around the apex, as (angle, distance).
struct chaine {
  std::vector<int> morceaux;
  int face = 0;  // 0 cut, 1 fill
  etendue le;
  bool polaire = false;
  etendue polaires;
  bool garde = true;
};

// The pieces of one face joined end to start.
std::vector<std::vector<int>> chainer(const morceauxFace& m) {
  const size_t n = m.debuts.size();
  std::vector<char> pris(n, 0);
  std::vector<std::vector<int>> chaines;
  for (size_t premier = 0; premier < n; ++premier) {
    if (pris[premier]) continue;
    std::vector<int> c{static_cast<int>(premier)};
    pris[premier] = 1;
    for (;;) {
      double meilleure = std::numeric_limits<double>::infinity();
      int choisi = -1;
      bool devant = false;
      const AcGePoint3d& tete = m.debuts[static_cast<size_t>(c.front())];
      const AcGePoint3d& queue = m.fins[static_cast<size_t>(c.back())];
      for (size_t k = 0; k < n; ++k) {
        if (pris[k]) continue;
        const double avant = distanceXY(m.fins[k], tete), apres = distanceXY(m.debuts[k], queue);
        const double d = std::min(avant, apres);
        if (d < meilleure) {
          meilleure = d;
          choisi = static_cast<int>(k);
          devant = avant < apres;
        }
      }
      if (choisi < 0 || meilleure >= kToleranceJonction) break;
      pris[static_cast<size_t>(choisi)] = 1;
      if (devant)
        c.insert(c.begin(), choisi);
      else
        c.push_back(choisi);
    }
    chaines.push_back(std::move(c));
  }
  return chaines;
}

// Drops chains that lie over the same stretch as a nearer one, pass after pass: `segment` gives a
// chain's segment (null: the chain takes no part), `valeur` the value at the middle of the common
// range, the larger losing (the first of the pair on a tie); with `memeFace` only chains of one
// face are paired.
template <typename Segment, typename Valeur>
void eliminerRecouvrements(std::vector<chaine>& chaines, bool memeFace, Segment segment, Valeur valeur) {
  for (bool retire = true; retire;) {
    retire = false;
    int restantes = 0;
    for (const chaine& c : chaines) restantes += c.garde ? 1 : 0;
    if (restantes <= 1) return;
    for (size_t i = 0; i < chaines.size() && !retire; ++i) {
      for (size_t j = i + 1; j < chaines.size() && !retire; ++j) {
        chaine& u = chaines[i];
        chaine& v = chaines[j];
        const etendue* su = segment(u);
        const etendue* sv = segment(v);
        if (!u.garde || !v.garde || su == nullptr || sv == nullptr) continue;
        if (memeFace && u.face != v.face) continue;
        const double debut = std::max(su->x1, sv->x1), fin = std::min(su->x2, sv->x2);
        if (fin - debut <= 1e-5) continue;
        double yu = 0.0, yv = 0.0;
        if (!valeur(*su, (debut + fin) / 2.0, &yu) || !valeur(*sv, (debut + fin) / 2.0, &yv)) continue;
        (yu >= yv ? u : v).garde = false;
        retire = true;
      }
    }
  }
}

}  // namespace

bool talusSegment::assemblerLignes(const morceauxFace& deblai, const morceauxFace& remblai,
                                   std::vector<ligneJour>& lignesDeblai, std::vector<ligneJour>& lignesRemblai,
                                   messagesCalcul& messages) {
  lignesDeblai.clear();
  lignesRemblai.clear();
  const double a[2] = {A.x, A.y}, b[2] = {B.x, B.y};
  // The apex of the polar coordinates: square to the middle of AB, half its length away, on the
  // platform's side, so that the rays from it fan out across the edge.
  const double demi = distanceXY(A, B) / 2.0;
  double apex[2] = {(A.x + B.x) / 2.0, (A.y + B.y) / 2.0};
  if (demi > 0.0) {
    double nx = (B.y - A.y) / (2.0 * demi), ny = -(B.x - A.x) / (2.0 * demi);  // right of A -> B
    if (cotePoint(A, B, AcGePoint3d(apex[0] + nx, apex[1] + ny, 0.0)) == cotePoint(A, B, R)) {
      nx = -nx;
      ny = -ny;
    }
    apex[0] += nx * demi;
    apex[1] += ny * demi;
  }
  std::vector<chaine> chaines;
  for (int face = 0; face < 2; ++face) {
    const morceauxFace& m = face == 0 ? deblai : remblai;
    const AcGePoint3d& coinA = face == 0 ? coinDeblaiA : coinRemblaiA;
    const AcGePoint3d& coinB = face == 0 ? coinDeblaiB : coinRemblaiB;
    const double ca[2] = {coinA.x, coinA.y}, cb[2] = {coinB.x, coinB.y};
    double croisement[3];
    const bool polaire = intersectionSegments(a, ca, b, cb, croisement, 1, nullptr, nullptr) != 0;
    for (std::vector<int>& morceaux : chainer(m)) {
      if (morceaux.empty()) {
        messages.message("\nErreur dans la recherche !");
        return false;
      }
      chaine c;
      c.face = face;
      const AcGePoint3d& p = m.debuts[static_cast<size_t>(morceaux.front())];
      const AcGePoint3d& q = m.fins[static_cast<size_t>(morceaux.back())];
      const double pp[2] = {p.x, p.y}, pq[2] = {q.x, q.y};
      c.le = etendue(abscisse(p), std::sqrt(distance2PointLine(pp, a, b)), abscisse(q),
                       std::sqrt(distance2PointLine(pq, a, b)));
      c.polaire = polaire;
      if (polaire)
        c.polaires = etendue(angleAuSommet(apex, a, pp), distanceXY(p.x, p.y, apex[0], apex[1]),
                               angleAuSommet(apex, a, pq), distanceXY(q.x, q.y, apex[0], apex[1]));
      c.morceaux = std::move(morceaux);
      chaines.push_back(std::move(c));
    }
  }
  // Of two chains of one face over the same stretch of the edge, the one nearer to it stays.
  eliminerRecouvrements(
      chaines, true, [](const chaine& c) { return &c.le; },
      [](const etendue& s, double x, double* y) { return s.yEnX(x, y); });
  // Seen from the apex, of two chains in the same directions the one nearer to it stays; the
  // value compared is each chain's distance at its own smaller angle.
  eliminerRecouvrements(
      chaines, false, [](const chaine& c) { return c.polaire ? &c.polaires : nullptr; },
      [](const etendue& s, double, double* y) {
        *y = s.y1;
        return true;
      });
  for (const chaine& c : chaines) {
    if (!c.garde) continue;
    const morceauxFace& m = c.face == 0 ? deblai : remblai;
    ligneJour ligne;
    for (int k : c.morceaux) ligne.push_back(m.debuts[static_cast<size_t>(k)]);
    ligne.push_back(m.fins[static_cast<size_t>(c.morceaux.back())]);
    (c.face == 0 ? lignesDeblai : lignesRemblai).push_back(std::move(ligne));
  }
  return true;
}
