// The arguments of a LISP call, split at the top level of the chain.
#include "argumentsLisp.h"

#include "lisp/lisp.h"

argumentsLisp::argumentsLisp() : argumentsLisp(acedGetArgs()) {}

// Only depth-0 nodes are kept. Example: (1 (2 3) "a") gives 1, the RTLB node and "a", so nombre()
// is 3. A closing RTLE or RTDOTE is seen at depth 1, so it is not kept; an unmatched one at depth
// 0 is kept, and the depth never goes below 0.
argumentsLisp::argumentsLisp(const resbuf* chain) {
  int profondeur = 0;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
    if (profondeur == 0) items_.push_back(rb);
    if (rb->restype == RTLB) {
      ++profondeur;
    } else if ((rb->restype == RTLE || rb->restype == RTDOTE) && profondeur > 0) {
      --profondeur;
    }
  }
}

bool argumentsLisp::estEntier(const resbuf* rb) { return estType(rb, RTSHORT) || estType(rb, RTLONG); }

bool argumentsLisp::estNombre(const resbuf* rb) { return estEntier(rb) || estType(rb, RTREAL); }

int argumentsLisp::entier(const resbuf* rb) {
  if (estType(rb, RTSHORT)) return rb->resval.rint;
  if (estType(rb, RTLONG)) return rb->resval.rlong;
  return 0;
}

// An integer is widened to double; any other type gives 0.
double argumentsLisp::reel(const resbuf* rb) { return estType(rb, RTREAL) ? rb->resval.rreal : entier(rb); }

bool argumentsLisp::pointXY(const resbuf* rb, bool liste, double& x, double& y) {
  if (estType(rb, RTPOINT) || estType(rb, RT3DPOINT)) {
    x = rb->resval.rpoint[0];
    y = rb->resval.rpoint[1];
    return true;
  }
  if (!liste || !estType(rb, RTLB)) return false;
  const resbuf* a = rb->rbnext;
  const resbuf* b = a != nullptr ? a->rbnext : nullptr;
  // Exactly two numbers and then the list's end: (1 2 3) fails because its third node is not RTLE.
  if (!estNombre(a) || !estNombre(b) || !estType(b->rbnext, RTLE)) return false;
  x = reel(a);
  y = reel(b);
  return true;
}
