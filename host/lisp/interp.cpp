// The LISP evaluator: symbols, special forms, calls of built-ins, defuns, lambdas and plug-ins'
// functions, and the built-ins that evaluate (eval, apply, mapcar, set, boundp).
//
// A form being evaluated is held by a copy of its item list: its items stay where they are
// while the code it runs rebinds variables or conses onto lists that share them (see ItemList).
#include "lisp/interp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>

#include <sys/resource.h>
#include <unistd.h>

#include "core/console.h"
#include "core/text.h"
#include "lisp/args.h"
#include "lisp/reader.h"
#include "lisp/state.h"

namespace zr::lisp {
namespace {
bool (*breakCheck)() = nullptr;
}  // namespace

namespace detail {

bool breakAsked(std::string& error) {
  if (breakCheck == nullptr || !breakCheck()) return false;
  error = "fonction annulée";
  return true;
}

State& state() {
  static State s;
  static bool ready = false;
  if (!ready) {
    ready = true;
    registerListBuiltins();
    registerNumberBuiltins();
    registerStringBuiltins();
    registerEvalBuiltins();
  }
  return s;
}

bool callDefined(const Defined& d, const std::vector<Value>& args, Value& result, std::string& error) {
  State& s = state();
  Frame frame;
  frame.code = d.code;
  frame.app = d.app;
  if (!args.empty()) {
    frame.args = toResbufChain(args);
    if (frame.args == nullptr) {
      error = kOutOfMemory;
      return false;
    }
  }
  // Undone however the call ends: memory running out in it unwinds through here.
  struct Restore {
    State& s;
    Frame& frame;
    const void* previousApp;
    ~Restore() {
      s.app = previousApp;
      s.frames.pop_back();
      acutRelRb(frame.args);
      frame.args = nullptr;
    }
  };
  s.frames.push_back(&frame);
  const Restore restore{s, frame, s.app};
  s.app = d.app;
  auto direct = s.directFunctions.find({d.app, d.code});
  if (direct != s.directFunctions.end()) direct->second();
  else if (s.invoker != nullptr) s.invoker(d.app, d.code);
  result = frame.resultSet ? std::move(frame.result) : Value::nil();
  return true;
}

}  // namespace detail

using detail::state;

namespace {

// Deep enough for real programs, shallow enough for the command thread's stack (sanitizers included).
constexpr int kMaxDepth = 400;

uint32_t stepsSinceCheck = 0;

// The interrupt key stops an evaluation that runs long: asked every few thousand steps (a
// form evaluated, a loop turned), as the check may cost a system call.
bool interrupted(std::string& error) {
  if (++stepsSinceCheck < 4096) return false;
  stepsSinceCheck = 0;
  return detail::breakAsked(error);
}

using zr::text::toUpper;

bool evalBody(const ItemList& body, size_t from, Value& result, std::string& error) {
  result = Value::nil();
  for (size_t k = from; k < body.size(); ++k) {
    if (!eval(body[k], result, error)) return false;
  }
  return true;
}

bool isTrue(const Value& v) { return !v.isNil(); }

bool expectSymbol(const Value& v, std::string& error) {
  if (v.kind == Kind::Sym) return true;
  error = "type d'argument incorrect: symbole attendu, trouvé " + printShort(v);
  return false;
}

// Symbols whose value no program may change.
bool isProtected(const std::string& name) { return name == "T" || name == "PI"; }

bool checkAssignable(const Value& symbol, std::string& error) {
  if (!expectSymbol(symbol, error)) return false;
  if (!isProtected(symbol.s)) return true;
  error = "tentative de modifier un symbole protégé: " + symbol.s;
  return false;
}

// Binds parameters and locals around a user function's body, restoring the outer values after.
bool callUser(const detail::UserFunction& f, const std::vector<Value>& args, Value& result,
              std::string& error) {
  if (args.size() != f.params.size()) {
    error = args.size() < f.params.size() ? "nombre d'arguments insuffisant" : "nombre d'arguments trop grand";
    return false;
  }
  auto& variables = state().context().variables;
  std::vector<std::pair<std::string, std::optional<Value>>> saved;
  auto bind = [&](const std::string& name, Value v) {
    auto it = variables.find(name);
    saved.emplace_back(name, it == variables.end() ? std::optional<Value>() : std::optional<Value>(it->second));
    variables[name] = std::move(v);
  };
  // The outer values come back however the body ends: memory running out in it unwinds
  // through here.
  struct Restore {
    std::vector<std::pair<std::string, std::optional<Value>>>& saved;
    ~Restore() {
      auto& after = state().context().variables;
      for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
        if (it->second) after[it->first] = std::move(*it->second);
        else after.erase(it->first);
      }
    }
  } restore{saved};
  for (size_t k = 0; k < args.size(); ++k) bind(f.params[k], args[k]);
  for (const auto& name : f.locals) bind(name, Value::nil());
  return evalBody(f.body, 0, result, error);
}

// The parameter list of defun or lambda: (a b / x y), nil for none.
bool readParameters(const Value& list, detail::UserFunction& f, std::string& error) {
  if (list.isNil()) return true;
  if (list.kind != Kind::List || list.dotted) {
    error = "liste de paramètres attendue: " + printShort(list);
    return false;
  }
  bool locals = false;
  for (const auto& p : list.items) {
    if (!expectSymbol(p, error)) return false;
    if (p.s == "/") {
      locals = true;
      continue;
    }
    (locals ? f.locals : f.params).push_back(p.s);
  }
  return true;
}

// (lambda (params) body ...) as a value: calling it binds the parameters.
bool callLambda(const Value& lambda, const std::vector<Value>& args, Value& result, std::string& error) {
  if (lambda.dotted || lambda.items.size() < 2) {
    error = "lambda: forme incorrecte";
    return false;
  }
  detail::UserFunction f;
  if (!readParameters(lambda.items[1], f, error)) return false;
  f.body = lambda.items.rest(2);
  return callUser(f, args, result, error);
}

bool isLambda(const Value& v) {
  return v.kind == Kind::List && !v.items.empty() && v.items.front().kind == Kind::Sym && v.items.front().s == "LAMBDA";
}

bool defineUser(const ItemList& form, Value& result, std::string& error) {
  if (form.size() < 3) {
    error = "defun: forme incorrecte";
    return false;
  }
  if (!checkAssignable(form[1], error)) return false;
  detail::UserFunction f;
  if (!readParameters(form[2], f, error)) return false;
  f.body = form.rest(3);
  state().context().userFunctions[form[1].s] = std::move(f);
  result = Value::sym(form[1].s);
  return true;
}

bool wrongCount(std::string& error) {
  error = "nombre d'arguments incorrect";
  return false;
}

// (cond (test body ...) ...): the body of the first true test (the test's value when the
// clause has no body); nil when none holds.
bool evalCond(const ItemList& form, Value& result, std::string& error) {
  result = Value::nil();
  for (size_t k = 1; k < form.size(); ++k) {
    const Value& clause = form[k];
    if (clause.kind != Kind::List || clause.dotted) {
      error = "cond: clause incorrecte " + printShort(clause);
      return false;
    }
    const ItemList items = clause.items;
    Value test;
    if (!eval(items[0], test, error)) return false;
    if (!isTrue(test)) continue;
    if (items.size() == 1) {
      result = std::move(test);
      return true;
    }
    return evalBody(items, 1, result, error);
  }
  return true;
}

// Special forms take their arguments unevaluated. `handled` is false when `head` is not one.
bool evalSpecial(const std::string& head, const ItemList& form, Value& result, std::string& error,
                 bool& handled) {
  handled = true;
  const size_t n = form.size();
  if (head == "QUOTE" || head == "FUNCTION") {
    if (n != 2) return wrongCount(error);
    result = form[1];
    return true;
  }
  if (head == "SETQ") {
    if (n < 3 || n % 2 == 0) return wrongCount(error);
    for (size_t k = 1; k < n; k += 2) {
      if (!checkAssignable(form[k], error)) return false;
      if (!eval(form[k + 1], result, error)) return false;
      state().context().variables[form[k].s] = result;
    }
    return true;
  }
  if (head == "IF") {
    if (n < 3 || n > 4) return wrongCount(error);
    Value test;
    if (!eval(form[1], test, error)) return false;
    if (isTrue(test)) return eval(form[2], result, error);
    if (n == 4) return eval(form[3], result, error);
    result = Value::nil();
    return true;
  }
  if (head == "COND") return evalCond(form, result, error);
  if (head == "PROGN") return evalBody(form, 1, result, error);
  if (head == "AND" || head == "OR") {
    const bool isAnd = head == "AND";
    for (size_t k = 1; k < n; ++k) {
      Value v;
      if (!eval(form[k], v, error)) return false;
      if (isAnd != isTrue(v)) {
        result = isAnd ? Value::nil() : Value::t();
        return true;
      }
    }
    result = isAnd ? Value::t() : Value::nil();
    return true;
  }
  if (head == "WHILE") {
    if (n < 2) return wrongCount(error);
    result = Value::nil();
    for (;;) {
      if (interrupted(error)) return false;
      Value test;
      if (!eval(form[1], test, error)) return false;
      if (!isTrue(test)) return true;
      if (!evalBody(form, 2, result, error)) return false;
    }
  }
  if (head == "REPEAT") {
    if (n < 2) return wrongCount(error);
    Value count;
    if (!eval(form[1], count, error)) return false;
    if (count.kind != Kind::Int) return detail::badType("fixnump:", count, error);
    result = Value::nil();
    for (int32_t k = 0; k < count.i; ++k) {
      if (interrupted(error) || !evalBody(form, 2, result, error)) return false;
    }
    return true;
  }
  if (head == "FOREACH") {
    if (n < 3) return wrongCount(error);
    if (!expectSymbol(form[1], error)) return false;
    Value list;
    if (!eval(form[2], list, error)) return false;
    if (!detail::needProperList(list, error)) return false;
    const ItemList items = list.items;  // held: the body may change the variable
    result = Value::nil();
    for (size_t k = 0; k < items.size(); ++k) {
      if (interrupted(error)) return false;
      state().context().variables[form[1].s] = items[k];
      if (!evalBody(form, 3, result, error)) return false;
    }
    return true;
  }
  if (head == "LAMBDA") {
    result.kind = Kind::List;
    result.items = form;
    result.dotted = false;
    return true;
  }
  if (head == "DEFUN") return defineUser(form, result, error);
  handled = false;
  return false;
}

}  // namespace

