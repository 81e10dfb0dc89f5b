// The preparation facet of a terrain model: the edge and triangle arrays reserved before a
// triangulation. It reaches the model's layers through the shared base.
#pragma once

#include <cstdint>

#include "mntTriangles.h"

class preparateurMnt : public virtual mntTriangles {
 public:
  // Allocates the edge array (3 edges a vertex, step 100) and the triangle array (2 a vertex,
  // step 50) when they are missing; 1 when both exist afterwards.
  int reserverTableaux();

 private:
  [[maybe_unused]] int32_t reserve_ = 0;
};
