// Contour lines broken under their labels: the crossings with the label boxes computed on the
// line's own vertices (polylines) or control points (quadratic splines), the boxes found through
// a grid (and so are the boxes that may cover a piece), so that a line of many vertices and
// labels costs about its vertices and its crossings.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "Analyse/Courbes/entiteCourbe.h"
#include "Analyse/Courbes/etiquettesCourbes.h"
#include "db/dbcurve.h"
#include "db/dbpl.h"
#include "db/dbspline.h"
#include "Geometrie.h"

namespace {

// Parameters closer than this (in the curve's parameters) are one crossing.
constexpr double kParametresConfondus = 1e-9;

// A box in its own frame: the corner, its direction (cosine, sine), its length and height, and
// its extent on the plan.
struct boite {
  double x, y, c, s, longueur, hauteur;
  double xmin, ymin, xmax, ymax;

  explicit boite(const cadreEtiquette& k)
      : x(k.x), y(k.y), c(std::cos(k.angle)), s(std::sin(k.angle)), longueur(k.longueur), hauteur(k.hauteur) {
    const double px[4] = {x, x + longueur * c, x + longueur * c - hauteur * s, x - hauteur * s};
    const double py[4] = {y, y + longueur * s, y + longueur * s + hauteur * c, y + hauteur * c};
    xmin = *std::min_element(px, px + 4);
    xmax = *std::max_element(px, px + 4);
    ymin = *std::min_element(py, py + 4);
    ymax = *std::max_element(py, py + 4);
  }
  // A point's offsets from the corner along the box and across it.
  void local(double px, double py, double& u, double& v) const {
    const double dx = px - x, dy = py - y;
    u = dx * c + dy * s;
    v = -dx * s + dy * c;
  }
  // cadreEtiquette::contient, its cosine and sine computed once.
  bool contient(const AcGePoint2d& p) const {
    if (distanceXY(p.x, p.y, x, y) < 1e-8) return true;
    const double dx = p.x - x, dy = p.y - y;
    const double u = dx * c + dy * s, v = -dx * s + dy * c;
    return u >= 0.0 && u <= longueur && v >= 0.0 && v <= hauteur;
  }
};

// The boxes filed in a grid of cells as large as the largest box, each under every cell its
// extent covers.
class grilleBoites {
 public:
  explicit grilleBoites(const std::vector<boite>& boites) : boites_(boites), vu_(boites.size(), 0) {
    for (const boite& b : boites) {
      x0_ = std::min(x0_, b.xmin);
      y0_ = std::min(y0_, b.ymin);
      pas_ = std::max({pas_, b.xmax - b.xmin, b.ymax - b.ymin});
    }
    if (!(pas_ > 0.0) || !std::isfinite(pas_)) pas_ = 1.0;
    for (size_t i = 0; i < boites.size(); ++i) {
      const boite& b = boites[i];
      for (int64_t cx = cellule(b.xmin, x0_); cx <= cellule(b.xmax, x0_); ++cx)
        for (int64_t cy = cellule(b.ymin, y0_); cy <= cellule(b.ymax, y0_); ++cy) entrees_.push_back({cle(cx, cy), i});
    }
    std::sort(entrees_.begin(), entrees_.end(), [](const entree& a, const entree& b) { return a.cle < b.cle; });
  }

  // Calls f(index) once for each box whose extent may meet the rectangle.
  template <class F>
  void pourChaque(double xmin, double ymin, double xmax, double ymax, F&& f) {
    ++tour_;
    const int64_t cx0 = cellule(xmin, x0_), cx1 = cellule(xmax, x0_);
    const int64_t cy0 = cellule(ymin, y0_), cy1 = cellule(ymax, y0_);
    auto essayer = [&](size_t i) {
      if (vu_[i] == tour_) return;
      vu_[i] = tour_;
      const boite& b = boites_[i];
      if (b.xmin <= xmax && b.xmax >= xmin && b.ymin <= ymax && b.ymax >= ymin) f(i);
    };
    // A long piece crossing many cells looks at every box instead.
    if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 64) {
      for (size_t i = 0; i < boites_.size(); ++i) essayer(i);
      return;
    }
    for (int64_t cx = cx0; cx <= cx1; ++cx)
      for (int64_t cy = cy0; cy <= cy1; ++cy) {
        const uint64_t k = cle(cx, cy);
        auto it = std::lower_bound(entrees_.begin(), entrees_.end(), k,
                                   [](const entree& e, uint64_t v) { return e.cle < v; });
        for (; it != entrees_.end() && it->cle == k; ++it) essayer(it->boite);
      }
  }

