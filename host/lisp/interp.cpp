// The LISP evaluator: symbols, special forms, calls of built-ins, defuns and plug-ins' functions.
#include "lisp/interp.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "lisp/reader.h"
#include "lisp/state.h"

namespace zr::lisp {
namespace detail {

State& state() {
  static State s;
  static bool ready = false;
  if (!ready) {
    ready = true;
    registerCoreBuiltins();
  }
  return s;
}

std::string upper(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool callDefined(const Defined& d, const std::vector<Value>& args, Value& result, std::string& error) {
  State& s = state();
  Frame frame;
  frame.code = d.code;
  frame.app = d.app;
  if (!args.empty()) {
    frame.args = toResbufChain(args);
    if (frame.args == nullptr) {
      error = "mémoire insuffisante";
      return false;
    }
  }
  s.frames.push_back(&frame);
  const void* previousApp = s.app;
  s.app = d.app;
  auto direct = s.directFunctions.find({d.app, d.code});
  if (direct != s.directFunctions.end()) direct->second();
  else if (s.invoker != nullptr) s.invoker(d.app, d.code);
  s.app = previousApp;
  s.frames.pop_back();
  acutRelRb(frame.args);
  result = frame.resultSet ? std::move(frame.result) : Value::nil();
  return true;
}

}  // namespace detail

using detail::state;
using detail::upper;

namespace {

// Deep enough for real programs, shallow enough for the command thread's stack (sanitizers included).
constexpr int kMaxDepth = 400;

bool evalBody(const std::vector<Value>& body, size_t from, Value& result, std::string& error) {
  result = Value::nil();
  for (size_t k = from; k < body.size(); ++k) {
    if (!eval(body[k], result, error)) return false;
  }
  return true;
}

bool isTrue(const Value& v) { return !v.isNil(); }

bool expectSymbol(const Value& v, std::string& error) {
  if (v.kind == Kind::Sym) return true;
  error = "type d'argument incorrect: symbole attendu, trouvé " + printValue(v);
  return false;
}

// Binds parameters and locals around a user function's body, restoring the outer values after.
bool callUser(const detail::UserFunction& f, const std::vector<Value>& args, Value& result,
              std::string& error) {
  if (args.size() != f.params.size()) {
    error = "nombre d'arguments incorrect";
    return false;
  }
  auto& variables = state().context().variables;
  std::vector<std::pair<std::string, std::optional<Value>>> saved;
  auto bind = [&](const std::string& name, Value v) {
    auto it = variables.find(name);
    saved.emplace_back(name, it == variables.end() ? std::optional<Value>() : std::optional<Value>(it->second));
    variables[name] = std::move(v);
  };
  for (size_t k = 0; k < args.size(); ++k) bind(f.params[k], args[k]);
  for (const auto& name : f.locals) bind(name, Value::nil());
  const bool ok = evalBody(f.body, 0, result, error);
  auto& after = state().context().variables;
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
    if (it->second) after[it->first] = *it->second;
    else after.erase(it->first);
  }
  return ok;
}

bool defineUser(const std::vector<Value>& form, Value& result, std::string& error) {
  if (form.size() < 3 || !expectSymbol(form[1], error)) {
    if (error.empty()) error = "defun: forme incorrecte";
    return false;
  }
  detail::UserFunction f;
  if (form[2].kind == Kind::List) {
    bool locals = false;
    for (const auto& p : form[2].items) {
      if (!expectSymbol(p, error)) return false;
      if (p.s == "/") { locals = true; continue; }
      (locals ? f.locals : f.params).push_back(p.s);
    }
  } else if (!form[2].isNil()) {
    error = "defun: liste de paramètres attendue";
    return false;
  }
  f.body.assign(form.begin() + 3, form.end());
  state().context().userFunctions[form[1].s] = std::move(f);
  result = Value::sym(form[1].s);
  return true;
}

// Special forms take their arguments unevaluated. Returns false when `head` is not one.
bool evalSpecial(const std::string& head, const std::vector<Value>& form, Value& result,
                 std::string& error, bool& handled) {
  handled = true;
  const size_t n = form.size();
  if (head == "QUOTE") {
    if (n != 2) { error = "nombre d'arguments incorrect"; return false; }
    result = form[1];
    return true;
  }
  if (head == "SETQ") {
    if (n < 3 || n % 2 == 0) { error = "nombre d'arguments incorrect"; return false; }
    for (size_t k = 1; k < n; k += 2) {
      if (!expectSymbol(form[k], error)) return false;
      if (form[k].s == "T") { error = "tentative de modifier un symbole protégé: T"; return false; }
      if (!eval(form[k + 1], result, error)) return false;
      state().context().variables[form[k].s] = result;
    }
    return true;
  }
  if (head == "IF") {
    if (n < 3 || n > 4) { error = "nombre d'arguments incorrect"; return false; }
    Value test;
    if (!eval(form[1], test, error)) return false;
    if (isTrue(test)) return eval(form[2], result, error);
    if (n == 4) return eval(form[3], result, error);
    result = Value::nil();
    return true;
  }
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
    if (n < 2) { error = "nombre d'arguments incorrect"; return false; }
    result = Value::nil();
    for (;;) {
      Value test;
      if (!eval(form[1], test, error)) return false;
      if (!isTrue(test)) return true;
      if (!evalBody(form, 2, result, error)) return false;
    }
  }
  if (head == "REPEAT") {
    Value count;
    if (n < 2 || !eval(form[1], count, error)) { if (error.empty()) error = "nombre d'arguments incorrect"; return false; }
    if (count.kind != Kind::Int) { error = "type d'argument incorrect: entier attendu"; return false; }
    result = Value::nil();
    for (int32_t k = 0; k < count.i; ++k) {
      if (!evalBody(form, 2, result, error)) return false;
    }
    return true;
  }
  if (head == "FOREACH") {
    if (n < 3 || !expectSymbol(form[1], error)) { if (error.empty()) error = "nombre d'arguments incorrect"; return false; }
    Value list;
    if (!eval(form[2], list, error)) return false;
    if (list.kind != Kind::List && !list.isNil()) { error = "type d'argument incorrect: liste attendue"; return false; }
    result = Value::nil();
    const ItemList items = list.items;  // shared: the body may change the variable
    for (const auto& item : items) {
      state().context().variables[form[1].s] = item;
      if (!evalBody(form, 3, result, error)) return false;
    }
    return true;
  }
  if (head == "DEFUN") return defineUser(form, result, error);
  handled = false;
  return false;
}

}  // namespace

