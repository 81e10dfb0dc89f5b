// An angle kept with the degrees a drawing file gave for it.
#pragma once

#include <cmath>

namespace zr::db {

// An angle in radians remembered with the degrees a file gave for it, so that a drawing read
// and written again gives the very same text (degrees -> radians -> degrees is not exact).
class DegreesMemo {
 public:
  double toDegrees(double radians) const { return radians == radians_ ? degrees_ : radians * 180.0 / M_PI; }
  void remember(double degrees, double radians) {
    degrees_ = degrees;
    radians_ = radians;
  }

 private:
  double degrees_ = 0.0, radians_ = 0.0;
};

}  // namespace zr::db
