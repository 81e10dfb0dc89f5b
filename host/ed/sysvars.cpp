// The table of system variables and acedGetVar / acedSetVar.
#include "ed/graphicsinternal.h"
#include "ed/sysvars.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>

#include "core/numeric.h"
#include "core/text.h"
#include "ed/edinternal.h"
#include "ed/edstate.h"
#include "ed/graphics.h"
#include "ed/sysvarsinternal.h"

namespace zr::ed {

namespace {

// Selects where read() and write() find a variable's value.
enum class Scope {
  Session,   // one value for the whole session
  Document,  // one value per document
  View,      // computed from the document's view state
  Header,    // the drawing's header (through the header store), else per document
};

// One row of the table. `type` is an RT code, and only the default field matching it is
// meaningful. minInt and maxInt are checked only for RTSHORT and RTLONG variables, in convert().
struct VarDef {
  const char* name;
  short type;
  Scope scope;
  bool readOnly;
  double real[3];    // default of a real or point
  int32_t integer;   // default of an integer
  const char* text;  // default of a string
  int32_t minInt, maxInt;
};

constexpr int32_t kShortMin = -32768, kShortMax = 32767;

// The host's variables that the plug-ins and this layer read. Defaults are those of a new
// metric drawing.
const VarDef kVars[] = {
    {"ANGBASE", RTREAL, Scope::Document, false, {0, 0, 0}, 0, "", 0, 0},
    {"ANGDIR", RTSHORT, Scope::Document, false, {0, 0, 0}, 0, "", 0, 1},
    {"AUNITS", RTSHORT, Scope::Document, false, {0, 0, 0}, 0, "", 0, 4},
    {"AUPREC", RTSHORT, Scope::Document, false, {0, 0, 0}, 0, "", 0, 8},
    {"BLIPMODE", RTSHORT, Scope::Session, false, {0, 0, 0}, 0, "", 0, 1},
    {"CECOLOR", RTSTR, Scope::Header, false, {0, 0, 0}, 0, "BYLAYER", 0, 0},
    {"CLAYER", RTSTR, Scope::Header, false, {0, 0, 0}, 0, "0", 0, 0},
    {"CMDECHO", RTSHORT, Scope::Session, false, {0, 0, 0}, 1, "", 0, 1},
    {"CVPORT", RTSHORT, Scope::View, false, {0, 0, 0}, 2, "", 1, kShortMax},
    {"DIMZIN", RTSHORT, Scope::Document, false, {0, 0, 0}, 0, "", 0, 15},
    {"DWGNAME", RTSTR, Scope::Document, true, {0, 0, 0}, 0, "Dessin1.dxf", 0, 0},
    {"DWGPREFIX", RTSTR, Scope::Document, true, {0, 0, 0}, 0, "", 0, 0},
    {"ECRAN", RTSHORT, Scope::Session, true, {0, 0, 0}, 1, "", 0, 1},
    {"ELEVATION", RTREAL, Scope::Document, false, {0, 0, 0}, 0, "", 0, 0},
    {"ERRNO", RTSHORT, Scope::Session, false, {0, 0, 0}, 0, "", kShortMin, kShortMax},
    {"FILEDIA", RTSHORT, Scope::Session, false, {0, 0, 0}, 1, "", 0, 1},
    {"HIGHLIGHT", RTSHORT, Scope::Session, false, {0, 0, 0}, 1, "", 0, 1},
    {"LASTPOINT", RT3DPOINT, Scope::View, false, {0, 0, 0}, 0, "", 0, 0},
    {"LIMCHECK", RTSHORT, Scope::Document, false, {0, 0, 0}, 0, "", 0, 1},
    {"LIMMAX", RTPOINT, Scope::Document, false, {420, 297, 0}, 0, "", 0, 0},
    {"LIMMIN", RTPOINT, Scope::Document, false, {0, 0, 0}, 0, "", 0, 0},
    {"LUNITS", RTSHORT, Scope::Document, false, {0, 0, 0}, 2, "", 1, 5},
    {"LUPREC", RTSHORT, Scope::Document, false, {0, 0, 0}, 4, "", 0, 8},
    {"OSMODE", RTSHORT, Scope::Session, false, {0, 0, 0}, 4133, "", 0, kShortMax},
    {"PICKBOX", RTSHORT, Scope::Session, false, {0, 0, 0}, 3, "", 0, 50},
    {"PICKSTYLE", RTSHORT, Scope::Document, false, {0, 0, 0}, 1, "", 0, 3},
    {"SCREENSIZE", RTPOINT, Scope::View, true, {0, 0, 0}, 0, "", 0, 0},
    {"TEXTSIZE", RTREAL, Scope::Header, false, {2.5, 0, 0}, 0, "", 0, 0},
    {"TEXTSTYLE", RTSTR, Scope::Header, false, {0, 0, 0}, 0, "Standard", 0, 0},
    {"TILEMODE", RTSHORT, Scope::Header, false, {0, 0, 0}, 1, "", 0, 1},
    {"UNITMODE", RTSHORT, Scope::Document, false, {0, 0, 0}, 0, "", 0, 1},
    {"VIEWCTR", RT3DPOINT, Scope::View, true, {0, 0, 0}, 0, "", 0, 0},
    {"VIEWSIZE", RTREAL, Scope::View, true, {0, 0, 0}, 0, "", 0, 0},
};

// Null until setHeaderStore is called. While it is null, Header variables live in the per-document
// map.
HeaderStore* headerStore = nullptr;

// Keys are the table's spelling of each name. Lookups in any case reach the same entry because
// find() maps every symbol to its row first.
std::map<std::string, SysValue>& sessionValues() {
  static std::map<std::string, SysValue> values;
  return values;
}

// A linear, case-insensitive search. A null or unknown name gives null.
const VarDef* find(const char* sym) {
  if (sym == nullptr) return nullptr;
  for (const VarDef& d : kVars)
    if (zr::text::equalNoCase(sym, d.name)) return &d;
  return nullptr;
}

SysValue defaultValue(const VarDef& d) {
  SysValue v;
  v.type = d.type;
  std::copy(d.real, d.real + 3, v.real);
  v.integer = d.integer;
  v.text = d.text;
  return v;
}

SysValue read(const VarDef& d) {
  EdDocState& st = currentDocState();
  // View variables are rebuilt from the document's view state on every read. They are never stored
  // in the value maps.
  if (d.scope == Scope::View) {
    SysValue v = defaultValue(d);
    const std::string name = d.name;
    if (name == "VIEWSIZE") v.real[0] = st.viewSize;
    if (name == "VIEWCTR") std::copy(st.viewCenter, st.viewCenter + 3, v.real);
    if (name == "LASTPOINT") std::copy(st.lastPoint, st.lastPoint + 3, v.real);
    if (name == "SCREENSIZE") {
      v.real[0] = st.screenWidth;
      v.real[1] = st.screenHeight;
    }
    if (name == "CVPORT") v.integer = st.currentViewport;
    return v;
  }
  // The header store is tried first. If it does not report the name, the read falls through to the
  // document's map.
  if (d.scope == Scope::Header && headerStore != nullptr) {
    SysValue v = defaultValue(d);
    if (headerStore->read(d.name, v)) return v;
  }
  // ECRAN always reflects hasScreen(), whatever value is stored.
  if (std::string_view(d.name) == "ECRAN") {
    SysValue v = defaultValue(d);
    v.integer = hasScreen() ? 1 : 0;
    return v;
  }
  // Document variables, and Header variables not served by the store, use the document's map. A
  // variable never set reads as its table default.
  auto& values = d.scope == Scope::Session ? sessionValues() : st.values;
  auto it = values.find(d.name);
  return it != values.end() ? it->second : defaultValue(d);
}

bool write(const VarDef& d, const SysValue& v) {
  EdDocState& st = currentDocState();
  // A write goes to the header store only when the store can already read that name. Otherwise the
  // value is kept per document, matching read().
  if (d.scope == Scope::Header && headerStore != nullptr) {
    SysValue probe = defaultValue(d);
    if (headerStore->read(d.name, probe)) return headerStore->write(d.name, v);
  }
  if (d.scope == Scope::View) {
    const std::string name = d.name;
    if (name == "VIEWSIZE") st.viewSize = v.real[0];
    if (name == "VIEWCTR") std::copy(v.real, v.real + 3, st.viewCenter);
    if (name == "LASTPOINT") std::copy(v.real, v.real + 3, st.lastPoint);
    if (name == "SCREENSIZE") {
      st.screenWidth = zr::num::clampedInteger(v.real[0], 1, 100000, st.screenWidth);
      st.screenHeight = zr::num::clampedInteger(v.real[1], 1, 100000, st.screenHeight);
    }
    // CVPORT is stored as given; convert() has already limited it to 1..32767.
    if (name == "CVPORT") st.currentViewport = v.integer;
    return true;
  }
  auto& values = d.scope == Scope::Session ? sessionValues() : st.values;
  values[d.name] = v;
  return true;
}

bool isInteger(short t) { return t == RTSHORT || t == RTLONG; }

// Converts the node to the variable's type; false when it does not fit.
bool convert(const VarDef& d, const resbuf* val, SysValue& out) {
  out = defaultValue(d);
  const short t = val->restype;
  switch (d.type) {
    case RTSHORT:
    case RTLONG: {
      double n;
      if (t == RTSHORT) n = val->resval.rint;
      else if (t == RTLONG) n = val->resval.rlong;
      else if (t == RTREAL) n = val->resval.rreal;
      else return false;
      // A real is accepted only when whole and in range. For LUNITS (1..5), 2.0 becomes 2, while
      // 2.5 and 6 fail.
      if (n != std::floor(n) || n < d.minInt || n > d.maxInt) return false;
      out.integer = static_cast<int32_t>(n);
      return true;
    }
    case RTREAL:
    case RTANG:
      if (t == RTREAL || t == RTANG) out.real[0] = val->resval.rreal;
      else if (t == RTSHORT) out.real[0] = val->resval.rint;
      else if (t == RTLONG) out.real[0] = val->resval.rlong;
      else return false;
      // Infinities and NaN are refused.
      return std::isfinite(out.real[0]);
    case RTPOINT:
    case RT3DPOINT:
      if (t != RTPOINT && t != RT3DPOINT) return false;
      std::copy(val->resval.rpoint, val->resval.rpoint + 3, out.real);
      // A 2D input, or a 2D variable, drops z. For example, LIMMAX given (100,50,7) is stored as
      // (100,50,0).
      if (t == RTPOINT || d.type == RTPOINT) out.real[2] = 0;
      return true;
    case RTSTR:
      if (std::strcmp(d.name, "CECOLOR") == 0 && (t == RTSHORT || t == RTLONG)) {
        const int32_t n = t == RTSHORT ? val->resval.rint : val->resval.rlong;
        if (n < 0 || n > 256) return false;
        // 256 becomes "BYLAYER", 0 becomes "BYBLOCK", and 7 becomes "7". Numbers outside 0..256
        // fail.
        out.text = n == 256 ? "BYLAYER" : n == 0 ? "BYBLOCK" : std::to_string(n);
        return true;
      }
      if (t != RTSTR || val->resval.rstring == nullptr) return false;
      out.text = val->resval.rstring;
      return true;
    default:
      return false;
  }
}

// `internal` bypasses the read-only flag. An unknown name, a null value or a failed conversion
// gives RTERROR.
int set(const char* sym, const resbuf* val, bool internal) {
  const VarDef* d = find(sym);
  if (d == nullptr || val == nullptr) return RTERROR;
  if (d->readOnly && !internal) return RTERROR;
  SysValue v;
  if (!convert(*d, val, v)) return RTERROR;
  return write(*d, v) ? RTNORM : RTERROR;
}

}  // namespace

// Lets the host update read-only variables such as DWGNAME.
int setSysVarInternal(const char* sym, const resbuf* val) { return set(sym, val, true); }

void setHeaderStore(HeaderStore* store) { headerStore = store; }

// Unknown and non-integer variables give 0, which cannot be told from a stored 0.
int sysVarInt(const char* sym) {
  const VarDef* d = find(sym);
  if (d == nullptr || !isInteger(d->type)) return 0;
  return read(*d).integer;
}

// Only RTREAL variables are read; points and integers give 0.
double sysVarReal(const char* sym) {
  const VarDef* d = find(sym);
  if (d == nullptr || d->type != RTREAL) return 0;
  return read(*d).real[0];
}

std::string sysVarString(const char* sym) {
  const VarDef* d = find(sym);
  if (d == nullptr || d->type != RTSTR) return {};
  return read(*d).text;
}

void setSysVarInt(const char* sym, int value) {
  resbuf rb{};
  rb.restype = RTLONG;
  // The value goes in as RTLONG, which convert() also takes for short, real and CECOLOR variables.
  // The status is discarded, so a rejected value leaves the variable unchanged without notice.
  rb.resval.rlong = value;
  set(sym, &rb, true);
}

void setSysVarString(const char* sym, const char* value) {
  resbuf rb{};
  rb.restype = RTSTR;
  // convert() only reads the string and copies it into the SysValue.
  rb.resval.rstring = const_cast<char*>(value);
  set(sym, &rb, true);
}

void resetSysVars() {
  // Only the session map and the current document's map are cleared. View state, the header store
  // and other documents keep their values.
  sessionValues().clear();
  currentDocState().values.clear();
}

}  // namespace zr::ed