 private:
  struct entree {
    uint64_t cle;
    size_t boite;
  };
  int64_t cellule(double v, double origine) const {
    const double c = std::floor((v - origine) / pas_);
    return static_cast<int64_t>(std::clamp(c, -1e9, 1e9));
  }
  // Cells are within +-1e9 (see cellule): each index shifted into 32 unsigned bits, side by side.
  static uint64_t cle(int64_t cx, int64_t cy) {
    return (uint64_t(cx + (int64_t(1) << 31)) << 32) | uint64_t(uint32_t(cy + (int64_t(1) << 31)));
  }

  const std::vector<boite>& boites_;
  std::vector<entree> entrees_;
  std::vector<uint32_t> vu_;
  uint32_t tour_ = 0;
  double x0_ = HUGE_VAL, y0_ = HUGE_VAL, pas_ = 0.0;
};

// The boxes of a line's labels and their grid.
struct boitesEtiquettes {
  std::vector<boite> boites;
  grilleBoites grille;

  explicit boitesEtiquettes(const std::vector<cadreEtiquette>& cadres)
      : boites(cadres.begin(), cadres.end()), grille(boites) {}
  boitesEtiquettes(const boitesEtiquettes&) = delete;  // the grid refers to the boxes
  boitesEtiquettes& operator=(const boitesEtiquettes&) = delete;

  // Whether a box holds the point (as cadreEtiquette::contient says), looking only at the boxes
  // whose extent, widened by a margin far above the rounding of the corners, holds it.
  bool couvre(const AcGePoint2d& p) {
    const double marge = 1e-6 + 1e-9 * (std::fabs(p.x) + std::fabs(p.y));
    bool dedans = false;
    grille.pourChaque(p.x - marge, p.y - marge, p.x + marge, p.y + marge, [&](size_t i) {
      if (!dedans && boites[i].contient(p)) dedans = true;
    });
    return dedans;
  }
};

// The roots in [0, 1] of a u^2 + b u + c = 0 (a degree lower when a or b vanish).
int racines(double a, double b, double c, double out[2]) {
  int n = 0;
  auto garder = [&](double u) {
    if (u >= 0.0 && u <= 1.0 && std::isfinite(u)) out[n++] = u;
  };
  const double echelle = std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
  if (echelle == 0.0) return 0;
  if (std::fabs(a) <= 1e-14 * echelle) {
    if (b != 0.0) garder(-c / b);
    return n;
  }
  const double d = b * b - 4 * a * c;
  if (d < 0.0) return 0;
  // The root of larger magnitude first, the other from the product (no cancellation).
  const double q = -0.5 * (b + std::copysign(std::sqrt(d), b));
  if (q == 0.0) {
    garder(0.0);
    return n;
  }
  garder(q / a);
  if (d > 0.0) garder(c / q);
  return n;
}

// Adds the curve parameters where the piece crosses the outline of the box.
void croisements(const arcQuadratique& a, const boite& k, std::vector<double>& parametres) {
  double u[3], v[3];
  k.local(a.b0.x, a.b0.y, u[0], v[0]);
  k.local(a.b1.x, a.b1.y, u[1], v[1]);
  k.local(a.b2.x, a.b2.y, u[2], v[2]);
  // A side of the box: coordinate f (u or v) at `valeur`, the other within [0, borne].
  auto cote = [&](const double* f, const double* g, double valeur, double borne) {
    double r[2];
    const int n = racines(f[0] - 2 * f[1] + f[2], 2 * (f[1] - f[0]), f[0] - valeur, r);
    for (int i = 0; i < n; ++i) {
      const double s = r[i];
      const double autre = (1 - s) * (1 - s) * g[0] + 2 * s * (1 - s) * g[1] + s * s * g[2];
      if (autre >= 0.0 && autre <= borne) parametres.push_back(a.t0 + s * (a.t1 - a.t0));
    }
  };
  cote(u, v, 0.0, k.hauteur);
  cote(u, v, k.longueur, k.hauteur);
  cote(v, u, 0.0, k.longueur);
  cote(v, u, k.hauteur, k.longueur);
}

