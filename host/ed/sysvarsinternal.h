// System variables as the host's own code reads and keeps them: shortcuts by type, the defaults
// again, the store of those the drawing's header holds.
#pragma once

#include <string>

#include "ed/edstate.h"
#include "ed/sysvars.h"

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
