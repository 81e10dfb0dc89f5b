// The entity of a traced contour line.
#include "Analyse/Courbes/entiteCourbe.h"

#include <algorithm>
#include <cmath>

#include "db/dbpl.h"
#include "db/dbspline.h"
#include "Geometrie.h"

namespace {

// Tolerance of the spline's knot vector.
constexpr double kTolNoeuds = 1e-9;
// Chord error of the sampled smooth polyline.
constexpr double kApproximation = 0.01;
constexpr double kSimplification = 1e-4;

AcGePoint2d milieu(const AcGePoint2d& a, const AcGePoint2d& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

AcDbPolyline* polyligne(const std::vector<AcGePoint2d>& points, bool fermee, double elevation) {
  auto* pl = new AcDbPolyline(static_cast<unsigned>(points.size()));
  for (size_t i = 0; i < points.size(); ++i) pl->addVertexAt(static_cast<unsigned>(i), points[i]);
  pl->setClosed(fermee);
  pl->setElevation(elevation);
  return pl;
}

}  // namespace

bool splineCourbe(const courbeNiveau& courbe, AcGePoint2dArray& controle, AcGeDoubleArray& noeuds) {
  controle.removeAll();
  noeuds.removeAll();
  const std::vector<AcGePoint2d>& p = courbe.points;
  size_t n = p.size();
  if (n < 2) return false;
  if (courbe.fermee) {
    while (n > 2 && p[n - 1].distanceTo(p[0]) < 1e-8) --n;
    controle.append(milieu(p[0], p[1]));
    for (size_t k = 1; k < n; ++k) {
      controle.append(p[k]);
      if (k + 1 < n) controle.append(milieu(p[k], p[k + 1]));
    }
    controle.append(p[0]);
    controle.append(milieu(p[0], p[1]));
  } else {
    controle.append(p[0]);
    for (size_t k = 0; k + 1 < n; ++k) {
      controle.append(milieu(p[k], p[k + 1]));
      controle.append(p[k + 1]);
    }
  }
  const int m = controle.length();
  noeuds.append(0.0);
  noeuds.append(0.0);
  for (int k = 0; k <= m - 2; ++k) noeuds.append(static_cast<double>(k));
  noeuds.append(static_cast<double>(m - 2));
  noeuds.append(static_cast<double>(m - 2));
  return true;
}

void arcsQuadratiques(const AcGePoint2dArray& p, const AcGeDoubleArray& t, std::vector<arcQuadratique>& arcs) {
  arcs.clear();
  if (t.length() != p.length() + 3) return;
  auto mix = [](const AcGePoint2d& a, const AcGePoint2d& b, double wa, double wb) {
    return AcGePoint2d((wa * a.x + wb * b.x) / (wa + wb), (wa * a.y + wb * b.y) / (wa + wb));
  };
  // Span [t_i, t_i+1] over control points i - 2, i - 1, i (knot insertion to Bezier form).
  arcs.reserve(static_cast<size_t>(std::max(p.length() - 2, 0)));
  for (int i = 2; i < p.length(); ++i) {
    if (!(t[i + 1] > t[i])) continue;
    const double a = t[i + 1] - t[i], b = t[i] - t[i - 1], c = t[i + 2] - t[i + 1];
    const AcGePoint2d b0 = a + b > 0 ? mix(p[i - 2], p[i - 1], a, b) : p[i - 1];
    const AcGePoint2d b2 = c + a > 0 ? mix(p[i - 1], p[i], c, a) : p[i - 1];
    arcs.push_back({b0, p[i - 1], b2, t[i], t[i + 1]});
  }
}

std::vector<arcQuadratique> arcsQuadratiques(const AcGePoint2dArray& p, const AcGeDoubleArray& t) {
  std::vector<arcQuadratique> arcs;
  arcsQuadratiques(p, t, arcs);
  return arcs;
}

namespace {

// The simplification of a polyline of straight sides (simplifyPolyline's, for sides only) made
// as its vertices come, so that a line sampled finely is never held whole: a side whose
// direction is within `tolerance` of the side being built (from its start to the last vertex
// taken) extends it; sides of no length are passed over. A line whose first side of some length
// is its last comes back as it was given.
class fusionCotes {
 public:
  explicit fusionCotes(double tolerance) : tol_(tolerance) {}

