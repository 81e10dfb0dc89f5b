// Clipping of polygons and polylines by a boundary polygon of the plane.
//
// The boundary is any simple polygon (convex or not; the closing point may be repeated); the
// work is done by Boost.Geometry's overlay. The clip condition tells how the clipped figure
// stood against the boundary:
//   kAllSegmentsInside            nothing was cut; the output is the input
//   kSegmentsIntersect            some segment meets the boundary; the output is the part inside
//   kAllSegmentsOutsideZeroWinds  everything is outside and does not go round the boundary:
//                                 the output is empty
//   kAllSegmentsOutsideOddWinds   the polygon goes round the boundary an odd number of times
//   kAllSegmentsOutsideEvenWinds  ... an even, non-zero number of times; in both cases the
//                                 boundary lies inside the polygon, and the output is the
//                                 boundary itself
//   kInvalid                      the input has fewer than 3 (polygon) or 2 (polyline)
//                                 distinct points
// A clipped polygon made of several pieces comes back as one vertex list: each piece closed
// on its first point, one after the other (so its shoelace area is the sum of the pieces').
#pragma once

#include "ge/gearrays.h"

namespace AcGe {
enum ClipError { eOk = 0, eInvalidClipBoundary, eNotInitialized };
enum ClipCondition {
  kInvalid = 0,
  kAllSegmentsInside,
  kSegmentsIntersect,
  kAllSegmentsOutsideZeroWinds,
  kAllSegmentsOutsideOddWinds,
  kAllSegmentsOutsideEvenWinds
};
}  // namespace AcGe

class AcGeClipBoundary2d {
public:
  AcGeClipBoundary2d() = default;
  AcGeClipBoundary2d(const AcGePoint2d& cornerA, const AcGePoint2d& cornerB) { set(cornerA, cornerB); }

  // A rectangle from two opposite corners; a flat rectangle is invalid.
  AcGe::ClipError set(const AcGePoint2d& cornerA, const AcGePoint2d& cornerB);
  // A polygon; fewer than 3 distinct points, zero area or a self-crossing outline is invalid.
  AcGe::ClipError set(const AcGePoint2dArray& boundary);

  // Returns eNotInitialized before a valid set(); the condition is then kInvalid.
  // `labels`, when given, receives one entry per output vertex: the index of the input segment
  // the vertex lies on, or -1 for a vertex made by the boundary.
  AcGe::ClipError clipPolygon(const AcGePoint2dArray& rawVertices, AcGePoint2dArray& clippedVertices,
                              AcGe::ClipCondition& condition, AcGeIntArray* labels = nullptr) const;
  // Open polylines: the pieces inside, one after the other (a piece starts where the previous
  // one stopped only if they touch). Odd/even winds are not reported for polylines.
  AcGe::ClipError clipPolyline(const AcGePoint2dArray& rawVertices, AcGePoint2dArray& clippedVertices,
                               AcGe::ClipCondition& condition, AcGeIntArray* labels = nullptr) const;

  const AcGePoint2dArray& boundary() const { return boundary_; }

private:
  AcGePoint2dArray boundary_;  // closed: last point equals the first
  bool valid_ = false;
};
