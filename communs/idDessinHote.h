// The glue's conversions between the drawing's ids and the engines' plain ones (idDessin).
#pragma once

#include "db/dbid.h"
#include "idDessin.h"

// The stub pointer travels as its integer value and `versObjectId` turns it back, so the round
// trip gives the same id.
inline idDessin versIdDessin(const AcDbObjectId& id) { return idDessin(reinterpret_cast<std::uintptr_t>(id.stub())); }
inline AcDbObjectId versObjectId(idDessin id) { return AcDbObjectId(reinterpret_cast<AcDbStub*>(id.valeur())); }

inline idsDessin versIdsDessin(const AcDbObjectIdArray& ids) {
  idsDessin r;
  r.reserve(static_cast<size_t>(ids.length()));
  // Reserved first so the copy allocates once; the order of the ids is kept.
  for (int i = 0; i < ids.length(); ++i) r.push_back(versIdDessin(ids[i]));
  return r;
}
inline AcDbObjectIdArray versObjectIds(const idsDessin& ids) {
  AcDbObjectIdArray r;
  for (const idDessin id : ids) r.append(versObjectId(id));
  return r;
}
