// Regions: their area from the modeller text kept with them.
#include "db/dbregion.h"

#include <vector>

#include "db/acisregion.h"

ACRX_DEFINE_MEMBERS(AcDbRegion, ZrKeptEntity, "")

namespace {

// The modeller text, decoded: each group 1 starts a line, each group 3 continues it.
std::vector<std::string> modelerLines(const resbuf* groups) {
  std::vector<std::string> lines;
  for (const resbuf* rb = groups; rb != nullptr; rb = rb->rbnext) {
    if ((rb->restype != 1 && rb->restype != 3) || rb->resval.rstring == nullptr) continue;
    std::string text = zr::db::decodeModelerText(rb->resval.rstring);
    if (rb->restype == 3 && !lines.empty()) lines.back() += text;
    else lines.push_back(std::move(text));
  }
  return lines;
}

zr::db::RegionArea areaOf(const AcDbRegion& region) {
  const std::vector<std::string> lines = modelerLines(region.keptGroups());
  if (lines.empty()) {
    zr::db::RegionArea none;
    none.why = "la région ne porte pas ses données de modeleur en texte (dessin d'une version récente)";
    return none;
  }
  return zr::db::regionAreaFromSat(lines);
}

}  // namespace

Acad::ErrorStatus AcDbRegion::getArea(double& area) const {
  const zr::db::RegionArea r = areaOf(*this);
  if (!r.ok) return r.damaged ? Acad::eInvalidInput : Acad::eNotImplementedYet;
  area = r.area;
  return Acad::eOk;
}

std::string AcDbRegion::zrAreaProblem() const { return areaOf(*this).why; }