// The crossings of all the pieces (`arc(k)` the k-th of `nombre`) with all the boxes, sorted,
// those within kParametresConfondus of the one before dropped.
template <class Arc>
std::vector<double> parametresCroisements(size_t nombre, Arc&& arc, boitesEtiquettes& b) {
  const std::vector<boite>& boites = b.boites;
  grilleBoites& grille = b.grille;
  std::vector<double> parametres;
  for (size_t k = 0; k < nombre; ++k) {
    const arcQuadratique a = arc(k);
    const double xmin = std::min({a.b0.x, a.b1.x, a.b2.x}), xmax = std::max({a.b0.x, a.b1.x, a.b2.x});
    const double ymin = std::min({a.b0.y, a.b1.y, a.b2.y}), ymax = std::max({a.b0.y, a.b1.y, a.b2.y});
    grille.pourChaque(xmin, ymin, xmax, ymax, [&](size_t i) { croisements(a, boites[i], parametres); });
  }
  std::sort(parametres.begin(), parametres.end());
  size_t k = 0;
  for (size_t i = 0; i < parametres.size(); ++i)
    if (k == 0 || parametres[i] - parametres[k - 1] > kParametresConfondus) parametres[k++] = parametres[i];
  parametres.resize(k);
  return parametres;
}

// A polyline without arcs, cut at the crossings with the boxes into polylines of its own.
bool couperPolyligne(const AcDbPolyline& pl, const std::vector<cadreEtiquette>& cadres, std::vector<AcDbCurve*>& morceaux) {
  const unsigned n = pl.numVerts();
  if (n < 2) return false;
  // The vertices in memory kept from one line to the next (a long line's is not allocated and
  // first touched again for each line).
  static thread_local std::vector<AcGePoint2d> sommets;
  std::vector<AcGePoint2d>& v = sommets;
  v.clear();
  for (unsigned i = 0; i < n; ++i) {
    AcGePoint2d q;
    pl.getPointAt(i, q);
    v.push_back(q);
  }
  const bool ferme = pl.isClosed();
  const size_t cotes = ferme ? n : n - 1;
  // Each side as a quadratic piece whose middle control point is the side's midpoint.
  auto cote = [&v, n](size_t k) {
    const AcGePoint2d& a = v[k];
    const AcGePoint2d& b = v[(k + 1) % n];
    return arcQuadratique{a, AcGePoint2d((a.x + b.x) / 2, (a.y + b.y) / 2), b, static_cast<double>(k),
                          static_cast<double>(k + 1)};
  };
  boitesEtiquettes boites(cadres);
  std::vector<double> p = parametresCroisements(cotes, cote, boites);
  if (p.empty()) return false;
  const double fin = static_cast<double>(cotes);
  // The point at a parameter, which may run past the end of a ring (taken again from its start).
  auto point = [&](double t) {
    if (ferme && t >= fin) t -= fin;
    const size_t k = std::min(static_cast<size_t>(std::max(t, 0.0)), cotes - 1);
    const double f = t - static_cast<double>(k);
    const AcGePoint2d& a = v[k];
    const AcGePoint2d& b = v[(k + 1) % n];
    return AcGePoint2d(a.x + f * (b.x - a.x), a.y + f * (b.y - a.y));
  };
  // Pieces between consecutive crossings; an open line also from its start and to its end, a
  // ring's last piece running over its start to the first crossing.
  std::vector<std::pair<double, double>> intervalles;
  if (!ferme) {
    if (p.front() > 0.0) p.insert(p.begin(), 0.0);
    if (p.back() < fin) p.push_back(fin);
  }
  for (size_t i = 0; i + 1 < p.size(); ++i) intervalles.emplace_back(p[i], p[i + 1]);
  if (ferme) intervalles.emplace_back(p.back(), p.front() + fin);
  for (const auto& [debut, finPiece] : intervalles) {
    if (boites.couvre(point((debut + finPiece) / 2))) continue;
    auto* piece = new AcDbPolyline();
    unsigned nb = 0;
    auto ajouter = [&](const AcGePoint2d& q) {
      AcGePoint2d precedent;
      if (nb > 0 && piece->getPointAt(nb - 1, precedent) == Acad::eOk && precedent == q) return;
      piece->addVertexAt(nb++, q);
    };
    ajouter(point(debut));
    for (double t = std::floor(debut) + 1; t < finPiece; t += 1.0) ajouter(point(t));
    ajouter(point(finPiece));
    if (nb < 2) {
      delete piece;
      continue;
    }
    piece->setPropertiesFrom(&pl);
    piece->setElevation(pl.elevation());
    piece->setNormal(pl.normal());
    piece->setThickness(pl.thickness());
    morceaux.push_back(piece);
  }
  return true;
}

