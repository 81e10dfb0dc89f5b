// Offset lines of a horizontal alignment ("axe déporté"): at each station a point on the left
// and one on the right of the axis, along the normal to the axis there, at given distances or
// where the normal meets limit curves; and the rows of the table that lists them.
//
//          G (left)      the left normal is the axis direction turned by +pi/2,
//          |             the right normal by -pi/2
//   -------P------->  axis direction theta at the station
//          |
//          D (right)
#pragma once

#include <vector>

#include "compat/cstring.h"
#include "ge/gearrays.h"
#include "ge/gepnt2d.h"
#include "ge/gevec2d.h"

class axeEnPlan;

// The coordinates of a point that is missing, and the direction of a station the alignment
// does not reach.
constexpr double kPointDeportAbsent = 1e36;
constexpr double kDirectionDeportAbsente = 1e38;

struct stationDeport {
  AcGePoint2d axe{kPointDeportAbsent, kPointDeportAbsent};
  AcGePoint2d gauche{kPointDeportAbsent, kPointDeportAbsent};
  AcGePoint2d droite{kPointDeportAbsent, kPointDeportAbsent};
  double direction = kDirectionDeportAbsente;  // radians, counter-clockwise from +x

  // The alignment gave the station its point and direction.
  bool valide() const { return axe.x <= 1e30 && direction <= 1e25; }
};

// The unit normal on the left of the direction (turned by +pi/2).
AcGeVector2d normaleGauche(double direction);

// The point and direction of the alignment at each distance; a distance the alignment does not
// reach keeps the missing point and direction.
std::vector<stationDeport> stationsDeport(const axeEnPlan& axe, const std::vector<double>& distances);

// The left point at `gauche` along the left normal and the right point at `droite` along the
// right normal, at every valid station (a negative distance puts the point on the other side).
void deporterADistances(std::vector<stationDeport>& stations, double gauche, double droite);

// Of the crossings of a station's normal with the limit curves, the one nearest to the axis
// point (the first of equals), brought back to `maximum` from the axis point along its own
// direction when farther. False (point untouched) without crossing.
bool pointLimite(const AcGePoint2d& axe, const AcGePoint2dArray& croisements, double maximum, AcGePoint2d& point);

// A row of the table. The bearing is that of the cross-section line (gisements.h).
struct ligneTableauDeport {
  CString numero;
  double pk = 0.0, gisement = 0.0;
  double x = 0.0, y = 0.0;
  double xGauche = 0.0, yGauche = 0.0, distanceGauche = 0.0;
  double xDroite = 0.0, yDroite = 0.0, distanceDroite = 0.0;
};

// One row per station whose direction is known, in order: its label and chainage (`pks`), the
// bearing of its section line, the axis point, both offset points and both signed distances
// (negative when the point lies on the other side than its own; 1e36 when the point is missing).
// `libelles` and `pks` hold one value per station.
std::vector<ligneTableauDeport> lignesTableauDeport(const std::vector<stationDeport>& stations,
                                                    const std::vector<CString>& libelles,
                                                    const std::vector<double>& pks);
