// System variables: acedGetVar and acedSetVar over a table of names with their types,
// defaults, read-only flags and where each value lives (the session, the current document or
// its view). Names are case-insensitive.
#pragma once

#include <cstdint>
#include <string>

#include "core/resbuf.h"

// Fills `result` (its rbnext untouched; a string is malloc'ed and belongs to the caller) with the
// variable's value. RTNORM; RTERROR for an unknown name or a null argument.
int acedGetVar(const char* sym, resbuf* result);
// Sets a variable from the first node of `val`. An integer given as RTSHORT, RTLONG or a whole
// RTREAL is accepted for an integer variable, any number for a real one; a 2D point for a 3D one.
// RTNORM; RTERROR for an unknown or read-only name, a value of the wrong type or out of range.
int acedSetVar(const char* sym, const resbuf* val);

namespace zr::ed {
// Sets a variable, read-only ones included (the host's own updates: DWGNAME, ERRNO ...).
// Same checks of type as acedSetVar; RTNORM or RTERROR.
int setSysVarInternal(const char* sym, const resbuf* val);
// Shortcuts for the host's code: the value as an integer, a real or a string (0 / "" when the
// variable is unknown or of another type).
int sysVarInt(const char* sym);
double sysVarReal(const char* sym);
std::string sysVarString(const char* sym);
void setSysVarInt(const char* sym, int value);  // bypasses the read-only flag
void setSysVarString(const char* sym, const char* value);
// Back to the defaults: session values and those of the current document.
void resetSysVars();
}  // namespace zr::ed
