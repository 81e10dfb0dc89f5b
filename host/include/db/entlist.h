// The entity-list functions: entities as result-buffer chains of DXF groups (-1 entity name,
// 0 type, 330 owner, 5 handle, 100 subclass markers, 8 layer, 62 colour, 10/11 points ...),
// entity names, handles and registered applications.
#pragma once

#include "core/ads.h"
#include "core/resbuf.h"
#include "db/dbid.h"
#include "db/errorstatus.h"

class AcDbDatabase;

// ads_name <-> id. An entity name is {key, database serial}; names of a deleted database or of
// no object fail (eInvalidInput / eNullObjectId).
Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id);
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);

// The entity's list (the caller frees it), or null when the name is not a live entity.
// acdbEntGetX adds the extended data of the applications named in `apps` (a chain of RTSTR
// nodes, "*" for every application) after group -3.
resbuf* acdbEntGet(const ads_name ent);
resbuf* acdbEntGetX(const ads_name ent, const resbuf* apps);
// Changes an entity from a list holding its -1 name. A list with subclass markers (100) is
// taken as the whole entity (as acdbEntGet gives it); a list without them changes only the
// groups it names. Extended data after -3 replaces that of the applications named. RTNORM,
// or RTERROR when the entity cannot be opened, the list is malformed or a value is refused
// (the entity unchanged then).
int acdbEntMod(const resbuf* list);
// Makes an entity in model space of the working database from a list starting with (0 type)
// (RTDXF0 accepted for 0). Missing groups take their defaults (layer: the current layer;
// a layer that does not exist is made). RTNORM or RTERROR. Sub-entities (VERTEX, ATTRIB,
// SEQEND) are not made one by one: complex entities come whole through AcDb classes.
int acdbEntMake(const resbuf* list);
// Redraw request: RTNORM for a live entity, RTERROR otherwise (nothing to redraw here).
int acdbEntUpd(const ads_name ent);
// The entity after `ent` in the drawing (model space then paper space, creation order, erased
// ones skipped); the first entity when `ent` is null. After a complex entity (old-style
// polyline, block reference with attributes) come its vertices or attributes, then the next
// entity. RTNORM, or RTERROR at the end.
int acdbEntNext(const ads_name ent, ads_name result);
int acdbEntLast(ads_name result);

// Erases the entity, or brings it back when it is erased. RTNORM or RTERROR.
int acdbEntDel(const ads_name ent);
// The entity of a handle's hex text in the working database. RTNORM or RTERROR.
int acdbHandEnt(const char* handle, ads_name result);
// Registers an application name in the working database: RTNORM when newly registered,
// RTERROR when the name is invalid or already registered (as the host does).
int acdbRegApp(const char* appName);
// 1 when `name` is a valid symbol name (not empty, at most 255 characters, none of
// <>/\":;?*|,=` and, unless pipeAllowed, no '|'), else 0.
int acdbSNValid(const char* name, int pipeAllowed);
