// Regions: their area from their modeller data, the text kept with them (older drawings) or the
// binary record the drawing's ACDSDATA section holds for them (newer drawings).
#include "db/dbregion.h"

#include <cstring>
#include <vector>

#include "db/acisregion.h"
#include "db/dbdatabase.h"
#include "db/modelerdata.h"

ACRX_DEFINE_MEMBERS(AcDbRegion, ZrKeptEntity, "")

namespace {

// The modeller text, decoded a group at a time: each group 1 starts a line, each group 3
// continues it. False when the region holds no text.
bool readModelerText(const resbuf* groups, zr::db::ModelerData* data) {
  zr::db::SatTextReader reader;
  bool any = false;
  std::string piece;
  for (const resbuf* rb = groups; rb != nullptr; rb = rb->rbnext) {
    if ((rb->restype != 1 && rb->restype != 3) || rb->resval.rstring == nullptr) continue;
    piece = zr::db::decodeModelerText(rb->resval.rstring);
    reader.piece(piece, rb->restype == 1 || !any);
    any = true;
  }
  if (any) *data = reader.finish();
  return any;
}

// The binary modeller data of the region in the ACDSDATA section: the record naming it (320)
// whose "ASM_Data" (2) is followed by its size (94) and its chunks (310). Empty when there is
// none; `why` says when the record is damaged.
std::vector<uint8_t> binaryModelerData(const AcDbRegion& region, std::string& why) {
  std::vector<uint8_t> bytes;
  AcDbDatabase* db = region.database();
  if (db == nullptr) return bytes;
  const uint64_t own = region.handle().value();
  bool ours = false, inData = false;
  long declared = -1;
  for (const resbuf* rb = db->headerVar("*SECTION ACDSDATA"); rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 0) {
      if (ours && inData) break;
      ours = inData = false;
      continue;
    }
    if (rb->restype == 320) {
      // The handle, as text.
      ours = own != 0 && rb->resval.rstring != nullptr && AcDbHandle(rb->resval.rstring).value() == own;
    } else if (ours && rb->restype == 2) {
      if (inData) break;
      inData = rb->resval.rstring != nullptr && std::strcmp(rb->resval.rstring, "ASM_Data") == 0;
    } else if (ours && inData && rb->restype == 94) {
      declared = rb->resval.rlong;
    } else if (ours && inData && rb->restype == 310 && rb->resval.rbinary.clen > 0 &&
               rb->resval.rbinary.buf != nullptr) {
      const auto* b = reinterpret_cast<const uint8_t*>(rb->resval.rbinary.buf);
      bytes.insert(bytes.end(), b, b + rb->resval.rbinary.clen);
    }
  }
  if (declared > 0 && static_cast<size_t>(declared) != bytes.size())
    why = "données binaires du modeleur tronquées (" + std::to_string(bytes.size()) + " octets sur " +
          std::to_string(declared) + ")";
  return bytes;
}

zr::db::RegionArea areaOf(const AcDbRegion& region) {
  zr::db::ModelerData data;
  if (readModelerText(region.keptGroups(), &data)) return zr::db::regionArea(data);
  std::string why;
  const std::vector<uint8_t> bytes = binaryModelerData(region, why);
  zr::db::RegionArea none;
  if (!why.empty()) {
    none.why = why;
    none.damaged = true;
    return none;
  }
  if (bytes.empty()) {
    none.why = "la région ne porte pas de données de modeleur";
    return none;
  }
  return zr::db::regionAreaFromSab(bytes.data(), bytes.size());
}

}  // namespace

Acad::ErrorStatus AcDbRegion::getArea(double& area) const {
  const zr::db::RegionArea r = areaOf(*this);
  if (!r.ok) return r.damaged ? Acad::eInvalidInput : Acad::eNotImplementedYet;
  area = r.area;
  return Acad::eOk;
}

std::string AcDbRegion::zrAreaProblem() const { return areaOf(*this).why; }
