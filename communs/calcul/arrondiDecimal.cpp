// Fixed-point formatting with ties rounded away from zero.
#include "arrondiDecimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// True when the exact decimal expansion of |value| has a 5 right after `decimals` digits and
// nothing after it: a tie that "%.Nf" would round to even. A double within 30 further digits of
// a tie is the tie itself, since doubles of that magnitude differ by more than that.
bool estEgaliteExacte(double value, int decimals) {
  const int precision = decimals + 30;
  std::vector<char> buf(static_cast<size_t>(precision) + 400);
  const int n = std::snprintf(buf.data(), buf.size(), "%.*f", precision, std::fabs(value));
  if (n <= 0 || static_cast<size_t>(n) >= buf.size()) return false;
  const std::string s(buf.data(), static_cast<size_t>(n));
  const size_t point = s.find('.');
  if (point == std::string::npos) return false;
  const size_t tie = point + 1 + static_cast<size_t>(decimals);
  if (tie >= s.size() || s[tie] != '5') return false;
  for (size_t i = tie + 1; i < s.size(); ++i)
    if (s[i] != '0') return false;
  return true;
}

// Adds one unit in the last place to a non-negative decimal text ("0.12" gives "0.13", "9.99"
// gives "10.00").
std::string incrementerDernierChiffre(std::string s) {
  int i = static_cast<int>(s.size()) - 1;
  for (; i >= 0; --i) {
    if (s[static_cast<size_t>(i)] == '.') continue;
    if (s[static_cast<size_t>(i)] != '9') {
      ++s[static_cast<size_t>(i)];
      return s;
    }
    s[static_cast<size_t>(i)] = '0';
  }
  return "1" + s;
}

}  // namespace

std::string formatFixedHalfUp(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  char buf[512];
  if (std::isfinite(value) && estEgaliteExacte(value, decimals)) {
    std::snprintf(buf, sizeof buf, "%.*f", decimals + 1, std::fabs(value));
    std::string s(buf);
    s.pop_back();  // the tie digit 5
    if (!s.empty() && s.back() == '.') s.pop_back();
    s = incrementerDernierChiffre(s);
    return value < 0 ? "-" + s : s;
  }
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

std::string formatFixed(double value, int decimals) {
  // Room for the largest double's 309 digits, its sign, point and decimals.
  char buf[420];
  if (decimals >= 0 && decimals <= 100) {
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (ec == std::errc()) return std::string(buf, end);
  }
  const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return n > 0 && static_cast<size_t>(n) < sizeof buf ? std::string(buf, static_cast<size_t>(n)) : std::string();
}