bool detail::callValue(const Value& function, const std::vector<Value>& args, Value& result, std::string& error) {
  if (function.kind == Kind::Sym) return callFunction(function.s, args, result, error);
  if (isLambda(function)) return callLambda(function, args, result, error);
  error = "fonction incorrecte: " + printShort(function);
  return false;
}

namespace {

// Runs one step of evaluation; memory running out in it (a string or list too large for what
// is left) is an error of the evaluation like any other, and the program goes on.
int guardedDepth = 0;

template <typename Step>
bool guarded(std::string& error, Step step) {
  struct Depth {
    Depth() { ++guardedDepth; }
    ~Depth() { --guardedDepth; }
  } depth;
  try {
    return step();
  } catch (const std::bad_alloc&) {
    error = kOutOfMemory;
  } catch (const std::length_error&) {
    error = kOutOfMemory;
  }
  return false;
}

// `owned`, when given, is `args` itself, which a built-in may then take apart rather than copy.
bool callFunctionUnguarded(std::string_view name, const std::vector<Value>& args, std::vector<Value>* owned,
                           Value& result, std::string& error);
bool evalUnguarded(const Value& expression, Value& result, std::string& error);

}  // namespace

bool callFunction(std::string_view name, const std::vector<Value>& args, Value& result,
                  std::string& error) {
  return guarded(error, [&] { return callFunctionUnguarded(name, args, nullptr, result, error); });
}

