// The weights of a levelling run.
#include "nivellement.h"

#include <cmath>

double sommeLongueursNivellement(int mode, const std::vector<double>& longueurs) {
  double somme = 0.0;
  for (double l : longueurs) somme += mode == kNivellementRacines ? std::sqrt(l) : l;
  return somme;
}
