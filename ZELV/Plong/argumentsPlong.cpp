// Reading the LISP arguments of the profile drawing module's functions.
#include "argumentsPlong.h"

#include <cmath>

#include "ed/output.h"
#include "lisp/lisp.h"

const resbuf* argumentPlong(int i) {
  const resbuf* rb = acedGetArgs();
  // Each step moves one link along the chain. A negative i returns the first argument, and an i
  // past the end of the chain gives null.
  for (; rb != nullptr && i > 0; --i) rb = rb->rbnext;
  return rb;
}

int nombreArgumentsPlong() {
  int n = 0;
  for (const resbuf* rb = acedGetArgs(); rb != nullptr; rb = rb->rbnext) ++n;
  return n;
}

bool estPointLisp(const resbuf* rb) {
  if (rb == nullptr || (rb->restype != RTPOINT && rb->restype != RT3DPOINT)) return false;
  const int n = rb->restype == RTPOINT ? 2 : 3;
  for (int i = 0; i < n; ++i) {
    // Only the coordinates that the type carries are checked; the third slot of a 2D point is
    // ignored.
    if (!std::isfinite(rb->resval.rpoint[i])) return false;
  }
  return true;
}

bool estNombreFiniLisp(const resbuf* rb) {
  if (!estNombreLisp(rb)) return false;
  // Integers are always finite, so only reals are tested.
  return rb->restype != RTREAL || std::isfinite(rb->resval.rreal);
}

double argumentVersReel(const resbuf* rb) {
  if (rb != nullptr && rb->restype == RTREAL) return rb->resval.rreal;
  if (rb != nullptr && rb->restype == RTSHORT) return rb->resval.rint;
  if (rb != nullptr && rb->restype == RTLONG) return rb->resval.rlong;
  // Also reached for null, so a missing argument prints the message too.
  acutPrintf("\nQuelque chose ne va pas!");
  return 0.0;
}

resbuf* dernierResbuf(resbuf* chaine) {
  if (chaine == nullptr) return nullptr;
  while (chaine->rbnext != nullptr) chaine = chaine->rbnext;
  return chaine;
}