bool eval(const Value& expression, Value& result, std::string& error) {
  return guarded(error, [&] { return evalUnguarded(expression, result, error); });
}

namespace {

bool callFunctionUnguarded(std::string_view name, const std::vector<Value>& args, std::vector<Value>* owned,
                           Value& result, std::string& error) {
  auto& s = state();
  const std::string key = toUpper(name);
  auto& ctx = s.context();
  if (auto it = ctx.defined.find(key); it != ctx.defined.end()) {
    const detail::Defined d = it->second;
    const zr::AskerScope asking(key);
    return detail::callDefined(d, args, result, error);
  }
  if (auto it = ctx.userFunctions.find(key); it != ctx.userFunctions.end()) {
    const detail::UserFunction f = it->second;  // a copy: the body may redefine it
    return callUser(f, args, result, error);
  }
  if (auto it = s.builtins.find(key); it != s.builtins.end()) {
    // A built-in may change its arguments: the caller's own when they are the evaluator's (a
    // large string is then not copied once more), else a copy.
    if (owned != nullptr) return it->second(*owned, result, error);
    std::vector<Value> copy = args;
    return it->second(copy, result, error);
  }
  error = "fonction non définie: " + zr::text::shortened(key);
  return false;
}

bool evalUnguarded(const Value& expression, Value& result, std::string& error) {
  auto& s = state();
  switch (expression.kind) {
    case Kind::Sym: {
      if (expression.s == "T") { result = Value::t(); return true; }
      if (expression.s == "PI") { result = Value::real(M_PI); return true; }
      auto& vars = s.context().variables;
      auto it = vars.find(expression.s);
      result = (it == vars.end()) ? Value::nil() : it->second;  // an unbound symbol is nil
      return true;
    }
    case Kind::List: break;
    default:
      result = expression;
      return true;
  }
  if (expression.dotted) {
    error = "forme incorrecte: " + printShort(expression);
    return false;
  }
  if (s.depth >= kMaxDepth) {
    error = "profondeur de pile excessive";
    return false;
  }
  struct DepthGuard {
    int& d;
    explicit DepthGuard(int& depth) : d(depth) { ++d; }
    ~DepthGuard() { --d; }
  } guard(s.depth);
  if (interrupted(error)) return false;

  const ItemList form = expression.items;
  std::vector<Value> args;
  args.reserve(form.size() - 1);
  auto evalArgs = [&]() {
    for (size_t k = 1; k < form.size(); ++k) {
      Value v;
      if (!eval(form[k], v, error)) return false;
      if (v.kind == Kind::Void) v = Value::nil();  // no value is nil to the caller
      args.push_back(std::move(v));
    }
    return true;
  };
  if (isLambda(form[0])) return evalArgs() && callLambda(form[0], args, result, error);
  if (form[0].kind != Kind::Sym) {
    error = "fonction incorrecte: " + printShort(form[0]);
    return false;
  }
  const std::string head = form[0].s;
  bool handled = false;
  const bool ok = evalSpecial(head, form, result, error, handled);
  if (handled) return ok;
  return evalArgs() && guarded(error, [&] { return callFunctionUnguarded(head, args, &args, result, error); });
}

}  // namespace

