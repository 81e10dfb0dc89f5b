// A region: a planar area bounded by curves, kept as read with its modeller data, whose area is
// read from that data.
#pragma once

#include <string>

#include "db/dbkept.h"

class AcDbRegion : public ZrKeptEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbRegion);
  AcDbRegion() { zrSetDxfType("REGION"); }

  // The area of the region's faces (holes taken out). eNotImplementedYet when the region's
  // modeller data cannot be read here (another kind of edge, binary data of recent drawings)
  // and eInvalidInput when it is damaged: zrAreaProblem then says why, in French.
  Acad::ErrorStatus getArea(double& area) const;
  std::string zrAreaProblem() const;
};
