// SEQEND handles of polylines, meshes and block references.
#include "dxf/complexentity.h"

#include "db/dbents.h"
#include "db/dbpoly.h"

namespace zr::dxf {

bool hasSeqend(const AcDbEntity* ent) {
  if (dynamic_cast<const ZrVertexOwner*>(ent) != nullptr) return true;
  // A block reference has a SEQEND only when attributes follow it.
  return AcDbBlockReference::cast(ent) != nullptr && !ent->subObjectIds().isEmpty();
}

AcDbHandle seqendHandleOf(const AcDbEntity* ent) {
  if (auto* owner = dynamic_cast<const ZrVertexOwner*>(ent)) return owner->seqendHandle();
  if (auto* ref = AcDbBlockReference::cast(ent)) return ref->seqendHandle();
  return AcDbHandle();
}

void setSeqendHandleOf(AcDbEntity* ent, AcDbHandle handle) {
  if (auto* owner = dynamic_cast<ZrVertexOwner*>(ent)) owner->setSeqendHandle(handle);
  if (auto* ref = AcDbBlockReference::cast(ent)) ref->setSeqendHandle(handle);
}

}  // namespace zr::dxf
