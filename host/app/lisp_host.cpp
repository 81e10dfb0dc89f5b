// The host's LISP functions that reach the drawing and the editor: entlast, entnext, entget,
// handent, ssget, sslength, ssname, getvar, setvar, command and acad_colordlg.
#include <cmath>
#include <string>
#include <vector>

#include "db/entlist.h"
#include "ed/hostcommands.h"
#include "ed/selset.h"
#include "ed/sysvars.h"
#include "lisp/interp.h"
#include "ui/commdlg.h"

namespace {

using zr::lisp::Kind;
using zr::lisp::Value;
using Args = std::vector<Value>;

bool arity(const Args& a, size_t min, size_t max, std::string& e) {
  if (a.size() >= min && a.size() <= max) return true;
  e = a.size() < min ? "nombre d'arguments insuffisant" : "nombre d'arguments trop grand";
  return false;
}

bool needKind(const Value& v, Kind kind, const char* what, std::string& e) {
  if (v.kind == kind) return true;
  e = std::string("type d'argument incorrect: ") + what + " " + zr::lisp::printValue(v);
  return false;
}

bool nameResult(int status, const ads_name name, Value& r) {
  r = status == RTNORM ? Value::ename(name) : Value::nil();
  return true;
}

bool fnEntlast(Args& a, Value& r, std::string& e) {
  if (!arity(a, 0, 0, e)) return false;
  ads_name n = {0, 0};
  return nameResult(acdbEntLast(n), n, r);
}

bool fnEntnext(Args& a, Value& r, std::string& e) {
  if (!arity(a, 0, 1, e)) return false;
  ads_name n = {0, 0};
  if (a.empty() || a[0].isNil()) return nameResult(acdbEntNext(nullptr, n), n, r);
  if (!needKind(a[0], Kind::Ename, "lentityp", e)) return false;
  return nameResult(acdbEntNext(a[0].name, n), n, r);
}

bool fnHandent(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needKind(a[0], Kind::Str, "stringp", e)) return false;
  ads_name n = {0, 0};
  return nameResult(acdbHandEnt(a[0].s.c_str(), n), n, r);
}

bool fnEntget(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 2, e) || !needKind(a[0], Kind::Ename, "lentityp", e)) return false;
  resbuf* apps = nullptr;
  if (a.size() == 2 && !a[1].isNil()) {
    if (a[1].kind == Kind::List) apps = zr::lisp::toResbufChain(a[1].items);
    else apps = zr::lisp::toResbufChain({a[1]});
  }
  resbuf* list = apps != nullptr ? acdbEntGetX(a[0].name, apps) : acdbEntGet(a[0].name);
  acutRelRb(apps);
  if (list == nullptr) {
    r = Value::nil();
    return true;
  }
  std::vector<Value> items;
  const bool ok = zr::lisp::readResbufChain(list, items);
  acutRelRb(list);
  if (!ok) {
    e = "liste d'entité illisible";
    return false;
  }
  r = Value::list(std::move(items));
  return true;
}

// (ssget [mode] [pt1 [pt2]] [filter]): mode strings as the host takes them ("_X", "_W" ...).
bool fnSsget(Args& a, Value& r, std::string& e) {
  if (!arity(a, 0, 4, e)) return false;
  size_t k = 0;
  std::string mode;
  const char* modeText = nullptr;
  if (k < a.size() && a[k].kind == Kind::Str) {
    mode = a[k++].s;
    modeText = mode.c_str();
  }
  ads_point pts[2] = {{0, 0, 0}, {0, 0, 0}};
  const void* p[2] = {nullptr, nullptr};
  for (int n = 0; n < 2 && k < a.size() && a[k].isPoint(); ++n, ++k) {
    for (size_t c = 0; c < a[k].items.size(); ++c) pts[n][c] = a[k].items[c].number();
    p[n] = pts[n];
  }
  resbuf* filter = nullptr;
  if (k < a.size() && a[k].kind == Kind::List) {
    // Filter lists are (code . value) pairs: make them DXF groups.
    const std::vector<Value> pairs = a[k].items;
    resbuf** link = &filter;
    for (const auto& pair : pairs) {
      if (pair.kind != Kind::List || pair.items.empty() || pair.items[0].kind != Kind::Int) continue;
      const int code = pair.items[0].i;
      Value rest = pair.items.size() == 2 && pair.dotted ? pair.items[1] : Value::nil();
      if (!pair.dotted) {
        rest = Value::list(std::vector<Value>(pair.items.begin() + 1, pair.items.end()));
      }
      resbuf* rb = acutNewRb(code == 0 ? RTDXF0 : code);
      if (rb == nullptr) break;
      switch (acutRbValueKind(code == 0 ? RTSTR : code)) {
        case RbValueKind::String: acutSetRbString(rb, rest.kind == Kind::Str ? rest.s.c_str() : ""); break;
        case RbValueKind::Real: rb->resval.rreal = rest.isNumber() ? rest.number() : 0.0; break;
        case RbValueKind::Short: rb->resval.rint = static_cast<short>(rest.isNumber() ? rest.number() : 0); break;
        case RbValueKind::Long: rb->resval.rlong = static_cast<int32_t>(rest.isNumber() ? rest.number() : 0); break;
        case RbValueKind::Point:
          for (size_t c = 0; c < 3 && c < rest.items.size(); ++c) rb->resval.rpoint[c] = rest.items[c].number();
          break;
        default: break;
      }
      *link = rb;
      link = &rb->rbnext;
    }
  }
  ads_name ss = {0, 0};
  const int status = acedSSGet(modeText, p[0], p[1], filter, ss);
  acutRelRb(filter);
  r = status == RTNORM ? Value::picks(ss) : Value::nil();
  return true;
}

