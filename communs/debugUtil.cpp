// Drawing path, polyline dump and debugging pause.
#include "debugUtil.h"

#include <cstdlib>
#include <string>

#include "db/dbpl.h"
#include "ed/output.h"
#include "ed/sysvars.h"
#include "ed/userio.h"
#include "memoire.h"

namespace {
// Reads a string system variable into out; a failed read or a value of another type returns false
// with out unchanged, freeing the string when one came back. A null string is read as "".
bool lireTexte(const char* name, std::string& out) {
  resbuf rb{};
  if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTSTR) {
    if (rb.restype == RTSTR) std::free(rb.resval.rstring);
    return false;
  }
  out = rb.resval.rstring ? rb.resval.rstring : "";
  std::free(rb.resval.rstring);
  return true;
}
}  // namespace

// The name is cut at its first dot, so a prefix P and a name a.b.dwg give Pa.
char* getDwgPathNoExt() {
  std::string prefix, name;
  if (!lireTexte("DWGPREFIX", prefix) || !lireTexte("DWGNAME", name)) return dupString("");
  size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  return dupString((prefix + name).c_str());
}

// A null polyline prints nothing and returns 0; vertices are numbered from 1, coordinates and
// bulges with four decimals.
int printPolyline(const char* title, const AcDbPolyline* polyline) {
  if (!polyline) return 0;
  acutPrintf("%s", title ? title : "");
  acutPrintf("\nPolyline %s ", polyline->isClosed() ? "fermée" : "ouverte");
  int n = static_cast<int>(polyline->numVerts());
  for (int i = 0; i < n; ++i) {
    AcGePoint2d p;
    double bulge = 0.0;
    polyline->getPointAt(static_cast<unsigned>(i), p);
    polyline->getBulgeAt(static_cast<unsigned>(i), bulge);
    acutPrintf("\nPoint N° %d X=%10.4f Y=%10.4f Bulge=%10.4f", i + 1, p.x, p.y, bulge);
  }
  return n;
}

int pauseDebug() {
  int value = 0;
  return acedGetInt("  .. PAUSE ..", &value);
}
