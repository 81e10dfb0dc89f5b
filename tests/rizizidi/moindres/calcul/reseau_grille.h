// A survey network on a grid, for tests and benchmarks of the adjustment: k x k points 100 m
// apart, each moved at random by up to 20 m, one point in eleven each way fixed (with its
// height), and for each point the distance to its right neighbour, the bearing, distance and
// height difference to the upper one, the height difference to the right one, an angle from the
// left neighbour to the upper one and one from the lower neighbour to the right one, measured
// from the true coordinates with errors of up to 3 mm and 0.5 mgr. Deterministic.
#pragma once

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace grille {

inline std::string nom(int i, int j) {
  char t[32];
  std::snprintf(t, sizeof t, "P%d_%d", i, j);
  return t;
}

// The ".mc" text of the grid of side k; `vrais` receives the true coordinates ("name x y" lines).
inline std::string fichierMc(int k, std::string& vrais) {
  std::mt19937 aleatoire(2024);
  std::uniform_real_distribution<double> decalage(-20.0, 20.0), erreur(-1.0, 1.0);
  std::vector<double> x(static_cast<size_t>(k * k)), y(x.size()), z(x.size());
  auto at = [&](int i, int j) { return static_cast<size_t>(i * k + j); };
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) {
      x[at(i, j)] = 600000.0 + 100.0 * j + decalage(aleatoire);
      y[at(i, j)] = 200000.0 + 100.0 * i + decalage(aleatoire);
      z[at(i, j)] = 100.0 + 0.2 * decalage(aleatoire);
    }
  }
  auto fixe = [&](int i, int j) { return i % 11 == 0 && j % 11 == 0; };
  auto gisement = [&](size_t a, size_t b) {
    const double g = std::atan2(x[b] - x[a], y[b] - y[a]);
    return g < 0 ? g + 2 * M_PI : g;
  };
  auto angle = [&](size_t s, size_t r, size_t v) {
    const double a = gisement(s, v) - gisement(s, r);
    return a < 0 ? a + 2 * M_PI : a;
  };
  char ligne[200];
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) {
      std::snprintf(ligne, sizeof ligne, "%s %.6f %.6f\n", nom(i, j).c_str(), x[at(i, j)], y[at(i, j)]);
      vrais += ligne;
    }
  }
  std::string t = "XYZ\n";
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) {
      if (!fixe(i, j)) continue;
      std::snprintf(ligne, sizeof ligne, "%s %.4f %.4f %.4f\n", nom(i, j).c_str(), x[at(i, j)], y[at(i, j)], z[at(i, j)]);
      t += ligne;
    }
  }
  t += "OBS\n";
  const double mgr = M_PI / 200000.0;
  auto gr = [](double radians) { return radians * 200.0 / M_PI; };
  for (int i = 0; i < k; ++i) {
    for (int j = 0; j < k; ++j) {
      const size_t s = at(i, j);
      if (j + 1 < k) {
        const size_t d = at(i, j + 1);
        std::snprintf(ligne, sizeof ligne, "%s - %s - %.4f %.4f - 1.0E4 1.0\n", nom(i, j).c_str(), nom(i, j + 1).c_str(),
                      std::hypot(x[d] - x[s], y[d] - y[s]) + 0.003 * erreur(aleatoire), z[d] - z[s] + 0.003 * erreur(aleatoire));
        t += ligne;
      }
      if (i + 1 < k) {
        const size_t h = at(i + 1, j);
        std::snprintf(ligne, sizeof ligne, "%s NORD %s %.6f %.4f %.4f 4.0E9 1.0E4 1.0\n", nom(i, j).c_str(),
                      nom(i + 1, j).c_str(), gr(gisement(s, h) + 0.5 * mgr * erreur(aleatoire)),
                      std::hypot(x[h] - x[s], y[h] - y[s]) + 0.003 * erreur(aleatoire), z[h] - z[s] + 0.003 * erreur(aleatoire));
        t += ligne;
      }
      if (j > 0 && i + 1 < k) {
        std::snprintf(ligne, sizeof ligne, "%s %s %s %.6f - - 4.0E9\n", nom(i, j).c_str(), nom(i, j - 1).c_str(),
                      nom(i + 1, j).c_str(), gr(angle(s, at(i, j - 1), at(i + 1, j)) + 0.5 * mgr * erreur(aleatoire)));
        t += ligne;
      }
      if (i > 0 && j + 1 < k) {
        std::snprintf(ligne, sizeof ligne, "%s %s %s %.6f - - 4.0E9\n", nom(i, j).c_str(), nom(i - 1, j).c_str(),
                      nom(i, j + 1).c_str(), gr(angle(s, at(i - 1, j), at(i, j + 1)) + 0.5 * mgr * erreur(aleatoire)));
        t += ligne;
      }
    }
  }
  return t;
}

}  // namespace grille
