// Plain computations of the profile drawing module.
#include "calculsPlong.h"

#include <cmath>
#include <cstdio>

#include "ge/gemat3d.h"

double penteSegment(double x1, double y1, double x2, double y2, double echelle) {
  if (x2 - x1 == 0.0) return 1e36;
  return ((y2 - y1) / echelle) / (x2 - x1);
}

void appliquerPente(double xa, double* ya, double xb, double* yb, double xPique, double pente, double echelle) {
  const double dx = std::fabs(xb - xa);
  if (std::fabs(xPique - xb) < std::fabs(xPique - xa)) {
    *ya = xb > xa ? *yb - pente * echelle * dx : *yb + pente * echelle * dx;
  } else {
    *yb = xb > xa ? *ya + pente * echelle * dx : *ya - pente * echelle * dx;
  }
}

bool parabolePar3Points(const double x[3], const double y[3], double abc[3]) {
  // Abscissas measured from the middle point: chainages of a few thousand metres would otherwise
  // make the matrix look singular for the relative test, and cost digits.
  const double x0 = x[1];
  AcGeMatrix3d m;
  for (int i = 0; i < 3; ++i) {
    const double u = x[i] - x0;
    m.entry[i][0] = u * u;
    m.entry[i][1] = u;
    m.entry[i][2] = 1.0;
  }
  if (m.isSingular()) return false;
  const AcGeMatrix3d inverse = m.inverse();
  double k[3];
  for (int i = 0; i < 3; ++i) k[i] = inverse.entry[i][0] * y[0] + inverse.entry[i][1] * y[1] + inverse.entry[i][2] * y[2];
  // a (x - x0)^2 + b' (x - x0) + c' expanded.
  abc[0] = k[0];
  abc[1] = k[1] - 2.0 * k[0] * x0;
  abc[2] = k[2] - k[1] * x0 + k[0] * x0 * x0;
  return std::isfinite(abc[0]) && std::isfinite(abc[1]) && std::isfinite(abc[2]);
}

double niveauReferenceEnX(const AcGeDoubleArray& debuts, const AcGeDoubleArray& niveaux, double r) {
  if (niveaux.isEmpty()) return 0.0;
  int i = 0;
  while (i < debuts.length() && debuts[i] + 1e-12 <= r) ++i;
  i = i - 1 < 0 ? 0 : i - 1;
  return niveaux[i < niveaux.length() ? i : niveaux.length() - 1];
}

bool aDroiteDesDeux(double x, double x3, double x4) {
  return (x > x3 && x > x4) || (x > x3 && std::fabs(x - x4) < 1e-6) || (x > x4 && std::fabs(x - x3) < 1e-6);
}

bool aGaucheDesDeux(double x, double x3, double x4) {
  return (x < x3 && x < x4) || (x < x3 && std::fabs(x - x4) < 1e-6) || (x < x4 && std::fabs(x - x3) < 1e-6);
}

bool strictementEntre(double x, double x3, double x4) { return (x3 < x && x < x4) || (x4 < x && x < x3); }

void texteDifference(double difference, char* texte, int taille) {
  std::snprintf(texte, static_cast<size_t>(taille), "%+.2f", difference);
  texte[0] = difference < 0.0 ? '-' : '+';
}