// A quadratic spline of equal weights whose control points share one elevation, cut at the
// crossings into splines of its own: each piece's control points are the blossoms of its knots
// (the original ones inside, those of the cut spans at its ends), so the pieces run exactly on
// the curve. False for another spline (`traitee` then false) or when it meets no box.
bool couperSpline(const AcDbSpline& s, const std::vector<cadreEtiquette>& cadres, std::vector<AcDbCurve*>& morceaux,
                  bool& traitee) {
  traitee = false;
  int degre = 0;
  bool rationnelle = false, fermee = false, periodique = false;
  AcGePoint3dArray p;
  AcGeDoubleArray t, poids;
  double tolPoints = 0, tolNoeuds = 0;
  if (s.getNurbsData(degre, rationnelle, fermee, periodique, p, t, poids, tolPoints, tolNoeuds) != Acad::eOk) return false;
  const int n = p.length();
  if (degre != 2 || n < 3 || t.length() != n + 3) return false;
  for (double w : poids)
    if (w != poids[0]) return false;
  for (const AcGePoint3d& q : p)
    if (q.z != p[0].z) return false;
  AcGePoint2dArray plan;
  for (const AcGePoint3d& q : p) plan.append(AcGePoint2d(q.x, q.y));
  const std::vector<arcQuadratique> arcs = arcsQuadratiques(plan, t);
  if (arcs.empty()) return false;
  traitee = true;
  boitesEtiquettes boites(cadres);
  std::vector<double> coupes =
      parametresCroisements(arcs.size(), [&arcs](size_t k) { return arcs[k]; }, boites);
  if (coupes.empty()) return false;

  const double tDebut = t[2], tFin = t[n];
  // The span holding a parameter: t_i <= x < t_i+1 (the last span for the end), or, `avant`,
  // t_i < x <= t_i+1 (the first span for the start).
  auto travee = [&](double x, bool avant) {
    int i = avant ? static_cast<int>(std::lower_bound(t.begin() + 3, t.begin() + n + 1, x) - t.begin()) - 1
                  : static_cast<int>(std::upper_bound(t.begin() + 2, t.begin() + n, x) - t.begin()) - 1;
    i = std::clamp(i, 2, n - 1);
    while (i < n - 1 && !(t[i + 1] > t[i])) ++i;
    return i;
  };
  // The blossom f(x1, x2) of span i, both parameters within it.
  auto floraison = [&](int i, double x1, double x2) {
    const double a = t[i + 1] - t[i], b = t[i] - t[i - 1], c = t[i + 2] - t[i + 1];
    const AcGePoint2d& p0 = plan[i - 2];
    const AcGePoint2d& p1 = plan[i - 1];
    const AcGePoint2d& p2 = plan[i];
    const AcGePoint2d b0 = a + b > 0 ? AcGePoint2d((a * p0.x + b * p1.x) / (a + b), (a * p0.y + b * p1.y) / (a + b)) : p1;
    const AcGePoint2d b2 = c + a > 0 ? AcGePoint2d((c * p1.x + a * p2.x) / (c + a), (c * p1.y + a * p2.y) / (c + a)) : p1;
    const double u1 = (x1 - t[i]) / a, u2 = (x2 - t[i]) / a;
    const double w0 = (1 - u1) * (1 - u2), w1 = (1 - u1) * u2 + u1 * (1 - u2), w2 = u1 * u2;
    return AcGePoint2d(w0 * b0.x + w1 * p1.x + w2 * b2.x, w0 * b0.y + w1 * p1.y + w2 * b2.y);
  };
  auto point = [&](double x) {
    const int i = travee(x, false);
    return floraison(i, x, x);
  };
  // The curve between two parameters as control points and knots.
  auto sousCourbe = [&](double ta, double tb, std::vector<AcGePoint2d>& q, std::vector<double>& k) {
    const int i = travee(ta, false), j = travee(tb, true);
    q.clear();
    k.assign(3, ta);
    q.push_back(floraison(i, ta, ta));
    if (i >= j) {
      q.push_back(floraison(i, ta, tb));
    } else {
      q.push_back(floraison(i, ta, t[i + 1]));
      for (int m = i; m <= j - 2; ++m) q.push_back(plan[m]);
      q.push_back(floraison(j, t[j], tb));
      for (int m = i + 1; m <= j; ++m) k.push_back(t[m]);
    }
    q.push_back(floraison(j >= i ? j : i, tb, tb));
    k.insert(k.end(), 3, tb);
  };
  auto creer = [&](const std::vector<AcGePoint2d>& q, const std::vector<double>& k) {
    AcGePoint3dArray controle;
    AcGeDoubleArray noeuds, w;
    for (const AcGePoint2d& c : q) {
      controle.append(AcGePoint3d(c.x, c.y, p[0].z));
      w.append(poids.isEmpty() ? 1.0 : poids[0]);
    }
    for (double x : k) noeuds.append(x);
    auto* piece = new AcDbSpline();
    if (piece->setNurbsData(2, rationnelle, false, false, controle, noeuds, w, tolPoints, tolNoeuds) != Acad::eOk) {
      delete piece;
      return;
    }
    piece->setPropertiesFrom(&s);
    morceaux.push_back(piece);
  };
  if (!fermee) {
    if (coupes.front() > tDebut + kParametresConfondus) coupes.insert(coupes.begin(), tDebut);
    if (coupes.back() < tFin - kParametresConfondus) coupes.push_back(tFin);
  }
  std::vector<AcGePoint2d> q, qb;
  std::vector<double> k, kb;
  for (size_t m = 0; m + 1 < coupes.size(); ++m) {
    const double ta = coupes[m], tb = coupes[m + 1];
    if (boites.couvre(point((ta + tb) / 2))) continue;
    sousCourbe(ta, tb, q, k);
    creer(q, k);
  }
  if (fermee) {
    // Over the start: from the last crossing to the end, then from the start to the first one,
    // joined at a double knot.
    const double ta = coupes.back(), tb = coupes.front(), decalage = tFin - tDebut;
    double milieu = (ta + tb + decalage) / 2;
    if (milieu > tFin) milieu -= decalage;
    if (!boites.couvre(point(milieu))) {
      sousCourbe(ta, tFin, q, k);
      sousCourbe(tDebut, tb, qb, kb);
      q.insert(q.end(), qb.begin() + 1, qb.end());
      k.pop_back();
      for (size_t m = 3; m < kb.size(); ++m) k.push_back(kb[m] + decalage);
      creer(q, k);
    }
  }
  return true;
}

bool sansArc(const AcDbPolyline& pl) {
  for (unsigned i = 0; i < pl.numVerts(); ++i) {
    double bulge = 0.0;
    if (pl.getBulgeAt(i, bulge) != Acad::eOk || bulge != 0.0) return false;
  }
  return true;
}

}  // namespace

bool couperCourbeAuxEtiquettes(const AcDbCurve& courbe, const std::vector<cadreEtiquette>& cadres, double elevation,
                               std::vector<AcDbCurve*>& morceaux) {
  morceaux.clear();
  if (cadres.empty()) return false;
  if (const AcDbPolyline* pl = AcDbPolyline::cast(&courbe); pl != nullptr && sansArc(*pl))
    return couperPolyligne(*pl, cadres, morceaux);
  if (const AcDbSpline* s = AcDbSpline::cast(&courbe); s != nullptr) {
    bool traitee = false;
    const bool coupee = couperSpline(*s, cadres, morceaux, traitee);
    if (traitee) return coupee;
  }
  return couperCourbeParIntersections(courbe, cadres, elevation, morceaux);
}
