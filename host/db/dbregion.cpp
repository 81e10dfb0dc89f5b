// Regions: their area from their modeller data, the text kept with them (older drawings) or the
// binary record the drawing's ACDSDATA section holds for them (newer drawings).
#include "db/dbregion.h"

#include <cstring>
#include <string>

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
// whose "ASM_Data" (2) is followed by its size (94) and its chunks (310). The groups of that data
// (null when there is none), with their bytes counted in `size`.
const resbuf* binaryModelerData(const AcDbRegion& region, size_t* size, long* declared) {
  *size = 0;
  *declared = -1;
  AcDbDatabase* db = region.database();
  if (db == nullptr) return nullptr;
  const uint64_t own = region.handle().value();
  bool ours = false;
  for (const resbuf* rb = db->headerVar("*SECTION ACDSDATA"); rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 0) {
      ours = false;
    } else if (rb->restype == 320) {
      // The handle, as text.
      ours = own != 0 && rb->resval.rstring != nullptr && AcDbHandle(rb->resval.rstring).value() == own;
    } else if (ours && rb->restype == 2 && rb->resval.rstring != nullptr &&
               std::strcmp(rb->resval.rstring, "ASM_Data") == 0) {
      const resbuf* data = rb->rbnext;
      for (const resbuf* d = data; d != nullptr && d->restype != 0 && d->restype != 2; d = d->rbnext) {
        if (d->restype == 94) *declared = d->resval.rlong;
        if (d->restype == 310 && d->resval.rbinary.clen > 0 && d->resval.rbinary.buf != nullptr)
          *size += static_cast<size_t>(d->resval.rbinary.clen);
      }
      return data;
    }
  }
  return nullptr;
}

// The chunks (310) of the data, in order, read where the drawing holds them.
class DataChunks : public zr::db::ByteChunks {
 public:
  explicit DataChunks(const resbuf* data) : rb_(data) {}
  bool next(const uint8_t*& bytes, size_t& size) override {
    for (; rb_ != nullptr && rb_->restype != 0 && rb_->restype != 2; rb_ = rb_->rbnext) {
      if (rb_->restype != 310 || rb_->resval.rbinary.clen <= 0 || rb_->resval.rbinary.buf == nullptr) continue;
      bytes = reinterpret_cast<const uint8_t*>(rb_->resval.rbinary.buf);
      size = static_cast<size_t>(rb_->resval.rbinary.clen);
      rb_ = rb_->rbnext;
      return true;
    }
    return false;
  }

 private:
  const resbuf* rb_;
};

zr::db::RegionArea areaOf(const AcDbRegion& region) {
  zr::db::ModelerData data;
  if (readModelerText(region.keptGroups(), &data)) return zr::db::regionArea(data);
  size_t size = 0;
  long declared = -1;
  const resbuf* groups = binaryModelerData(region, &size, &declared);
  zr::db::RegionArea none;
  if (declared > 0 && static_cast<size_t>(declared) != size) {
    none.why = "données binaires du modeleur tronquées (" + std::to_string(size) + " octets sur " +
               std::to_string(declared) + ")";
    none.damaged = true;
    return none;
  }
  if (size == 0) {
    none.why = "la région ne porte pas de données de modeleur";
    return none;
  }
  DataChunks chunks(groups);
  return zr::db::regionArea(zr::db::readSab(chunks, size));
}

}  // namespace

Acad::ErrorStatus AcDbRegion::getArea(double& area) const {
  const zr::db::RegionArea r = areaOf(*this);
  if (!r.ok) return r.damaged ? Acad::eInvalidInput : Acad::eNotImplementedYet;
  area = r.area;
  return Acad::eOk;
}

std::string AcDbRegion::zrAreaProblem() const { return areaOf(*this).why; }
