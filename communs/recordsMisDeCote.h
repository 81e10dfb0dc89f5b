// Records of a drawing that could not be read, kept aside rather than replaced: the entry moves
// to a name that says so, its data untouched, and the module's new data takes the old key.
#pragma once

#include "compat/cstring.h"
#include "db/dbid.h"
#include "db/dbmain.h"

// What an owner's extension dictionary holds under a key: nothing, an xrecord, or another
// object (a record the drawing file held but whose data could not be decoded, kept as read).
enum class etatRecord { absent, xrecord, autre };
etatRecord etatRecordExtDict(AcDbObjectId owner, const char* key);

// The name a record put aside gets: the first of "<key>_ILLISIBLE", "<key>_ILLISIBLE_2",
// "<key>_ILLISIBLE_3" ... not used in the owner's extension dictionary.
CString nomMisDeCote(AcDbObjectId owner, const char* key);

// Moves the entry `key` of the owner's extension dictionary to the name nomMisDeCote gives,
// which `nom` receives; the object and its data are not touched. eOk when moved, eKeyNotFound
// when there is no such entry, another status when the dictionary cannot be changed.
Acad::ErrorStatus mettreDeCoteRecord(AcDbObjectId owner, const char* key, CString& nom);
