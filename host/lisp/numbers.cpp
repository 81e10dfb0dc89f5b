// The LISP built-ins on numbers: arithmetic, comparisons, functions of analysis, conversions
// to and from text, and the plane geometry of points (polar, distance, angle).
//
// Integers are 32-bit, as the host's. Arithmetic on integers is exact: a result that does not
// fit 32 bits (a sum, a product, a quotient, abs, fix, expt) is given as the real of the same
// value instead of wrapping, so that no operation has undefined behaviour.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numeric>

#include "core/wholenumber.h"
#include "lisp/args.h"
#include "lisp/state.h"

namespace zr::lisp::detail {
namespace {

bool domainError(const Value& v, std::string& e) {
  e = "erreur de domaine de fonction: " + printShort(v);
  return false;
}

bool fits32(int64_t n) { return n >= INT32_MIN && n <= INT32_MAX; }

// Integer arithmetic while every operand is an integer and every result fits 32 bits, real
// arithmetic from there on.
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
    r = integral ? Value::wideInteger(-n) : Value::real(-x);
    return true;
  }
  for (size_t k = 1; k < a.size(); ++k) {
    const Value& b = a[k];
    if (integral && b.kind == Kind::Int) {
      int64_t m = n;  // both fit 32 bits: no 64-bit result overflows
      switch (op) {
        case '+': m += b.i; break;
        case '-': m -= b.i; break;
        case '*': m *= b.i; break;
        case '/':
          if (b.i == 0) { e = "division par zéro"; return false; }
          m /= b.i;
          break;
      }
      if (fits32(m)) {
        n = m;
      } else {
        integral = false;
        x = static_cast<double>(m);
      }
      continue;
    }
    if (integral) x = static_cast<double>(n);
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

// (rem a b ...): the remainder of a by b (sign of a), then of that by the next.
bool fnRem(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, SIZE_MAX, e) || !needNumbers(a, e)) return false;
  r = a[0];
  for (size_t k = 1; k < a.size(); ++k) {
    const Value& b = a[k];
    if (r.kind == Kind::Int && b.kind == Kind::Int) {
      if (b.i == 0) { e = "division par zéro"; return false; }
      r = Value::integer(static_cast<int32_t>(static_cast<int64_t>(r.i) % b.i));  // |result| < |b|
    } else {
      if (b.number() == 0.0) { e = "division par zéro"; return false; }
      r = Value::real(std::fmod(r.number(), b.number()));
    }
  }
  return true;
}

bool fnGcd(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, SIZE_MAX, e)) return false;
  int64_t g = 0;
  for (const Value& v : a) {
    if (!needInt(v, e)) return false;
    g = std::gcd(g, static_cast<int64_t>(v.i));
  }
  r = Value::wideInteger(g);
  return true;
}

bool fnAbs(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needNumbers(a, e)) return false;
  r = a[0].kind == Kind::Int ? Value::wideInteger(std::abs(static_cast<int64_t>(a[0].i))) : Value::real(std::fabs(a[0].r));
  return true;
}

bool fnFix(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needNumbers(a, e)) return false;
  if (a[0].kind == Kind::Int) {
    r = a[0];
    return true;
  }
  if (!std::isfinite(a[0].r)) return domainError(a[0], e);
  const double whole = std::trunc(a[0].r);
  r = (whole >= INT32_MIN && whole <= INT32_MAX) ? Value::integer(static_cast<int32_t>(whole)) : Value::real(whole);
  return true;
}

bool fnFloat(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needNumbers(a, e)) return false;
  r = Value::real(a[0].number());
  return true;
}

// A function of one real whose argument must lie in its domain.
template <double (*F)(double), bool (*InDomain)(double)>
bool fnReal(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needNumbers(a, e)) return false;
  if (!InDomain(a[0].number())) return domainError(a[0], e);
  r = Value::real(F(a[0].number()));
  return true;
}

bool anywhere(double) { return true; }
bool notNegative(double x) { return x >= 0.0; }
bool positive(double x) { return x > 0.0; }
double realSqrt(double x) { return std::sqrt(x); }
double realExp(double x) { return std::exp(x); }
double realLog(double x) { return std::log(x); }
double realSin(double x) { return std::sin(x); }
double realCos(double x) { return std::cos(x); }

bool fnAtan(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 2, e) || !needNumbers(a, e)) return false;
  r = Value::real(a.size() == 1 ? std::atan(a[0].number()) : std::atan2(a[0].number(), a[1].number()));
  return true;
}

bool fnExpt(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e) || !needNumbers(a, e)) return false;
  if (a[0].kind == Kind::Int && a[1].kind == Kind::Int && a[1].i >= 0) {
    int64_t n = 1;
    for (int32_t k = 0; k < a[1].i; ++k) {
      n *= a[0].i;
      if (!fits32(n)) {
        r = Value::real(std::pow(static_cast<double>(a[0].i), static_cast<double>(a[1].i)));
        return true;
      }
      if (n == 0 || n == 1) break;  // stays 0 or 1
      if (n == -1) {
        n = (a[1].i % 2 == 0) ? 1 : -1;
        break;
      }
    }
    r = Value::integer(static_cast<int32_t>(n));
    return true;
  }
  const double x = std::pow(a[0].number(), a[1].number());
  if (std::isnan(x)) return domainError(a[0], e);
  r = Value::real(x);
  return true;
}

bool extremum(Args& a, Value& r, std::string& e, bool wantMax) {
  if (!arity(a, 1, SIZE_MAX, e) || !needNumbers(a, e)) return false;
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

bool fnZerop(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needNumbers(a, e)) return false;
  r = a[0].number() == 0.0 ? Value::t() : Value::nil();
  return true;
}

