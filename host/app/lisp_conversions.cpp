// The host's LISP functions that convert numbers and angles to and from text in the drawing's
// units (rtos, distof, angtos, angtof) and match wild-card patterns (wcmatch).
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "ed/convert.h"
#include "ed/edinternal.h"
#include "ed/sysvars.h"
#include "ed/sysvarsinternal.h"
#include "ed/wcmatch.h"
#include "lisp/args.h"
#include "lisp/interp.h"

namespace {

using zr::lisp::Kind;
using zr::lisp::Value;
using namespace zr::lisp::detail;

// An optional integer argument; `fallback` when absent or nil.
bool optionalInt(const Args& a, size_t k, int fallback, int& out, std::string& e) {
  out = fallback;
  if (k >= a.size() || a[k].isNil()) return true;
  if (!needInt(a[k], e)) return false;
  out = a[k].i;
  return true;
}

// (rtos number [mode [precision]]): mode 1 scientific ... 5 fractional, the drawing's LUNITS
// and LUPREC by default.
bool fnRtos(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 3, e) || !needNumbers({a[0]}, e)) return false;
  int mode = 0, precision = 0;
  if (!optionalInt(a, 1, -1, mode, e) || !optionalInt(a, 2, -1, precision, e)) return false;
  char text[512];  // the longest is a decimal of the largest double: 309 digits, sign, point, 8 places
  if (acdbRToS(a[0].number(), mode, precision, text, sizeof text) != RTNORM) {
    e = "mode ou précision incorrect pour rtos";
    return false;
  }
  r = Value::str(text);
  return true;
}

// (distof text [mode]): the distance written in the mode's units, nil when it cannot be read.
bool fnDistof(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 2, e) || !needString(a[0], e)) return false;
  int mode = 0;
  if (!optionalInt(a, 1, -1, mode, e)) return false;
  double v = 0.0;
  r = acdbDisToF(a[0].s.c_str(), mode, &v) == RTNORM ? Value::real(v) : Value::nil();
  return true;
}

// Angle units: 0 degrees, 1 degrees/minutes/seconds, 2 grads, 3 radians.
constexpr double kDegree = M_PI / 180.0;

std::string fixed(double x, int precision) {
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, precision).ptr);
}

// (angtos angle [mode [precision]]): the angle (radians, taken in [0, 2pi)) as text; AUNITS and
// AUPREC by default. Degrees/minutes/seconds show minutes from precision 1, seconds from 3 and
// decimals of seconds beyond 4: 45d30'15".
bool fnAngtos(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 3, e) || !needNumbers({a[0]}, e)) return false;
  int mode = 0, precision = 0;
  if (!optionalInt(a, 1, zr::ed::sysVarInt("AUNITS"), mode, e) ||
      !optionalInt(a, 2, zr::ed::sysVarInt("AUPREC"), precision, e))
    return false;
  if (mode < 0 || mode > 3 || precision < 0 || precision > 8 || !std::isfinite(a[0].number())) {
    e = "mode ou précision incorrect pour angtos";
    return false;
  }
  double angle = std::fmod(a[0].number(), 2 * M_PI);
  if (angle < 0) angle += 2 * M_PI;
  switch (mode) {
    case 0: r = Value::str(fixed(angle / kDegree, precision)); return true;
    case 2: r = Value::str(fixed(angle / (M_PI / 200.0), precision) + "g"); return true;
    case 3: r = Value::str(fixed(angle, precision) + "r"); return true;
    default: break;
  }
  // Rounded once at the last place shown, so that 59.99" never prints as 60".
  const int secondDecimals = std::max(0, precision - 4);
  const double unit = precision == 0 ? 3600.0 : precision <= 2 ? 60.0 : std::pow(10.0, -secondDecimals);
  const double seconds = std::round(angle / kDegree * 3600.0 / unit) * unit;
  const auto degrees = static_cast<long long>(seconds / 3600.0);
  std::string text = std::to_string(degrees) + "d";
  if (precision >= 1) {
    const auto minutes = static_cast<long long>((seconds - 3600.0 * static_cast<double>(degrees)) / 60.0);
    text += std::to_string(minutes) + "'";
    if (precision >= 3) {
      const double rest = seconds - 3600.0 * static_cast<double>(degrees) - 60.0 * static_cast<double>(minutes);
      text += fixed(std::fabs(rest), secondDecimals) + "\"";
    }
  }
  r = Value::str(text);
  return true;
}

// A number followed by nothing but the given unit mark (or nothing at all).
bool readNumber(std::string_view text, const char* mark, double& value) {
  if (!text.empty() && text.back() == *mark) text.remove_suffix(1);
  if (text.empty()) return false;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// d'"-separated degrees, minutes and seconds: 45d30'15.5", 45d30', 45d.
bool readDms(std::string_view text, double& degrees) {
  double parts[3] = {0, 0, 0};
  const char marks[3] = {'d', '\'', '"'};
  int next = 0;
  while (!text.empty()) {
    size_t end = 0;
    while (end < text.size() && text[end] != 'd' && text[end] != '\'' && text[end] != '"') ++end;
    if (end == text.size()) return false;
    int part = next;
    while (part < 3 && marks[part] != text[end]) ++part;
    if (part == 3 || end == 0) return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + end, parts[part]);
    if (ec != std::errc() || ptr != text.data() + end) return false;
    next = part + 1;
    text.remove_prefix(end + 1);
  }
  if (next == 0) return false;
  degrees = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
  return true;
}

// (angtof text [mode]): the angle in radians, nil when the text cannot be read in that mode.
bool fnAngtof(Args& a, Value& r, std::string& e) {
  if (!arity(a, 1, 2, e) || !needString(a[0], e)) return false;
  int mode = 0;
  if (!optionalInt(a, 1, zr::ed::sysVarInt("AUNITS"), mode, e)) return false;
  double x = 0.0;
  bool ok = false;
  switch (mode) {
    case 0: ok = readNumber(a[0].s, "", x); x *= kDegree; break;
    case 1: ok = readDms(a[0].s, x); x *= kDegree; break;
    case 2: ok = readNumber(a[0].s, "g", x); x *= M_PI / 200.0; break;
    case 3: ok = readNumber(a[0].s, "r", x); break;
    default: break;
  }
  r = ok ? Value::real(x) : Value::nil();
  return true;
}

bool fnWcmatch(Args& a, Value& r, std::string& e) {
  if (!arity(a, 2, 2, e) || !needString(a[0], e) || !needString(a[1], e)) return false;
  bool interrupted = false;
  r = zr::ed::wcMatch(a[0].s.c_str(), a[1].s.c_str(), /*ignoreCase=*/false, &interrupted) ? Value::t() : Value::nil();
  if (interrupted) {
    zr::ed::takeRequestedBreak();
    e = "fonction annulée";
    return false;
  }
  return true;
}

struct Registration {
  Registration() {
    zr::lisp::registerBuiltins({
        {"RTOS", fnRtos},
        {"DISTOF", fnDistof},
        {"ANGTOS", fnAngtos},
        {"ANGTOF", fnAngtof},
        {"WCMATCH", fnWcmatch},
    });
  }
} registration;

}  // namespace
