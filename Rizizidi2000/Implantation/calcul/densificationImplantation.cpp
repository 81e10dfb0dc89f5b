// Densifying the design for the stake-out.
#include "densificationImplantation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "clothoide.h"
#include "Geometrie.h"
#include "gisement.h"

namespace {

// The number of k >= 1 with k * pas < longueur, or -1 when it would pass `place`. A position
// within a billionth of a step of the end is no point of its own (only the end is).
long pointsIntermediaires(double longueur, double pas, size_t place) {
  // This rejects 0, negative values and NaN. Example: length 10 with step 3 gives ceil(3.333…)−1 =
  // 3 points, at 3, 6 and 9. Length 9 with step 3 gives ceil(3−1e-9)−1 = 2 points, at 3 and 6,
  // because 9 is the end itself.
  if (!(longueur > 0.0) || !(pas > 0.0)) return 0;
  const double n = std::ceil(longueur / pas - 1e-9) - 1.0;
  if (!(n >= 0.0)) return 0;
  // Returning -1 lets the caller refuse before anything has been appended.
  if (n > static_cast<double>(place)) return -1;
  return static_cast<long>(n);
}

// Infinity and NaN are rejected along with non-positive steps.
bool pasValide(double pas) { return std::isfinite(pas) && pas > 0.0; }

// This returns 0 once the limit is reached or passed, which avoids an unsigned wrap in `limite -
// size`.
size_t placeRestante(const std::vector<AcGePoint3d>& points, size_t limite) {
  return points.size() < limite ? limite - points.size() : 0;
}

}  // namespace

bool pointsSegment(const AcGePoint3d& a, const AcGePoint3d& b, bool interpoler, double pas,
                   std::vector<AcGePoint3d>& points, size_t limite) {
  // Without interpolation the step is not used, so it is not checked.
  if (interpoler && !pasValide(pas)) return false;
  const double longueur = distanceXY(b, a);
  long n = 0;
  // n stays 0 when the length is at most one step. The room needed is n + 2, for A and B. With A
  // on B, the direction is 0/0 but is never used, because the loop does not run.
  if (interpoler && longueur > pas) n = pointsIntermediaires(longueur, pas, placeRestante(points, limite));
  if (n < 0 || placeRestante(points, limite) < static_cast<size_t>(n) + 2) return false;
  points.push_back(a);
  const double ux = (b.x - a.x) / longueur;
  const double uy = (b.y - a.y) / longueur;
  for (long k = 1; k <= n; ++k) {
    // Each position is measured from A rather than added step by step, so rounding does not build
    // up along the segment.
    const double t = static_cast<double>(k) * pas;
    points.emplace_back(a.x + t * ux, a.y + t * uy, a.z);
  }
  points.push_back(b);
  return true;
}

bool pointsArc(const AcGePoint2d& centre, double rayon, double debut, double fin, double pas, int mode,
               std::vector<AcGePoint3d>& points, size_t limite) {
  if (!pasValide(pas)) return false;
  auto enAngle = [&](double t) { return AcGePoint3d(centre.x + rayon * std::cos(t), centre.y + rayon * std::sin(t), 0.0); };
  // There must be room for at least the start point, even for a degenerate radius.
  if (placeRestante(points, limite) < 1) return false;
  if (!(rayon >= 1e-8)) {
    points.push_back(enAngle(debut));
    return true;
  }
  // By step, the angle is the arc length divided by the radius. By chord error e, the sagitta
  // R(1−cos(d/2)) = e gives d = 2 acos(1−e/R). Example: R 10 and e 0.1 give acos(0.99) ≈ 0.1415,
  // so d ≈ 0.283 rad.
  double d = pas / rayon;
  if (mode == kParErreurCorde && pas < rayon) d = 2.0 * std::acos(1.0 - pas / rayon);
  const double balayage = ecartAntihoraire(debut, fin);
  // Capping d at half the sweep guarantees a middle point on any nonzero sweep. Example: sweep 1
  // rad gives d 0.5, which places one point at the midpoint.
  if (balayage / 2.0 < d) d = balayage / 2.0;
  // A chord error far below the radius gives an angular step of 0 in doubles: no point could
  // be placed between the ends.
  if (!(d > 0.0) && balayage > 0.0) return false;
  // A zero sweep gives n = 0, so the start and the end are both appended.
  const long n = pointsIntermediaires(balayage, d, placeRestante(points, limite));
  if (n < 0 || placeRestante(points, limite) < static_cast<size_t>(n) + 2) return false;
  points.push_back(enAngle(debut));
  for (long k = 1; k <= n; ++k) points.push_back(enAngle(debut + static_cast<double>(k) * d));
  points.push_back(enAngle(fin));
  return true;
}

