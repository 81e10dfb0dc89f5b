// A vector kept with the one a drawing file gave for it.
#pragma once

#include "ge/gevec3d.h"

namespace zr::db {

// A vector a file gave, remembered with the vector the object made of it: an extrusion
// (0,0,0) taken as (0,0,1), a direction turned into an angle and back, which drifts in its
// last digit. Written while the object still holds what it made, the file's vector comes back
// as it was, and a drawing saved twice gives the same bytes.
class VectorMemo {
 public:
  AcGeVector3d toWrite(const AcGeVector3d& current) const {
    // Exactly what it made: a vector changed by a hair is written as it is now.
    const bool same = current.x == made_.x && current.y == made_.y && current.z == made_.z;
    return held_ && same ? read_ : current;
  }
  void remember(const AcGeVector3d& read, const AcGeVector3d& made) {
    read_ = read;
    made_ = made;
    held_ = true;
  }
  void forget() { held_ = false; }

 private:
  AcGeVector3d read_, made_;
  bool held_ = false;
};

}  // namespace zr::db
