// The host's LISP functions that reach the drawing and the editor: entlast, entnext, handent,
// ssget, sslength, ssname, getvar, setvar, command and acad_colordlg.
#include <cmath>
#include <string>
#include <vector>

#include "app/lisp_groups.h"
#include "core/numeric.h"
#include "core/text.h"
#include "db/entlist.h"
#include "ed/edinternal.h"
#include "ed/hostcommands.h"
#include "ed/selset.h"
#include "ed/sysvars.h"
#include "lisp/args.h"
#include "lisp/interp.h"
#include "ui/commdlg.h"
#include "ui/commdlginternal.h"

namespace {

using zr::lisp::Kind;
using zr::lisp::Value;
using namespace zr::lisp::detail;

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
  if (!needEname(a[0], e)) return false;
  return nameResult(acdbEntNext(a[0].name, n), n, r);
}

bool fnHandent(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needString(a[0], e)) return false;
  ads_name n = {0, 0};
  return nameResult(acdbHandEnt(a[0].s.c_str(), n), n, r);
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
  if (k < a.size() && a[k].kind == Kind::List && !zr::app::groupsFromList(a[k], filter, e)) return false;
  ads_name ss = {0, 0};
  const int status = acedSSGet(modeText, p[0], p[1], filter, ss);
  acutRelRb(filter);
  // A filter's match stopped by the interrupt key cancels, as wcmatch does: no partial set.
  if (status == RTCAN && zr::ed::takeRequestedBreak()) {
    e = "fonction annulée";
    return false;
  }
  // The set is LISP's: released once no value names it, so that a loop of ssget keeps no more
  // sets than its variables hold.
  r = status == RTNORM ? Value::ownedPicks(ss) : Value::nil();
  return true;
}

bool fnSslength(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needPicks(a[0], e)) return false;
  long n = 0;
  if (acedSSLength(a[0].name, &n) != RTNORM) {
    r = Value::nil();
    return true;
  }
  r = Value::integer(static_cast<int32_t>(n));
  return true;
}

bool fnSsname(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e) || !needPicks(a[0], e)) return false;
  if (!a[1].isNumber()) return needInt(a[1], e);
  ads_name n = {0, 0};
  long index = -1;  // an index beyond a long names no member
  zr::num::toInteger(a[1].number(), index);
  return nameResult(acedSSName(a[0].name, index, n), n, r);
}

bool fnGetvar(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needString(a[0], e)) return false;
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
  if (!arity(a, 2, 2, e) || !needString(a[0], e)) return false;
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
  if (!a[0].isNumber()) return needInt(a[0], e);
  const int initial = zr::num::clampedInteger(a[0].number(), 0, 256, 7);
  const bool allowByLayer = a.size() < 2 || !a[1].isNil();
  int chosen = initial;
  r = zr::ui::colorDialog(initial, allowByLayer, chosen) == 1 ? Value::integer(chosen) : Value::nil();
  return true;
}

// An expression typed at an entity or selection prompt: the entity it names, or the members of
// the selection set it gives.
bool entitiesOfExpression(std::string_view text, std::vector<std::array<int64_t, 2>>& out, std::string& error) {
  Value v;
  if (!zr::lisp::evalText(text, v, error)) return false;
  if (v.kind == Kind::Ename) {
    out.push_back({v.name[0], v.name[1]});
    return true;
  }
  if (v.kind == Kind::Picks) {
    long n = 0;
    if (acedSSLength(v.name, &n) != RTNORM) {
      error = "jeu de sélection libéré";
      return false;
    }
    for (long i = 0; i < n; ++i) {
      ads_name e;
      if (acedSSName(v.name, i, e) == RTNORM) out.push_back({e[0], e[1]});
    }
    return true;
  }
  error = "l'expression donne " + zr::text::shortened(zr::lisp::printValue(v)) +
          ", ni un nom d'entité ni un jeu de sélection";
  return false;
}

struct Registration {
  Registration() {
    zr::ed::setEntityExpressionEvaluator(entitiesOfExpression);
    zr::lisp::setBreakCheck([] { return zr::ed::takeRequestedBreak(); });
    zr::lisp::setSelectionRelease([](const int64_t name[2]) { acedSSFree(name); });
    zr::lisp::registerBuiltins({
        {"ENTLAST", fnEntlast},
        {"ENTNEXT", fnEntnext},
        {"HANDENT", fnHandent},
        {"SSGET", fnSsget},
        {"SSLENGTH", fnSslength},
        {"SSNAME", fnSsname},
        {"GETVAR", fnGetvar},
        {"SETVAR", fnSetvar},
        {"COMMAND", fnCommand},
        {"ACAD_COLORDLG", fnColorDialog},
    });
  }
} registration;

}  // namespace
