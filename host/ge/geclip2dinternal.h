// The shoelace area the clipping tests measure their results with.
#pragma once

#include "ge/geclip2d.h"

namespace zr::ge {
// Signed shoelace area of a vertex list (closing point optional), positive counter-clockwise.
double polygonArea(const AcGePoint2dArray& vertices);
}  // namespace zr::ge
