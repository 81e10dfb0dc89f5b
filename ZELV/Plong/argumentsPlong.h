// The arguments of the profile drawing module's LISP functions: kinds, counts and values, read
// from the chain the host gives (acedGetArgs, owned by the host).
#pragma once

#include "core/ads.h"
#include "core/resbuf.h"
#include "ge/gepnt3d.h"

// The i-th argument (0 = first), or null.
const resbuf* argumentPlong(int i);
// The number of items of the argument chain (a point counts as one).
int nombreArgumentsPlong();

inline bool estNombreLisp(const resbuf* rb) {
  return rb != nullptr && (rb->restype == RTREAL || rb->restype == RTSHORT || rb->restype == RTLONG);
}
// A 2D or 3D point whose coordinates are finite (no other point may enter a drawing).
bool estPointLisp(const resbuf* rb);
inline bool estType(const resbuf* rb, int type) { return rb != nullptr && rb->restype == type; }
inline AcGePoint3d pointLisp(const resbuf* rb) {
  return AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0);
}
// A number that is finite (an infinite or undefined value is none).
bool estNombreFiniLisp(const resbuf* rb);

// RTREAL unchanged, RTSHORT and RTLONG converted; anything else prints "\nQuelque chose ne va
// pas!" and gives 0.
double argumentVersReel(const resbuf* rb);
// The last item of a chain (null for null).
resbuf* dernierResbuf(resbuf* chaine);
