// A closed traverse of nine stations made from a known truth, for the tests of its checks: run
// anticlockwise round (1000, 2000), ST1 to ST9, so that the angles measured are the interior
// ones; no two legs run within 17 grades of each other (either way). Field errors of about a
// milligrade and a few millimetres, and one blunder where a test puts it.
#pragma once

#include <cmath>
#include <vector>

namespace neuf {

// One row: the station observed, the angle, the distance.
struct ligne {
  const char* nom;
  double angle, distance;
};

struct point {
  double x, y;
};

inline double gis(point a, point b) { return std::fmod(std::atan2(b.x - a.x, b.y - a.y) * 200 / M_PI + 400, 400); }

inline const std::vector<point>& vrais() {
  static const std::vector<point> p = [] {
    std::vector<point> v;
    const double rayons[] = {160, 163, 158, 162, 157, 164, 159, 161, 156};
    for (int i = 0; i < 9; ++i) {
      const double t = 2 * M_PI * i / 9;
      v.push_back({1000 + rayons[i] * std::cos(t), 2000 + rayons[i] * std::sin(t)});
    }
    return v;
  }();
  return p;
}

inline const char* const kNoms[] = {"ST1", "ST2", "ST3", "ST4", "ST5", "ST6", "ST7", "ST8", "ST9"};

// The bearing of the first leg, ST1 to ST2 ("Nord").
inline double nord() { return gis(vrais()[0], vrais()[1]); }

// The rows measured on the truth: row i from station i to station i + 1 (named so, the last
// ST1), its angle at station i from station i - 1, clockwise; `angle` and `distance` added to the
// angle and the leg of row `faute`.
inline std::vector<ligne> rangees(int faute = -1, double angle = 0, double distance = 0) {
  constexpr double kBruitAngles[] = {0.0011, -0.0008, 0.0006, -0.0012, 0.0009, 0.0004, -0.0007, 0.0010, -0.0005};
  constexpr double kBruitDistances[] = {0.004, -0.006, 0.003, 0.007, -0.005, 0.002, -0.004, 0.006, -0.003};
  const std::vector<point>& p = vrais();
  const int n = static_cast<int>(p.size());
  std::vector<ligne> r;
  for (int i = 0; i < n; ++i) {
    const point s = p[i], avant = p[(i + n - 1) % n], apres = p[(i + 1) % n];
    r.push_back({kNoms[(i + 1) % n],
                 std::fmod(gis(s, apres) - gis(s, avant) + 400, 400) + kBruitAngles[i] + (i == faute ? angle : 0),
                 std::hypot(apres.x - s.x, apres.y - s.y) + kBruitDistances[i] + (i == faute ? distance : 0)});
  }
  return r;
}

}  // namespace neuf
