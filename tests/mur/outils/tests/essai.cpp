// The tests compute their references by hand: not read.
#include <cmath>

double reference(double xa, double ya, double xb, double yb) { return std::hypot(xb - xa, yb - ya); }
