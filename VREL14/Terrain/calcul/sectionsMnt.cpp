// The profile of a terrain section folded beside its path.
#include "Geometrie.h"
#include "sectionsMnt.h"

#include <cmath>
#include <limits>

// Starting at +infinity makes an empty list return it unchanged; fmin keeps the number when one
// side is NaN, so a NaN z is passed over.
double altitudeMinSection(const std::vector<pointSection>& points) {
  double zmin = std::numeric_limits<double>::infinity();
  for (const pointSection& p : points) zmin = std::fmin(zmin, p.z);
  return zmin;
}

// Example: zmin 12.4 gives floor(11.4) = 11, zmin -0.3 gives floor(-1.3) = -2; an infinite zmin
// (no points) stays infinite.
double planComparaisonDefaut(double zmin) { return std::floor(zmin - 1.0); }

std::vector<AcGePoint2d> profilLeLongDeLigne(const AcGePoint2d& debut, const AcGePoint2d& fin,
                                             const std::vector<pointSection>& points, double reference,
                                             double facteur) {
  // The line's unit direction comes from its angle; when debut equals fin, atan2(0, 0) is 0, so
  // the points are laid out along +x.
  const double angle = std::atan2(fin.y - debut.y, fin.x - debut.x);
  const double ux = std::cos(angle), uy = std::sin(angle);
  std::vector<AcGePoint2d> profil;
  profil.reserve(points.size() + 2);
  profil.push_back(debut);
  for (const pointSection& p : points) {
    // Each point goes at its plan distance d from debut along the line, then along the left normal
    // (-uy, ux) by the lift: with reference 10 and facteur 2, z 11 moves 2 to the left and z 9
    // moves 2 to the right.
    const double d = distanceXY(p, debut);
    const double levee = (p.z - reference) * facteur;
    profil.emplace_back(debut.x + d * ux - uy * levee, debut.y + d * uy + ux * levee);
  }
  profil.push_back(fin);
  return profil;
}

std::vector<AcGePoint2d> profilLeLongDeChemin(const AcGePoint2d& debut, const AcGePoint2d& fin,
                                              const std::vector<pointSection>& points, double reference,
                                              double facteur, const directionChemin& direction) {
  std::vector<AcGePoint2d> profil;
  profil.reserve(points.size() + 2);
  profil.push_back(debut);
  for (const pointSection& s : points) {
    const AcGePoint3d p(s.x, s.y, 0.0);
    AcGeVector3d tangente;
    // A point where the callback fails or gives a zero vector is skipped, so the profile can hold
    // fewer than points.size() + 2 points; normalizing afterwards lets the callback return any
    // length.
    if (!direction(p, tangente) || tangente.length() <= 0.0) continue;
    tangente.normalize();
    const double levee = (s.z - reference) * facteur;
    // The lift goes along the left normal (-ty, tx) of the unit tangent, from the point's plan
    // position.
    profil.emplace_back(p.x - tangente.y * levee, p.y + tangente.x * levee);
  }
  profil.push_back(fin);
  return profil;
}
