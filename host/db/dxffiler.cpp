// The filer's shared helpers: building items for writing, subclass markers, ids in items.
#include "db/dxffiler.h"

#include "db/dbdatabase.h"

// Consumes one item and keeps it only when it is a subclass marker (100) naming `name` exactly or
// one zrTakesMarkerAs accepts for it. Any other item is pushed back so the next readItem sees it
// again. A failed read returns false without a push back.
bool AcDbDxfFiler::atSubclassData(const char* name) {
  resbuf item{};
  if (readItem(&item) != Acad::eOk) return false;
  if (item.restype == 100 && item.resval.rstring != nullptr) {
    if (std::string(item.resval.rstring) == name) return true;
    if (zrTakesMarkerAs(item.resval.rstring, name)) return true;
  }
  pushBackItem();
  return false;
}

Acad::ErrorStatus AcDbDxfFiler::writeString(int code, const char* text) {
  resbuf rb{};
  rb.restype = short(code);
  // A null text goes out as an empty string, so writeResBuf never gets a null string value from
  // here.
  rb.resval.rstring = const_cast<char*>(text != nullptr ? text : "");
  return writeResBuf(rb);
}

Acad::ErrorStatus AcDbDxfFiler::writeInt16(int code, int v) {
  // Values outside the signed 16-bit range are refused rather than cut down by the short cast
  // below; e.g. 40000 records eOutOfRange and writes nothing.
  if (v < -32768 || v > 32767) {
    setError(Acad::eOutOfRange,
             "valeur " + std::to_string(v) + " du code " + std::to_string(code) + " hors des entiers de 16 bits");
    return Acad::eOutOfRange;
  }
  resbuf rb{};
  rb.restype = short(code);
  rb.resval.rint = static_cast<short>(v);
  return writeResBuf(rb);
}

Acad::ErrorStatus AcDbDxfFiler::writeInt32(int code, int32_t v) {
  resbuf rb{};
  rb.restype = short(code);
  rb.resval.rlong = v;
  return writeResBuf(rb);
}

Acad::ErrorStatus AcDbDxfFiler::writeInt64(int code, int64_t v) {
  resbuf rb{};
  rb.restype = short(code);
  rb.resval.mnInt64 = v;
  return writeResBuf(rb);
}

Acad::ErrorStatus AcDbDxfFiler::writeDouble(int code, double v) {
  resbuf rb{};
  rb.restype = short(code);
  rb.resval.rreal = v;
  return writeResBuf(rb);
}

Acad::ErrorStatus AcDbDxfFiler::writePoint2d(int code, const AcGePoint2d& p) {
  // A 2D point is written as a 3D one with z set to 0.
  return writePoint3d(code, AcGePoint3d(p.x, p.y, 0.0));
}

Acad::ErrorStatus AcDbDxfFiler::writePoint3d(int code, const AcGePoint3d& p) {
  resbuf rb{};
  rb.restype = short(code);
  rb.resval.rpoint[0] = p.x;
  rb.resval.rpoint[1] = p.y;
  rb.resval.rpoint[2] = p.z;
  return writeResBuf(rb);
}

Acad::ErrorStatus AcDbDxfFiler::writeVector3d(int code, const AcGeVector3d& v) {
  return writePoint3d(code, AcGePoint3d(v.x, v.y, v.z));
}

Acad::ErrorStatus AcDbDxfFiler::writeObjectId(int code, const AcDbObjectId& id) {
  resbuf rb{};
  rb.restype = short(code);
  setId(rb, id);
  return writeResBuf(rb);
}

Acad::ErrorStatus AcDbDxfFiler::writeHandle(int code, const AcDbHandle& h) {
  // Seventeen bytes leave room for sixteen characters and the terminator.
  char buf[17];
  h.getIntoAsciiBuffer(buf, sizeof buf);
  return writeString(code, buf);
}

Acad::ErrorStatus AcDbDxfFiler::zrWriteParts(size_t count, const PartWriter& part) {
  // Parts run here one after another, stopping at the first that fails; the closing filerStatus
  // also reports an error a part recorded through setError without returning it.
  for (size_t p = 0; p < count; ++p) {
    const Acad::ErrorStatus es = part(p, this);
    if (es != Acad::eOk) return es;
  }
  return filerStatus();
}

Acad::ErrorStatus AcDbDxfFiler::writeBinaryChunk(int code, const void* data, int length) {
  // The length must fit the short clen field: 0 through 32767.
  if (length < 0 || length > 32767) return Acad::eInvalidInput;
  resbuf rb{};
  rb.restype = short(code);
  rb.resval.rbinary.clen = short(length);
  rb.resval.rbinary.buf = static_cast<char*>(const_cast<void*>(data));
  return writeResBuf(rb);
}

AcDbObjectId AcDbDxfFiler::idOf(const resbuf& item) {
  // A zero key gives the null id; otherwise the serial in rlname[1] finds the database and
  // rlname[0] the object in it, the reverse of setId.
  if (item.resval.rlname[0] == 0) return AcDbObjectId();
  AcDbDatabase* db = AcDbDatabase::fromSerial(item.resval.rlname[1]);
  return db != nullptr ? db->idFromKey(item.resval.rlname[0]) : AcDbObjectId();
}

void AcDbDxfFiler::setId(resbuf& item, const AcDbObjectId& id) {
  item.resval.rlname[0] = id.asOldId();
  item.resval.rlname[1] = id.database() != nullptr ? id.database()->serial() : 0;
}

void AcDbDxfFiler::setError(Acad::ErrorStatus es, const std::string& message) {
  // Only the first error is kept: later ones leave the status and message as they were.
  if (status_ != Acad::eOk) return;
  status_ = es;
  message_ = message;
}
