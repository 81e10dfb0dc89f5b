// The points to stake out along a design: straight segments, circular arcs and clothoids turned
// into points a step apart or within a chord error, and the points that fall on one another
// removed. No drawing is read here: the entities' geometry comes in as plain values.
#pragma once

#include <cstddef>
#include <vector>

#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "parametresImplantation.h"
#include "suiviCalcul.h"

class clothoide;

// More points than this in one stake-out are refused: a step far too small for the design.
constexpr size_t kPointsImplantationMax = 100000;

// Each function appends the element's points to `points` and returns true; it returns false,
// `points` left as it was, when its step or chord error is not a positive number or when the
// points would pass `limite` in all.

// A, then with `interpoler` and a horizontal length L above `pas` the points A + t u for
// t = pas, 2 pas ... below L (u the horizontal direction of AB, at the altitude of A), then B.
bool pointsSegment(const AcGePoint3d& a, const AcGePoint3d& b, bool interpoler, double pas,
                   std::vector<AcGePoint3d>& points, size_t limite = kPointsImplantationMax);
// The arc of centre C and radius R running counter-clockwise from angle a0 to angle a1: its
// start; nothing more for a radius below 1e-8; else the points an angular step apart (by step:
// pas / R; by chord error: 2 acos(1 - pas / R), or pas / R when pas >= R; never more than half
// the sweep), then its end; z = 0.
bool pointsArc(const AcGePoint2d& centre, double rayon, double debut, double fin, double pas, int mode,
               std::vector<AcGePoint3d>& points, size_t limite = kPointsImplantationMax);
// The clothoid from its smaller abscissa to its larger one: by step the points `pas` apart then
// its end; by chord error the abscissas of its adaptive sampling (split ratio 0.9); z = 0.
bool pointsClothoide(const clothoide& courbe, double pas, int mode, std::vector<AcGePoint3d>& points,
                     size_t limite = kPointsImplantationMax);

// The points in their order, without those that lie less than 1e-8 (horizontally) from a point
// kept before them in the order of X then Y.
std::vector<AcGePoint3d> retirerDoublons(const std::vector<AcGePoint3d>& points);

// The points of a whole design with the module's settings. The first refusal is said once
// through `messages` and every later element is ignored: the collection is then invalid.
class densificationImplantation {
 public:
  densificationImplantation(const parametresImplantation& parametres, messagesCalcul& messages)
      : parametres_(parametres), messages_(messages) {}

  void point(const AcGePoint3d& p);
  void segment(const AcGePoint3d& a, const AcGePoint3d& b);
  void arc(const AcGePoint2d& centre, double rayon, double debut, double fin);
  void courbe(const clothoide& c);

  bool valide() const { return valide_; }
  const std::vector<AcGePoint3d>& points() const { return points_; }

 private:
  void refuser(bool ok, double pas, const char* element);

  parametresImplantation parametres_;
  messagesCalcul& messages_;
  std::vector<AcGePoint3d> points_;
  bool valide_ = true;
};
