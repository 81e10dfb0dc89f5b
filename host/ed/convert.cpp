// Numbers to and from text, polar points and line intersections.
#include "ed/convert.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "core/numeric.h"
#include "ed/answers.h"
#include "ed/sysvars.h"
#include "ed/sysvarsinternal.h"

namespace {

// Buffer size the four-argument acdbRToS assumes; a longer result is refused with RTERROR, not
// written.
constexpr size_t kRToSMinBuffer = 64;

// Fixed notation, independent of the C locale (a French LC_NUMERIC must not give commas).
std::string fixed(double val, int prec) {
  // to_chars ignores the C locale; 400 characters hold the fixed form of the largest double with
  // up to 8 places. On failure the text is "0".
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, val, std::chars_format::fixed, prec);
  return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("0");
}

std::string decimal(double val, int prec, int dimzin) {
  std::string s = fixed(val, prec);
  // A negative value that rounds to zero, such as -0.001 at 2 places, gives "-0.00" and loses its
  // sign here.
  if (s.front() == '-' && s.find_first_of("123456789") == std::string::npos) s.erase(0, 1);  // no "-0.00"
  // Bit 8 strips trailing zeros only when there is a point, so "1.500" becomes "1.5" and "2.00"
  // becomes "2" while "100" stays; bit 4 then turns "0.5" into ".5" and "-0.5" into "-.5", leaving
  // a bare "0".
  if ((dimzin & 8) && s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (dimzin & 4) {
    if (s.rfind("0.", 0) == 0 && s.size() > 2) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0 && s.size() > 3) s.erase(1, 1);
  }
  return s;
}

// The fraction of an inch value rounded to 1/2^prec: whole and numerator/denominator.
void fraction(double inches, int prec, long long& whole, long long& num, long long& den) {
  // Example: 3.375 at precision 4 gives den 16, total 54, whole 3, num 6, halved down to 3/8.
  // Called with non-negative values only.
  den = 1LL << prec;
  long long total = std::llround(inches * static_cast<double>(den));
  whole = total / den;
  num = total % den;
  while (num != 0 && num % 2 == 0) {
    num /= 2;
    den /= 2;
  }
}