  void ajouter(const AcGePoint2d& p) {
    ++sommets_;
    if (sommets_ == 1) {
      tete_.push_back(p);
      dernier_ = p;
      return;
    }
    const AcGePoint2d a = dernier_;
    dernier_ = p;
    ++cotes_;
    const double l = distanceXY(a, p);
    if (!enCours_) {
      tete_.push_back(p);
      if (l <= 1e-12) return;
      // The first side of some length: its start is the first vertex kept.
      enCours_ = true;
      coteUtile_ = cotes_;
      sortie_.push_back(a);
      debut_ = a;
      fin_ = p;
      return;
    }
    if (cotes_ == coteUtile_ + 1) tete_.clear();
    if (l <= 1e-12) return;
    const double dx = (p.x - a.x) / l, dy = (p.y - a.y) / l;
    const double cx = fin_.x - debut_.x, cy = fin_.y - debut_.y;
    const double lc = distanceXY(debut_, fin_);
    // The run's direction and the side's, as unit vectors: the side goes on the run while their
    // tips lie within the tolerance.
    if (distanceXY(lc > 0 ? cx / lc : 0.0, lc > 0 ? cy / lc : 0.0, dx, dy) <= tol_) {
      fin_ = p;
      return;
    }
    sortie_.push_back(fin_);
    debut_ = a;
    fin_ = p;
  }

  // The vertices kept; a closed line (its first vertex given again last) without that repeat.
  // They stay until the next line.
  const std::vector<AcGePoint2d>& terminer(bool fermee) {
    if (!enCours_ || coteUtile_ == cotes_) {
      if (fermee && !tete_.empty()) tete_.pop_back();
      return tete_;
    }
    if (!fermee) sortie_.push_back(fin_);
    return sortie_;
  }

  // Ready for another line; the memory of the last one is kept for it.
  void recommencer() {
    sommets_ = cotes_ = coteUtile_ = 0;
    enCours_ = false;
    tete_.clear();
    sortie_.clear();
  }

