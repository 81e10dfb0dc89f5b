// Bearings (French "gisements") shown to the person, in grads. Two different bearings are shown
// and they must not be mixed up:
//
//   the bearing of the axis       from a point A towards a point B, clockwise from north (+y):
//                                 east 100, south 200, west 300 (the alignment listing:
//                                 gisement(dx, dy, kUniteGrades) of gisement.h);
//   the bearing of a cross-section the direction of the section line read from the left end of
//   line                          the section to its right end, i.e. the right-hand normal of the
//                                 axis at the station (the axis direction theta turned by
//                                 -pi/2). Written (pi - theta) in grads: an axis heading east
//                                 (theta 0) gives 200, heading north 100 (the offset-alignment
//                                 table, the terrain cross-section sheets).
//
//                  N 0
//                   |        axis heading east (theta = 0): axis bearing 100,
//          W 300 ---+--- E 100   its section line runs north to south: section bearing 200
//                   |
//                 S 200
#pragma once

// The bearing in grads of the cross-section line at a station where the axis runs in the
// direction `direction` (radians, counter-clockwise from +x): (pi - direction) in grads, plus
// 400 when negative, minus 400 when above 400.
double gisementCoupeGrades(double direction);
