// The weights of a levelling run: how the altitude misclosure of a traverse is spread over its
// legs.
#pragma once

#include <vector>

// Levelling modes of the traverse computations.
enum modeNivellement : int {
  kSansNivellement = 0,
  kNivellementSimple = 1,
  kNivellementDistances = 2,
  kNivellementRacines = 3,
};

// The weight sum of the levelling by `mode`: the sum of the legs' square roots of length with
// kNivellementRacines, of their lengths with any other mode (in the order of the legs); 0 for no
// leg. A negative length has no square root: with square roots the sum is then not a number,
// which the corrections read as no weights (the misclosure spread equally).
double sommeLongueursNivellement(int mode, const std::vector<double>& longueurs);
