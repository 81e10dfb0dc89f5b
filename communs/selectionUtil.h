// Filtered selections on one group code, selection sets as ids or open entities, and the
// reading of one entry of a selection description list.
#pragma once

#include "compat/cstring.h"
#include "core/ads.h"
#include "core/resbuf.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

class AcDbEntity;
using tableauEntites = AcArray<AcDbEntity*>;

// Selection filtered by (-4 "<OR") (code value)... (-4 "OR>"); code 0 is the entity type.
// Interactive: "\nSelectionnez :" and the user selects; otherwise the whole drawing ("X").
// True when a set was made (RTNORM).
bool selectFilteredOr(const CStringArray& values, int code, ads_name selection, int interactive);
bool selectFiltered(const char* value, int code, ads_name selection, int interactive);
// Appends the id of every member, then frees the set.
void selSetToIds(const ads_name selection, AcDbObjectIdArray& ids);
// Opens every member in `mode`, appending those that opened; 0 when the length cannot be read.
int openSelSet(const ads_name selection, tableauEntites& entities, AcDb::OpenMode mode);
// Frees the set and closes every entity of the array; their number.
int closeSelSet(const ads_name selection, tableauEntites& entities);
// Reads (method entity index [point descriptor]) from a list starting with RTLB. 1 when read,
// 0 when the chain is null or does not start with RTLB.
int readSelectionEntry(const resbuf* list, int* method, ads_name entity, ads_name entity2, short* index,
                       AcGePoint3d* point, AcGeVector3d* vector);