std::string format(double val, int unit, int prec, int dimzin) {
  const bool negative = val < 0;
  const double a = std::fabs(val);
  std::string sign = negative ? "-" : "";
  char buf[96];
  // Feet and fractions count in 64-bit integers (up to 1/256 of an inch): a length past them
  // is written in decimals.
  long long units = 0;
  // 256 is 2^8, the finest denominator at precision 8. Units 1 and 2 format `val` with its sign;
  // units 3 to 5 format the magnitude and prepend `sign`.
  if (unit >= 3 && !zr::num::toInteger(a * 256.0, units)) unit = 2;
  switch (unit) {
    case 1: {
      const auto res = std::to_chars(buf, buf + sizeof buf, val, std::chars_format::scientific, prec);
      std::string s(buf, res.ptr);  // "1.5000e+01"
      for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return s;
    }
    case 2:
      return decimal(val, prec, dimzin);
    // Example: 27.5 at precision 1 gives 2 feet and 3.5 inches, "2'-3.5\"", with DIMZIN not
    // applied to the inches.
    case 3: {  // feet and decimal inches
      const long long feet = static_cast<long long>(a / 12.0);
      const double inches = a - 12.0 * static_cast<double>(feet);
      std::snprintf(buf, sizeof buf, "%lld'-%s\"", feet, decimal(inches, prec, 0).c_str());
      return sign + buf;
    }
    case 4: {  // feet and fractional inches
      long long whole, num, den;
      fraction(a, prec, whole, num, den);
      // Rounding to the fraction comes before the split into feet: 27.5 at precision 2 (quarters)
      // gives total 110, whole 27, num 1/2, so "2'-3 1/2\"".
      const long long feet = whole / 12, inches = whole % 12;
      if (num == 0) std::snprintf(buf, sizeof buf, "%lld'-%lld\"", feet, inches);
      else std::snprintf(buf, sizeof buf, "%lld'-%lld %lld/%lld\"", feet, inches, num, den);
      return sign + buf;
    }
    default: {  // fractional
      // Examples: 3.5 at precision 3 gives "3 1/2", 0.25 gives "1/4", 4 gives "4"; a negative
      // value gets "-" before the whole text.
      long long whole, num, den;
      fraction(a, prec, whole, num, den);
      if (num == 0) std::snprintf(buf, sizeof buf, "%lld", whole);
      else if (whole == 0) std::snprintf(buf, sizeof buf, "%lld/%lld", num, den);
      else std::snprintf(buf, sizeof buf, "%lld %lld/%lld", whole, num, den);
      return sign + buf;
    }
  }
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// "n/d" or "w n/d" (w whole), all non-negative.
bool parseFraction(std::string_view s, double& out) {
  s = trim(s);
  const size_t slash = s.find('/');
  if (slash == std::string_view::npos) return zr::ed::parseNumber(s, out) && out >= 0;
  std::string_view left = trim(s.substr(0, slash));
  double whole = 0, num, den;
  // The whole part ends at the last space or hyphen, so "3 1/2" and "3-1/2" both give 3.5; a zero
  // or negative denominator fails.
  const size_t space = left.find_last_of(" -");
  if (space != std::string_view::npos) {
    if (!zr::ed::parseNumber(left.substr(0, space), whole) || whole < 0) return false;
    left = left.substr(space + 1);
  }
  if (!zr::ed::parseNumber(left, num) || !zr::ed::parseNumber(s.substr(slash + 1), den) ||
      num < 0 || den <= 0)
    return false;
  out = whole + num / den;
  return true;
}

// Feet and inches: "2'", "2'3", "2'-3.5\"", "2'3 1/2\"", "3\"".
bool parseFeetInches(std::string_view s, bool fractions, double& out) {
  double feet = 0, inches = 0;
  const size_t q = s.find('\'');
  if (q != std::string_view::npos) {
    if (!zr::ed::parseNumber(s.substr(0, q), feet) || feet < 0) return false;
    s.remove_prefix(q + 1);
    s = trim(s);
    // The '-' after the apostrophe separates feet from inches, as in "2'-3"; "2'" alone gives 24,
    // while an empty text without apostrophe fails.
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  }
  s = trim(s);
  if (!s.empty() && s.back() == '"') s.remove_suffix(1);
  s = trim(s);
  if (!s.empty()) {
    // Inches take fractions only in unit 4: "2'3 1/2\"" gives 27.5 there and fails in unit 3.
    const bool ok = fractions ? parseFraction(s, inches) : zr::ed::parseNumber(s, inches);
    if (!ok || inches < 0) return false;
  } else if (q == std::string_view::npos) {
    return false;
  }
  out = feet * 12.0 + inches;
  return true;
}

}  // namespace

int acdbRToS(ads_real val, int unit, int prec, char* str, size_t bufLen) {
  if (str == nullptr || bufLen == 0 || !std::isfinite(val)) return RTERROR;
  // -1 reads the system variable; the range test comes after, so an out-of-range value read there
  // is also refused.
  if (unit == -1) unit = zr::ed::sysVarInt("LUNITS");
  if (prec == -1) prec = zr::ed::sysVarInt("LUPREC");
  if (unit < 1 || unit > 5 || prec < 0 || prec > 8) return RTERROR;
  const std::string s = format(val, unit, prec, zr::ed::sysVarInt("DIMZIN"));
  // The copy includes the terminating null, so the buffer needs one byte more than the text.
  if (s.size() + 1 > bufLen) return RTERROR;
  std::memcpy(str, s.c_str(), s.size() + 1);
  return RTNORM;
}

int acdbRToS(ads_real val, int unit, int prec, char* str) {
  return acdbRToS(val, unit, prec, str, kRToSMinBuffer);
}

int acdbDisToF(const char* str, int unit, ads_real* v) {
  if (str == nullptr || v == nullptr) return RTERROR;
  if (unit == -1) unit = zr::ed::sysVarInt("LUNITS");
  if (unit < 1 || unit > 5) return RTERROR;
  std::string_view s = trim(str);
  double value;
  // A plain number wins in every unit, negatives and exponents included; only other texts have
  // their sign stripped and go to the unit's own forms.
  if (zr::ed::parseNumber(s, value)) {
    *v = value;
    return RTNORM;
  }
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  bool ok = false;
  // Example in unit 3: "-2'6" gives -30. Unit 4 falls back to a bare fraction when feet and inches
  // fail; units 1 and 2 accept nothing beyond plain numbers.
  if (unit == 3 || unit == 4) ok = parseFeetInches(s, unit == 4, value);
  if (!ok && (unit == 4 || unit == 5)) ok = parseFraction(s, value);
  if (!ok) return RTERROR;
  *v = negative ? -value : value;
  return RTNORM;
}

