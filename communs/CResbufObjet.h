// The parts of CResbuf and CResbufList that reach the drawing: object ids as entity names in a
// chain, the running LISP function's arguments and an object's extended data.
#pragma once

#include "CResbuf.h"
#include "core/resbuf.h"
#include "db/dbid.h"

class AcDbObject;

// 330 entity name, or (90, -9999999) for a null or unnamed id; 1 when appended.
int addObjectId(CResbuf& chaine, const AcDbObjectId& id);
// (90, -9999999) gives a null id; 330 gives the id of its entity name (null when it no longer
// resolves); anything else 0 with the cursor unchanged.
int getObjectId(CResbuf& chaine, AcDbObjectId& id);

// The list's head = a copy of the running LISP function's arguments (the host keeps its own
// chain, so the list owns and later releases only the copy). Replaces the head without
// releasing it.
resbuf* getArgs(CResbufList& liste);
// The list's head = the object's extended data for that application (null when none).
resbuf* getXData(CResbufList& liste, AcDbObject* object, const char* application);
