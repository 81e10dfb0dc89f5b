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
// RTREAL is accepted for an integer variable, any number for a real one; a 2D point for a 3D one;
// CECOLOR also takes a colour number (256 BYLAYER, 0 BYBLOCK, 1..255).
// RTNORM; RTERROR for an unknown or read-only name, a value of the wrong type or out of range.
int acedSetVar(const char* sym, const resbuf* val);
