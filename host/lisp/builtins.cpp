// The LISP built-ins that need no drawing: lists, arithmetic, comparisons, strings, output.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/console.h"
#include "lisp/state.h"

namespace zr::lisp::detail {
namespace {

using Args = std::vector<Value>;

bool arity(const Args& a, size_t min, size_t max, std::string& error) {
  if (a.size() >= min && a.size() <= max) return true;
  error = a.size() < min ? "nombre d'arguments insuffisant" : "nombre d'arguments trop grand";
  return false;
}

bool badType(const char* expected, const Value& v, std::string& error) {
  error = std::string("type d'argument incorrect: ") + expected + " " + printValue(v);
  return false;
}

bool needList(const Value& v, std::string& error) {
  if (v.kind == Kind::List || v.isNil()) return true;
  return badType("listp", v, error);
}

bool needNumbers(const Args& a, std::string& error) {
  for (const auto& v : a) {
    if (!v.isNumber()) return badType("numberp:", v, error);
  }
  return true;
}

bool needString(const Value& v, std::string& error) {
  if (v.kind == Kind::Str) return true;
  return badType("stringp", v, error);
}

Value cdrOf(const Value& v) {
  if (v.kind != Kind::List || v.items.size() < 2) return Value::nil();
  if (v.dotted && v.items.size() == 2) return v.items[1];
  Value rest;
  rest.kind = Kind::List;
  rest.items.assign(v.items.begin() + 1, v.items.end());
  rest.dotted = v.dotted;
  return rest;
}

bool fnList(Args& a, Value& r, std::string&) { r = Value::list(std::move(a)); return true; }

bool fnCar(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needList(a[0], e)) return false;
  r = a[0].isNil() ? Value::nil() : a[0].items.front();
  return true;
}

bool fnCdr(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needList(a[0], e)) return false;
  r = cdrOf(a[0]);
  return true;
}

bool nthOf(const Value& list, size_t n, Value& r) {
  const size_t proper = list.dotted ? list.items.size() - 1 : list.items.size();
  r = (list.kind == Kind::List && n < proper) ? list.items[n] : Value::nil();
  return true;
}

bool fnCadr(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needList(a[0], e)) return false;
  return nthOf(a[0], 1, r);
}

bool fnCaddr(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needList(a[0], e)) return false;
  return nthOf(a[0], 2, r);
}

bool fnNth(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e)) return false;
  if (a[0].kind != Kind::Int || a[0].i < 0) return badType("fixnump:", a[0], e);
  if (!needList(a[1], e)) return false;
  return nthOf(a[1], static_cast<size_t>(a[0].i), r);
}

bool fnCons(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e)) return false;
  r = Value::cons(std::move(a[0]), std::move(a[1]));
  return true;
}

bool fnLength(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needList(a[0], e)) return false;
  if (a[0].dotted) return badType("listp", a[0], e);
  r = Value::integer(static_cast<int32_t>(a[0].items.size()));
  return true;
}

bool fnAppend(Args& a, Value& r, std::string& e) {
  std::vector<Value> items;
  for (const auto& v : a) {
    if (!needList(v, e)) return false;
    if (v.dotted) return badType("listp", v, e);
    items.insert(items.end(), v.items.begin(), v.items.end());
  }
  r = Value::list(std::move(items));
  return true;
}

bool fnReverse(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needList(a[0], e)) return false;
  if (a[0].dotted) return badType("listp", a[0], e);
  std::vector<Value> items(a[0].items.rbegin(), a[0].items.rend());
  r = Value::list(std::move(items));
  return true;
}

bool fnLast(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needList(a[0], e)) return false;
  r = a[0].isNil() ? Value::nil() : a[0].items.back();
  return true;
}

bool fnAssoc(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e) || !needList(a[1], e)) return false;
  r = Value::nil();
  for (const auto& item : a[1].items) {
    if (item.kind == Kind::List && valuesEqual(item.items.front(), a[0])) {
      r = item;
      break;
    }
  }
  return true;
}