bool fnSslength(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needKind(a[0], Kind::Picks, "lselsetp", e)) return false;
  long n = 0;
  if (acedSSLength(a[0].name, &n) != RTNORM) {
    r = Value::nil();
    return true;
  }
  r = Value::integer(static_cast<int32_t>(n));
  return true;
}

bool fnSsname(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e) || !needKind(a[0], Kind::Picks, "lselsetp", e)) return false;
  if (!a[1].isNumber()) return needKind(a[1], Kind::Int, "fixnump:", e);
  ads_name n = {0, 0};
  return nameResult(acedSSName(a[0].name, static_cast<long>(a[1].number()), n), n, r);
}

bool fnGetvar(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needKind(a[0], Kind::Str, "stringp", e)) return false;
  resbuf value{};
  if (acedGetVar(a[0].s.c_str(), &value) != RTNORM) {
    r = Value::nil();
    return true;
  }
  const resbuf* cursor = &value;
  value.rbnext = nullptr;
  const bool ok = zr::lisp::readResbufValue(cursor, r);
  if (value.restype == RTSTR) std::free(value.resval.rstring);
  if (!ok) r = Value::nil();
  return true;
}

bool fnSetvar(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e) || !needKind(a[0], Kind::Str, "stringp", e)) return false;
  resbuf* value = zr::lisp::toResbufChain({a[1]});
  if (value == nullptr) {
    e = "valeur refusée";
    return false;
  }
  const int status = acedSetVar(a[0].s.c_str(), value);
  acutRelRb(value);
  if (status != RTNORM) {
    e = "valeur refusée pour " + a[0].s + ": " + zr::lisp::printValue(a[1]);
    return false;
  }
  r = a[1];
  return true;
}

bool fnCommand(Args& a, Value& r, std::string& e) {
  for (auto& v : a) {
    if (v.isNil()) v = Value::str("");  // nil stands for Enter, as "" does
  }
  resbuf* chain = zr::lisp::toResbufChain(a);
  if (!a.empty() && chain == nullptr) {
    e = "mémoire insuffisante";
    return false;
  }
  const int status = acedCmd(chain);
  acutRelRb(chain);
  if (status != RTNORM) {
    e = "la commande a échoué";
    return false;
  }
  r = Value::nil();
  return true;
}

// (acad_colordlg index [flag]): the chosen colour index, or nil when cancelled.
bool fnColorDialog(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 2, e)) return false;
  if (!a[0].isNumber()) return needKind(a[0], Kind::Int, "fixnump:", e);
  const int initial = static_cast<int>(a[0].number());
  const bool allowByLayer = a.size() < 2 || !a[1].isNil();
  int chosen = initial;
  r = zr::ui::colorDialog(initial, allowByLayer, chosen) == 1 ? Value::integer(chosen) : Value::nil();
  return true;
}

struct Registration {
  Registration() {
    zr::lisp::registerBuiltin("ENTLAST", fnEntlast);
    zr::lisp::registerBuiltin("ENTNEXT", fnEntnext);
    zr::lisp::registerBuiltin("ENTGET", fnEntget);
    zr::lisp::registerBuiltin("HANDENT", fnHandent);
    zr::lisp::registerBuiltin("SSGET", fnSsget);
    zr::lisp::registerBuiltin("SSLENGTH", fnSslength);
    zr::lisp::registerBuiltin("SSNAME", fnSsname);
    zr::lisp::registerBuiltin("GETVAR", fnGetvar);
    zr::lisp::registerBuiltin("SETVAR", fnSetvar);
    zr::lisp::registerBuiltin("COMMAND", fnCommand);
    zr::lisp::registerBuiltin("ACAD_COLORDLG", fnColorDialog);
  }
} registration;

}  // namespace
