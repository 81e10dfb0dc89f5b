// Attribute values of block references, set by tag (tags compare ignoring case).
#pragma once

#include "compat/cstring.h"
#include "core/ads.h"
#include "db/dbid.h"

class AcDbBlockReference;

// Every attribute of the reference whose tag is tags[k] gets the text values[k]. The number of
// attributes changed.
int modifierAttributs(AcDbBlockReference* reference, const CStringArray& tags, const CStringArray& values);
int modifierAttribut(AcDbBlockReference* reference, const char* tag, const char* value);
// The same on the entity of that id (or LISP entity name) when it is a block reference; else 0.
int modifierAttributParId(AcDbObjectId id, const char* tag, const char* value);
int modifierAttributParNom(const ads_name entity, const char* tag, const char* value);
int modifierAttributsParId(AcDbObjectId id, const CStringArray& tags, const CStringArray& values);
