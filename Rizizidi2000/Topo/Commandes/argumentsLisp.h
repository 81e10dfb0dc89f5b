// The arguments of a call of one of the module's LISP functions, one per top-level item of the
// chain the host gives: an atom is its node, a list its RTLB node (its items follow it).
#pragma once

#include <vector>

#include "core/ads.h"
#include "core/resbuf.h"

class argumentsLisp {
 public:
  // The arguments of the call being run (acedGetArgs; the host keeps the chain).
  argumentsLisp();
  explicit argumentsLisp(const resbuf* chain);

  int nombre() const { return static_cast<int>(items_.size()); }
  // Argument i, or null when there are fewer.
  const resbuf* operator[](int i) const { return i >= 0 && i < nombre() ? items_[i] : nullptr; }

  static bool estType(const resbuf* rb, short type) { return rb != nullptr && rb->restype == type; }
  // A 16- or 32-bit integer.
  static bool estEntier(const resbuf* rb);
  // An integer or a real.
  static bool estNombre(const resbuf* rb);
  static int entier(const resbuf* rb);
  static double reel(const resbuf* rb);
  // X and Y of a 2D or 3D point, or (with `liste`) of a list of exactly two numbers.
  static bool pointXY(const resbuf* rb, bool liste, double& x, double& y);

 private:
  std::vector<const resbuf*> items_;
};
