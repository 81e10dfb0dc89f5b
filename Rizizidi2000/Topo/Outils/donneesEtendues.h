// The module's own extended entity data ("ZIZURERO"): groups of values between a 1002 "{" and a
// 1002 "}", each known by its first value, its key.
#pragma once

#include "core/resbuf.h"

// The extended-data nodes of a LISP value: `valeur` is the node of a list (RTLB, its items
// following up to the matching RTLE) or of a 2D or 3D point. A real gives a 1040, a 16-bit integer
// a 1070, a string a 1000; a point its two or three coordinates as 1040. A new chain the caller
// releases, or null: nothing to convert, or an item of another kind (said on the command line:
// the whole value is refused, so that no group is stored with an item missing).
resbuf* buildxdata(const resbuf* valeur);

// Puts `groupe` (a chain the list takes over) into the entity list `definition`, as acdbEntGetX
// gives it with the application "ZIZURERO": the values of the group whose key equals the first
// node of `groupe` (same type; 1000 ignoring case, 1040 and 1070 exactly) are replaced, the braces
// kept; without such a group it is appended between braces, after a -3 and a 1001 "ZIZURERO"
// when the list has no extended data yet. Nothing happens for an empty `groupe`.
void remplacerGroupe(resbuf*& definition, resbuf* groupe);
