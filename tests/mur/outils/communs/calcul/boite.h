// The toolkit itself reduces angles and measures distances: not read.
#pragma once
#include <cmath>

inline double boite(double a, double xa, double xb) { return std::fmod(a, 2 * M_PI) + std::hypot(xb - xa, 0.0); }