// Integer arithmetic while every operand is an integer, real arithmetic otherwise.
bool arithmetic(Args& a, Value& r, std::string& e, char op) {
  if (!needNumbers(a, e)) return false;
  if (a.empty()) {
    r = Value::integer(op == '*' ? 1 : 0);
    return true;
  }
  bool integral = a[0].kind == Kind::Int;
  int64_t n = a[0].i;
  double x = a[0].number();
  if (a.size() == 1 && op == '-') {
    r = integral ? Value::integer(static_cast<int32_t>(-n)) : Value::real(-x);
    return true;
  }
  for (size_t k = 1; k < a.size(); ++k) {
    const Value& b = a[k];
    if (integral && b.kind == Kind::Int) {
      switch (op) {
        case '+': n += b.i; break;
        case '-': n -= b.i; break;
        case '*': n *= b.i; break;
        case '/':
          if (b.i == 0) { e = "division par zéro"; return false; }
          n /= b.i;
          break;
      }
      n = static_cast<int32_t>(static_cast<uint32_t>(n));  // 32-bit wrap, as the host's integers
      x = static_cast<double>(n);
      continue;
    }
    integral = false;
    switch (op) {
      case '+': x += b.number(); break;
      case '-': x -= b.number(); break;
      case '*': x *= b.number(); break;
      case '/':
        if (b.number() == 0.0) { e = "division par zéro"; return false; }
        x /= b.number();
        break;
    }
  }
  r = integral ? Value::integer(static_cast<int32_t>(n)) : Value::real(x);
  return true;
}

bool fnAdd(Args& a, Value& r, std::string& e) { return arithmetic(a, r, e, '+'); }
bool fnSub(Args& a, Value& r, std::string& e) { return arithmetic(a, r, e, '-'); }
bool fnMul(Args& a, Value& r, std::string& e) { return arithmetic(a, r, e, '*'); }
bool fnDiv(Args& a, Value& r, std::string& e) { return arithmetic(a, r, e, '/'); }

bool fnInc(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e)) return false;
  a.push_back(Value::integer(1));
  return arithmetic(a, r, e, '+');
}

bool fnDec(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e)) return false;
  a.push_back(Value::integer(1));
  return arithmetic(a, r, e, '-');
}

bool fnRem(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e) || !needNumbers(a, e)) return false;
  if (a[0].kind == Kind::Int && a[1].kind == Kind::Int) {
    if (a[1].i == 0) { e = "division par zéro"; return false; }
    r = Value::integer(a[0].i % a[1].i);
  } else {
    if (a[1].number() == 0.0) { e = "division par zéro"; return false; }
    r = Value::real(std::fmod(a[0].number(), a[1].number()));
  }
  return true;
}

bool fnAbs(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needNumbers(a, e)) return false;
  r = a[0].kind == Kind::Int ? Value::integer(a[0].i < 0 ? -a[0].i : a[0].i) : Value::real(std::fabs(a[0].r));
  return true;
}

bool fnFix(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needNumbers(a, e)) return false;
  r = Value::integer(static_cast<int32_t>(std::trunc(a[0].number())));
  return true;
}

bool fnFloat(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needNumbers(a, e)) return false;
  r = Value::real(a[0].number());
  return true;
}

bool fnSqrt(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needNumbers(a, e)) return false;
  if (a[0].number() < 0) { e = "erreur de domaine de fonction: " + printValue(a[0]); return false; }
  r = Value::real(std::sqrt(a[0].number()));
  return true;
}

bool extremum(Args& a, Value& r, std::string& e, bool wantMax) {
  if (!arity(a, 1, 1000, e) || !needNumbers(a, e)) return false;
  bool integral = true;
  size_t best = 0;
  for (size_t k = 0; k < a.size(); ++k) {
    integral = integral && a[k].kind == Kind::Int;
    if (wantMax ? a[k].number() > a[best].number() : a[k].number() < a[best].number()) best = k;
  }
  r = integral ? a[best] : Value::real(a[best].number());
  return true;
}

bool fnMax(Args& a, Value& r, std::string& e) { return extremum(a, r, e, true); }
bool fnMin(Args& a, Value& r, std::string& e) { return extremum(a, r, e, false); }

