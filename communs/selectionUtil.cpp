// Filtered selections and selection sets of the common library.
#include "selectionUtil.h"

#include "db/dbmain.h"
#include "db/entlist.h"
#include "ed/output.h"
#include "ed/selset.h"

// With values {"LINE","CIRCLE"} and code 0 the filter is (-4 . "<OR") (0 . "LINE") (0 . "CIRCLE")
// (-4 . "OR>"); an empty array gives an OR with no term.
bool selectFilteredOr(const CStringArray& values, int code, ads_name selection, int interactive) {
  resbuf* filter = acutBuildList(-4, "<OR", 0);
  if (!filter) return false;
  resbuf* last = filter;
  // A literal 0 would end acutBuildList's argument list, so group code 0 is passed as RTDXF0.
  int typeCode = code == 0 ? RTDXF0 : code;
  for (int i = 0; i < values.GetSize(); ++i) {
    last->rbnext = acutBuildList(typeCode, values[i].GetString(), 0);
    // A failed node releases the whole chain built so far.
    if (!last->rbnext) {
      acutRelRb(filter);
      return false;
    }
    last = last->rbnext;
  }
  last->rbnext = acutBuildList(-4, "OR>", 0);
  int rc;
  if (interactive) {
    acutPrintf("\nSelectionnez :");
    rc = acedSSGet(nullptr, nullptr, nullptr, filter, selection);
  } else {
    rc = acedSSGet("X", nullptr, nullptr, filter, selection);
  }
  // The filter is released in both branches; the selection set itself belongs to the caller.
  acutRelRb(filter);
  return rc == RTNORM;
}

bool selectFiltered(const char* value, int code, ads_name selection, int interactive) {
  CStringArray values;
  values.Add(value ? value : "");
  return selectFilteredOr(values, code, selection, interactive);
}

// Members whose name or id cannot be read are passed over. The set is freed even when its length
// cannot be read, so the caller must not use it afterwards.
void selSetToIds(const ads_name selection, AcDbObjectIdArray& ids) {
  long n = 0;
  if (acedSSLength(selection, &n) == RTNORM) {
    for (long i = 0; i < n; ++i) {
      ads_name ent;
      AcDbObjectId id;
      if (acedSSName(selection, i, ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk) ids.append(id);
    }
  }
  acedSSFree(selection);
}

int openSelSet(const ads_name selection, tableauEntites& entities, AcDb::OpenMode mode) {
  long n = 0;
  if (acedSSLength(selection, &n) != RTNORM) return 0;
  for (long i = 0; i < n; ++i) {
    ads_name ent;
    AcDbObjectId id;
    AcDbEntity* e = nullptr;
    if (acedSSName(selection, i, ent) != RTNORM || acdbGetObjectId(id, ent) != Acad::eOk) continue;
    // Entities that fail to open are left out, and 1 is returned even when none opened.
    if (acdbOpenAcDbEntity(e, id, mode) == Acad::eOk) entities.append(e);
  }
  return 1;
}

// The array is not emptied: its pointers are closed but stay in it, and the count includes null
// entries.
int closeSelSet(const ads_name selection, tableauEntites& entities) {
  acedSSFree(selection);
  int n = entities.length();
  for (int i = 0; i < n; ++i) {
    if (entities[i]) entities[i]->close();
  }
  return n;
}

int readSelectionEntry(const resbuf* list, int* method, ads_name entity, ads_name entity2, short* index,
                       AcGePoint3d* point, AcGeVector3d* vector) {
  if (!list || list->restype != RTLB) return 0;
  const resbuf* rb = list->rbnext;
  if (!rb) return 0;
  // The method may come as a long or as a short.
  int m = rb->restype == RTLONG ? rb->resval.rlong : rb->resval.rint;
  if (method) *method = m;
  rb = rb->rbnext;
  if (rb && rb->restype == RTENAME) {
    if (entity) { entity[0] = rb->resval.rlname[0]; entity[1] = rb->resval.rlname[1]; }
    if (entity2) { entity2[0] = rb->resval.rlname[0]; entity2[1] = rb->resval.rlname[1]; }
  }
  rb = rb ? rb->rbnext : nullptr;
  if (rb && index) *index = rb->resval.rint;
  rb = rb ? rb->rbnext : nullptr;
  // Only methods 1 and 4 carry a point descriptor; for the others, point and vector are left as
  // they were.
  if (m == 1 || m == 4) {
    // (point-descriptor-id point [vector]) after its own list start.
    if (rb && rb->restype == RTLB) rb = rb->rbnext;
    if (rb) rb = rb->rbnext;  // the descriptor id
    // A 2D point gets z 0.
    if (rb && (rb->restype == RT3DPOINT || rb->restype == RTPOINT) && point) {
      point->set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0);
    }
    rb = rb ? rb->rbnext : nullptr;
    if (rb && rb->restype == RT3DPOINT && vector) {
      vector->set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    }
  }
  return 1;
}
