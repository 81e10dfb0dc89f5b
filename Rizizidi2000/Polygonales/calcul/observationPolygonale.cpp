// Observation rows, angle units and the levelling corrections of the traverse computations.
#include "Polygonales/calcul/observationPolygonale.h"

#include <cmath>
#include <cstring>
#include <string>

// Counts characters, not bytes, so a UTF-8 name is never cut inside a character.
void observationPolygonale::setNom(const char* texte) { nom = premiersCaracteres(texte, 19); }

// Stops at the lead byte of character n + 1, so the n-th character keeps its continuation bytes:
// "éab" with n 1 keeps "é", two bytes.
CString premiersCaracteres(const char* texte, int n) {
  if (texte == nullptr) return CString();
  size_t fin = 0;
  int vus = 0;
  for (; texte[fin] != '\0'; ++fin) {
    // A character starts at every byte that does not continue a UTF-8 sequence.
    if ((static_cast<unsigned char>(texte[fin]) & 0xC0) != 0x80 && vus++ == n) break;
  }
  return CString(std::string(texte, fin).c_str());
}

// An unknown mode or no legs leaves every correction at 0; with distances, 0.03 over lengths 100
// and 200 summing to 300 gives 0.01 and 0.02.
std::vector<double> correctionsNivellement(int mode, double ecart, const std::vector<double>& longueurs) {
  const size_t n = longueurs.size();
  std::vector<double> c(n, 0.0);
  if (n == 0 || mode < kNivellementSimple || mode > kNivellementRacines) return c;
  const double somme = sommeLongueursNivellement(mode, longueurs);
  for (size_t i = 0; i < n; ++i) {
    // A sum that is zero or not a number fails the test and spreads the misclosure equally.
    if (mode == kNivellementSimple || !(somme > 0.0)) c[i] = ecart / static_cast<double>(n);
    else if (mode == kNivellementDistances) c[i] = ecart * longueurs[i] / somme;
    else c[i] = std::sqrt(longueurs[i]) * ecart / somme;
  }
  return c;
}

bool observationsFinies(const observationsPolygonale& lignes) {
  for (const observationPolygonale& o : lignes) {
    if (!valeursFinies({o.angle, o.distance, o.denivelee})) return false;
  }
  return true;
}

bool valeursFinies(std::initializer_list<double> valeurs) {
  for (double v : valeurs) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

bool valeursFinies(const std::vector<double>& valeurs) {
  for (double v : valeurs) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}