bool fnMinusp(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needNumbers(a, e)) return false;
  r = a[0].number() < 0.0 ? Value::t() : Value::nil();
  return true;
}

bool fnNumberp(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e)) return false;
  r = a[0].isNumber() ? Value::t() : Value::nil();
  return true;
}

// Comparisons of numbers or of strings (by code point), each argument against the next.
bool compare(Args& a, Value& r, std::string& e, int op) {
  if (!arity(a, 1, SIZE_MAX, e)) return false;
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

bool fnItoa(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needInt(a[0], e)) return false;
  r = Value::str(std::to_string(a[0].i));
  return true;
}

// The number at the start of a text, after blanks, as C's atof reads it; what follows is ignored
// and a text without a number gives 0. Independent of the locale.
std::string_view numberStart(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
  if (!s.empty() && s.front() == '+' && s.size() > 1 && s[1] != '-') s.remove_prefix(1);
  return s;
}

bool fnAtoi(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needString(a[0], e)) return false;
  std::string_view s = a[0].s;
  s.remove_prefix(std::min(s.find_first_not_of(" \t\n\r"), s.size()));
  // As atoi: the number the text starts with, 0 without one; a number beyond 64 bits is the
  // real it is rather than a wrapped integer.
  const zr::num::WholeNumber n = zr::num::readWholeNumber(s, zr::num::AfterNumber::anything);
  if (n.status == zr::num::WholeNumberStatus::outOfRange) {
    const size_t signe = s.front() == '+' ? 1 : 0;  // from_chars takes no '+'
    double x = 0.0;
    std::from_chars(s.data() + signe, s.data() + n.length, x);
    r = Value::real(x);
  } else {
    r = Value::wideInteger(n.value);
  }
  return true;
}

bool fnAtof(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 1, e) || !needString(a[0], e)) return false;
  // from_chars does not take ".5" or "-.5": add the zero people leave out.
  std::string_view text = numberStart(a[0].s);
  std::string s;
  if (!text.empty() && text.front() == '-') {
    s += '-';
    text.remove_prefix(1);
  }
  if (!text.empty() && text.front() == '.') s += '0';
  s.append(text);
  double x = 0.0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), x);
  if (ec == std::errc::result_out_of_range) x = beyondDoubles(s);
  r = Value::real(ec == std::errc() || ec == std::errc::result_out_of_range ? x : 0.0);
  return true;
}

bool needPoint(const Value& v, std::string& e) { return v.isPoint() || badType("point:", v, e); }

double coordinate(const Value& p, size_t k) { return k < p.items.size() ? p.items[k].number() : 0.0; }

// (polar point angle distance): a point of the same dimension.
bool fnPolar(Args& a, Value& r, std::string& e) {
  if (!arity(a, 3, 3, e) || !needPoint(a[0], e)) return false;
  if (!a[1].isNumber()) return badType("numberp:", a[1], e);
  if (!a[2].isNumber()) return badType("numberp:", a[2], e);
  const double angle = a[1].number(), distance = a[2].number();
  double p[3] = {coordinate(a[0], 0) + distance * std::cos(angle), coordinate(a[0], 1) + distance * std::sin(angle),
                 coordinate(a[0], 2)};
  r = Value::point(p, static_cast<int>(a[0].items.size()));
  return true;
}

// (distance p1 p2): in 3D when both points are, else in the plane.
bool fnDistance(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e) || !needPoint(a[0], e) || !needPoint(a[1], e)) return false;
  const bool space = a[0].items.size() == 3 && a[1].items.size() == 3;
  const double dx = coordinate(a[1], 0) - coordinate(a[0], 0), dy = coordinate(a[1], 1) - coordinate(a[0], 1);
  const double dz = space ? coordinate(a[1], 2) - coordinate(a[0], 2) : 0.0;
  r = Value::real(std::sqrt(dx * dx + dy * dy + dz * dz));
  return true;
}

// (angle p1 p2): the direction from p1 to p2 in the XY plane, in radians in [0, 2pi).
bool fnAngle(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e) || !needPoint(a[0], e) || !needPoint(a[1], e)) return false;
  double angle = std::atan2(coordinate(a[1], 1) - coordinate(a[0], 1), coordinate(a[1], 0) - coordinate(a[0], 0));
  if (angle < 0) angle += 2 * M_PI;
  r = Value::real(angle);
  return true;
}

}  // namespace

void registerNumberBuiltins() {
  registerBuiltins({
      {"+", fnAdd},       {"-", fnSub},         {"*", fnMul},         {"/", fnDiv},
      {"1+", fnInc},      {"1-", fnDec},        {"REM", fnRem},       {"GCD", fnGcd},
      {"ABS", fnAbs},     {"FIX", fnFix},       {"FLOAT", fnFloat},   {"SQRT", fnReal<realSqrt, notNegative>},
      {"EXP", fnReal<realExp, anywhere>},       {"LOG", fnReal<realLog, positive>},
      {"SIN", fnReal<realSin, anywhere>},       {"COS", fnReal<realCos, anywhere>},
      {"ATAN", fnAtan},   {"EXPT", fnExpt},     {"MAX", fnMax},       {"MIN", fnMin},
      {"ZEROP", fnZerop}, {"MINUSP", fnMinusp}, {"NUMBERP", fnNumberp},
      {"=", fnEq},        {"/=", fnNe},         {"<", fnLt},          {">", fnGt},
      {"<=", fnLe},       {">=", fnGe},         {"ITOA", fnItoa},     {"ATOI", fnAtoi},
      {"ATOF", fnAtof},   {"POLAR", fnPolar},   {"DISTANCE", fnDistance}, {"ANGLE", fnAngle},
  });
}

}  // namespace zr::lisp::detail