bool callFunction(std::string_view name, const std::vector<Value>& args, Value& result,
                  std::string& error) {
  auto& s = state();
  const std::string key = upper(name);
  auto& ctx = s.context();
  if (auto it = ctx.defined.find(key); it != ctx.defined.end()) {
    const detail::Defined d = it->second;
    return detail::callDefined(d, args, result, error);
  }
  if (auto it = ctx.userFunctions.find(key); it != ctx.userFunctions.end()) {
    const detail::UserFunction f = it->second;  // a copy: the body may redefine it
    return callUser(f, args, result, error);
  }
  if (auto it = s.builtins.find(key); it != s.builtins.end()) {
    std::vector<Value> copy = args;
    return it->second(copy, result, error);
  }
  error = "fonction non définie: " + key;
  return false;
}

bool eval(const Value& expression, Value& result, std::string& error) {
  auto& s = state();
  switch (expression.kind) {
    case Kind::Sym: {
      if (expression.s == "T") { result = Value::t(); return true; }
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
    error = "forme incorrecte: " + printValue(expression);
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

  const Value& head = expression.items.front();
  if (head.kind != Kind::Sym) {
    error = "fonction incorrecte: " + printValue(head);
    return false;
  }
  bool handled = false;
  const bool ok = evalSpecial(head.s, expression.items, result, error, handled);
  if (handled) return ok;
  std::vector<Value> args;
  args.reserve(expression.items.size() - 1);
  for (size_t k = 1; k < expression.items.size(); ++k) {
    Value v;
    if (!eval(expression.items[k], v, error)) return false;
    if (v.kind == Kind::Void) v = Value::nil();  // no value is nil to the caller
    args.push_back(std::move(v));
  }
  return callFunction(head.s, args, result, error);
}

bool evalText(std::string_view text, Value& result, std::string& error) {
  std::vector<Value> expressions;
  if (!readAll(text, expressions, error)) return false;
  result = Value::voidValue();
  for (const auto& e : expressions) {
    if (!eval(e, result, error)) return false;
  }
  return true;
}

bool isDefinedFunction(std::string_view name) {
  const std::string key = upper(name);
  auto& ctx = state().context();
  return ctx.defined.count(key) != 0 || ctx.userFunctions.count(key) != 0;
}

bool isFunction(std::string_view name) {
  return isDefinedFunction(name) || state().builtins.count(upper(name)) != 0;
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

std::vector<std::string> builtinNames() {
  std::vector<std::string> names;
  for (const auto& [name, f] : state().builtins) names.push_back(name);
  return names;
}

void registerBuiltin(std::string_view name, Builtin function) { state().builtins[upper(name)] = function; }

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

void setVariable(std::string_view name, Value value) { state().context().variables[upper(name)] = std::move(value); }

bool getVariable(std::string_view name, Value& value) {
  auto& vars = state().context().variables;
  auto it = vars.find(upper(name));
  if (it == vars.end()) return false;
  value = it->second;
  return true;
}

}  // namespace zr::lisp
