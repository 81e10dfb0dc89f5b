// The SEQEND handle of the entities followed by sub-entities in a file (polylines, meshes,
// block references with attributes).
#pragma once

#include "db/dbmain.h"

namespace zr::dxf {

// True for entities that own a sequence ended by SEQEND.
bool hasSeqend(const AcDbEntity* ent);
AcDbHandle seqendHandleOf(const AcDbEntity* ent);
void setSeqendHandleOf(AcDbEntity* ent, AcDbHandle handle);

}  // namespace zr::dxf