// Comparisons of numbers or of strings, each argument against the next.
bool compare(Args& a, Value& r, std::string& e, int op) {
  if (!arity(a, 1, 1000, e)) return false;
  for (size_t k = 0; k + 1 < a.size(); ++k) {
    int c = 0;
    if (a[k].isNumber() && a[k + 1].isNumber()) {
      const double x = a[k].number(), y = a[k + 1].number();
      c = x < y ? -1 : (x > y ? 1 : 0);
    } else if (a[k].kind == Kind::Str && a[k + 1].kind == Kind::Str) {
      c = a[k].s.compare(a[k + 1].s);
      c = c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else if (op == 0 || op == 5) {
      c = valuesEqual(a[k], a[k + 1]) ? 0 : 1;
    } else {
      return badType("numberp:", a[k].isNumber() ? a[k + 1] : a[k], e);
    }
    bool holds = false;
    switch (op) {
      case 0: holds = c == 0; break;
      case 1: holds = c < 0; break;
      case 2: holds = c > 0; break;
      case 3: holds = c <= 0; break;
      case 4: holds = c >= 0; break;
      case 5: holds = c != 0; break;
    }
    if (!holds) {
      r = Value::nil();
      return true;
    }
  }
  r = Value::t();
  return true;
}

bool fnEq(Args& a, Value& r, std::string& e) { return compare(a, r, e, 0); }
bool fnLt(Args& a, Value& r, std::string& e) { return compare(a, r, e, 1); }
bool fnGt(Args& a, Value& r, std::string& e) { return compare(a, r, e, 2); }
bool fnLe(Args& a, Value& r, std::string& e) { return compare(a, r, e, 3); }
bool fnGe(Args& a, Value& r, std::string& e) { return compare(a, r, e, 4); }
bool fnNe(Args& a, Value& r, std::string& e) { return compare(a, r, e, 5); }

bool fnNot(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e)) return false;
  r = a[0].isNil() ? Value::t() : Value::nil();
  return true;
}

bool fnEqual(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 3, e)) return false;
  double fuzz = 0.0;
  if (a.size() == 3) {
    if (!a[2].isNumber()) return badType("numberp:", a[2], e);
    fuzz = a[2].number();
  }
  r = valuesEqual(a[0], a[1], fuzz) ? Value::t() : Value::nil();
  return true;
}

bool fnStrcat(Args& a, Value& r, std::string& e) {
  std::string out;
  for (const auto& v : a) {
    if (!needString(v, e)) return false;
    out += v.s;
  }
  r = Value::str(std::move(out));
  return true;
}

bool fnStrlen(Args& a, Value& r, std::string& e) {
  size_t n = 0;
  for (const auto& v : a) {
    if (!needString(v, e)) return false;
    n += v.s.size();
  }
  r = Value::integer(static_cast<int32_t>(n));
  return true;
}

bool fnSubstr(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 3, e) || !needString(a[0], e)) return false;
  if (a[1].kind != Kind::Int || a[1].i < 1) return badType("fixnump:", a[1], e);
  if (a.size() == 3 && (a[2].kind != Kind::Int || a[2].i < 0)) return badType("fixnump:", a[2], e);
  const size_t start = static_cast<size_t>(a[1].i - 1);
  if (start >= a[0].s.size()) { r = Value::str(""); return true; }
  r = Value::str(a[0].s.substr(start, a.size() == 3 ? static_cast<size_t>(a[2].i) : std::string::npos));
  return true;
}

bool fnStrcase(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 2, e) || !needString(a[0], e)) return false;
  const bool lower = a.size() == 2 && !a[1].isNil();
  std::string s = a[0].s;
  for (char& c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) c = static_cast<char>(lower ? std::tolower(u) : std::toupper(u));
  }
  r = Value::str(std::move(s));
  return true;
}

bool fnItoa(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e)) return false;
  if (a[0].kind != Kind::Int) return badType("fixnump:", a[0], e);
  r = Value::str(std::to_string(a[0].i));
  return true;
}

bool fnAtoi(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needString(a[0], e)) return false;
  r = Value::integer(static_cast<int32_t>(std::strtol(a[0].s.c_str(), nullptr, 10)));
  return true;
}

bool fnAtof(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needString(a[0], e)) return false;
  r = Value::real(std::strtod(a[0].s.c_str(), nullptr));
  return true;
}