int acedGetVar(const char* sym, resbuf* result) {
  using namespace zr::ed;
  const VarDef* d = find(sym);
  if (d == nullptr || result == nullptr) return RTERROR;
  const SysValue v = read(*d);
  // The result takes the variable's type, even though the value written below depends on it.
  result->restype = d->type;
  switch (d->type) {
    case RTSHORT:
      // Short ranges in the table keep integer values within a short.
      result->resval.rint = static_cast<short>(v.integer);
      break;
    case RTLONG:
      result->resval.rlong = v.integer;
      break;
    case RTREAL:
      result->resval.rreal = v.real[0];
      break;
    case RTPOINT:
    case RT3DPOINT:
      std::copy(v.real, v.real + 3, result->resval.rpoint);
      break;
    case RTSTR:
      // The caller receives and must release this malloc'd copy.
      result->resval.rstring = static_cast<char*>(std::malloc(v.text.size() + 1));
      if (result->resval.rstring == nullptr) return RTERROR;
      std::memcpy(result->resval.rstring, v.text.c_str(), v.text.size() + 1);
      break;
  }
  return RTNORM;
}

// Unlike setSysVarInternal, this refuses read-only variables.
int acedSetVar(const char* sym, const resbuf* val) { return zr::ed::set(sym, val, false); }
