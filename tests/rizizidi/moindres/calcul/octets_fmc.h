// The tagged items of a formula file built byte by byte, as the tests write them by hand.
#pragma once

#include <string>

namespace fmc {

// 'i' and a little-endian int32.
inline std::string entier(int v) {
  std::string t(1, 'i');
  t.append(reinterpret_cast<const char*>(&v), 4);
  return t;
}

// 'd' and an IEEE double.
inline std::string reel(double v) {
  std::string t(1, 'd');
  t.append(reinterpret_cast<const char*>(&v), 8);
  return t;
}

// 'c', 'i' and the length, 'b', the bytes and a zero.
inline std::string chaine(const std::string& s) {
  std::string t(1, 'c');
  t += entier(static_cast<int>(s.size()));
  t += 'b';
  t += s;
  t.push_back('\0');
  return t;
}

}  // namespace fmc
