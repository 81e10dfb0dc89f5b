// A drawing holding one of each entity kind and every kind of data the plug-ins keep in a
// drawing, for the database and DXF round-trip tests.
#pragma once

#include "db/acdb.h"

namespace zr::test {

// What the sample holds, for tests to find things again.
struct SampleDrawing {
  AcDbObjectId line, ray, xline, arc, circle, point, text, alignedText, mtext, trace, lwpolyline, polyline2d,
      curveFit2d, splineFit2d, polyline3d, mesh, polyface, face, spline, insert, viewport;
  AcDbObjectId block;            // "BORNE": two attribute definitions ("MAT", "ALT" invisible)
  AcDbObjectId xrecord;          // in the line's extension dictionary under "ZR_DONNEES"
  AcDbObjectId namedGroup;       // "TRONCON_1"
  AcDbObjectId anonymousGroup;   // "*A1"
};

// The applications the sample's extended data is filed under.
constexpr const char* kSampleApp1 = "ZUREREV4";
constexpr const char* kSampleApp2 = "RIZIVIDUR4";

// Fills `db` (a default drawing) and returns the ids. Every step is checked with gtest
// expectations, so a broken database fails the test that builds it.
SampleDrawing buildSampleDrawing(AcDbDatabase* db);

// The xrecord chain stored in the sample (every group code the plug-ins store, control strings
// included, binary data as 92 then 310 chunks); `owner` is the object the 330 group points to. Freed by the caller.
resbuf* sampleXrecordChain(AcDbObjectId owner);
// The extended data under the two applications; `handleOf` is the entity the 1005 group names.
resbuf* sampleXData(AcDbObjectId handleOf);

}  // namespace zr::test
