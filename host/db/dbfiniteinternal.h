// The finite checks as the database's own code runs them: over matrices, chains, kept groups,
// whole objects and transformations, and the angle a file gave reduced.
#pragma once

#include "db/dbfinite.h"

namespace zr::db {

// An angle a drawing file gave (whose degrees are kept apart to be written back as they were):
// reduced as takeAngle reduces one, whatever its size; 0 when it is not finite.
inline double reducedAngle(double a) { return std::isfinite(a) ? std::fmod(a, 2.0 * M_PI) : 0.0; }

bool isFinite(const AcGeMatrix3d& m);

// Whether a node's real or point is finite (true for values of other kinds).
bool itemIsFinite(const resbuf& item);
// Whether every real and point of a chain (entity list, extended data, xrecord) is finite.
bool chainIsFinite(const resbuf* chain);
// The same for groups kept as read (header values, kept sections), whose points read with two
// coordinates carry NaN as their z (db/dbkept.h: isFlatPoint), written back as 2D points.
bool keptChainIsFinite(const resbuf* chain);
// The same for one such item.
bool keptItemIsFinite(const resbuf& item);
// Whether every number the object files is finite: its fields and its extended data. `db` is
// the database it is in or about to enter.
bool objectIsFinite(const AcDbObject& obj, AcDbDatabase* db);

// Whether the box of a circle or an arc (the centre plus or minus the radius) holds finite
// numbers: one reaching past the largest double (a circle at 1e308 of radius 1e308) could not
// count in the drawing's extents. Appends and the DXF reader refuse such an entity. True for
// other entities, whose extents are the points they hold.
bool reachIsFinite(const AcDbEntity& ent);

// Whether transforming the entity by `m` keeps its numbers finite: the matrix is finite and
// cannot carry a coordinate of the entity's extents past the largest double. Checked before a
// transformBy changes anything (a finite matrix may still overflow: a scale of 1e308).
bool transformStaysFinite(const AcDbEntity& ent, const AcGeMatrix3d& m);

}  // namespace zr::db
