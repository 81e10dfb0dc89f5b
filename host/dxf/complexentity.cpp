// SEQEND handles of polylines, meshes and block references.
#include "dxf/complexentity.h"

#include "db/dbents.h"
#include "db/dbkept.h"
#include "db/dbpoly.h"

namespace zr::dxf {

bool hasSeqend(const AcDbEntity* ent) {
  // Vertices and face records, the most numerous entities of a mesh, own none (told without
  // the cross cast below, which compares type names).
  if (AcDbVertex::cast(ent) != nullptr) return false;
  if (dynamic_cast<const ZrVertexOwner*>(ent) != nullptr) return true;
  // A block reference has a SEQEND only when attributes follow it; one kept as read, when
  // its groups say so too.
  if (auto* kept = ZrKeptEntity::cast(ent)) return kept->zrSaysAttributesFollow() || !kept->subObjectIds().isEmpty();
  auto* ref = AcDbBlockReference::cast(ent);
  return ref != nullptr && (ref->zrSaysAttributesFollow() || !ref->attributeIds().empty());
}

AcDbHandle seqendHandleOf(const AcDbEntity* ent) { return ent->seqendHandle(); }

void setSeqendHandleOf(AcDbEntity* ent, AcDbHandle handle) { ent->setSeqendHandle(handle); }

}  // namespace zr::dxf