 private:
  double tol_;
  size_t sommets_ = 0, cotes_ = 0, coteUtile_ = 0;
  bool enCours_ = false;
  AcGePoint2d dernier_, debut_, fin_;
  std::vector<AcGePoint2d> tete_, sortie_;
};

// The spans sampled in equal steps each, so that every chord stays within `tolerance` of its
// parabola (the chord of a step h, of the span's parameter 0 .. 1, is at most
// |b0 - 2 b1 + b2| h^2 / 4 from it), the samples handed to `fusion`. False for a span too
// curved for its steps to be counted, which no contour of a real model has.
bool echantillonner(const std::vector<arcQuadratique>& arcs, double tolerance, fusionCotes& fusion) {
  if (arcs.empty()) return false;
  fusion.ajouter(arcs.front().b0);
  for (const arcQuadratique& a : arcs) {
    const AcGePoint2d d(a.b0.x - 2 * a.b1.x + a.b2.x, a.b0.y - 2 * a.b1.y + a.b2.y);
    const double n = std::ceil(std::sqrt(std::hypot(d.x, d.y) / 4 / tolerance));
    if (!std::isfinite(n) || n > 1e6) return false;
    const int pas = std::max(1, static_cast<int>(n));
    for (int k = 1; k <= pas; ++k) {
      const double u = static_cast<double>(k) / pas, v = 1 - u;
      fusion.ajouter(AcGePoint2d(v * v * a.b0.x + 2 * u * v * a.b1.x + u * u * a.b2.x,
                                 v * v * a.b0.y + 2 * u * v * a.b1.y + u * u * a.b2.y));
    }
  }
  return true;
}

// The working memory of the entities, kept from one line to the next: the vectors of a long
// line are not allocated and first touched again for each line of a drawing.
struct atelierEntites {
  AcGePoint2dArray controle;
  AcGeDoubleArray noeuds;
  std::vector<arcQuadratique> arcs;
  std::vector<AcGePoint2d> courts;
  fusionCotes approximation{kApproximation}, simplification{kSimplification};
};

atelierEntites& atelier() {
  static thread_local atelierEntites a;
  return a;
}

// The second simplification of a list of vertices; the result stays until the next line.
const std::vector<AcGePoint2d>& simplifier(atelierEntites& a, const AcGePoint2d* points, size_t n, bool fermee) {
  if (n <= 2) {
    a.courts.assign(points, points + n);
    return a.courts;
  }
  fusionCotes& fusion = a.simplification;
  fusion.recommencer();
  for (size_t i = 0; i < n; ++i) fusion.ajouter(points[i]);
  if (fermee) fusion.ajouter(points[0]);
  return fusion.terminer(fermee);
}

}  // namespace

AcDbCurve* construireEntiteCourbe(const courbeNiveau& courbe, int lissage, double elevation) {
  if (courbe.points.size() < 2) return nullptr;
  atelierEntites& a = atelier();
  if (lissage != kPolyligneLissee && lissage != kSplineLissee) {
    size_t n = courbe.points.size();
    // The closed flag joins the last vertex to the first: the repeated first point goes.
    if (courbe.fermee && n > 2 && courbe.points[n - 1].x == courbe.points[0].x && courbe.points[n - 1].y == courbe.points[0].y)
      --n;
    return polyligne(simplifier(a, courbe.points.data(), n, courbe.fermee), courbe.fermee, elevation);
  }
  AcGePoint2dArray& controle = a.controle;
  AcGeDoubleArray& noeuds = a.noeuds;
  if (!splineCourbe(courbe, controle, noeuds)) return nullptr;
  if (lissage == kPolyligneLissee) {
    // Sampled, then simplified twice (within 0.01, then 1e-4), the first time as it is sampled.
    fusionCotes& fusion = a.approximation;
    fusion.recommencer();
    arcsQuadratiques(controle, noeuds, a.arcs);
    if (!echantillonner(a.arcs, kApproximation, fusion)) return nullptr;
    const std::vector<AcGePoint2d>& echantillons = fusion.terminer(false);
    const std::vector<AcGePoint2d>& points = simplifier(a, echantillons.data(), echantillons.size(), false);
    if (points.size() < 2) return nullptr;
    return polyligne(points, false, elevation);
  }
  AcGePoint3dArray controle3d;
  AcGeDoubleArray poids;
  for (const AcGePoint2d& c : controle) {
    controle3d.append(AcGePoint3d(c.x, c.y, elevation));
    poids.append(1.0);
  }
  auto* spline = new AcDbSpline();
  if (spline->setNurbsData(2, true, courbe.fermee, courbe.fermee, controle3d, noeuds, poids, 0.0, kTolNoeuds) !=
      Acad::eOk) {
    delete spline;
    return nullptr;
  }
  return spline;
}

std::vector<courbeNiveau> morceauxCourbe(const courbeNiveau& courbe, size_t maxPoints) {
  maxPoints = std::max<size_t>(maxPoints, 3);
  if (courbe.points.size() <= maxPoints) return {courbe};
  // The points walked in order; a ring from the middle of its first side round to it again.
  std::vector<AcGePoint2d> suite;
  const std::vector<AcGePoint2d>& p = courbe.points;
  if (courbe.fermee) {
    suite.push_back(milieu(p[0], p[1]));
    suite.insert(suite.end(), p.begin() + 1, p.end());
    suite.push_back(suite.front());
  } else {
    suite = p;
  }
  std::vector<courbeNiveau> morceaux;
  courbeNiveau morceau;
  morceau.niveau = courbe.niveau;
  morceau.maitresse = courbe.maitresse;
  morceau.fermee = false;
  size_t i = 0;
  while (i < suite.size()) {
    morceau.points.clear();
    if (!morceaux.empty()) morceau.points.push_back(morceaux.back().points.back());
    // Room for the points and the middle of the side that ends the piece.
    while (i < suite.size() && morceau.points.size() + 1 < maxPoints) morceau.points.push_back(suite[i++]);
    if (i + 1 < suite.size()) {
      morceau.points.push_back(milieu(morceau.points.back(), suite[i]));
    } else {
      while (i < suite.size()) morceau.points.push_back(suite[i++]);
    }
    morceaux.push_back(morceau);
  }
  return morceaux;
}

std::vector<AcDbCurve*> construireEntitesCourbe(const courbeNiveau& courbe, int lissage, double elevation) {
  std::vector<AcDbCurve*> entites;
  if (lissage == kSplineLissee && courbe.points.size() > kMaxPointsSpline) {
    for (const courbeNiveau& morceau : morceauxCourbe(courbe, kMaxPointsSpline))
      if (AcDbCurve* e = construireEntiteCourbe(morceau, lissage, elevation)) entites.push_back(e);
    return entites;
  }
  if (AcDbCurve* e = construireEntiteCourbe(courbe, lissage, elevation)) entites.push_back(e);
  return entites;
}
