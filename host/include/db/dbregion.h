// A region: a planar area bounded by curves, kept as read with its modeller data, whose area is
// read from that data.
#pragma once

#include <string>

#include "db/dbkept.h"

class AcDbRegion : public ZrKeptEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbRegion);
  AcDbRegion() { zrSetDxfType("REGION"); }

  // The area of the region's faces (holes taken out), from its modeller data in text or binary
  // form. eNotImplementedYet when that data cannot be read here (another kind of edge, none at
  // all) and eInvalidInput when it is damaged or does not hold together: zrAreaProblem then
  // says why, in French.
  Acad::ErrorStatus getArea(double& area) const;
  std::string zrAreaProblem() const;
};
