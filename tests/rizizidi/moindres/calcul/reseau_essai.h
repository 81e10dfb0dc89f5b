// A survey network for the adjustment tests and the end-to-end test: three fixed points, nine
// points to compute, distances, angles from a reference point (grades, then degrees), bearings and
// height differences computed from chosen true coordinates, then disturbed by known errors.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace essai {

struct pointVrai {
  const char* nom;
  double x, y, z;
  bool fixe;
};

inline const std::vector<pointVrai>& pointsVrais() {
  static const std::vector<pointVrai> p = {
      {"A", 1000.0, 2000.0, 100.000, true},  {"B", 1600.0, 2100.0, 104.250, true},
      {"C", 1300.0, 1500.0, 98.120, true},   {"P1", 1200.0, 1900.0, 101.300, false},
      {"P2", 1450.0, 1950.0, 102.100, false}, {"P3", 1350.0, 1750.0, 99.800, false},
      {"P4", 1550.0, 1800.0, 100.900, false}, {"P5", 1150.0, 1650.0, 97.600, false},
      {"P6", 1700.0, 1950.0, 103.400, false}, {"P7", 1500.0, 2250.0, 105.700, false},
      {"P8", 1250.0, 2200.0, 103.000, false}, {"P9", 1650.0, 1600.0, 99.100, false},
  };
  return p;
}

inline const pointVrai& vrai(const char* nom) {
  for (const pointVrai& p : pointsVrais()) {
    if (std::string(p.nom) == nom) return p;
  }
  return pointsVrais().front();
}

// Bearing from a to b, clockwise from north, in [0, 2 pi).
inline double gisement(const pointVrai& a, const pointVrai& b) {
  double g = std::atan2(b.x - a.x, b.y - a.y);
  return g < 0 ? g + 2 * M_PI : g;
}

inline std::string format(const char* f, double a) {
  char t[64];
  std::snprintf(t, sizeof t, f, a);
  return t;
}

// The ".mc" text: errors of a few millimetres and tenths of a milligrade when `bruit`, none
// otherwise. Distances weigh 1e4 (1 cm), angles 4e9 (about 1 mgr, in radians), height differences
// 1 or 2.
inline std::string fichierMc(bool bruit) {
  std::string t = "* reseau d'essai\nXYZ\n";
  for (const pointVrai& p : pointsVrais()) {
    if (p.fixe) t += std::string(p.nom) + " " + format("%.3f", p.x) + " " + format("%.3f", p.y) + " " + format("%.3f", p.z) + "\n";
  }
  t += "OBS\n";
  int k = 0;
  const char* distances[][2] = {{"A", "P1"}, {"A", "P8"}, {"P1", "P2"}, {"P1", "P3"}, {"P1", "P5"}, {"P2", "P3"},
                                {"P2", "P4"}, {"P2", "P7"}, {"P3", "P4"}, {"P3", "C"},  {"P4", "P6"}, {"P4", "P9"},
                                {"B", "P6"},  {"B", "P7"},  {"C", "P5"},  {"C", "P9"},  {"P8", "P7"}, {"P6", "P9"}};
  for (auto& d : distances) {
    const pointVrai &s = vrai(d[0]), &v = vrai(d[1]);
    const double e = bruit ? ((k * 37) % 11 - 5) * 1e-3 : 0.0;
    ++k;
    t += std::string(d[0]) + " - " + d[1] + " - " + format("%.9f", std::hypot(v.x - s.x, v.y - s.y) + e) + " - - 1.0E4\n";
  }
  // Angles at a station from a reference to a target; the last ones in degrees.
  const char* angles[][3] = {{"A", "B", "P1"},  {"A", "B", "P8"},  {"B", "A", "P7"},  {"B", "A", "P6"},
                             {"C", "A", "P5"},  {"C", "B", "P9"},  {"P1", "A", "P2"}, {"P2", "P1", "P4"},
                             {"P3", "C", "P4"}, {"P4", "P2", "P9"}, {"P7", "B", "P8"}, {"P5", "C", "P1"},
                             {"P6", "B", "P4"}, {"P9", "C", "P6"}};
  for (size_t i = 0; i < std::size(angles); ++i) {
    auto& a = angles[i];
    if (i == 11) t += "ANGLES DEGRES\n";
    const pointVrai &s = vrai(a[0]), &r = vrai(a[1]), &v = vrai(a[2]);
    double angle = gisement(s, v) - gisement(s, r);
    if (angle < 0) angle += 2 * M_PI;
    angle += bruit ? ((k * 13) % 7 - 3) * 0.5e-3 * M_PI / 200 : 0.0;
    ++k;
    const double valeur = i >= 11 ? angle * 180 / M_PI : angle * 200 / M_PI;
    t += std::string(a[0]) + " " + a[1] + " " + a[2] + " " + format("%.10f", valeur) + " - - 4.0E9\n";
  }
  t += "ANGLES GRADES\n";
  const char* gisements[][2] = {{"A", "P3"}, {"B", "P2"}, {"P8", "P2"}};
  for (auto& g : gisements) {
    const double e = bruit ? ((k * 13) % 7 - 3) * 0.5e-3 * M_PI / 200 : 0.0;
    ++k;
    t += std::string(g[0]) + " NORD " + g[1] + " " + format("%.10f", (gisement(vrai(g[0]), vrai(g[1])) + e) * 200 / M_PI) +
         " - - 4.0E9\n";
  }
  const char* denivelees[][2] = {{"A", "P1"},  {"P1", "P2"}, {"P2", "P4"}, {"P4", "P6"}, {"P6", "B"},
                                 {"P1", "P8"}, {"P8", "P7"}, {"P3", "P5"}, {"C", "P3"},  {"P4", "P9"},
                                 {"C", "P9"},  {"P2", "P3"}, {"P7", "B"}};
  int n = 0;
  for (auto& d : denivelees) {
    const double e = bruit ? ((k * 17) % 9 - 4) * 1e-3 : 0.0;
    ++k;
    t += std::string(d[0]) + " - " + d[1] + " - - " + format("%.9f", vrai(d[1]).z - vrai(d[0]).z + e) + " - - " +
         (n++ % 2 == 0 ? "1" : "2") + "\n";
  }
  return t;
}

}  // namespace essai
