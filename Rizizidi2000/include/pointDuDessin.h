// pointDuDessin: a surveyed point of a drawing (name, code, X, Y, Z and the block reference
// that shows it), a packed record that the plug-ins linking the survey points read directly.
#pragma once

#include <cstdint>
#include <cstring>

#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "calcul/mesuresPoint.h"
#include "rizizidiExport.h"

class CResbuf;
class pointXYZ;

// An object id kept as plain bytes, so that the packed record holding it has no misaligned
// object. Converts to and from AcDbObjectId.
class idObjetCompact {
 public:
  idObjetCompact() = default;
  idObjetCompact(const AcDbObjectId& id) { *this = id; }  // NOLINT: stands for the id itself
  idObjetCompact& operator=(const AcDbObjectId& id) {
    AcDbStub* stub = id.stub();
    std::memcpy(octets_, &stub, sizeof stub);
    return *this;
  }
  operator AcDbObjectId() const { return AcDbObjectId(stub()); }
  bool isNull() const { return stub() == nullptr; }
  bool isValid() const { return AcDbObjectId(*this).isValid(); }
  void setNull() { std::memset(octets_, 0, sizeof octets_); }

 private:
  AcDbStub* stub() const {
    AcDbStub* stub;
    std::memcpy(&stub, octets_, sizeof stub);
    return stub;
  }
  unsigned char octets_[sizeof(AcDbStub*)] = {};
};

#pragma pack(push, 1)
// A plain record without virtual functions: an array of points has no gaps, and the members
// below, in this order, are read directly by the plug-ins that link the survey points.
class RIZIZIDI_EXPORT pointDuDessin {
 public:
  // X, Y and Z without value (1e38), code 1, empty name, no block.
  pointDuDessin();
  ~pointDuDessin();
  pointDuDessin(const pointDuDessin& p);
  pointDuDessin& operator=(const pointDuDessin& p);
  // X, Y, Z, code and the first nine characters of the record's name; the block is kept.
  pointDuDessin& operator=(const pointXYZ& p);

  void setXY(double x, double y, double z);
  // Horizontal distance: Z takes no part.
  double distanceTo(pointDuDessin& other);
  // Sets the block that shows the point; non-zero.
  int setId(AcDbObjectId id);
  AcGePoint3d getAs3dPnt();
  double getX();
  double getY();
  double getZ();
  int getCode();
  // The block id member itself.
  idObjetCompact& getId();
  const char* getNomPoint();
  // Keeps the first nine characters; the rest of the field is zeros.
  void setNomPoint(const char* name);
  void setParams(const char* name, AcGePoint3d& p, int code);

  // Builds the point's block in the working drawing with the module's code library (the code's
  // layers first with `calques`); the number shown is the name trimmed and in capitals, the
  // observation as given (null: none). 1 with the point's block set; 0, the block null and nothing
  // left in the drawing, when it cannot be built.
  int creer(bool calques, const char* observation);
  // Brings the point's block up to date (code, number in capitals and altitude texts,
  // position), or builds it when the point has none that opens. 1 when the block shows the point.
  int updateDrawing();
  // Reads the point from a point block: 1 when `id` is a block reference with a "NUMPT"
  // attribute; else 0.
  int updateFromDrawing(AcDbObjectId& id);

  // Appends name (92 10, then the 10 stored bytes in 310), code (90), X, Y, Z (40) and the block
  // (330, or 90 -9999999 without block). 1, or 0 at the first node that cannot be appended.
  int saveToXRecord(CResbuf& chain);
  // Reads the same nodes in place. 1 when all six were read; 0 at the first missing or unexpected
  // node (the fields read before it are changed). A block that no longer exists reads as null.
  int readFromXRecord(CResbuf& chain);

  double X;
  double Y;
  double Z;
  int32_t code;
  char name[kOctetsNomPoint];
  idObjetCompact block;
};
#pragma pack(pop)

static_assert(sizeof(pointDuDessin) == 3 * 8 + 4 + kOctetsNomPoint + 8, "pointDuDessin is packed");
