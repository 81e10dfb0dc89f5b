// System variables: acedGetVar and acedSetVar over a table of names with their types,
// defaults, read-only flags and where each value lives (the session, the current document or
// its view). Names are case-insensitive.
#pragma once

#include <cstdint>
#include <string>

#include "core/resbuf.h"
#include "ed/edstate.h"

// Fills `result` (its rbnext untouched; a string is malloc'ed and belongs to the caller) with the
// variable's value. RTNORM; RTERROR for an unknown name or a null argument.
int acedGetVar(const char* sym, resbuf* result);
// Sets a variable from the first node of `val`. An integer given as RTSHORT, RTLONG or a whole
// RTREAL is accepted for an integer variable, any number for a real one; a 2D point for a 3D one;
// CECOLOR also takes a colour number (256 BYLAYER, 0 BYBLOCK, 1..255).
// RTNORM; RTERROR for an unknown or read-only name, a value of the wrong type or out of range.
int acedSetVar(const char* sym, const resbuf* val);

namespace zr::ed {
// Shortcuts for the host's code: the value as an integer, a real or a string (0 / "" when the
// variable is unknown or of another type).
int sysVarInt(const char* sym);
double sysVarReal(const char* sym);
std::string sysVarString(const char* sym);
// Back to the defaults: session values and those of the current document.
void resetSysVars();

// Where the variables kept in the drawing's header (CLAYER, CECOLOR, TEXTSIZE, TEXTSTYLE,
// TILEMODE) live. The database module installs one for the working database; without it, or
// when it does not answer, they are kept per document like the others.
class HeaderStore {
 public:
  virtual ~HeaderStore() = default;
  // False when the value cannot be read (no working database).
  virtual bool read(const char* name, SysValue& value) = 0;
  // False when the header refuses the value (an unknown layer or style ...).
  virtual bool write(const char* name, const SysValue& value) = 0;
};
void setHeaderStore(HeaderStore* store);
}  // namespace zr::ed