bool fnRtos(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 3, e) || !a[0].isNumber()) return a.empty() ? false : badType("numberp:", a[0], e);
  int precision = 4;
  if (a.size() == 3 && a[2].kind == Kind::Int) precision = std::clamp<int32_t>(a[2].i, 0, 16);
  char buf[400];
  const auto end = std::to_chars(buf, buf + sizeof buf, a[0].number(), std::chars_format::fixed, precision).ptr;
  r = Value::str(std::string(buf, end));
  return true;
}

bool fnPrinc(Args& a, Value& r, std::string& e) {
  if (!arity(a, 0, 1, e)) return false;
  if (a.empty()) { r = Value::voidValue(); return true; }
  zr::Console::instance().write(princValue(a[0]));
  r = a[0];
  return true;
}

bool fnPrin1(Args& a, Value& r, std::string& e) {
  if (!arity(a, 0, 1, e)) return false;
  if (a.empty()) { r = Value::voidValue(); return true; }
  zr::Console::instance().write(printValue(a[0]));
  r = a[0];
  return true;
}

bool fnPrint(Args& a, Value& r, std::string& e) {
  if (!arity(a, 0, 1, e)) return false;
  if (a.empty()) { r = Value::voidValue(); return true; }
  zr::Console::instance().write("\n" + printValue(a[0]) + " ");
  r = a[0];
  return true;
}

bool fnTerpri(Args& a, Value& r, std::string& e) {
  if (!arity(a, 0, 0, e)) return false;
  zr::Console::instance().write("\n");
  r = Value::nil();
  return true;
}

bool fnType(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e)) return false;
  const char* names[] = {"", "SYM", "INT", "REAL", "STR", "SYM", "LIST", "ENAME", "PICKSET", ""};
  const char* n = names[static_cast<int>(a[0].kind)];
  r = *n == '\0' ? Value::nil() : Value::sym(n);
  return true;
}

bool fnListp(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e)) return false;
  r = (a[0].kind == Kind::List || a[0].isNil()) ? Value::t() : Value::nil();
  return true;
}

bool fnNumberp(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e)) return false;
  r = a[0].isNumber() ? Value::t() : Value::nil();
  return true;
}

}  // namespace

void registerCoreBuiltins() {
  struct Entry {
    const char* name;
    Builtin fn;
  };
  static const Entry entries[] = {
      {"LIST", fnList},     {"CAR", fnCar},         {"CDR", fnCdr},       {"CADR", fnCadr},
      {"CADDR", fnCaddr},   {"NTH", fnNth},         {"CONS", fnCons},     {"LENGTH", fnLength},
      {"APPEND", fnAppend}, {"REVERSE", fnReverse}, {"LAST", fnLast},     {"ASSOC", fnAssoc},
      {"+", fnAdd},         {"-", fnSub},           {"*", fnMul},         {"/", fnDiv},
      {"1+", fnInc},        {"1-", fnDec},          {"REM", fnRem},       {"ABS", fnAbs},
      {"FIX", fnFix},       {"FLOAT", fnFloat},     {"SQRT", fnSqrt},     {"MAX", fnMax},
      {"MIN", fnMin},       {"=", fnEq},            {"/=", fnNe},         {"<", fnLt},
      {">", fnGt},          {"<=", fnLe},           {">=", fnGe},         {"NOT", fnNot},
      {"NULL", fnNot},      {"EQUAL", fnEqual},     {"EQ", fnEqual},      {"STRCAT", fnStrcat},
      {"STRLEN", fnStrlen}, {"SUBSTR", fnSubstr},   {"STRCASE", fnStrcase}, {"ITOA", fnItoa},
      {"ATOI", fnAtoi},     {"ATOF", fnAtof},       {"RTOS", fnRtos},     {"PRINC", fnPrinc},
      {"PRIN1", fnPrin1},   {"PRINT", fnPrint},     {"TERPRI", fnTerpri}, {"TYPE", fnType},
      {"LISTP", fnListp},   {"NUMBERP", fnNumberp},
  };
  // state() calls us while it is being built: fill its table directly.
  for (const auto& entry : entries) registerBuiltin(entry.name, entry.fn);
}

}  // namespace zr::lisp::detail
