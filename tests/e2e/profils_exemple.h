// What the profile scripts share: the points of the plane example (the reader of the profiles
// stored in a drawing is verifications/profils.py).
#pragma once

#include <string>

// The plane z = 100 + 0.01 x sampled over [-50, 150] x [-50, 50] ("X Y Z" lines), rows of uneven
// spacing so that lines across it cross edges between vertices.
inline std::string pointsPlan() {
  std::string points;
  for (int i = 0; i <= 20; ++i)
    for (double y : {-50.0, -36.0, -21.0, -6.0, 9.0, 24.0, 38.0, 50.0}) {
      const double x = -50.0 + 10.0 * i;
      points += std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(100.0 + 0.01 * x) + "\n";
    }
  return points;
}