void setBreakCheck(bool (*check)()) { breakCheck = check; }

namespace {
size_t ceiling = 0, memoryLimit = 0;

// The memory the program may take: its address-space or data limit, else the machine's memory.
uint64_t memoryAvailable() {
  uint64_t most = UINT64_MAX;
  for (const auto resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit limit{};
    if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) most = std::min<uint64_t>(most, limit.rlim_cur);
  }
  const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
  if (pages > 0 && pageSize > 0) most = std::min(most, static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize));
  return most;
}

// The memory the program holds now (its resident pages); 0 when the system does not say.
uint64_t residentBytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  unsigned long long size = 0, resident = 0;
  const bool read = std::fscanf(f, "%llu %llu", &size, &resident) == 2;
  std::fclose(f);
  const long pageSize = sysconf(_SC_PAGESIZE);
  return read && pageSize > 0 ? static_cast<uint64_t>(resident) * static_cast<uint64_t>(pageSize) : 0;
}

// Strings below this size are made without looking at the program's memory (a system call).
constexpr size_t kLargeString = size_t(1) << 20;
}  // namespace

void setStringCeiling(size_t bytes) { ceiling = bytes; }

size_t stringCeiling() {
  if (ceiling == 0) ceiling = static_cast<size_t>(std::min<uint64_t>(memoryAvailable() / 4, SIZE_MAX));
  return ceiling;
}

void setMemoryCeiling(size_t bytes) { memoryLimit = bytes; }

size_t memoryCeiling() {
  if (memoryLimit == 0) memoryLimit = static_cast<size_t>(std::min<uint64_t>(memoryAvailable() / 2, SIZE_MAX));
  return memoryLimit;
}

bool stringFits(size_t bytes) {
  if (bytes > stringCeiling()) return false;
  return bytes < kLargeString || residentBytes() + bytes <= memoryCeiling();
}

bool listFits(size_t items) { return items <= SIZE_MAX / sizeof(Value) && stringFits(items * sizeof(Value)); }

bool evaluating() { return guardedDepth > 0; }

bool evalText(std::string_view text, Value& result, std::string& error) {
  return guarded(error, [&] {
    std::vector<Value> expressions;
    if (!readAll(text, expressions, error)) return false;
    result = Value::voidValue();
    for (const auto& e : expressions) {
      if (!eval(e, result, error)) return false;
    }
    return true;
  });
}

namespace detail {
namespace {

bool fnEval(Args& a, Value& r, std::string& e) { return arity(a, 1, 1, e) && eval(a[0], r, e); }

// (apply function list): the function called with the list's items as its arguments.
bool fnApply(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e) || !needProperList(a[1], e)) return false;
  return callValue(a[0], a[1].items.toVector(), r, e);
}

