// Handles and object ids of the drawing database, and the AcDb enumerations shared by its classes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/ads.h"
#include "ge/acarray.h"

class AcDbDatabase;
class AcDbObject;
class AcRxClass;
struct AcDbStub;

namespace AcDb {
enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };
// How far intersectWith extends the two curves.
enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };
enum Visibility { kVisible = 0, kInvisible = 1 };
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
enum Vertex2dType { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };
enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };
enum PolyMeshType { kSimpleMesh = 0, kQuadSurfaceMesh = 5, kCubicSurfaceMesh = 6, kBezierSurfaceMesh = 8 };
// Text alignment, as stored in DXF groups 72 and 73.
enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };
// Line weights in hundredths of a millimetre: the standard widths and the three inherited ones.
enum LineWeight {
  kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3,
  kLnWt000 = 0, kLnWt005 = 5, kLnWt009 = 9, kLnWt013 = 13, kLnWt015 = 15, kLnWt018 = 18,
  kLnWt020 = 20, kLnWt025 = 25, kLnWt030 = 30, kLnWt035 = 35, kLnWt040 = 40, kLnWt050 = 50,
  kLnWt053 = 53, kLnWt060 = 60, kLnWt070 = 70, kLnWt080 = 80, kLnWt090 = 90, kLnWt100 = 100,
  kLnWt106 = 106, kLnWt120 = 120, kLnWt140 = 140, kLnWt158 = 158, kLnWt200 = 200, kLnWt211 = 211
};
// True for the values above; a file's other values are not line weights.
bool isValidLineWeight(int value);
// MTEXT attachment points (DXF group 71).
enum AttachmentPoint {
  kTopLeft = 1, kTopCenter, kTopRight, kMiddleLeft, kMiddleCenter, kMiddleRight,
  kBottomLeft, kBottomCenter, kBottomRight
};
}  // namespace AcDb

// A 64-bit handle, unique in its database and never reused. Shown as upper-case hex ("2F").
class AcDbHandle {
 public:
  AcDbHandle() = default;
  AcDbHandle(uint64_t value) : value_(value) {}  // NOLINT: handles convert from integers
  AcDbHandle(uint32_t low, uint32_t high) : value_((uint64_t(high) << 32) | low) {}
  // Parses hex text; anything that is not 1..16 hex digits gives the null handle.
  explicit AcDbHandle(const char* hex);

  bool isNull() const { return value_ == 0; }
  void setNull() { value_ = 0; }
  uint64_t value() const { return value_; }
  uint32_t low() const { return uint32_t(value_); }
  uint32_t high() const { return uint32_t(value_ >> 32); }
  // Writes the hex text (no leading zeros, "0" for null) into buf; buf needs 17 chars.
  bool getIntoAsciiBuffer(char* buf, size_t size = 17) const;
  AcDbHandle& operator++() { ++value_; return *this; }
  AcDbHandle operator++(int) { AcDbHandle h = *this; ++value_; return h; }
  auto operator<=>(const AcDbHandle&) const = default;

 private:
  uint64_t value_ = 0;
};

// Identifies one object of a database for the database's whole life, erased or not. A null id
// refers to nothing. Copying an id is cheap; it does not keep anything open.
class AcDbObjectId {
 public:
  AcDbObjectId() = default;
  explicit AcDbObjectId(AcDbStub* stub) : stub_(stub) {}
  static const AcDbObjectId kNull;

  bool isNull() const { return stub_ == nullptr; }
  void setNull() { stub_ = nullptr; }
  // Not null and holding an object (a reference read from a file may name no object).
  bool isValid() const;
  bool isErased() const;
  AcDbDatabase* database() const;
  AcDbHandle handle() const;
  // The run-time class of the object, or null.
  AcRxClass* objectClass() const;
  // The id's key in its database: what ads_name[0] holds (0 for null).
  int64_t asOldId() const;

  AcDbStub* stub() const { return stub_; }
  bool operator==(const AcDbObjectId& o) const { return stub_ == o.stub_; }
  bool operator!=(const AcDbObjectId& o) const { return stub_ != o.stub_; }
  bool operator<(const AcDbObjectId& o) const { return std::less<AcDbStub*>()(stub_, o.stub_); }

 private:
  AcDbStub* stub_ = nullptr;
};

using AcDbObjectIdArray = AcArray<AcDbObjectId>;

template <>
struct std::hash<AcDbObjectId> {
  size_t operator()(const AcDbObjectId& id) const noexcept { return std::hash<AcDbStub*>()(id.stub()); }
};
