// The plug-ins' side of LISP: function definitions, arguments and results.
#include "lisp/lisp.h"

#include "core/text.h"
#include "lisp/state.h"

using zr::lisp::Value;
using zr::lisp::detail::state;

// Stores the name in upper case in the current context's table, bound to the running application
// and funcode; defining the same name again replaces the earlier binding. An empty name or no
// running application gives RTERROR.
int acedDefun(const char* name, int funcode) {
  auto& s = state();
  if (name == nullptr || *name == '\0' || s.app == nullptr) return RTERROR;
  s.context().defined[zr::text::toUpper(name)] = {s.app, funcode};
  return RTNORM;
}

// The lookup is in upper case, so "foo" finds "FOO". The entry is removed only when its funcode
// matches and, while an application is running, only if that application defined it.
int acedUndef(const char* name, int funcode) {
  auto& s = state();
  if (name == nullptr) return RTERROR;
  auto& defined = s.context().defined;
  auto it = defined.find(zr::text::toUpper(name));
  if (it == defined.end() || it->second.code != funcode) return RTERROR;
  if (s.app != nullptr && it->second.app != s.app) return RTERROR;
  defined.erase(it);
  return RTNORM;
}

// Reads the innermost call frame; with no function call in progress, there is no frame and this
// returns RTERROR.
int acedGetFunCode() {
  auto& s = state();
  return s.frames.empty() ? RTERROR : s.frames.back()->code;
}

resbuf* acedGetArgs() {
  auto& s = state();
  return s.frames.empty() ? nullptr : s.frames.back()->args;
}

int acedRegFunc(int (*function)(), int funcode) {
  auto& s = state();
  if (s.app == nullptr) return RTERROR;
  // A null function pointer removes the registration for this application and code instead of
  // storing null.
  if (function == nullptr) s.directFunctions.erase({s.app, funcode});
  else s.directFunctions[{s.app, funcode}] = function;
  return RTNORM;
}

// Every acedRet* call writes the innermost frame's result, so a later call overwrites an earlier
// one; resultSet marks that a result was given.
static int setResult(Value v) {
  auto& s = state();
  if (s.frames.empty()) return RTERROR;
  s.frames.back()->result = std::move(v);
  s.frames.back()->resultSet = true;
  return RTNORM;
}

int acedRetVoid() { return setResult(Value::voidValue()); }
int acedRetNil() { return setResult(Value::nil()); }
int acedRetT() { return setResult(Value::t()); }
int acedRetInt(int value) { return setResult(Value::integer(value)); }
int acedRetReal(ads_real value) { return setResult(Value::real(value)); }
int acedRetStr(const char* text) { return setResult(Value::str(text != nullptr ? text : "")); }
int acedRetPoint(const ads_point point) { return setResult(Value::point(point, 3)); }

int acedRetName(const ads_name name, int type) {
  // Only RTPICKS and RTENAME are accepted; any other type gives RTERROR.
  if (type == RTPICKS) return setResult(Value::picks(name));
  if (type != RTENAME) return RTERROR;
  return setResult(Value::ename(name));
}

int acedRetList(const resbuf* chain) {
  std::vector<Value> items;
  if (!zr::lisp::readResbufChain(chain, items)) return RTERROR;
  return setResult(Value::list(std::move(items)));
}

int acedRetVal(const resbuf* value) {
  if (value == nullptr) return RTERROR;
  Value v;
  const resbuf* cursor = value;
  // readResbufValue advances the local cursor, so the caller's pointer is left unchanged.
  if (!zr::lisp::readResbufValue(cursor, v)) return RTERROR;
  return setResult(std::move(v));
}

int acedInvoke(const resbuf* args, resbuf** result) {
  // Cleared first, so every failure leaves the caller with a null result.
  if (result != nullptr) *result = nullptr;
  if (args == nullptr || args->restype != RTSTR || args->resval.rstring == nullptr) return RTERROR;
  std::vector<Value> values;
  if (!zr::lisp::readResbufChain(args->rbnext, values)) return RTERROR;
  Value out;
  std::string error;
  if (!zr::lisp::callFunction(args->resval.rstring, values, out, error)) return RTERROR;
  // A void result gives RTNORM with no result chain.
  if (result != nullptr && out.kind != zr::lisp::Kind::Void) {
    *result = zr::lisp::toResbufChain({out});
    if (*result == nullptr) return RTERROR;
  }
  return RTNORM;
}
