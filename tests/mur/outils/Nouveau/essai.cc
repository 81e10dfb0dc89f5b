// A folder the system gained, its sources ending in .cc: read as the others are.
#include <cmath>

double distanceAMain(double xa, double ya, double xb, double yb) { return std::hypot(xb - xa, yb - ya); }