// (mapcar function list ...): the list of the function's results on the lists' items taken
// side by side, as long as the shortest list.
bool fnMapcar(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, SIZE_MAX, e)) return false;
  size_t length = SIZE_MAX;
  for (size_t k = 1; k < a.size(); ++k) {
    if (!needProperList(a[k], e)) return false;
    length = std::min(length, a[k].items.size());
  }
  if (!listFits(length)) {
    e = kOutOfMemory;
    return false;
  }
  std::vector<Value> results;
  results.reserve(length);
  std::vector<Value> args(a.size() - 1);
  for (size_t i = 0; i < length; ++i) {
    for (size_t k = 1; k < a.size(); ++k) args[k - 1] = a[k].items[i];
    Value v;
    if (!callValue(a[0], args, v, e)) return false;
    results.push_back(v.kind == Kind::Void ? Value::nil() : std::move(v));
  }
  r = Value::list(std::move(results));
  return true;
}

bool fnSet(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e) || !checkAssignable(a[0], e)) return false;
  state().context().variables[a[0].s] = a[1];
  r = a[1];
  return true;
}

// (boundp 'symbol): whether the symbol has a value other than nil.
bool fnBoundp(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needSymbol(a[0], e)) return false;
  Value v;
  const bool bound = isProtected(a[0].s) || (getVariable(a[0].s, v) && !v.isNil());
  r = bound ? Value::t() : Value::nil();
  return true;
}

}  // namespace

void registerEvalBuiltins() {
  registerBuiltins({{"EVAL", fnEval}, {"APPLY", fnApply}, {"MAPCAR", fnMapcar}, {"SET", fnSet}, {"BOUNDP", fnBoundp}});
}

}  // namespace detail

bool isDefinedFunction(std::string_view name) {
  const std::string key = toUpper(name);
  auto& ctx = state().context();
  return ctx.defined.count(key) != 0 || ctx.userFunctions.count(key) != 0;
}

bool isFunction(std::string_view name) {
  return isDefinedFunction(name) || state().builtins.count(toUpper(name)) != 0;
}

std::vector<std::string> definedFunctionNames() {
  std::vector<std::string> names;
  auto& ctx = state().context();
  for (const auto& [name, d] : ctx.defined) names.push_back(name);
  for (const auto& [name, f] : ctx.userFunctions) names.push_back(name);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::vector<std::string> functionNamesOf(const void* app) {
  std::vector<std::string> names;
  auto& ctx = state().context();
  if (app == nullptr) {
    for (const auto& [name, f] : ctx.userFunctions) names.push_back(name);
  } else {
    for (const auto& [name, d] : ctx.defined) {
      if (d.app == app) names.push_back(name);
    }
  }
  return names;  // map order: sorted
}

std::vector<std::string> builtinNames() {
  std::vector<std::string> names;
  for (const auto& [name, f] : state().builtins) names.push_back(name);
  return names;
}

void registerBuiltin(std::string_view name, Builtin function) { state().builtins[toUpper(name)] = function; }

void registerBuiltins(std::initializer_list<BuiltinEntry> entries) {
  for (const BuiltinEntry& e : entries) registerBuiltin(e.name, e.function);
}

void setCurrentDocument(const void* document) { state().document = document; }
const void* currentDocument() { return state().document; }
void dropDocument(const void* document) { state().documents.erase(document); }
void setCurrentApp(const void* app) { state().app = app; }
const void* currentApp() { return state().app; }
void setInvoker(Invoker invoker) { state().invoker = invoker; }

bool isAppCalled(const void* app) {
  for (const detail::Frame* f : state().frames) {
    if (app == nullptr || f->app == app) return true;
  }
  return false;
}

void forgetApp(const void* app) {
  auto& s = state();
  for (auto& [doc, ctx] : s.documents) {
    std::erase_if(ctx.defined, [app](const auto& entry) { return entry.second.app == app; });
  }
  std::erase_if(s.directFunctions, [app](const auto& entry) { return entry.first.first == app; });
}

void setVariable(std::string_view name, Value value) { state().context().variables[toUpper(name)] = std::move(value); }

bool getVariable(std::string_view name, Value& value) {
  auto& vars = state().context().variables;
  auto it = vars.find(toUpper(name));
  if (it == vars.end()) return false;
  value = it->second;
  return true;
}

}  // namespace zr::lisp