bool pointsClothoide(const clothoide& courbe, double pas, int mode, std::vector<AcGePoint3d>& points, size_t limite) {
  if (!pasValide(pas)) return false;
  const double s0 = courbe.abscisseMin();
  const double s1 = courbe.abscisseMax();
  std::vector<double> abscisses;
  // In chord-error mode the sampler's abscissas are offsets from the smaller abscissa, so s0 is
  // added to each.
  if (mode == kParErreurCorde) {
    AcArray<double> liste;
    courbe.echantillonnerAbscisses(liste, pas, 0.9);
    for (int i = 0; i < liste.length(); ++i) abscisses.push_back(s0 + liste[i]);
  } else {
    // In step mode the abscissas are counted exactly as along a segment, with the end appended
    // last.
    const long n = pointsIntermediaires(s1 - s0, pas, placeRestante(points, limite));
    if (n < 0) return false;
    abscisses.push_back(s0);
    for (long k = 1; k <= n; ++k) abscisses.push_back(s0 + static_cast<double>(k) * pas);
    abscisses.push_back(s1);
  }
  // Room is checked for every abscissa before anything is appended. An abscissa where getPointA
  // fails is skipped, so fewer points than abscissas may be added.
  if (placeRestante(points, limite) < abscisses.size()) return false;
  for (double s : abscisses) {
    AcGePoint2d p;
    if (courbe.getPointA(s, p)) points.emplace_back(p.x, p.y, 0.0);
  }
  return true;
}

std::vector<AcGePoint3d> retirerDoublons(const std::vector<AcGePoint3d>& points) {
  std::vector<size_t> ordre(points.size());
  std::iota(ordre.begin(), ordre.end(), size_t{0});
  // Indices are sorted by X then Y. Because the sort is stable, exact duplicates keep their input
  // order, and the earliest one in the input is the one kept.
  std::stable_sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) {
    return points[a].x < points[b].x || (points[a].x == points[b].x && points[a].y < points[b].y);
  });
  std::vector<bool> garde(points.size(), false);
  size_t tete = 0;
  for (size_t k = 0; k < ordre.size(); ++k) {
    const AcGePoint3d& p = points[ordre[k]];
    const AcGePoint3d& t = points[ordre[tete]];
    // Each point is compared with the last point kept in sorted order, not with its neighbour.
    // Example: points at 0, 0.6e-8 and 1.2e-8 on X keep the first and third, since the third lies
    // 1.2e-8 from the first.
    if (k > 0 && distanceXY(p, t) < 1e-8) continue;
    tete = k;
    garde[ordre[k]] = true;
  }
  // The kept points are collected in their original order.
  std::vector<AcGePoint3d> gardes;
  for (size_t i = 0; i < points.size(); ++i) {
    if (garde[i]) gardes.push_back(points[i]);
  }
  return gardes;
}

void densificationImplantation::refuser(bool ok, double pas, const char* element) {
  // Only the first refusal is reported. After it, valide_ is false and later refusals are silent.
  if (ok || !valide_) return;
  valide_ = false;
  CString texte;
  // The message names the cause: a step that is not a positive number, or else too many points.
  if (!pasValide(pas)) {
    texte.Format("\nLe pas (ou l'erreur de corde) des %s doit être un nombre positif : implantation impossible.",
                 element);
  } else {
    texte.Format("\nPlus de %d points à implanter : augmentez le pas des %s.", static_cast<int>(kPointsImplantationMax),
                 element);
  }
  messages_.message(texte.GetString());
}

void densificationImplantation::point(const AcGePoint3d& p) {
  if (!valide_) return;
  // A lone point is appended only while fewer than kPointsImplantationMax points are held. The
  // next one invalidates the whole collection.
  if (points_.size() < kPointsImplantationMax) {
    points_.push_back(p);
    return;
  }
  valide_ = false;
  CString texte;
  texte.Format("\nPlus de %d points à implanter : implantation impossible.", static_cast<int>(kPointsImplantationMax));
  messages_.message(texte.GetString());
}

void densificationImplantation::segment(const AcGePoint3d& a, const AcGePoint3d& b) {
  if (!valide_) return;
  const bool interpoler = parametres_.interpolerDroites != 0;
  // Without interpolation, 1.0 is passed as the step, so a refusal can only be reported as too
  // many points.
  refuser(pointsSegment(a, b, interpoler, parametres_.pasDroites, points_), interpoler ? parametres_.pasDroites : 1.0,
          "alignements droits");
}

void densificationImplantation::arc(const AcGePoint2d& centre, double rayon, double debut, double fin) {
  if (!valide_) return;
  refuser(pointsArc(centre, rayon, debut, fin, parametres_.pasArcs, parametres_.modeArcs, points_), parametres_.pasArcs,
          "arcs");
}

void densificationImplantation::courbe(const clothoide& c) {
  if (!valide_) return;
  refuser(pointsClothoide(c, parametres_.pasClothoides, parametres_.modeClothoides, points_),
          parametres_.pasClothoides, "clothoïdes");
}
